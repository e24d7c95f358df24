// Host-side helpers: whole-file replacement and path error numbers.
#include "platform/dos/host_io.h"

#include "platform/dos/dir_cache.h"
#include "platform/dos/errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace kx::dos {
namespace {

// The umask, read once: asking for it means setting it, which is not
// safe to repeat while other threads create files.
mode_t processUmask() {
    static const mode_t mask = [] {
        mode_t m = umask(0);
        umask(m);
        return m;
    }();
    return mask;
}

}  // namespace

// "/d/a.ini" gives "/d", "/a.ini" gives "/" and a bare "a.ini" gives ".", so the result is never
// empty.
std::string hostParent(const std::string& hostPath) {
    std::size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return hostPath.substr(0, slash);
}

int dosErrorForPath(int err, const std::string& hostPath) {
    // The caller's errno comes in by value, so the stat below cannot disturb it.
    if (err == ENOENT) {
        struct stat st;
        std::string parent = hostParent(hostPath);
        return (stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? 2 : 3;
    }
    return dosErrorFromErrno(err);
}

int replaceFileContents(const std::string& hostPath, std::string_view bytes, unsigned newFileMode) {
    std::string target = hostPath;
    struct stat st;
    mode_t mode = mode_t(newFileMode);
    bool existed = false;
    // lstat sees the link itself; renaming over an unresolved link would replace the link, not its
    // target. When lstat fails the path counts as new, and a missing directory then shows up at
    // mkstemp as 3.
    if (lstat(hostPath.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            char resolved[PATH_MAX];
            if (!realpath(hostPath.c_str(), resolved)) return dosErrorForPath(errno, hostPath);
            target = resolved;
            if (stat(target.c_str(), &st) != 0) return dosErrorForPath(errno, target);
        }
        if (S_ISDIR(st.st_mode)) return 5;
        if (!S_ISREG(st.st_mode)) return 5;  // a device or pipe is not replaced by a file
        mode = st.st_mode & 07777;
        existed = true;
    }
    // Being in the target's own directory keeps the rename within one file system. mkstemp puts
    // the real name into this string, which rename and unlink use later.
    std::string temp = hostParent(target) + "/.kxtmpXXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return dosErrorForPath(errno, target);
    int code = 0;
    std::size_t done = 0;
    // A write may take only part of the bytes, so the loop goes on from done.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            code = n < 0 ? dosErrorFromErrno(errno) : 39;
            break;
        }
        done += std::size_t(n);
    }
    if (code == 0 && existed && fsync(fd) != 0) code = dosErrorFromErrno(errno);
    // mkstemp creates the file as 0600, and fchmod ignores the umask, so it is applied by hand for
    // a new file: 0666 under umask 022 becomes 0644.
    if (code == 0 && fchmod(fd, existed ? mode : (mode & ~processUmask())) != 0) code = dosErrorFromErrno(errno);
    // The descriptor is closed even after a failure, and the first error is the one kept.
    if (::close(fd) != 0 && code == 0) code = dosErrorFromErrno(errno);
    if (code == 0 && rename(temp.c_str(), target.c_str()) != 0) code = dosErrorFromErrno(errno);
    if (code != 0) unlink(temp.c_str());
    else noteEntryAdded(target);
    return code;
}

}  // namespace kx::dos
