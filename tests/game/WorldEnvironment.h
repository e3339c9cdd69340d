// WorldEnvironment: runs a whole test program inside a fresh copy of the world fixture (item,
// move and enemy files), so the catalogs' singletons load the same files whichever test uses
// them first.
#pragma once

#include "tests/support/ScratchFolder.h"
#include "tests/support/WorkingDirectory.h"

#include <gtest/gtest.h>

#include <memory>

class WorldEnvironment : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // The copy the program runs in; valid between SetUp and TearDown.
    static ScratchFolder& folder();

private:
    std::unique_ptr<ScratchFolder> folder_;
    std::unique_ptr<WorkingDirectory> inWorld_;
};
