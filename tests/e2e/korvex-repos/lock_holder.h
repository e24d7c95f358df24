// Test support: `korvex-repos lock DIR` running in the background, holding
// the repository's lock from the line it prints until the test ends it.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace kxtest {

class LockHolder {
public:
    LockHolder(const std::string& tool, const std::string& hostDir) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            execl(tool.c_str(), tool.c_str(), "lock", hostDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        // The one line it prints once it holds the lock (or nothing).
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') line_ += c;
        close(out[0]);
    }
    ~LockHolder() { end(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    const std::string& line() const { return line_; }
    void end() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string line_;
};

}  // namespace kxtest
