// The location of CAVO.INI.
#include "platform/repos/settings.h"

#include "platform/dos/drives.h"
#include "platform/dos/profile.h"

#include <cstdlib>

namespace kx::repos {

std::string settingsFile() {
    const char* windows = std::getenv(kWindowsDirVariable);
    if (windows == nullptr || *windows == '\0') return kx::dos::windowsDirectory() + kSettingsFile;
    return settingsFileIn(windows);
}

std::string settingsFileIn(const std::string& hostWindowsDir) {
    // The file name goes in with the directory: a directory whose own name
    // is no DOS name is then given a drive letter of its own instead of
    // being refused.
    std::string host = hostWindowsDir;
    if (host.empty() || host.back() != '/') host += '/';
    kx::dos::HostToDos dos = kx::dos::hostToDos(host + kSettingsFile);
    return dos.ok ? dos.dosPath : std::string();
}

}  // namespace kx::repos
