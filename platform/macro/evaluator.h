// Walks a syntax tree against the current environment.
//
// Internal to the expression compiler.
#pragma once

#include "platform/macro/environment.h"
#include "platform/macro/syntax_tree.h"

#include <span>
#include <string_view>
#include <vector>

namespace kx::macro::detail {

// Evaluates the program's body with its parameters bound to args (missing
// ones NIL, extra ones ignored) in the environment (may be nullptr), within
// a work budget of its own (budget.h). One that runs out of it raises
// "Expression too costly" with the text and answers the handler's value.
Usual run(const Program& program, std::span<const Usual> args, Environment* environment, std::string_view text);

}  // namespace kx::macro::detail
