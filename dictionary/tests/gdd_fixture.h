// Test support of the dictionary tests: the shared database test (a
// scratch directory as drive T:, errors collected, settings at their
// defaults, work areas closed after) and shell commands for the
// independent readers.
#pragma once

#include "tests/support/db_test.h"

#include <string>

namespace korvex::testing {

class GddTest : public kxtest::DbTest {};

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
