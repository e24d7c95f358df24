// Case rules of DOS names: only the ASCII letters have a case; every other
// byte (the code page's accented letters too) compares as it is. Used
// wherever DOS names are compared or upper-cased.
#pragma once

#include <string>
#include <string_view>

namespace kx::dos {

inline char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

inline std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upperAscii(c);
    return out;
}

inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i])) return false;
    return true;
}

}  // namespace kx::dos
