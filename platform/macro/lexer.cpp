// Splits expression text into tokens.
#include "platform/macro/lexer.h"

#include <array>

namespace kx::macro::detail {

namespace {

// Turns expression text into a flat token list in one pass from left to right. tokenize() picks
// the token kind from the first character, and dotWordLength() settles whether a dot opens a word
// such as .AND.; spellings with one meaning are reduced to a single form, so the parser knows just
// "!=" and "**". The list ends with an End token, which follows directly on the first Bad or
// Unterminated token, if there is one.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isIdentPart(char c) { return isIdentStart(c) || isDigit(c); }
char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Longest first, so that ":=" wins over ":" and "**" over "*".
// clang-format off
constexpr std::array<std::string_view, 25> kOperators = {
    ":=", "==", "!=", "<>", "<=", ">=", "->", "**",
    "=",  "#",  "<",  ">",  "$",  "+",  "-",  "*",  "/", "%", "^",
    "(",  ")",  ",",  "{",  "}",  "|",
};
// clang-format on

constexpr std::array<std::string_view, 7> kDotWords = {"T", "F", "Y", "N", "AND", "OR", "NOT"};

// A dot word (".AND.") starting at pos, or 0 when there is none.
std::size_t dotWordLength(std::string_view s, std::size_t pos, std::string& word) {
    for (std::string_view w : kDotWords) {
        // Two more for the dots. Checking the closing dot at its exact place keeps words apart:
        // ".NOT." fails for N, whose dot would have to stand at offset 2.
        const std::size_t len = w.size() + 2;
        if (pos + len > s.size() || s[pos + len - 1] != '.') continue;
        bool match = true;
        for (std::size_t i = 0; i < w.size(); ++i)
            if (upper(s[pos + 1 + i]) != w[i]) match = false;
        if (match) {
            word = std::string(w);
            return len;
        }
    }
    return 0;
}

}  // namespace

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        Token t;
        t.position = i;
        if (isDigit(c) || (c == '.' && i + 1 < s.size() && isDigit(s[i + 1]))) {
            std::size_t j = i;
            while (j < s.size() && isDigit(s[j])) ++j;
            // A dot belongs to the number only when a digit follows, so "QTY=1.AND..T." yields 1
            // and then .AND. as its own token.
            if (j + 1 < s.size() && s[j] == '.' && isDigit(s[j + 1])) {
                ++j;
                while (j < s.size() && isDigit(s[j])) ++j;
            }
            t.kind = TokenKind::Number;
            t.text = std::string(s.substr(i, j - i));
            i = j;
        } else if (isIdentStart(c)) {
            std::size_t j = i;
            while (j < s.size() && isIdentPart(s[j])) ++j;
            t.kind = TokenKind::Identifier;
            t.text = std::string(s.substr(i, j - i));
            i = j;
        } else if (c == '"' || c == '\'' || c == '[') {
            const char close = c == '[' ? ']' : c;
            // There is no escape for the delimiter: the first closing one ends the text, so a text
            // holding an apostrophe needs double quotes or brackets around it.
            const std::size_t end = s.find(close, i + 1);
            if (end == std::string_view::npos) {
                t.kind = TokenKind::Unterminated;
                i = s.size();
            } else {
                t.kind = TokenKind::String;
                t.text = std::string(s.substr(i + 1, end - i - 1));
                i = end + 1;
            }
        } else if (std::string word; c == '.' && dotWordLength(s, i, word) > 0) {
            t.kind = TokenKind::DotWord;
            i += dotWordLength(s, i, word);
            t.text = word;
        } else {
            t.kind = TokenKind::Bad;
            t.text = std::string(1, c);
            for (std::string_view op : kOperators) {
                if (s.substr(i, op.size()) == op) {
                    t.kind = TokenKind::Operator;
                    t.text = std::string(op);
                    break;
                }
            }
            // The step uses the spelling in the source and must come before the rewriting below:
            // "#" is one character long, but its token text becomes the two of "!=".
            i += t.kind == TokenKind::Operator ? t.text.size() : 1;
            if (t.kind == TokenKind::Operator && t.text == "^") t.text = "**";
            if (t.kind == TokenKind::Operator && (t.text == "<>" || t.text == "#")) t.text = "!=";
            // "!" alone is .NOT.; "!=" was taken above.
            if (t.kind == TokenKind::Bad && c == '!') {
                t.kind = TokenKind::DotWord;
                t.text = "NOT";
            }
        }
        out.push_back(std::move(t));
        // A "!" has become a DotWord by now and does not stop the loop.
        if (out.back().kind == TokenKind::Bad || out.back().kind == TokenKind::Unterminated) break;
    }
    Token end;
    end.position = s.size();
    out.push_back(end);
    return out;
}

}  // namespace kx::macro::detail
