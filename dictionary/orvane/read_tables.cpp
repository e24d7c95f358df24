// The tables of an Orvane Qarn dictionary into the GDD: one DDTABLES row
// per DICT row, its table set, the orders of its index memo and one field
// specification and data field per DDIC row of its alias.
#include "dictionary/orvane/indexmemo.h"
#include "dictionary/orvane/reader.h"
#include "dictionary/orvane/sets.h"
#include "dictionary/source/reader.h"
#include "frame/services/output.h"
#include "platform/value/clipper.h"

namespace korvex {
namespace {

// Answers the new table's key.
std::string addTable(GDOQREADING& r) {
    S_DBSERVER& dict = *r.DICT;
    S_DBSERVER& tables = *r.DDTABLES;
    const std::string tableId = GDAPPENDKEYED(tables, "TB_ID", "DDTABLE1");
    tables.server().fieldPut("DB_ID", kx::Usual(r.DBID));
    GDCOPYFIELDS(tables, dict,
                 {{"TB_ALIAS", "ALIAS"}, {"TB_IPATH", "INDEXPATH"}, {"TB_CAPTION", "DESCRIPT"},
                  {"TB_DESC", "DESCRIPT"}, {"TB_DRIVER", "DB_DRIVER"}, {"TB_RONLY", "READ_ONLY"},
                  {"TB_HC", "HELP_CODE"}});
    tables.server().fieldPut("TB_FILE", kx::Usual(kx::RTrim(GDFIELDTEXT(dict, "DBFPATH")) + GDFIELDTEXT(dict, "FILE_NAME")));
    tables.server().fieldPut("TB_SHARED", kx::Usual(!dict.server().fieldGet("EXCLUSIVE").logicalOr(false)));
    return tableId;
}

void addTableSet(GDOQREADING& r, const std::string& tableId) {
    const std::string set = GDFIELDTEXT(*r.DICT, "TABLE_SET");
    if (kx::RTrim(set).empty()) return;
    // The link row first, then its set is found or made.
    GDAPPENDROW(*r.DDTTSETS);
    r.DDTTSETS->server().fieldPut("TB_ID", kx::Usual(tableId));
    r.DDTTSETS->server().fieldPut("TSET_ID", kx::Usual(GDOQTSIDGETCREATE(*r.DDTSETS, set, r.DBID)));
}

void addIndexes(GDOQREADING& r, const std::string& tableId) {
    const std::vector<GDOQINDEXROW> indexes = GDOQIMEMOTOARR(GDFIELDTEXT(*r.DICT, "INDEXES"));
    S_DBSERVER& out = *r.DDINDEXS;
    for (std::size_t n = 0; n < indexes.size(); ++n) {
        const GDOQINDEXROW& index = indexes[n];
        GDAPPENDROW(out);
        out.server().fieldPut("TB_ID", kx::Usual(tableId));
        out.server().fieldPut("NTX_ORDER", kx::Usual(int(n + 1)));
        out.server().fieldPut("NTX_FILE", kx::Usual(index.NAME));
        out.server().fieldPut("NTX_EXPR", kx::Usual(index.KEY));
        out.server().fieldPut("NTX_UNIQUE", kx::Usual(index.UNIQUE));
        out.server().fieldPut("NTX_DESCEN", kx::Usual(index.DESCEND));
        out.server().fieldPut("NTX_TAG", kx::Usual(index.TAGNAME));
        out.server().fieldPut("NTX_FOR", kx::Usual(index.FOR));
        out.server().fieldPut("NTX_CAPTIO", kx::Usual(index.CUE));
        out.server().fieldPut("NTX_HIDDEN", kx::Usual(index.HIDDEN ? 1 : 0));
    }
}

// The DDIC rows of the DICT row's alias. DDIC stands in order DDIC2, on
// the upper-cased alias; aliases are compared as stored, so of the rows
// that order brings together only those of exactly this alias are taken.
void addFields(GDOQREADING& r, const std::string& tableId) {
    S_DBSERVER& ddic = *r.DDIC;
    const std::string alias = GDFIELDTEXT(*r.DICT, "ALIAS");
    const std::string key = kx::Upper(alias);
    int order = 1;
    ddic.server().seek(kx::Usual(key), false);
    for (; !ddic.server().eof() && kx::Upper(GDFIELDTEXT(ddic, "ALIAS")) == key; ddic.server().skip()) {
        if (GDFIELDTEXT(ddic, "ALIAS") != alias) continue;
        S_DBSERVER& specs = *r.DDFSPECS;
        GDAPPENDFIELD(*r.DDFIELDS, specs, tableId, r.DBID, kx::Usual(order++));
        GDCOPYFIELDS(specs, ddic,
                     {{"FIELD_NAME", "FIELD_NAME"}, {"FIELD_TYPE", "FIELD_TYPE"}, {"FIELD_LEN", "FIELD_LEN"},
                      {"FIELD_DEC", "FIELD_DEC"}, {"FIELD_CAPT", "PSEUDONYM"}, {"FIELD_DESC", "PSEUDONYM"},
                      {"FIELD_NOTE", "DESCRIPT"}});
    }
}

}  // namespace

void GDOQREADTABLES(GDOQREADING& r) {
    if (r.DDIC) r.DDIC->SETORDER(kx::Usual("DDIC2"));
    PROGRESS2("Reading table, field and index definitions...");
    S_DBSERVER& dict = *r.DICT;
    for (dict.server().goTop(); !dict.server().eof(); dict.server().skip()) {
        const std::string tableId = addTable(r);
        addTableSet(r, tableId);
        addIndexes(r, tableId);
        if (r.DDIC) addFields(r, tableId);
    }
}

}  // namespace korvex
