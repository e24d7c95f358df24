// The hold on a directory, through flock on the directory's descriptor.
#include "platform/dos/directory_lock.h"

#include "platform/dos/drives.h"
#include "platform/dos/errors.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace kx::dos {

std::unique_ptr<DirectoryLock> DirectoryLock::acquire(const std::string& dosPath, int* error) {
    auto fail = [error](int code) {
        if (error) *error = code;
        return std::unique_ptr<DirectoryLock>();
    };
    const auto host = toHostPath(dosPath);
    if (!host) return fail(error::path_not_found);
    const int fd = ::open(host->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail(errno == ENOTDIR || errno == ENOENT ? error::path_not_found : dosErrorFromErrno(errno));
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        return fail(err == EWOULDBLOCK ? error::sharing_violation : dosErrorFromErrno(err));
    }
    if (error) *error = 0;
    return std::unique_ptr<DirectoryLock>(new DirectoryLock(fd));
}

DirectoryLock::~DirectoryLock() { ::close(fd_); }

}  // namespace kx::dos
