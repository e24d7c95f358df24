// Parameter and clause reading for the database converters.
#include "translator/conv_dml_params.h"

#include "translator/dml_text.h"
#include "translator/fields.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

namespace korvex {

// Takes command lines apart for the database converters and builds the parameter lists of the
// calls that replace them. The two clause readers look for a keyword in an upper-case copy, cut
// the value out of the line itself and erase both, so the line holds what is still unread and each
// clause can be taken once. CONVLINECMDGETPARAM reads its value through CONVLINEUSEARRAYGETPARAM,
// while CONVLINECMDGETEXPRESSION has its own scan, which also respects quotes. No state is kept
// here between calls: progress lives in the caller's line or position.
std::string CONVLINEUSEARRAYGETPARAM(std::string_view text, std::size_t& position, char delimiter) {
    int parens = 0, brackets = 0, braces = 0;
    std::string param;
    // Positions 0 and 1 both mean the first character. With "a,b" the first call stops at index 1
    // and leaves 3; the second reads b and leaves 5, from where a further call gives an empty
    // text.
    std::size_t i = position == 0 ? 0 : position - 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A ")" without its own "(" ends the list even inside [] or {}.
        if (c == ')' && parens == 0) break;
        if (c == delimiter && parens == 0 && brackets == 0 && braces == 0) break;
        switch (c) {
            case '(': ++parens; break;
            case ')': --parens; break;
            case '[': ++brackets; break;
            case ']': --brackets; break;
            case '{': ++braces; break;
            case '}': --braces; break;
            default: break;
        }
        param += c;
    }
    // Past the character that ended the scan.
    position = i + 2;
    const std::size_t blanks = param.find_first_not_of(' ');
    return blanks == std::string::npos ? std::string() : param.substr(blanks);
}

std::string CONVLINECMDGETPARAM(std::string& line, std::string_view keyword, bool may_open, int file_flag) {
    // Offsets found in this copy are applied to the line, so both must have the same length.
    const std::string upper = UPPERCOPY(line);
    std::string matched;
    const int at = ATWITHSURROUNDINGWHITESPACE(keyword, upper, may_open, may_open, &matched);
    if (at == 0) return {};
    const std::size_t start = std::size_t(at - 1);
    const std::size_t after = start + matched.size();
    // The value starts at the first character after the keyword that is
    // not white space; the white space before it goes with the keyword.
    const std::size_t valueStart = after + LEADINGWHITELENGTH(std::string_view(line).substr(after));
    std::size_t position = 1;
    // The text begins with a character that is not white space, so no blanks are trimmed and the
    // value's size is also the length to erase.
    const std::string value = CONVLINEUSEARRAYGETPARAM(std::string_view(line).substr(valueStart), position, ' ');
    const std::size_t keep = ISWHITE(matched[0]) ? start + 1 : start;
    // USE CUST ALIAS C NEW loses indexes 9 to 15 and keeps both blanks around them, so the words
    // on either side never join.
    line.erase(keep, valueStart + value.size() - keep);
    return file_flag == 1 ? FILELITERAL2FILEPARAM(value) : value;
}

namespace {

// Whether a stop word starts at `at` of the upper-case line as a word.
bool stopWordAt(std::string_view upper, std::size_t at, std::span<const std::string_view> stop_words) {
    for (std::string_view word : stop_words) {
        if (upper.compare(at, word.size(), word) != 0) continue;
        // A longer word is no stop: FOR does not end an expression at FORMAT.
        const std::size_t end = at + word.size();
        if (end == upper.size() || ISWHITE(upper[end])) return true;
    }
    return false;
}

}  // namespace

std::string CONVLINECMDGETEXPRESSION(std::string& line, std::string_view keyword,
                                     std::span<const std::string_view> stop_words) {
    const std::string upper = UPPERCOPY(line);
    std::string matched;
    const int at = ATWITHSURROUNDINGWHITESPACE(keyword, upper, false, false, &matched);
    if (at == 0) return {};
    const std::size_t start = std::size_t(at - 1);
    const std::size_t after = start + matched.size();
    const std::size_t valueStart = after + LEADINGWHITELENGTH(std::string_view(line).substr(after));

    int depth = 0;
    char quote = 0;
    std::size_t end = line.size();
    for (std::size_t i = valueStart; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            --depth;
        } else if (depth == 0 && ISWHITE(c) && stopWordAt(upper, i + 1, stop_words)) {
            // In DELETE FOR x > 1 WHILE y the scan stops at the blank before WHILE, which stays in
            // the line so that WHILE can still be found as a clause.
            end = i;
            break;
        }
    }
    std::string value = RTRIMWHITE(std::string_view(line).substr(valueStart, end - valueStart));
    line.erase(start + 1, end - (start + 1));  // the white space before the keyword stays
    return value;
}

std::string FILELITERAL2FILEPARAM(std::string_view text) {
    if (!text.empty() && text[0] == '&') return std::string(text.substr(1));
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        return std::string(text.substr(1, text.size() - 2));
    if (!text.empty() && (text[0] == '"' || text[0] == '\'')) return std::string(text);
    return std::string("\"").append(text).append("\"");
}

std::string INDEXSTRING2INDEXPARAMS(std::string_view list) {
    std::string result;
    bool first = true;
    while (true) {
        // The untrimmed piece is kept because its size tells how far to advance; the trimmed one
        // would leave the list at the wrong place.
        const std::string_view raw = GETNEXTPARAM(list);
        const std::string param = LTRIMWHITE(RTRIMWHITE(raw));
        if (!first) result += ", ";
        first = false;
        // An expression keeps its parentheses: CUST1, (cIdx) gives "CUST1", (cIdx).
        if (!param.empty() && param[0] == '(') result += param;
        else result.append("\"").append(param).append("\"");
        if (raw.size() >= list.size()) break;
        list.remove_prefix(raw.size() + 1);
    }
    return result;
}

bool REMAININGPARAMSEMPTY(std::span<const std::string> list, std::size_t start) {
    // A start at or past the end of the list gives true.
    for (std::size_t i = start; i < list.size(); ++i)
        if (!list[i].empty()) return false;
    return true;
}

std::string PARAMLIST2PARAMSTRING(std::span<const std::string> list) {
    if (list.empty()) return {};
    std::string result = list[0];
    // The first element is written even when empty, so "", "", "x" gives ", , x" and x keeps its
    // third place.
    for (std::size_t i = 1; i < list.size() && !REMAININGPARAMSEMPTY(list, i); ++i) result.append(", ").append(list[i]);
    return result;
}

int ATFLAGWORD(std::string_view upper_line, std::string_view word, std::size_t* after) {
    // The search starts at index 1 so that there is a character before the word to test.
    for (std::size_t at = upper_line.find(word, 1); at != std::string_view::npos; at = upper_line.find(word, at + 1)) {
        if (!ISWHITE(upper_line[at - 1])) continue;
        const std::size_t end = at + word.size();
        if (end == upper_line.size() || ISWHITE(upper_line[end])) {
            if (after) *after = end == upper_line.size() ? 0 : 1;
            return int(at);  // the white space before the word, 1-based
        }
    }
    return 0;
}

}  // namespace korvex
