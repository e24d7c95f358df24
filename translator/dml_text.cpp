// The database converters' text tests.
#include "translator/dml_text.h"

namespace korvex {

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperChar(a[i]) != upperChar(b[i])) return false;
    return true;
}

std::size_t findNoCase(std::string_view text, std::string_view upper_needle, std::size_t from) {
    // An empty needle matches at once, so "" with from 3 in a five-character text gives 3, and
    // with from 6 gives npos. This also keeps upper_needle[0] from being read on an empty view.
    if (upper_needle.empty()) return from <= text.size() ? from : std::string_view::npos;
    if (text.size() < upper_needle.size()) return std::string_view::npos;
    const char first = upper_needle[0];
    for (std::size_t i = from; i + upper_needle.size() <= text.size(); ++i) {
        // Only the text side is upper-cased here and in the loop below, so a lower-case letter in
        // the needle matches nothing.
        if (upperChar(text[i]) != first) continue;
        std::size_t k = 1;
        while (k < upper_needle.size() && upperChar(text[i + k]) == upper_needle[k]) ++k;
        if (k == upper_needle.size()) return i;
    }
    return std::string_view::npos;
}

std::string upperCopy(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = upperChar(c);
    return upper;
}

}  // namespace korvex
