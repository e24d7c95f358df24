// Declared field names as fields of their server: with FIELD NAME IN CUST
// declared, ? NAME becomes ? CUST:NAME; a name declared without IN goes to
// the inferred alias.
#pragma once

#include "translator/state.h"

#include <string>
#include <string_view>

namespace korvex {

// The statement (its comment is kept as written) with every declared
// field name qualified; a statement that creates an index (its key names
// fields of its own server) is left alone.
std::string CONVLINEFIELDINFERED(std::string_view line, std::string_view alias, const FIELDLIST& fields);

}  // namespace korvex
