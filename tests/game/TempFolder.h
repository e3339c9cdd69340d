// TempFolder: a fresh folder under the system's temporary folder for one test's data files,
// removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const;

    // Writes text byte for byte to the file at relative (forward slashes), making its folders.
    void write(const std::string& relative, const std::string& text) const;

    // Copies everything in source into the folder.
    void copyFrom(const std::filesystem::path& source) const;

private:
    std::filesystem::path path_;
};
