// Test support of the dictionary tests: a scratch directory mapped as
// drive T:, errors raised during the test collected instead of shown, the
// database settings at their defaults, every work area closed after.
#pragma once

#include "dbclass/s_eset.h"
#include "platform/dos/drives.h"
#include "platform/error/error.h"
#include "platform/rdd/settings.h"
#include "platform/rdd/workareas.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex::testing {

class GddTest : public ::testing::Test {
protected:
    void SetUp() override {
        kx::dos::reset_drives();
        ASSERT_TRUE(kx::dos::map_drive('T', dir.str()));
        kx::rdd::settings() = kx::rdd::Settings{};
        S_ESETINIT();
    }
    void TearDown() override {
        kx::rdd::DBCloseAll();
        kx::dos::reset_drives();
        kx::rdd::settings() = kx::rdd::Settings{};
    }

    std::vector<std::string> descriptions() const {
        std::vector<std::string> d;
        for (const kx::Error& e : errors) d.push_back(e.description);
        return d;
    }
    std::string host(const std::string& name) const { return dir / name; }

    kxtest::TempDir dir;
    std::vector<kx::Error> errors;
    kx::HandlerGuard guard{[this](const kx::Error& e) {
        errors.push_back(e);
        return kx::Usual();
    }};
};

}  // namespace korvex::testing

#include <sys/wait.h>

#include <cstdio>

namespace korvex::testing {

// Runs a shell command; its standard output, and its exit status in *status.
inline std::string runCommand(const std::string& command, int* status) {
    std::string out;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        *status = -1;
        return out;
    }
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int rc = ::pclose(pipe);
    *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

inline bool haveCommand(const std::string& command) {
    int status = -1;
    runCommand(command + " >/dev/null 2>&1", &status);
    return status == 0;
}

}  // namespace korvex::testing
