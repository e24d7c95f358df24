// The token functions: a backward walk over name characters, a forward
// walk that counts brackets and skips string literals, and the literals
// of a statement.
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

S_LITERALS::S_LITERALS(std::string_view text) {
    // The walk starts at the first delimiter: most statements hold none.
    std::size_t i = 0;
    while (i < text.size() && text[i] != '"' && text[i] != '\'' && text[i] != '[') ++i;
    if (i == text.size()) return;
    char previous = 0;
    for (std::size_t k = i; k-- > 0;) {
        if (text[k] != ' ' && text[k] != '\t') {
            previous = text[k];
            break;
        }
    }
    while (i < text.size()) {
        const std::size_t end = LITERALEND(text, i, previous);
        if (end != i) {
            spans_.emplace_back(i, end);
            previous = text[end - 1];
            i = end;
            continue;
        }
        if (text[i] != ' ' && text[i] != '\t') previous = text[i];
        ++i;
    }
}

std::size_t S_LITERALS::SKIP(std::size_t at) const {
    // The last literal that begins at or before the position.
    std::size_t low = 0, high = spans_.size();
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (spans_[mid].first <= at) low = mid + 1;
        else high = mid;
    }
    if (low == 0 || spans_[low - 1].second <= at) return at;
    return spans_[low - 1].second;
}

bool S_LITERALS::INSIDE(std::size_t at) const { return SKIP(at) != at; }

std::size_t S_LITERALS::FIND(std::string_view text, std::string_view needle, std::size_t from) const {
    for (std::size_t at = text.find(needle, from); at != std::string_view::npos; at = text.find(needle, from)) {
        from = SKIP(at);
        if (from == at) return at;
    }
    return std::string_view::npos;
}

std::size_t S_LITERALS::FIND(std::string_view text, char c, std::size_t from) const {
    for (std::size_t at = text.find(c, from); at != std::string_view::npos; at = text.find(c, from)) {
        from = SKIP(at);
        if (from == at) return at;
    }
    return std::string_view::npos;
}

}  // namespace korvex
