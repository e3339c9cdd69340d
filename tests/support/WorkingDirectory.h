// WorkingDirectory: makes a folder the working directory for as long as the object lives, since
// the catalogs and loaders read their files relative to it. Nothing here throws.
#pragma once

#include <filesystem>

class WorkingDirectory {
public:
    // Changes into folder; ok() tells whether that worked.
    explicit WorkingDirectory(const std::filesystem::path& folder);
    // Changes back, if the change was made.
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    bool ok() const;

private:
    std::filesystem::path previous_;
    bool entered_ = false;
};
