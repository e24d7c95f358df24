// The expression compiler: Clipper expression text to an evaluable block.
//
// compile() accepts either an expression ("BR_ID+STR(BC_ORDER,3)") or a
// block literal covering the whole text ("{|a, b| a + b}"). An expression
// becomes a parameterless block of itself; a block literal becomes that
// block, its parameters bound to the arguments of eval(). Either way the
// block keeps the text it was compiled from (text()).
//
// The language is what index keys, FOR conditions and the dictionaries'
// blocks use:
// - literals: numbers (12, 1.50, .5), texts "..." '...' [...], .T. .F.
//   (also .Y. .N.), NIL; Clipper has no date literals;
// - names: block parameters first, then fields of the current work area;
//   alias->field, FIELD->field and _FIELD->field; there are no memory
//   variables, so M->name and MEMVAR->name never exist;
// - operators, loosest first: := (right to left), .OR., .AND., .NOT. and !,
//   the comparisons = == != <> # < > <= >= and $, + -, * / %, ** and ^,
//   unary - and +; parentheses, and comma lists "(a, b)" whose value is the
//   last one; .AND., .OR. and IIF() evaluate only what they need;
// - function calls: the built-in functions of functions.h, then the user
//   functions registered there. Names match without regard to case on
//   their first ten characters;
// - nested block literals as values; an empty block body ("{|| }") is NIL.
// Not part of the language here: array literals and subscripts, the macro
// operator &, alias->(expression), memory variables.
//
// Errors:
// - a syntax error is raised through the error handler in force (generic
//   code kSyntax, subsystem "BASE", the description says what is wrong and
//   where, the operation is the text). When the handler returns, compile()
//   answers a block that evaluates to the value the handler returned;
// - an unknown function, a missing field or alias, and operands of the
//   wrong type are raised when the block is evaluated (generic codes
//   kNoFunc, kNoVar, kNoAlias, kArg, kZeroDiv, subsystem "BASE"), as is a
//   text result beyond kMaxStringLength (kStrOverflow); when the handler
//   returns, the failing operation yields the handler's value.
//
// Texts longer than kMaxTextLength and expressions nested deeper than
// kMaxDepth are syntax errors, so that no input can exhaust the stack.
#pragma once

#include "platform/value/usual.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace kx::macro {

inline constexpr std::size_t kMaxTextLength = 64 * 1024;
inline constexpr int kMaxDepth = 128;

// A compiled expression or block literal, with its source text.
class CompiledBlock : public Codeblock {
public:
    // Evaluates against the current environment (environment.h).
    Usual eval(std::span<const Usual> args) override = 0;
    // The text as given to compile().
    std::string text() const override = 0;
    // The number of declared block parameters (0 for an expression).
    virtual int paramCount() const = 0;
};

using CompiledBlockPtr = std::shared_ptr<CompiledBlock>;

// Compiles text; never answers nullptr (see Errors above).
CompiledBlockPtr compile(std::string_view text);

// Compiles text without raising: nullptr on a syntax error, with the
// description in *error when error is given.
CompiledBlockPtr tryCompile(std::string_view text, std::string* error = nullptr);

// Evaluates a parameterless expression once (the macro operator &).
Usual evaluate(std::string_view text);

}  // namespace kx::macro
