// Case rules of DOS names: only the ASCII letters have a case; every other
// byte (the code page's accented letters too) compares as it is. Used
// wherever DOS names are compared or upper-cased.
#pragma once

#include <string>
#include <string_view>

namespace kx::dos {

inline char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

inline std::string upper_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper_ascii(c);
    return out;
}

inline bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
    return true;
}

}  // namespace kx::dos
