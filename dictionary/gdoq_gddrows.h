// Filling GDD rows from the rows of an Orvane Qarn dictionary: source
// fields copied into GDD fields, and the values read on the way. The rows
// themselves are appended with GDAPPENDROW and GDAPPENDKEYED, as every
// reader appends them.
#pragma once

#include "dbclass/s_dbserver.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace korvex {

// A GDD field and the source field whose value it takes.
using GDOQFIELDMAP = std::pair<const char*, const char*>;

// Copies each source field of the current source row into its GDD field
// of the current GDD row.
void GDOQCOPYFIELDS(S_DBSERVER& gdd, S_DBSERVER& source, std::initializer_list<GDOQFIELDMAP> fields);

// The field as text (empty when it holds no text).
std::string GDOQTEXT(S_DBSERVER& server, const std::string& field);

// 1 when the logical field is true, else 0: the GDD keeps these flags as
// one-digit numbers.
int GDOQFLAG(S_DBSERVER& server, const std::string& field);

}  // namespace korvex
