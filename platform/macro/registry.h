// The registry of user functions (functions.h), as the evaluator sees it.
//
// Internal to the expression compiler.
#pragma once

#include "platform/macro/functions.h"

#include <string_view>

namespace kx::macro::detail {

// A copy of the user function of that name, or an empty function.
Function findUserFunction(std::string_view name);

}  // namespace kx::macro::detail
