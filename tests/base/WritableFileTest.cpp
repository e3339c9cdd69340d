// WritableFile on files every platform has: a new file is made, an existing one is read before
// anything is cut and is emptied only when taken, and a folder is refused.
#include "base/WritableFile.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(WritableFile, ExistingFileIsReadFirstAndLeftWholeUntilTaken)
{
    const ScratchFolder scratch;
    ASSERT_TRUE(scratch.ok());
    const fs::path file = scratch.path() / "weapon.txt";
    ASSERT_TRUE(ScratchFolder::writeFile(file, "Sword 1.5 2.0 10\n"));
    {
        // The limit of 6 stops after the space in the 17-byte line, so start() must be "Sword ",
        // not the whole text.
        WritableFile opened(file.string().c_str(), 6);
        ASSERT_EQ(opened.status(), WritableFile::Status::Open);
        EXPECT_EQ(opened.start(), "Sword ") << "the first bytes asked for";
    }
    // The inner scope has ended by now, so this covers the object's destruction as well as its
    // opening.
    EXPECT_EQ(ScratchFolder::readFile(file), "Sword 1.5 2.0 10\n") << "a file looked at and not taken is left as it was";

    WritableFile again(file.string().c_str(), 6);
    // The caller closes the stream it is handed, while the object is still in scope. That fclose
    // also flushes "new\n" before the file is read back.
    std::FILE* stream = again.takeEmptied();
    ASSERT_NE(stream, nullptr) << "error " << again.error();
    EXPECT_GE(std::fputs("new\n", stream), 0);
    EXPECT_EQ(std::fclose(stream), 0);
    // Four bytes replace 17, so a file that was not cut would still show the old tail.
    EXPECT_EQ(ScratchFolder::readFile(file), "new\n") << "taken, the file holds only what was written after";
}

TEST(WritableFile, MissingFileIsMadeEmptyAndAFolderIsRefused)
{
    const ScratchFolder scratch;
    ASSERT_TRUE(scratch.ok());
    const fs::path& folder = scratch.path();
    const fs::path file = folder / "session.txt";
    {
        WritableFile opened(file.string().c_str(), 16);
        ASSERT_EQ(opened.status(), WritableFile::Status::Open) << "error " << opened.error();
        EXPECT_EQ(opened.start(), "");
    }
    // Nothing called takeEmptied(), so opening alone must create the file.
    EXPECT_TRUE(fs::is_regular_file(file)) << file << " made";

    WritableFile inFolder(folder.string().c_str(), 16);
    EXPECT_EQ(inFolder.status(), WritableFile::Status::NotRegular) << "error " << inFolder.error();
    EXPECT_EQ(inFolder.takeEmptied(), nullptr);
    EXPECT_TRUE(fs::is_directory(folder));

    // The parent folder does not exist, so no file can be created there. This is Failed with a
    // system error, distinct from NotRegular above.
    WritableFile nowhere((folder / "no-such-folder" / "session.txt").string().c_str(), 16);
    EXPECT_EQ(nowhere.status(), WritableFile::Status::Failed);
    EXPECT_NE(nowhere.error(), 0) << "the system's reason is kept";
}
