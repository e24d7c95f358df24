// The Generic Data Dictionary schema as data: its 19 tables, each with its
// caption, field prefix, primary key, fields and index orders, in the one
// table gddSchema(). GDGDDATABASE (database.h) builds the database
// description from it; nothing else spells a GDD table, field or key.
//
// The table names, field names (cut to the DBF's ten characters where
// they are longer: DAFLD_ORDE, NTX_CAPTIO ...) and key texts are the
// contract between the readers, the generators and a GDD given as input,
// so they are written here exactly as every other part names them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// One field: {name, type letter, width, caption}. Every GDD field has 0
// decimals; the GDD has no date fields.
struct GddFieldDef {
    const char* name;
    char type;  // 'C', 'N', 'L' (width 1) or 'M' (width 10)
    int length;
    const char* caption;
};

// One table. Its orders are given by their key texts in order; the index
// file and tag of order n are gddOrderName(alias, n).
struct GddTableDef {
    const char* alias;    // also the table's file name
    const char* caption;  // NAME
    const char* prefix;   // FPREFIX
    const char* pkey;     // the primary-key expression
    std::vector<GddFieldDef> fields;
    std::vector<const char*> orders;
};

// The 19 tables in the database's table order (alphabetical by alias).
const std::vector<GddTableDef>& gddSchema();

// The index file name and tag of a table's order: the alias cut to seven
// characters followed by the order's position ("DDTABLE3", "DDAPPS1").
std::string gddOrderName(std::string_view alias, int position);

// The table of that alias (exact, upper case), nullptr when none.
const GddTableDef* gddTableOf(std::string_view alias);

}  // namespace korvex
