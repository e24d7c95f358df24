// The Zachary dictionary as a database description: the five tables the
// Zachary reader uses (APIPG, HELP, MOPTS, SCRDEF, ZFREE2) with their
// fields and orders, and no relations.
//
// The tables are data in one place (schema.cpp). Every table is an
// NTX table whose alias and file name are its name; each order's index
// file and tag are the table's name followed by the order's position
// ("SCRDEF2"), in the dictionary's directory. Every key begins with the
// program name in upper case, so one program's rows stand together in
// every order.
#pragma once

#include "dbclass/s_database.h"
#include "dictionary/gdd/schema.h"

#include <memory>
#include <vector>

namespace korvex {

// One Zachary table. Fields reuse the GDD field row {name, type, width,
// caption}: Zachary fields have 0 decimals too.
struct GdzcTableDef {
    const char* name;     // ALIAS and FILENAME
    const char* caption;  // NAME
    int structchk;        // STRUCTCHK
    std::vector<GddFieldDef> fields;
    std::vector<const char*> orders;  // key texts, in order
};

// The five tables in the order of the description's TABLES.
const std::vector<GdzcTableDef>& gdzcSchema();

// A new description of the Zachary dictionary: "ZACHARY", "Zachary DD
// Database", driver "DBFNTX", the five tables, no relations. Every call
// builds a new one.
std::shared_ptr<S_DATABASE> GDZCDATABASE();

// One function per table: describes it, adds it to the database and
// answers the new specification.
TableSpecPtr APIPGTABLE(S_DATABASE& oDB);
TableSpecPtr ZCHELPTABLE(S_DATABASE& oDB);
TableSpecPtr MOPTSTABLE(S_DATABASE& oDB);
TableSpecPtr SCRDEFTABLE(S_DATABASE& oDB);
TableSpecPtr ZFREE2TABLE(S_DATABASE& oDB);

}  // namespace korvex
