// Child processes of the whole-run benchmark.
#include "bench/run_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kxbench {
namespace {

// Runs a command as a child process, waits for it and reports its exit code, times and peak
// memory. start() forks and sets up the child, and run() times and reaps it. countSyscalls() sends
// the same command through run() again with strace in front, then parses the summary strace leaves
// in the scratch file.
pid_t start(const Command& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Set after the fork, so the variables reach only the child and later runs do not inherit
        // them.
        for (const auto& [name, value] : command.environment) setenv(name.c_str(), value.c_str(), 1);
        const std::string out = command.output_file.empty() ? "/dev/null" : command.output_file;
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = ::open("/dev/null", O_RDONLY);
        if (fd < 0 || in < 0) _exit(126);
        dup2(in, 0);
        dup2(fd, 1);
        dup2(fd, 2);
        execv(argv[0], argv.data());
        // execv returns only on failure. _exit ends the child without flushing the stdio buffers
        // it shares by copy with the parent, and countSyscalls() tests for this 127.
        _exit(127);
    }
    return pid;
}

}  // namespace

Measured run(const Command& command) {
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = start(command);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
    const auto end = std::chrono::steady_clock::now();
    Measured m;
    // A child killed by a signal reports 128 plus its number, as a shell does: signal 9 gives 137.
    m.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    m.wall_s = std::chrono::duration<double>(end - begin).count();
    m.user_s = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6;
    m.sys_s = double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
    m.peak_kb = usage.ru_maxrss;
    return m;
}

bool haveStrace() { return std::system("strace -V >/dev/null 2>&1") == 0; }

Syscalls countSyscalls(const Command& command, const std::string& scratch_file) {
    Command traced = command;
    traced.argv = {"/usr/bin/strace", "-f", "-c", "-o", scratch_file};
    traced.argv.insert(traced.argv.end(), command.argv.begin(), command.argv.end());
    if (run(traced).exit_code == 127) throw std::runtime_error("strace could not be started");
    // The summary: "% time  seconds  usecs/call  calls  errors  syscall",
    // errors left blank where there are none, a "total" line last.
    std::ifstream in(scratch_file);
    Syscalls counts;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Keeps only rows that begin with a number, which drops the heading and the dashed rules.
        // The name is taken from the end of a row because the optional errors column shifts it:
        // five words without errors, six with.
        if (w.size() < 5 || w[0].find_first_not_of("0123456789.") != std::string::npos) continue;
        const long calls = std::atol(w[3].c_str());
        if (w.back() == "total") {
            counts.total = calls;
        } else {
            counts.by_name.push_back({w.back(), calls});
        }
    }
    std::sort(counts.by_name.begin(), counts.by_name.end(),
              [](const SyscallCount& a, const SyscallCount& b) { return a.calls > b.calls; });
    return counts;
}

// Sorts its own copy, so the caller's order stays. An even count averages the middle two: 1, 2, 3,
// 10 gives 2.5.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace kxbench
