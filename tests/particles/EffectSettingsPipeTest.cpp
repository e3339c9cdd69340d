// Effect settings files in the place of a named pipe or an endless device: refused before they
// are read, without waiting for a writer. Built where the system has both.
#include "particles/EffectSettingsFile.h"

#include "particles/EffectTable.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

TEST(EffectSettingsFile, APipeOrAnEndlessDeviceIsRefusedUnread)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string pipe = (folder.path() / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0) << pipe;
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        const EffectSettingsFile file = EffectSettingsFile::read(path, EffectTable::names());
        ASSERT_EQ(file.problems.size(), 1u) << path;
        EXPECT_EQ(file.problems[0],
                  "cannot read the effect settings '" + path + "': it is not a regular file (a folder, pipe or device)");
        EXPECT_TRUE(file.entries.empty());
    }
}

} // namespace
