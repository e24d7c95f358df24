// Walks a syntax tree against the current environment.
//
// Internal to the expression compiler.
#pragma once

#include "platform/macro/environment.h"
#include "platform/macro/syntax_tree.h"

#include <span>
#include <vector>

namespace kx::macro::detail {

// Evaluates the program's body with its parameters bound to args (missing
// ones NIL, extra ones ignored) in the environment (may be nullptr).
Usual run(const Program& program, std::span<const Usual> args, Environment* environment);

}  // namespace kx::macro::detail
