// WritableFile against what only POSIX names hold: a FIFO with no reader at the path is refused
// at once instead of stalling the open, and a symbolic link is refused without its target being
// touched, whatever the target is. This is the name swapped in at the moment of the open: the
// decision is the open file's, so no earlier look at the name can be fooled.
#include "base/WritableFile.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(WritableFilePosix, FifoWithoutReaderIsRefusedWithoutWaiting)
{
    const ScratchFolder scratch;
    ASSERT_TRUE(scratch.ok());
    const fs::path pipe = scratch.path() / "session.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A blocking open would never return here: nothing reads the FIFO.
    WritableFile opened(pipe.c_str(), 16);
    EXPECT_EQ(opened.status(), WritableFile::Status::NotRegular);
    EXPECT_EQ(opened.takeEmptied(), nullptr);
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo) << "the FIFO stays";
}

TEST(WritableFilePosix, SymbolicLinkIsRefusedAndWhatItNamesIsUntouched)
{
    const ScratchFolder scratch;
    ASSERT_TRUE(scratch.ok());
    const fs::path& folder = scratch.path();
    // A data file and an earlier record alike: a link is never followed, whatever it names.
    const struct {
        const char* name;
        std::string text;
    } targets[] = {{"weapon.txt", "Sword 1.5 2.0 10\n"}, {"earlier.txt", "vantrel-session 1\nseed 7\n"}};
    for (const auto& target : targets) {
        const fs::path named = folder / target.name;
        ASSERT_TRUE(ScratchFolder::writeFile(named, target.text));
        const fs::path link = folder / (std::string("link-to-") + target.name);
        fs::create_symlink(named, link);
        WritableFile opened(link.c_str(), 16);
        EXPECT_EQ(opened.status(), WritableFile::Status::Link) << target.name << ": error " << opened.error();
        EXPECT_EQ(opened.start(), "") << target.name;
        EXPECT_EQ(opened.takeEmptied(), nullptr) << target.name;
        EXPECT_EQ(ScratchFolder::readFile(named), target.text) << target.name << " as it was";
        EXPECT_TRUE(fs::is_symlink(link)) << link << " stays a link";
    }
}

TEST(WritableFilePosix, NewFileTakesTheUsualPermissions)
{
    const ScratchFolder scratch;
    ASSERT_TRUE(scratch.ok());
    const fs::path file = scratch.path() / "session.txt";
    const mode_t mask = ::umask(022);
    {
        WritableFile opened(file.c_str(), 16);
        ASSERT_EQ(opened.status(), WritableFile::Status::Open) << "error " << opened.error();
    }
    ::umask(mask);
    struct stat made {};
    ASSERT_EQ(::stat(file.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0644u) << "0666 less the umask 022";
}
