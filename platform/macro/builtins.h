// The built-in functions of compiled expressions.
//
// Internal. Each built-in checks its own arguments when it is called and
// raises an argument error (operation: its name) for a type that does not
// fit, as the run time's functions do.
#pragma once

#include "platform/macro/budget.h"
#include "platform/macro/environment.h"
#include "platform/value/usual.h"

#include <span>
#include <string_view>

namespace kx::macro::detail {

struct Builtin {
    std::string_view name;  // upper case, at most ten characters
    int subCode;            // of its argument error
    Usual (*call)(std::span<const Usual> args, Environment* environment);
    // Its work in budget units (budget.h) per byte of its text arguments
    // (0: it reads no more than it copies into its result), per byte of
    // its result, and per byte of the text it searches (its last argument).
    int readCost = 1;
    int writeCost = kWriteCost;
    int searchCost = 0;
};

// The built-in of that name (significant on ten characters, any case), or nullptr.
const Builtin* findBuiltin(std::string_view name);

}  // namespace kx::macro::detail
