// The built-in functions of compiled expressions.
//
// Internal. Each built-in checks its own arguments when it is called and
// raises an argument error (operation: its name) for a type that does not
// fit, as the run time's functions do.
#pragma once

#include "platform/macro/environment.h"
#include "platform/value/usual.h"

#include <span>
#include <string_view>

namespace kx::macro::detail {

struct Builtin {
    std::string_view name;  // upper case, at most ten characters
    int subCode;            // of its argument error
    Usual (*call)(std::span<const Usual> args, Environment* environment);
};

// The built-in of that name (significant on ten characters, any case), or nullptr.
const Builtin* findBuiltin(std::string_view name);

}  // namespace kx::macro::detail
