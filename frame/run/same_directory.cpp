// Directory identity through the host file system.
#include "frame/run/same_directory.h"

#include "frame/run/convert_dialog.h"
#include "platform/dos/drives.h"

#include <filesystem>
#include <system_error>

namespace korvex {

bool sameDirectory(const std::string& first, const std::string& second) {
    if (fieldEmpty(first) || fieldEmpty(second)) return false;
    auto a = kx::dos::toHostPath(first);
    auto b = kx::dos::toHostPath(second);
    if (!a || !b) return false;
    std::error_code ec;
    bool same = std::filesystem::equivalent(*a, *b, ec);
    return !ec && same;
}

}  // namespace korvex
