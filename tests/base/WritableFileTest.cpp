// WritableFile on files every platform has: a new file is made, an existing one is read before
// anything is cut and is emptied only when taken, and a folder is refused.
#include "base/WritableFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A folder of the test's own in the build folder, emptied first.
fs::path freshFolder(const std::string& name)
{
    const fs::path folder = fs::current_path() / "writable-file" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void put(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

TEST(WritableFile, ExistingFileIsReadFirstAndLeftWholeUntilTaken)
{
    const fs::path file = freshFolder("existing") / "weapon.txt";
    put(file, "Sword 1.5 2.0 10\n");
    {
        WritableFile opened(file.string().c_str(), 6);
        ASSERT_EQ(opened.status(), WritableFile::Status::Open);
        EXPECT_EQ(opened.start(), "Sword ") << "the first bytes asked for";
    }
    EXPECT_EQ(contents(file), "Sword 1.5 2.0 10\n") << "a file looked at and not taken is left as it was";

    WritableFile again(file.string().c_str(), 6);
    std::FILE* stream = again.takeEmptied();
    ASSERT_NE(stream, nullptr) << "error " << again.error();
    EXPECT_GE(std::fputs("new\n", stream), 0);
    EXPECT_EQ(std::fclose(stream), 0);
    EXPECT_EQ(contents(file), "new\n") << "taken, the file holds only what was written after";
}

TEST(WritableFile, MissingFileIsMadeEmptyAndAFolderIsRefused)
{
    const fs::path folder = freshFolder("missing");
    const fs::path file = folder / "session.txt";
    {
        WritableFile opened(file.string().c_str(), 16);
        ASSERT_EQ(opened.status(), WritableFile::Status::Open) << "error " << opened.error();
        EXPECT_EQ(opened.start(), "");
    }
    EXPECT_TRUE(fs::is_regular_file(file)) << file << " made";

    WritableFile inFolder(folder.string().c_str(), 16);
    EXPECT_EQ(inFolder.status(), WritableFile::Status::NotRegular) << "error " << inFolder.error();
    EXPECT_EQ(inFolder.takeEmptied(), nullptr);
    EXPECT_TRUE(fs::is_directory(folder));

    WritableFile nowhere((folder / "no-such-folder" / "session.txt").string().c_str(), 16);
    EXPECT_EQ(nowhere.status(), WritableFile::Status::Failed);
    EXPECT_NE(nowhere.error(), 0) << "the system's reason is kept";
}
