// The Orvane Qarn dictionary as data: the nine DBF tables in which the
// Orvane Qarn design tool keeps a Clipper application's dictionary, each
// with its alias, default file name, caption, open mode, fields and NTX
// orders, in the one table gdoqSchema(). GDOQDATABASE (database.h)
// builds the reader's database description from it; nothing else spells
// an Orvane Qarn table, field or key.
//
// The file names "XXX_DICT", "XXX_DDIC", "XXX_HELP" and "XXXX_MNU" (and the
// index names made from them) are placeholders: the dictionary's own
// prefixes replace them (GDOQDATASOURCE::SETPARAMETERS). The five window
// tables have fixed names.
#pragma once

#include "dictionary/gdd/schema.h"

#include <vector>

namespace korvex {

// One NTX order: its index file (no extension; the files lie beside the
// tables), its tag and its key text. Every order is ascending, not unique
// and unconditional.
struct GdoqOrderDef {
    const char* file;
    const char* tag;
    const char* key;
};

// One table. Fields use the GDD's field row: every field has 0 decimals
// and there are no date fields here either.
struct GdoqTableDef {
    const char* alias;
    const char* file;     // default FILENAME
    const char* caption;  // NAME
    int openmode;         // 0, or -1 for the optional HELP table
    const char* pkey;     // the primary-key expression, "" for the default
    std::vector<GddFieldDef> fields;
    std::vector<GdoqOrderDef> orders;
};

// The nine tables in the database's table order: DDIC, DICT, HELP, MNU,
// WINDOWS, WINFORMS, WINGETCL, WINTBCOL, WINTBROW.
const std::vector<GdoqTableDef>& gdoqSchema();

}  // namespace korvex
