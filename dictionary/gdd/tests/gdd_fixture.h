// Test support of the dictionary tests: the shared database test (a
// scratch directory as drive T:, errors collected, settings at their
// defaults, work areas closed after) and shell commands for the
// independent readers.
#pragma once

#include "tests/support/db/db_test.h"
#include "tests/support/run_program.h"

#include <string>

namespace kxtest {

using namespace korvex;

class GddTest : public kxtest::DbTest {};

using kxtest::haveCommand;
using kxtest::runCommand;

}  // namespace kxtest
