// A test whose temporary directory is drive T:: the drive map starts from
// its defaults with T: added, and is back at its defaults after the test.
#pragma once

#include "platform/dos/drives.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace kxtest {

class ScratchDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        kx::dos::resetDrives();
        ASSERT_TRUE(kx::dos::mapDrive('T', dir.str()));
    }
    void TearDown() override { kx::dos::resetDrives(); }

    // A host path below T:.
    std::string host(const std::string& name) const { return dir / name; }

    TempDir dir;
};

}  // namespace kxtest
