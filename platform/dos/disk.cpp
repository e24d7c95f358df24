// Free disk space, free file handles and the program's directory.
#include "platform/dos/disk.h"

#include "platform/dos/drives.h"
#include "platform/dos/files.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <mutex>

namespace kx::dos {
namespace {

// Guards the two overrides below. As with a replaced clock, the free space function is copied
// under the lock and called after release, so it may call back into these functions.
std::mutex disk_mutex;
std::function<std::optional<std::uint64_t>(char)> free_source;
std::string program_dir_override;

std::optional<std::uint64_t> measure_free(char letter) {
    auto root = drive_root(letter);
    if (!root) return std::nullopt;
    struct statvfs fs;
    if (statvfs(root->c_str(), &fs) != 0) return std::nullopt;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. Both are widened
    // before multiplying: 1000 blocks of 4096 bytes give 4096000.
    return std::uint64_t(fs.f_bavail) * std::uint64_t(fs.f_frsize);
}

// Descriptors this process may still open on the host.
int host_descriptors_free() {
    struct rlimit rl;
    // With no limit, or none that can be read, the host does not restrict the result of
    // free_file_handles().
    if (getrlimit(RLIMIT_NOFILE, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY) return INT_MAX;
    int in_use = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++in_use;
        closedir(d);
        in_use -= 3;  // ".", ".." and the listing's own descriptor
    }
    long free = long(rl.rlim_cur) - in_use;
    // More descriptors may be open than a limit lowered later allows, so the difference can be
    // negative.
    return free < 0 ? 0 : free > INT_MAX ? INT_MAX : int(free);
}

std::string with_backslash(std::string dir) {
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}

}  // namespace

std::optional<std::uint64_t> disk_free(int drive_number) {
    if (drive_number < 0 || drive_number > 26) return std::nullopt;
    // Number 3 gives 'A' + 2, which is C:.
    char letter = drive_number == 0 ? current_drive() : char('A' + drive_number - 1);
    std::function<std::optional<std::uint64_t>(char)> source;
    {
        std::lock_guard lock(disk_mutex);
        source = free_source;
    }
    // A replacement is asked even for a letter that is not mapped; only the measurement looks for
    // the drive's root.
    return source ? source(letter) : measure_free(letter);
}

void set_disk_free_source(std::function<std::optional<std::uint64_t>(char)> source) {
    std::lock_guard lock(disk_mutex);
    free_source = std::move(source);
}

int free_file_handles(int maximum) {
    // The smallest of three bounds wins: with 17 handles left in the program, 10 on the host and a
    // maximum of 250, the result is 10.
    int free = file_handle_limit() - open_handle_count();
    int host = host_descriptors_free();
    if (host < free) free = host;
    if (free > maximum) free = maximum;
    return free < 0 ? 0 : free;
}

std::string program_directory() {
    {
        std::lock_guard lock(disk_mutex);
        if (!program_dir_override.empty()) return program_dir_override;
    }
    // Made anew each time: host_to_dos() reuses the letter it gave out
    // before, and a reset drive map gets a fresh one.
    std::string exe(PATH_MAX, '\0');
    // readlink() writes no final zero and returns -1 on failure, so the text is cut to the
    // returned length, or to nothing.
    ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    exe.resize(n > 0 ? std::size_t(n) : 0);
    // "/usr/bin/app" becomes "/usr/bin/". If the link could not be read, the working directory
    // stands in.
    std::string dir = exe.empty() ? std::string(".") : exe.substr(0, exe.rfind('/') + 1);
    // This may map a new drive as a side effect, when no mapped drive can express the directory.
    // If that fails too, the current DOS directory is returned.
    HostToDos dos = host_to_dos(dir.empty() ? "/" : dir);
    return with_backslash(dos.ok ? dos.dos_path : full_dos_path(""));
}

void set_program_directory(const std::string& dos_dir) {
    std::lock_guard lock(disk_mutex);
    // Empty text is kept empty, since with_backslash() would make it "\", which
    // program_directory() would take for an override.
    program_dir_override = dos_dir.empty() ? std::string() : with_backslash(dos_dir);
}

}  // namespace kx::dos
