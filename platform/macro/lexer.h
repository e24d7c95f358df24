// The tokens of Clipper expression text.
//
// Internal to the expression compiler. The lexer never fails: a character
// it cannot use becomes a Bad token, an unterminated text literal an
// Unterminated token, and the parser turns either into a syntax error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx::macro::detail {

enum class TokenKind {
    End,
    Number,        // text holds the literal as written
    String,        // text holds the contents without the delimiters
    Identifier,    // text as written
    DotWord,       // .T. .F. .Y. .N. .AND. .OR. .NOT.: text upper-cased, without dots
    Operator,      // text holds the operator: ":=" "==" "->" "**" "(" "|" ...
    Unterminated,  // a text literal without its closing delimiter
    Bad,           // a character that starts no token
};

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;
    std::size_t position = 0;  // 0-based offset in the source
};

std::vector<Token> tokenize(std::string_view source);

}  // namespace kx::macro::detail
