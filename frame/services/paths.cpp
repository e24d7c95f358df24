// The one path join of the system, and the final backslash of a directory.
#include "frame/services/paths.h"

#include "platform/value/clipper.h"

namespace korvex {
namespace {
bool is_separator(char c) { return c == '\\' || c == '/'; }
}

std::string JOINPATH(std::string_view directory, std::string_view name) {
    while (!name.empty() && is_separator(name.front())) name.remove_prefix(1);
    std::string joined(directory);
    if (joined.empty() || !is_separator(joined.back())) joined += '\\';
    joined += name;
    return joined;
}

std::string WITHBACKSLASH(std::string_view directory) {
    std::string dir = kx::RTrim(directory);
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return dir;
}

}  // namespace korvex
