// The table class generator: one CA-Visual Objects module TABLE<n>.PRG per
// table of the Generic Data Dictionary, with the table's server class
// (derived from the product library's KXServer: file, driver, hyperlabels,
// data fields, renamed fields, index specifications and relations) and
// one field-specification class per field with the server's access and
// assign methods for it.
//
// The module is announced in KORVEX.RPT (" table has been written to ")
// and recorded in the module list under the table's description, or its
// alias when it has none, followed by " Table".
#pragma once

#include "dbclass/s_dbserver.h"
#include "platform/value/usual.h"

#include <string>

namespace korvex {

// Writes the module of the current DDTABLES record as
// output + "TABLE" + module number + ".PRG". The output directory ends in
// "\". The servers are the open GDD tables in the orders the driver sets:
// DDFIELDS by DDFIELD2, DDFSPECS by DDFSPEC1, DDINDEXS by DDINDEX2,
// DDRELATS by DDRELAT2. Moves the record pointers of all but DDTABLES,
// whose order and record stay as they were. A file that cannot be created,
// or a table file name that is no DOS name, stops the run (PROCESSFATAL).
void DDCONVERTONE(const std::string& outputDirectory, S_DBSERVER& tables, S_DBSERVER& fields, S_DBSERVER& fieldSpecs,
                  S_DBSERVER& indexes, S_DBSERVER& relations, int moduleNumber);

// The named field of the DDTABLES row with that TB_ID, sought in order
// DDTABLE1; the server's end-of-file value (blanks) when there is none.
// The order and record of DDTABLES are put back.
kx::Usual GETTABLEINFO(S_DBSERVER& tables, const kx::Usual& id, const std::string& field = "TB_FILE");

// A text for a place that the generated code quotes with single quotes
// (index captions and tags, relation aliases, keys, orders and actions):
// between single quotes, unless it holds one; then the literal DELIM
// makes, so that the generated code still compiles.
std::string singleQuoted(const std::string& text);

}  // namespace korvex
