// Parameter and clause reading for the database converters.
#include "translator/conv_dml_params.h"

#include "translator/dml_text.h"
#include "translator/fields.h"
#include "translator/textfuncs.h"
#include "translator/tokens.h"

namespace korvex {

std::string CONVLINEUSEARRAYGETPARAM(std::string_view text, std::size_t& position, char delimiter) {
    int parens = 0, brackets = 0, braces = 0;
    std::string param;
    std::size_t i = position == 0 ? 0 : position - 1;
    // A clause value ends at white space: a TAB as well as a blank.
    const bool white = delimiter == ' ';
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ')' && parens == 0) break;
        if ((c == delimiter || (white && c == '\t')) && parens == 0 && brackets == 0 && braces == 0) break;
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
    const std::size_t blanks = param.find_first_not_of(white ? " \t" : " ");
    return blanks == std::string::npos ? std::string() : param.substr(blanks);
}

std::size_t findClauseWord(std::string_view upper_line, std::string_view keyword, bool may_open, std::size_t* length,
                           std::size_t from) {
    char quote = 0;
    for (std::size_t i = 0; i < upper_line.size(); ++i) {
        const char c = upper_line[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            continue;
        }
        if (i < from || isWhite(c) || (i == 0 ? !may_open : !isWhite(upper_line[i - 1]))) continue;
        std::size_t end = i;
        while (end < upper_line.size() && !isWhite(upper_line[end])) ++end;
        if (isAbbreviation(upper_line.substr(i, end - i), keyword)) {
            if (length) *length = end - i;
            return i;
        }
        // The word is passed over as a whole: a quote inside it opens a
        // literal all the same.
        for (std::size_t k = i; k < end; ++k) {
            if (quote) {
                if (upper_line[k] == quote) quote = 0;
            } else if (upper_line[k] == '"' || upper_line[k] == '\'') {
                quote = upper_line[k];
            }
        }
        i = end - 1;
    }
    return std::string_view::npos;
}

bool takeFlagWord(std::string& line, std::string_view word) {
    std::size_t length = 0;
    const int at = atFlagWord(upperCopy(line), word, &length);
    if (at == 0) return false;
    line.erase(std::size_t(at), length);  // the white space before it stays
    return true;
}

std::string CONVLINECMDGETPARAM(std::string& line, std::string_view keyword, bool may_open, int file_flag) {
    std::size_t length = 0;
    const std::size_t start = findClauseWord(upperCopy(line), keyword, may_open, &length);
    if (start == std::string::npos) return {};
    const std::size_t after = start + length;
    // The value starts at the first character after the keyword that is
    // not white space; the white space before it goes with the keyword.
    const std::size_t valueStart = after + leadingWhiteLength(std::string_view(line).substr(after));
    std::size_t position = 1;
    const std::string value = CONVLINEUSEARRAYGETPARAM(std::string_view(line).substr(valueStart), position, ' ');
    line.erase(start, valueStart + value.size() - start);
    return file_flag == 1 ? FILELITERAL2FILEPARAM(value) : value;
}

namespace {

// Whether a stop word, abbreviated as Clipper allows, starts at `at` of
// the upper-case line as a word of its own.
bool stopWordAt(std::string_view upper, std::size_t at, std::span<const std::string_view> stop_words) {
    std::size_t end = at;
    while (end < upper.size() && !isWhite(upper[end])) ++end;
    const std::string_view word = upper.substr(at, end - at);
    for (std::string_view stop : stop_words)
        if (isAbbreviation(word, stop)) return true;
    return false;
}

}  // namespace

std::string convLineCmdGetExpression(std::string& line, std::string_view keyword,
                                     std::span<const std::string_view> stop_words) {
    const std::string upper = upperCopy(line);
    std::size_t length = 0;
    const std::size_t start = findClauseWord(upper, keyword, false, &length);
    if (start == std::string::npos) return {};
    const std::size_t after = start + length;
    const std::size_t valueStart = after + leadingWhiteLength(std::string_view(line).substr(after));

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
        } else if (depth == 0 && isWhite(c) && i + 1 < line.size() && !isWhite(line[i + 1]) &&
                   stopWordAt(upper, i + 1, stop_words)) {
            end = i;
            break;
        }
    }
    std::string value = RTRIMWHITE(std::string_view(line).substr(valueStart, end - valueStart));
    line.erase(start, end - start);  // the white space before the keyword stays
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

int atFlagWord(std::string_view upper_line, std::string_view word, std::size_t* length) {
    std::size_t wordLength = 0;
    const std::size_t at = findClauseWord(upper_line, word, false, &wordLength);
    if (at == std::string_view::npos) return 0;
    if (length) *length = wordLength + (at + wordLength < upper_line.size() ? 1 : 0);
    return int(at);  // the white space before the word, 1-based
}

}  // namespace korvex
