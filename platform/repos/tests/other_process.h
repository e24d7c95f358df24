// Test support: another process that holds a repository's lock until the
// test lets it go.
#pragma once

#include "platform/repos/lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace kxtest {

using namespace kx;
using namespace kx::repos;

// Forks a child that takes the repository lock, reports through one pipe whether it got it, and
// then waits on a second pipe. The constructor returns once that report is in, so held() is
// settled from then on. letGo() closes the second pipe and waits for the child to exit; the
// destructor calls it too.
class OtherHolder {
public:
    explicit OtherHolder(const std::string& hostDir) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            close(ready[0]);
            // With this copy left open, the read below would never see end of file when the parent
            // closes its end.
            close(release[1]);
            Code result = code::ok;
            auto lock = RepositoryLock::acquire(hostDir, result);
            char byte = lock ? 'y' : 'n';
            (void)!write(ready[1], &byte, 1);
            (void)!read(release[0], &byte, 1);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char byte = 0;
        held_ = read(ready[0], &byte, 1) == 1 && byte == 'y';
        close(ready[0]);
    }
    ~OtherHolder() { letGo(); }
    bool held() const { return held_; }
    void letGo() {
        if (pid_ <= 0) return;
        close(release_);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

}  // namespace kxtest
