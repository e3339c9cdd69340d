// PendingFile: an output file written under a temporary name beside its target and renamed onto
// the target only once it is complete, so that a full disk or any other failure never leaves a
// truncated file under the target's name. Unless committed, the temporary file is removed. Only a
// regular file, or nothing, is replaced: a folder, FIFO, device, socket or symbolic link at the
// target is left as it is and the output refused, since a rename would put a file in its place.
#pragma once

#include <filesystem>
#include <string>

class PendingFile {
public:
    explicit PendingFile(const std::filesystem::path& target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Why the target may not be replaced, or empty when it may: checked before anything is
    // written and again by commit, right before the rename.
    std::string refusal() const;

    // Where to write: a hidden name in the target's folder, which no other run picks.
    const std::filesystem::path& path() const { return temporary_; }

    // Moves the written file onto the target, replacing it; false with the reason in error,
    // and the temporary file gone, when the rename fails or the target may not be replaced.
    bool commit(std::string& error);

    // Removes what was written; the target stays as it was.
    void discard();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool pending_ = true;  // the temporary file may exist and is ours to remove
};
