// Test support of the database-layer tests: the shared database test (a
// scratch directory as drive T:, errors collected, settings at their
// defaults, work areas closed after) and rows for structures.
#pragma once

#include "dbclass/s_tablespec.h"
#include "tests/support/db/db_test.h"

#include <initializer_list>

namespace kxtest {

using namespace korvex;

// Rows for structures written in tests: {"NAME", "C", 10, 0}.
inline Structure rows(std::initializer_list<FieldRow> list) { return Structure(list); }

}  // namespace kxtest
