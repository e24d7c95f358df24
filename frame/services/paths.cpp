// The one path join of the system.
#include "frame/services/paths.h"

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

}  // namespace korvex
