// Class():New(...) to Class{...}.
//
// The instantiation is found with white space allowed between its
// tokens, so Customer ():New (1, 2) is found as well; only those tokens
// (and the white space before them) give way to the braces. Everything
// else of the line stays as written: the blanks around operators and
// after commas, the text of string literals and the comment.
#include "translator/conv_statements.h"

#include "translator/textfuncs.h"
#include "translator/tokens.h"

namespace korvex {
namespace {

bool commentAt(std::string_view text, std::size_t i) {
    return i + 1 < text.size() && ((text[i] == '/' && text[i + 1] == '/') || (text[i] == '&' && text[i + 1] == '&'));
}

std::size_t skipWhite(std::string_view text, std::size_t i) {
    while (i < text.size() && isWhite(text[i])) ++i;
    return i;
}

// When "(" ")" ":" "NEW" "(" (white space between them allowed) starts
// at the "(" at `open`, the position of the last "("; npos otherwise.
std::size_t newCallAt(std::string_view text, std::size_t open) {
    std::size_t i = skipWhite(text, open + 1);
    if (i >= text.size() || text[i] != ')') return std::string_view::npos;
    i = skipWhite(text, i + 1);
    if (i >= text.size() || text[i] != ':') return std::string_view::npos;
    i = skipWhite(text, i + 1);
    if (!matchesNoCase(text, i, "NEW")) return std::string_view::npos;
    i = skipWhite(text, i + 3);
    return i < text.size() && text[i] == '(' ? i : std::string_view::npos;
}

// The ")" that closes the "(" at `open`, literals stepped over; npos
// when the list never closes before the comment.
std::size_t closingAt(std::string_view text, std::size_t open) {
    char quote = 0;
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (commentAt(text, i)) {
            break;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string CONVLINEINSTANTIATOR(std::string_view line) {
    // The first instantiation in the code, literals stepped over.
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (commentAt(line, i)) break;
        if (c != '(') continue;
        const std::size_t arguments = newCallAt(line, i);
        if (arguments == std::string_view::npos) continue;
        const std::size_t close = closingAt(line, arguments);
        // One whose argument list is not closed: as it was.
        if (close == std::string_view::npos) break;
        std::size_t start = i;
        while (start > 0 && isWhite(line[start - 1]) && start - 1 > leadingWhiteLength(line)) --start;
        std::string_view list = line.substr(arguments + 1, close - arguments - 1);
        if (rtrimWhiteView(list).empty()) list = {};  // New( ): no arguments
        std::string result(line.substr(0, start));
        result.append("{").append(list).append("}");
        return result.append(line.substr(close + 1));
    }
    return std::string(line);
}

}  // namespace korvex
