// Test support: a scratch directory of its own for each test, removed
// afterwards, and a clean DOS view (drives, hooks, limits) around it.
#pragma once

#include "platform/dos/drives.h"
#include "platform/dos/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kxtest {

using namespace kx;
using namespace kx::dos;

// The shared temporary directory, seen as host path text.
class Scratch {
public:
    const std::string& path() const { return path_; }
    std::string host(const std::string& relative) const { return path_ + "/" + relative; }

    void write(const std::string& relative, const std::string& bytes) const { dir_.write(relative, bytes); }
    std::string read(const std::string& relative) const { return kxtest::readFile(host(relative)); }
    bool exists(const std::string& relative) const { return std::filesystem::exists(host(relative)); }

private:
    kxtest::TempDir dir_;
    std::string path_ = dir_.str();
};

// Each test starts from the default drive map with a scratch directory
// mapped as drive T:.
class DosTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetDrives();
        ASSERT_TRUE(mapDrive('T', scratch.path()));
        setFileHandleLimit(255);
    }
    void TearDown() override {
        resetDrives();
        setFileHandleLimit(255);
    }
    Scratch scratch;
};

}  // namespace kxtest
