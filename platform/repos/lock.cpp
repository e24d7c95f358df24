// The repository's lock file, held with flock.
#include "platform/repos/lock.h"

#include "platform/repos/schema.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace kx::repos {

// The slash is added only when it is missing, so "/r" and "/r/" name the same lock file.
std::string lockPath(const std::string& hostDir) {
    std::string path = hostDir;
    if (path.empty() || path.back() != '/') path += '/';
    return path + std::string(kLockFile);
}

std::unique_ptr<RepositoryLock> RepositoryLock::acquire(const std::string& hostDir, Code& result) {
    // The file's existence means nothing, only the flock on it does. O_CLOEXEC closes the
    // descriptor in programs started by exec, which would otherwise keep the lock held.
    int fd = ::open(lockPath(hostDir).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        result = code::lock_failed;
        return nullptr;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Read errno before close, which may overwrite it.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        result = held ? code::inUse : code::lock_failed;
        return nullptr;
    }
    result = code::ok;
    return std::unique_ptr<RepositoryLock>(new RepositoryLock(fd, hostDir));
}

RepositoryLock::~RepositoryLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

bool lockHeld(const std::string& hostDir) {
    int fd = ::open(lockPath(hostDir).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc;
    do {
        // Shared requests go together, so only an exclusive holder makes this one fail with
        // EWOULDBLOCK.
        rc = ::flock(fd, LOCK_SH | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    // Other flock errors count as not held.
    bool held = rc != 0 && errno == EWOULDBLOCK;
    if (rc == 0) ::flock(fd, LOCK_UN);
    ::close(fd);
    return held;
}

}  // namespace kx::repos
