// Declared field names as fields of their server: with FIELD NAME IN CUST
// declared, ? NAME becomes ? CUST:NAME; a name declared without IN goes to
// the inferred alias.
#pragma once

#include "translator/state.h"

#include <string>
#include <string_view>

namespace korvex {

// Qualifies every declared field name of the statement in place (its
// comment stays as written); a statement that creates an index (its key
// names fields of its own server) is left alone. A statement without a
// declared name is not copied.
void CONVLINEFIELDINFERED(std::string& line, std::string_view alias, const FIELDLIST& fields);

}  // namespace korvex
