// Input identity through the host file system's device and inode numbers.
#include "translator/input_guard.h"

#include "platform/dos/drives.h"

#include <sys/stat.h>

#include <optional>

namespace korvex {
namespace {

std::optional<std::pair<std::uint64_t, std::uint64_t>> identity(const std::string& dos_path) {
    const auto host = kx::dos::to_host_path(dos_path);
    if (!host) return std::nullopt;
    struct stat info {};
    // The call follows links, so a link yields the identity of the file it leads to. Directories
    // and devices give none.
    if (::stat(host->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // An inode number is unique only within its device, hence the pair.
    return std::pair<std::uint64_t, std::uint64_t>(std::uint64_t(info.st_dev), std::uint64_t(info.st_ino));
}

}  // namespace

void S_INPUTFILES::ADD(const std::string& dos_path) {
    if (auto id = identity(dos_path)) files_.insert(*id);
}

bool S_INPUTFILES::CONTAINS(const std::string& dos_path) const {
    const auto id = identity(dos_path);
    // Without an identity there is no existing regular file to match, and the answer is false.
    return id && files_.count(*id) > 0;
}

}  // namespace korvex
