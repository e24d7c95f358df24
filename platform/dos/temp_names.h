// Temporary names of this process: a file given one stands in a directory
// under it only for a moment ("<dir>/.kxnew<pid>-<n>") before it takes
// its real name or goes. A program ended by SIGINT, SIGTERM or SIGHUP
// removes those of its names still there before the signal ends it, so an
// interrupted conversion leaves no stray files in its output directory.
// The handler is set only where the signal's action is the default one.
#pragma once

#include <string>

namespace kx::dos {

// A new temporary name in the host directory `dir`; the directory is
// remembered for the signals' clean-up.
std::string temporaryName(const std::string& dir);

}  // namespace kx::dos
