// ScratchFolder: a fresh folder for one test's files below the build tree's scratch folder,
// removed with everything in it when the object goes. Nothing here throws: a fuzz target has no
// test framework to catch it, so failures come back as results.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

class ScratchFolder {
public:
    // Creates the folder under a name no other process holds; ok() tells whether that worked.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool ok() const;

    // The folder scratch folders are made in: VANTREL_TEST_SCRATCH, which every native test's
    // registration sets to a folder of the build tree; else the system's temporary folder: a
    // Windows test's under Wine, inside its copy of the Wine prefix in the build tree, or that of
    // a program run outside the suite (a fuzzing run, whose script gives it a TMPDIR of its own).
    // Empty when there is neither.
    static std::filesystem::path root();
    // Empty when the folder could not be made.
    const std::filesystem::path& path() const;

    // Writes text byte for byte to the file at relative (forward slashes) inside the folder,
    // making its folders; false when that failed or there is no folder.
    bool write(const std::string& relative, const std::string& text) const;

    // Copies everything in source into the folder; false when that failed.
    bool copyFrom(const std::filesystem::path& source) const;

    // Writes bytes to file (relative to the working directory, or absolute), making its folders;
    // false when that failed.
    static bool writeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    static bool writeFile(const std::filesystem::path& file, const std::string& text);

    // The file's bytes; empty when it cannot be read.
    static std::string readFile(const std::filesystem::path& file);

    // Removes the file if it is there.
    static void removeFile(const std::filesystem::path& file);

private:
    std::filesystem::path path_;
};
