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
std::string addTable(GdoqReading& r) {
    S_DBSERVER& dict = *r.DICT;
    S_DBSERVER& tables = *r.DDTABLES;
    const std::string tableId = gdAppendKeyed(tables, "TB_ID", "DDTABLE1");
    tables.server().fieldPut("DB_ID", kx::Usual(r.dbId));
    gdCopyFields(tables, dict,
                 {{"TB_ALIAS", "ALIAS"},
                  {"TB_IPATH", "INDEXPATH"},
                  {"TB_CAPTION", "DESCRIPT"},
                  {"TB_DESC", "DESCRIPT"},
                  {"TB_DRIVER", "DB_DRIVER"},
                  {"TB_RONLY", "READ_ONLY"},
                  {"TB_HC", "HELP_CODE"}});
    tables.server().fieldPut("TB_FILE",
                             kx::Usual(kx::RTrim(gdFieldText(dict, "DBFPATH")) + gdFieldText(dict, "FILE_NAME")));
    tables.server().fieldPut("TB_SHARED", kx::Usual(!dict.server().fieldGet("EXCLUSIVE").logicalOr(false)));
    return tableId;
}

void addTableSet(GdoqReading& r, const std::string& tableId) {
    const std::string set = gdFieldText(*r.DICT, "TABLE_SET");
    if (kx::RTrim(set).empty()) return;
    // The link row first, then its set is found or made.
    gdAppendRow(*r.DDTTSETS);
    r.DDTTSETS->server().fieldPut("TB_ID", kx::Usual(tableId));
    r.DDTTSETS->server().fieldPut("TSET_ID", kx::Usual(GDOQTSIDGETCREATE(*r.DDTSETS, set, r.dbId)));
}

void addIndexes(GdoqReading& r, const std::string& tableId) {
    const std::vector<GdoqIndexRow> indexes = GDOQIMEMOTOARR(gdFieldText(*r.DICT, "INDEXES"));
    S_DBSERVER& out = *r.DDINDEXS;
    for (std::size_t n = 0; n < indexes.size(); ++n) {
        const GdoqIndexRow& index = indexes[n];
        gdAppendRow(out);
        out.server().fieldPut("TB_ID", kx::Usual(tableId));
        out.server().fieldPut("NTX_ORDER", kx::Usual(int(n + 1)));
        out.server().fieldPut("NTX_FILE", kx::Usual(index.name));
        out.server().fieldPut("NTX_EXPR", kx::Usual(index.key));
        out.server().fieldPut("NTX_UNIQUE", kx::Usual(index.unique));
        out.server().fieldPut("NTX_DESCEN", kx::Usual(index.descend));
        out.server().fieldPut("NTX_TAG", kx::Usual(index.tagName));
        out.server().fieldPut("NTX_FOR", kx::Usual(index.forCondition));
        out.server().fieldPut("NTX_CAPTIO", kx::Usual(index.cue));
        out.server().fieldPut("NTX_HIDDEN", kx::Usual(index.hidden ? 1 : 0));
    }
}

// The DDIC rows of the DICT row's alias. DDIC stands in order DDIC2, on
// the upper-cased alias; aliases are compared as stored, so of the rows
// that order brings together only those of exactly this alias are taken.
void addFields(GdoqReading& r, const std::string& tableId) {
    S_DBSERVER& ddic = *r.DDIC;
    const std::string alias = gdFieldText(*r.DICT, "ALIAS");
    const std::string key = kx::Upper(alias);
    int order = 1;
    ddic.server().seek(kx::Usual(key), false);
    for (; !ddic.server().eof() && kx::Upper(gdFieldText(ddic, "ALIAS")) == key; ddic.server().skip()) {
        if (gdFieldText(ddic, "ALIAS") != alias) continue;
        S_DBSERVER& specs = *r.DDFSPECS;
        gdAppendField(*r.DDFIELDS, specs, tableId, r.dbId, kx::Usual(order++));
        gdCopyFields(specs, ddic,
                     {{"FIELD_NAME", "FIELD_NAME"},
                      {"FIELD_TYPE", "FIELD_TYPE"},
                      {"FIELD_LEN", "FIELD_LEN"},
                      {"FIELD_DEC", "FIELD_DEC"},
                      {"FIELD_CAPT", "PSEUDONYM"},
                      {"FIELD_DESC", "PSEUDONYM"},
                      {"FIELD_NOTE", "DESCRIPT"}});
    }
}

}  // namespace

void gdoqReadTables(GdoqReading& r) {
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
