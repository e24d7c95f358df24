// Test support: a scratch directory of its own for each test, removed
// afterwards, and a clean DOS view (drives, hooks, limits) around it.
#pragma once

#include "platform/dos/drives.h"
#include "platform/dos/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kx::dos::testing {

class Scratch {
public:
    Scratch() {
        std::string templ = (std::filesystem::temp_directory_path() / "kxdos_XXXXXX").string();
        if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        path_ = templ;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string host(const std::string& relative) const { return path_ + "/" + relative; }

    void write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(host(relative)).parent_path());
        std::ofstream(host(relative), std::ios::binary) << bytes;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(host(relative), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(host(relative)); }

private:
    std::string path_;
};

// Each test starts from the default drive map with a scratch directory
// mapped as drive T:.
class DosTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_drives();
        ASSERT_TRUE(map_drive('T', scratch.path()));
        set_file_handle_limit(255);
    }
    void TearDown() override {
        reset_drives();
        set_file_handle_limit(255);
    }
    Scratch scratch;
};

}  // namespace kx::dos::testing
