// The parser of the expression compiler: tokens to a syntax tree.
//
// Internal. Grammar, loosest binding first:
//   top      := block END | list END
//   block    := "{" "|" [name {"," name}] "|" [list] "}"   (empty: NIL)
//   list     := expr {"," expr}
//   expr     := or [":=" expr]               (target: a parameter or a field)
//   or       := and {".OR." and}
//   and      := not {".AND." not}
//   not      := (".NOT." | "!") not | relation
//   relation := sum {("=" | "==" | "!=" | "<" | "<=" | ">" | ">=" | "$") sum}
//   sum      := product {("+" | "-") product}
//   product  := power {("*" | "/" | "%") power}
//   power    := unary {("**" | "^") unary}
//   unary    := ("-" | "+") unary | primary
//   primary  := number | text | .T. | .F. | NIL | block | "(" list ")"
//             | name "(" [args] ")" | name "->" name | name
#pragma once

#include "platform/macro/syntax_tree.h"

#include <optional>
#include <string>
#include <string_view>

namespace kx::macro::detail {

struct ParseResult {
    std::shared_ptr<const Program> program;  // null on a syntax error
    std::string error;                       // what is wrong, and where
};

ParseResult parse(std::string_view source);

}  // namespace kx::macro::detail
