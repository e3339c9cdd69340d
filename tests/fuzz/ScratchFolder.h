// ScratchFolder: a fresh folder under the system's temporary folder, made the working directory
// while the object lives, since every loader reads paths relative to it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

class ScratchFolder {
public:
    // Creates the folder and changes into it; ok() tells whether both worked.
    ScratchFolder();
    // Changes back to the previous working directory and removes the folder with its content.
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool ok() const;
    const std::filesystem::path& path() const;

    // Writes bytes to the file at relative (forward slashes, from the working directory), making
    // its folders; false when that failed.
    static bool write(const std::string& relative, std::span<const std::uint8_t> bytes);
    static bool write(const std::string& relative, const std::string& text);
    // Removes the file if it is there.
    static void remove(const std::string& relative);

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool ok_ = false;
};
