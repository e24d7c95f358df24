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

std::mutex diskMutex;
std::function<std::optional<std::uint64_t>(char)> freeSource;
std::string programDirOverride;

std::optional<std::uint64_t> measureFree(char letter) {
    auto root = driveRoot(letter);
    if (!root) return std::nullopt;
    struct statvfs fs;
    if (statvfs(root->c_str(), &fs) != 0) return std::nullopt;
    return std::uint64_t(fs.f_bavail) * std::uint64_t(fs.f_frsize);
}

// Descriptors this process may still open on the host.
int hostDescriptorsFree() {
    struct rlimit rl;
    if (getrlimit(RLIMIT_NOFILE, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY) return INT_MAX;
    int inUse = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++inUse;
        closedir(d);
        inUse -= 3;  // ".", ".." and the listing's own descriptor
    }
    long free = long(rl.rlim_cur) - inUse;
    return free < 0 ? 0 : free > INT_MAX ? INT_MAX : int(free);
}

std::string withBackslash(std::string dir) {
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}

}  // namespace

std::optional<std::uint64_t> diskFree(int driveNumber) {
    if (driveNumber < 0 || driveNumber > 26) return std::nullopt;
    char letter = driveNumber == 0 ? currentDrive() : char('A' + driveNumber - 1);
    std::function<std::optional<std::uint64_t>(char)> source;
    {
        std::lock_guard lock(diskMutex);
        source = freeSource;
    }
    return source ? source(letter) : measureFree(letter);
}

void setDiskFreeSource(std::function<std::optional<std::uint64_t>(char)> source) {
    std::lock_guard lock(diskMutex);
    freeSource = std::move(source);
}

int freeFileHandles(int maximum) {
    int free = fileHandleLimit() - openHandleCount();
    int host = hostDescriptorsFree();
    if (host < free) free = host;
    if (free > maximum) free = maximum;
    return free < 0 ? 0 : free;
}

std::string programDirectory() {
    {
        std::lock_guard lock(diskMutex);
        if (!programDirOverride.empty()) return programDirOverride;
    }
    // Made anew each time: hostToDos() reuses the letter it gave out
    // before, and a reset drive map gets a fresh one.
    std::string exe(PATH_MAX, '\0');
    ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    exe.resize(n > 0 ? std::size_t(n) : 0);
    std::string dir = exe.empty() ? std::string(".") : exe.substr(0, exe.rfind('/') + 1);
    HostToDos dos = hostToDos(dir.empty() ? "/" : dir);
    return withBackslash(dos.ok ? dos.dosPath : fullDosPath(""));
}

void setProgramDirectory(const std::string& dosDir) {
    std::lock_guard lock(diskMutex);
    programDirOverride = dosDir.empty() ? std::string() : withBackslash(dosDir);
}

}  // namespace kx::dos
