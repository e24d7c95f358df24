// The location of CAVO.INI.
#include "platform/repos/settings.h"

#include "platform/dos/drives.h"
#include "platform/dos/profile.h"

#include <cstdlib>

namespace kx::repos {

std::string settings_file() {
    const char* windows = std::getenv(kWindowsDirVariable);
    if (windows == nullptr || *windows == '\0') return kx::dos::windows_directory() + kSettingsFile;
    return settings_file_in(windows);
}

std::string settings_file_in(const std::string& host_windows_dir) {
    // The file name goes in with the directory: a directory whose own name
    // is no DOS name is then given a drive letter of its own instead of
    // being refused.
    std::string host = host_windows_dir;
    if (host.empty() || host.back() != '/') host += '/';
    kx::dos::HostToDos dos = kx::dos::host_to_dos(host + kSettingsFile);
    return dos.ok ? dos.dos_path : std::string();
}

}  // namespace kx::repos
