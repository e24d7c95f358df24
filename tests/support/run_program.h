// Running one of our programs from an end-to-end test: its arguments, its
// exit code and what it printed; and shell commands of other tools (the
// independent readers), with their output and exit status.
#pragma once

#include "tests/support/temp_dir.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kxtest {

struct ProgramResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// A word for the shell, in single quotes.
inline std::string shellQuote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// Runs the program with the arguments, standard input from /dev/null, in
// the working directory `cwd`, printing into a file of `scratch`.
inline ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                                const TempDir& scratch, const std::string& cwd = "") {
    std::string out = scratch / "program-output.txt";
    std::string command;
    if (!cwd.empty()) command += "cd " + shellQuote(cwd) + " && ";
    command += shellQuote(program);
    for (const auto& a : args) command += " " + shellQuote(a);
    command += " </dev/null >" + shellQuote(out) + " 2>&1";
    int status = std::system(command.c_str());
    ProgramResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = readFile(out);
    return result;
}

// What a program printed on each of its two streams.
struct StreamsResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// As runProgram, with standard output and standard error apart.
inline StreamsResult runProgramStreams(const std::string& program, const std::vector<std::string>& args,
                                       const TempDir& scratch) {
    std::string command = shellQuote(program);
    for (const auto& a : args) command += " " + shellQuote(a);
    command +=
        " </dev/null >" + shellQuote(scratch / "program-out.txt") + " 2>" + shellQuote(scratch / "program-err.txt");
    int status = std::system(command.c_str());
    StreamsResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(scratch / "program-out.txt");
    result.err = readFile(scratch / "program-err.txt");
    return result;
}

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

// Whether a shell command runs and exits with 0 (its output discarded).
inline bool haveCommand(const std::string& command) {
    int status = -1;
    runCommand(command + " >/dev/null 2>&1", &status);
    return status == 0;
}

}  // namespace kxtest
