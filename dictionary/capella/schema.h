// The Capella DDE dictionary as a database description: its twelve tables
// with their fields and orders, and the relations between them.
//
// S_DDDATABASE builds the database "DataDictionaryDataBase" with eleven
// tables and eleven relations; GDCPHELPTABLE adds the twelfth, the
// optional help table. The tables, fields, orders and relations are data
// in one place (schema.cpp); nothing else spells them.
//
// The Capella files bear the names of several GDD tables and orders
// (ddfields, DDFIELD1 ...), so a Capella dictionary and a GDD never share
// a directory, and the reader renames the Capella aliases before it opens
// them.
#pragma once

#include "dbclass/s_database.h"
#include "dictionary/gdd/schema.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

// One order of a Capella table: its tag (also its index file's name) and
// its key text as the files store it.
struct GdcpOrderDef {
    const char* tag;
    const char* key;
};

// One Capella table. Fields reuse the GDD field row {name, type, width,
// caption}: every Capella field has 0 decimals too.
struct GdcpTableDef {
    const char* file;
    const char* alias;
    const char* name;        // NAME, the display name
    const char* orddefault;  // "" for the table without orders
    std::vector<GddFieldDef> fields;
    std::vector<GdcpOrderDef> orders;
};

// One relation {parent, child, parent key, child key, parent order, child
// order}; every one deletes in cascade ("C"), allows widows, forbids
// orphans and keeps the default replace action.
struct GdcpRelationDef {
    const char* parent;
    const char* child;
    const char* parentKey;
    const char* childKey;
    const char* parentOrd;
    const char* childOrd;
};

// The eleven tables of S_DDDATABASE in their order, the help table, and
// the eleven relations in their order.
const std::vector<GdcpTableDef>& gdcpSchema();
const GdcpTableDef& gdcpHelpDef();
const std::vector<GdcpRelationDef>& gdcpRelations();

// The key text a relation's block is compiled from: the key without the
// "alias:" in front ("ddtables:table_alia" gives "table_alia").
std::string gdcpKeyFields(const std::string& keyText);

// The Capella DDE description, kept in one module-wide slot:
//   - when the slot is empty and no database is passed, or whenever a
//     driver is passed, a new description is built with that driver
//     ("DBFNTX" when none) and kept;
//   - the answer is the description in the slot;
//   - a database passed then takes the slot for later calls (so the call
//     answers the previous description).
std::shared_ptr<S_DATABASE> S_DDDATABASE(std::shared_ptr<S_DATABASE> oDB = nullptr,
                                         const std::optional<std::string>& driver = std::nullopt);

// Adds the help table (open mode -1) to the database: a plain table
// specification whatever the database's driver, opened with the NTX
// driver so that its NTX order can be used.
void GDCPHELPTABLE(S_DATABASE& oDB);

// The creation initialiser of the database table: opens it, appends the
// row "DEMO" / "Application Specific Database" and closes it. Kept as the
// table's CREATEINIT; nothing evaluates it (the translator never creates a
// Capella dictionary).
void S_DBASEINIT(S_TABLESPEC& oTable);

}  // namespace korvex
