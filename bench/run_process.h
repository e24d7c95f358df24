// Running a program as a user runs it, and measuring the whole process:
// wall time from the start to the exit, the operating system's user and
// system time and peak memory of the finished child, and on request the
// system calls it made, counted by strace.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kxbench {

struct Command {
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> environment;  // added to the bench's own
    std::string output_file;  // standard output and error go here ("" for /dev/null)
};

struct Measured {
    int exit_code = -1;
    double wall_s = 0;
    double user_s = 0;
    double sys_s = 0;
    long peak_kb = 0;
};

// Runs the command once and waits for it.
Measured run(const Command& command);

struct SyscallCount {
    std::string name;
    long calls = 0;
};

struct Syscalls {
    long total = 0;
    std::vector<SyscallCount> by_name;  // most calls first
};

// True when strace can be run here.
bool haveStrace();
// Runs the command once under `strace -f -c` and reads its summary.
Syscalls countSyscalls(const Command& command, const std::string& scratch_file);

// The median of the figures.
double median(std::vector<double> values);

}  // namespace kxbench
