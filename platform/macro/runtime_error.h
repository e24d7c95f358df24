// Errors raised while a compiled expression is evaluated or compiled.
//
// Internal. Each builds the run time's error object (subsystem "BASE") and
// hands it to the handler in force; the value returned is what the failing
// operation yields when the handler returns.
#pragma once

#include "platform/value/usual.h"

#include <string_view>
#include <vector>

namespace kx::macro::detail {

// An argument of the wrong type for an operator or function.
Usual argumentError(std::string_view operation, int subCode, std::vector<Usual> args);
// Division (or modulo) by zero.
Usual zeroDivide(std::string_view operation, int subCode, std::vector<Usual> args);
// A text result longer than kMaxStringLength.
Usual stringOverflow(std::string_view operation, int subCode, std::vector<Usual> args);
// An evaluation that ran out of its work budget (budget.h); the
// operation is the expression's text, cut as for a syntax error.
Usual tooCostly(std::string_view text);
// A function that neither the built-ins nor the registry know.
Usual undefinedFunction(std::string_view name);
// A name that is neither a parameter nor a field of the work area.
Usual undefinedVariable(std::string_view name);
// An alias that no work area bears.
Usual undefinedAlias(std::string_view alias);
// A syntax error in the text (the operation: the text, cut at 200 bytes).
Usual syntaxError(std::string_view text, std::string_view description);

}  // namespace kx::macro::detail
