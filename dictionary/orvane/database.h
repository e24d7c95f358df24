// GDOQDATABASE: the database description of an Orvane Qarn dictionary as
// the reader sees it, built from the schema table (schema.h), and the
// nine functions that each add one of its tables to a database.
//
// The reader finds the tables through it, opens them, compares their
// structures, rebuilds missing index files in the dictionary's directory
// and reads the rows; the dictionary's records are never written.
#pragma once

#include "dbclass/s_database.h"
#include "dictionary/orvane/schema.h"

#include <memory>
#include <string>
#include <string_view>

namespace korvex {

// A new description of the Orvane Qarn dictionary ("OQARN", "Orvane Qarn
// Database", driver "DBFNTX", no relations). Every call builds an
// independent one, so each source object may rename the files of its own.
// Also makes KEYTYPE callable from key expressions.
std::shared_ptr<S_DATABASE> GDOQDATABASE();

// Describes one table of the schema (always a plain NTX table
// specification, whatever the database's driver), adds it to the database
// and answers it.
TableSpecPtr gdoqTableAdd(S_DATABASE& oDB, const GdoqTableDef& table);

// One function per table, named after its alias.
TableSpecPtr DDICTABLE(S_DATABASE& oDB);
TableSpecPtr DICTTABLE(S_DATABASE& oDB);
TableSpecPtr HELPTABLE(S_DATABASE& oDB);
TableSpecPtr MNUTABLE(S_DATABASE& oDB);
TableSpecPtr WINDOWSTABLE(S_DATABASE& oDB);
TableSpecPtr WINFORMSTABLE(S_DATABASE& oDB);
TableSpecPtr WINGETCLTABLE(S_DATABASE& oDB);
TableSpecPtr WINTBCOLTABLE(S_DATABASE& oDB);
TableSpecPtr WINTBROWTABLE(S_DATABASE& oDB);

// The sort digit of a field's key type, used by the key of order DDIC6
// ("KEYTYPE(KEY_TYPE)+ALIAS"): " " (an empty key type) "3", "P" "0",
// "F" "1", "S" "2", anything else "4". Exact comparisons: "p" gives "4".
std::string KEYTYPE(std::string_view keyType);

}  // namespace korvex
