// The token functions: a backward walk over name characters and a forward
// walk that counts brackets and skips string literals.
#include "translator/tokens.h"

namespace korvex {
std::string_view GETLASTTOKEN(std::string_view text) {
    std::size_t start = text.size();
    while (start > 0 && ISNAMECHAR(text[start - 1])) --start;
    return text.substr(start);
}

std::string_view GETNEXTPARAM(std::string_view text) {
    int round = 0, square = 0, curly = 0;
    char quote = 0;  // the delimiter of the literal being walked, 0 outside one
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        switch (c) {
            case '"':
            case '\'': quote = c; break;
            case '(': ++round; break;
            case ')': --round; break;
            case '[': ++square; break;
            case ']': --square; break;
            case '{': ++curly; break;
            case '}': --curly; break;
            case ',':
                if (round == 0 && square == 0 && curly == 0) return text.substr(0, i);
                break;
            default: break;
        }
    }
    return text;
}

}  // namespace korvex
