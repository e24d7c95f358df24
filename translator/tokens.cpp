// The token functions: a backward walk over name characters, a forward
// walk that counts brackets and skips string literals, and the literals
// of a statement.
#include "translator/tokens.h"

namespace korvex {
std::string_view GETLASTTOKEN(std::string_view text) {
    std::size_t start = text.size();
    while (start > 0 && isNameChar(text[start - 1])) --start;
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

namespace {

// The first position from `at` on that holds a character that may open
// a literal; the text's size when none does.
std::size_t nextDelimiter(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] != '"' && text[at] != '\'' && text[at] != '[') ++at;
    return at;
}

}  // namespace

Literals::Literals(std::string_view text) {
    // The walk goes from one delimiter to the next: the code between them
    // is looked at only for what stands before a bracket.
    std::size_t code = 0;  // where the code after the last literal begins
    for (std::size_t i = nextDelimiter(text, 0); i < text.size(); i = nextDelimiter(text, i)) {
        char previous = 0;
        std::size_t k = i;
        while (k > code && (text[k - 1] == ' ' || text[k - 1] == '\t')) --k;
        if (k > 0) previous = text[k - 1];
        const std::size_t end = literalEnd(text, i, previous);
        if (end == i) {
            ++i;  // a subscript
            continue;
        }
        spans_.emplace_back(i, end);
        code = i = end;
    }
}

std::size_t Literals::SKIP(std::size_t at) const {
    // Positions are mostly asked in order: the literal asked last, or the
    // next one, is looked at before the search by halves.
    if (cursor_ < spans_.size() && spans_[cursor_].first <= at) {
        while (cursor_ + 1 < spans_.size() && spans_[cursor_ + 1].first <= at) ++cursor_;
        return spans_[cursor_].second > at ? spans_[cursor_].second : at;
    }
    // The last literal that begins at or before the position.
    std::size_t low = 0, high = spans_.size();
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (spans_[mid].first <= at) low = mid + 1;
        else high = mid;
    }
    if (low == 0) return at;
    cursor_ = low - 1;
    return spans_[low - 1].second > at ? spans_[low - 1].second : at;
}

bool Literals::inside(std::size_t at) const { return SKIP(at) != at; }

std::size_t Literals::FIND(std::string_view text, std::string_view needle, std::size_t from) const {
    for (std::size_t at = text.find(needle, from); at != std::string_view::npos; at = text.find(needle, from)) {
        from = SKIP(at);
        if (from == at) return at;
    }
    return std::string_view::npos;
}

std::size_t Literals::FIND(std::string_view text, char c, std::size_t from) const {
    for (std::size_t at = text.find(c, from); at != std::string_view::npos; at = text.find(c, from)) {
        from = SKIP(at);
        if (from == at) return at;
    }
    return std::string_view::npos;
}

}  // namespace korvex
