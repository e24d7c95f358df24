// GDD record keys: the next key of a table (GDNEXTID) and the key of a
// table row found by its alias (GDALIAS2ID).
//
// A key is five decimal digits with leading zeros ("00001" for the first
// row of a table), allocated per table as the highest key plus one. The
// readers take one immediately before they append the row that gets it.
// Both functions leave the server on the record and order it had.
#pragma once

#include "dbclass/s_dbserver.h"

#include <string>

namespace korvex {

// The highest key a GDD table can hold.
inline constexpr int kGddMaxId = 99999;

// The next key of the table open in `server`: the key field `idField` of
// the last record in order `order` (the current order when empty) plus
// one; "00001" when the table has no visible rows. A blank or non-numeric
// last key counts as 0. When the last key is already 99999 there is no
// next one: the run is stopped (PROCESSFATAL) with a message naming the
// table, before anything is appended, so no key is ever given twice.
std::string GDNEXTID(S_DBSERVER& server, const std::string& idField, const std::string& order);

// The TB_ID of the DDTABLES row of database `dbId` and alias `alias`,
// sought in order DDTABLE3 (DB_ID+TB_ALIAS) without soft seek: a shorter
// alias finds the first of that database beginning with it, an empty one
// the first table of the database. Blanks when there is no such row.
std::string GDALIAS2ID(S_DBSERVER& tables, const std::string& alias, const std::string& dbId = "00001");

}  // namespace korvex
