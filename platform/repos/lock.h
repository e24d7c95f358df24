// The repository's process lock: whoever holds it uses the repository,
// and nobody else may meanwhile.
//
// The lock is an advisory lock (flock) on the lock file in the repository
// directory (schema.h). The system releases it when its holder closes the
// file or ends, however it ends, so a crashed program never leaves the
// repository locked. A process that only asks whether the lock is held
// takes it shared for a moment and never blocks.
#pragma once

#include "platform/repos/errors.h"

#include <memory>
#include <string>

namespace kx::repos {

class RepositoryLock {
public:
    // Takes the lock of a repository directory without waiting: inUse
    // when another holder has it, lock_failed when the lock file cannot be
    // made or locked there.
    static std::unique_ptr<RepositoryLock> acquire(const std::string& hostDir, Code& result);
    ~RepositoryLock();  // releases it
    RepositoryLock(const RepositoryLock&) = delete;
    RepositoryLock& operator=(const RepositoryLock&) = delete;

    const std::string& directory() const { return dir_; }

private:
    RepositoryLock(int fd, std::string dir) : fd_(fd), dir_(std::move(dir)) {}
    int fd_;
    std::string dir_;
};

// True when some open lock holds the directory's lock, this process's own
// included; false when there is no lock file.
bool lockHeld(const std::string& hostDir);

// The lock file of a directory.
std::string lockPath(const std::string& hostDir);

}  // namespace kx::repos
