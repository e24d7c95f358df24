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
mode_t process_umask() {
    static const mode_t mask = [] {
        mode_t m = umask(0);
        umask(m);
        return m;
    }();
    return mask;
}

}  // namespace

std::string host_parent(const std::string& host_path) {
    std::size_t slash = host_path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return host_path.substr(0, slash);
}

int dos_error_for_path(int err, const std::string& host_path) {
    if (err == ENOENT) {
        struct stat st;
        std::string parent = host_parent(host_path);
        return (stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ? 2 : 3;
    }
    return dos_error_from_errno(err);
}

int replace_file_contents(const std::string& host_path, std::string_view bytes, unsigned new_file_mode) {
    std::string target = host_path;
    struct stat st;
    mode_t mode = mode_t(new_file_mode);
    bool existed = false;
    if (lstat(host_path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            char resolved[PATH_MAX];
            if (!realpath(host_path.c_str(), resolved)) return dos_error_for_path(errno, host_path);
            target = resolved;
            if (stat(target.c_str(), &st) != 0) return dos_error_for_path(errno, target);
        }
        if (S_ISDIR(st.st_mode)) return 5;
        if (!S_ISREG(st.st_mode)) return 5;  // a device or pipe is not replaced by a file
        mode = st.st_mode & 07777;
        existed = true;
    }
    std::string temp = host_parent(target) + "/.kxtmpXXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return dos_error_for_path(errno, target);
    int code = 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            code = n < 0 ? dos_error_from_errno(errno) : 39;
            break;
        }
        done += std::size_t(n);
    }
    if (code == 0 && existed && fsync(fd) != 0) code = dos_error_from_errno(errno);
    if (code == 0 && fchmod(fd, existed ? mode : (mode & ~process_umask())) != 0)
        code = dos_error_from_errno(errno);
    if (::close(fd) != 0 && code == 0) code = dos_error_from_errno(errno);
    if (code == 0 && rename(temp.c_str(), target.c_str()) != 0) code = dos_error_from_errno(errno);
    if (code != 0) unlink(temp.c_str());
    else note_entry_added(target);
    return code;
}

}  // namespace kx::dos
