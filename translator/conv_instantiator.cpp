// Class():New(...) to Class{...}.
//
// The instantiation is looked for with the white space of the code taken
// out, so Customer ():New (1, 2) is found as well. What the code of the
// line does not own keeps its blanks: the text of string literals (a
// caption "Stock Control" must not become "StockControl") and the
// comment at the end. A blank that separates two words stays too, or
// LOCAL o := X():New() would turn into LOCALo:=X{}.
#include "translator/conv_statements.h"

#include "translator/textfuncs.h"
#include "translator/tokens.h"

namespace korvex {
namespace {

bool commentAt(std::string_view text, std::size_t i) {
    return i + 1 < text.size() &&
           ((text[i] == '/' && text[i + 1] == '/') || (text[i] == '&' && text[i + 1] == '&'));
}

// The code without its white space, literals and the comment as written;
// `code_end` is where the comment starts (the text's size without one).
std::string squeeze(std::string_view text, std::size_t& code_end) {
    std::string out;
    out.reserve(text.size());
    code_end = std::string::npos;
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            out += c;
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
            out += c;
        } else if (commentAt(text, i)) {
            code_end = out.size();
            out.append(text.substr(i));
            break;
        } else if (ISWHITE(c)) {
            std::size_t next = i;
            while (next < text.size() && ISWHITE(text[next])) ++next;
            const bool between_words = !out.empty() && ISNAMECHAR(out.back()) && next < text.size() &&
                                       ISNAMECHAR(text[next]);
            if (between_words || commentAt(text, next)) out.append(text.substr(i, next - i));
            i = next - 1;
        } else {
            out += c;
        }
    }
    if (code_end == std::string::npos) code_end = out.size();
    return out;
}

}  // namespace

std::string CONVLINEINSTANTIATOR(std::string_view line) {
    constexpr std::string_view kNew = "():NEW(";
    const std::size_t white = LEADINGWHITELENGTH(line);
    std::size_t code_end = 0;
    std::string text = squeeze(line.substr(white), code_end);

    // The first instantiation in the code, then the ")" that closes its
    // argument list; literals are stepped over in both searches.
    std::size_t open = std::string::npos, close = std::string::npos;
    char quote = 0;
    int depth = 0;
    for (std::size_t i = 0; i < code_end && close == std::string::npos; ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (open == std::string::npos) {
            if (c == '(' && MATCHESNOCASE(text, i, kNew)) {
                open = i;
                depth = 1;
                i += kNew.size() - 1;
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            close = i;
        }
    }
    // No instantiation, or one whose argument list is not closed: as it was.
    if (close == std::string::npos) return std::string(line);

    text[close] = '}';
    text.replace(open, kNew.size(), "{");
    return std::string(line.substr(0, white)).append(text);
}

}  // namespace korvex
