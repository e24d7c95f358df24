// The one path join of the system, and the final backslash of a directory.
#include "frame/services/paths.h"

#include "platform/value/clipper.h"

namespace korvex {
namespace {
bool isSeparator(char c) { return c == '\\' || c == '/'; }
}  // namespace

std::string joinPath(std::string_view directory, std::string_view name) {
    while (!name.empty() && isSeparator(name.front())) name.remove_prefix(1);
    std::string joined(directory);
    if (joined.empty() || !isSeparator(joined.back())) joined += '\\';
    joined += name;
    return joined;
}

std::string withBackslash(std::string_view directory) {
    std::string dir = kx::RTrim(directory);
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}

}  // namespace korvex
