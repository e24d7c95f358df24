// Directory identity through the host file system.
#include "frame/run/same_directory.h"

#include "frame/run/convert_dialog.h"
#include "platform/dos/drives.h"

#include <filesystem>
#include <system_error>

namespace korvex {

// Turns both texts into host paths and lets the host file system compare what they resolve to; a
// blank text, a failed conversion or a failed lookup answers false.
bool SAMEDIRECTORY(const std::string& first, const std::string& second) {
    if (FIELDEMPTY(first) || FIELDEMPTY(second)) return false;
    auto a = kx::dos::to_host_path(first);
    auto b = kx::dos::to_host_path(second);
    if (!a || !b) return false;
    std::error_code ec;
    bool same = std::filesystem::equivalent(*a, *b, ec);
    return !ec && same;
}

}  // namespace korvex
