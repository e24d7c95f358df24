// Running one of our programs from an end-to-end test: its arguments, its
// exit code and what it printed.
#pragma once

#include "tests/support/temp_dir.h"

#include <sys/wait.h>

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

}  // namespace kxtest
