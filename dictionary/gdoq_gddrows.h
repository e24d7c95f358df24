// Appending rows to the GDD from the Orvane Qarn reader: a new keyed row
// (its key taken with GDNEXTID immediately before the append), a row
// without a key of its own, and the copying of source fields into it.
#pragma once

#include "dbclass/s_dbserver.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace korvex {

// Appends a blank row and stands on it. Lock contention is retried and
// then put to the user; when the row cannot be added the run stops
// ("Cannot add record to <table>"), so no value is ever written into
// another record.
void GDOQADDROW(S_DBSERVER& server);

// Takes the table's next key (GDNEXTID on the key field and the table's
// first order), appends a row with that key and answers the key.
std::string GDOQNEWROW(S_DBSERVER& server, const std::string& idField, const std::string& firstOrder);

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
