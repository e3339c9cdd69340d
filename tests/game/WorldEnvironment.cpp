// WorldEnvironment: the copy of the world fixture and the change into it.
#include "tests/game/WorldEnvironment.h"

#include <filesystem>

namespace {

TempFolder* currentWorld = nullptr;

} // namespace

void WorldEnvironment::SetUp()
{
    folder_ = std::make_unique<TempFolder>();
    folder_->copyFrom(std::filesystem::path(VANTREL_FIXTURES) / "game" / "world");
    inWorld_ = std::make_unique<WorkingDirectory>(folder_->path());
    currentWorld = folder_.get();
}

void WorldEnvironment::TearDown()
{
    currentWorld = nullptr;
    inWorld_.reset();
    folder_.reset();
}

TempFolder& WorldEnvironment::folder()
{
    return *currentWorld;
}
