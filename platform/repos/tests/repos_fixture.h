// Test support: a scratch host directory mapped as drive T:, with a
// repository made in its REPO subdirectory on request, and a repository
// session that is always closed again.
#pragma once

#include "platform/dos/drives.h"
#include "platform/repos/adam.h"
#include "platform/repos/repository.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace kx::repos::testing {

class ReposTest : public ::testing::Test {
protected:
    ReposTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kxrepos_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    ~ReposTest() override {
        ADAMEXIT();
        kx::dos::reset_drives();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void SetUp() override {
        kx::dos::reset_drives();
        ASSERT_TRUE(kx::dos::map_drive('T', root_));
    }

    std::string host(const std::string& relative) const { return root_ + "/" + relative; }
    void write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(host(relative)).parent_path());
        std::ofstream(host(relative), std::ios::binary) << bytes;
    }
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

    std::string root_;
};

}  // namespace kx::repos::testing
