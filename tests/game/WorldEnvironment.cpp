// WorldEnvironment: the copy of the world fixture and the change into it.
#include "tests/game/WorldEnvironment.h"

#include <filesystem>

namespace {

// Borrowed from folder_, which owns the object. It is set as the last step of SetUp and null
// outside the run, when folder() must not be called.
ScratchFolder* currentWorld = nullptr;

} // namespace

void WorldEnvironment::SetUp()
{
    folder_ = std::make_unique<ScratchFolder>();
    ASSERT_TRUE(folder_->copyFrom(std::filesystem::path(VANTREL_FIXTURES) / "game" / "world"))
        << "could not copy the world fixture into " << folder_->path().string();
    inWorld_ = std::make_unique<WorkingDirectory>(folder_->path());
    ASSERT_TRUE(inWorld_->ok()) << "could not change into " << folder_->path().string();
    currentWorld = folder_.get();
}

void WorldEnvironment::TearDown()
{
    currentWorld = nullptr;
    // The program has to leave the folder before it is deleted.
    inWorld_.reset();
    folder_.reset();
}

ScratchFolder& WorldEnvironment::folder()
{
    return *currentWorld;
}
