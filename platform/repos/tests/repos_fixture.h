// Test support: a scratch host directory mapped as drive T:, with a
// repository made in its REPO subdirectory on request, and a repository
// session that is always closed again.
#pragma once

#include "platform/dos/drives.h"
#include "platform/repos/adam.h"
#include "platform/repos/repository.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace kxtest {

using namespace kx;
using namespace kx::repos;

class ReposTest : public ::testing::Test {
protected:
    ~ReposTest() override {
        ADAMEXIT();
        kx::dos::resetDrives();
    }
    void SetUp() override {
        kx::dos::resetDrives();
        ASSERT_TRUE(kx::dos::mapDrive('T', dir_.str()));
    }

    std::string host(const std::string& relative) const { return dir_ / relative; }
    void write(const std::string& relative, const std::string& bytes) const { dir_.write(relative, bytes); }
    // A new repository in T:\REPO.
    void makeRepository() {
        std::filesystem::create_directories(host("REPO"));
        ASSERT_EQ(Repository::create(host("REPO")), code::ok);
    }
    std::unique_ptr<Repository> openRepository() {
        Code result = code::ok;
        auto repository = Repository::open(host("REPO"), result);
        EXPECT_EQ(result, code::ok);
        return repository;
    }

    kxtest::TempDir dir_;
};

}  // namespace kxtest
