// GDCPDATASOURCE:SOURCE2COMMON: a Capella DDE dictionary into the GDD.
//
// The dictionary is opened, its indexes rebuilt when any is missing, and
// read table by table in key order: each table row brings its indexes,
// fields, forms (with their gets) and views (with their columns); then
// the menus with their items, the relations and, when the optional help
// file is there, the help topics with their cross references. The
// dictionary's records are only read; it is closed again however the
// reading ends.
//
// The seeks from a table row into its indexes, fields, forms, gets, views
// and columns take the alias in upper case. Those child orders are keyed
// on upper(table_alia), as Capella DDE builds them, and Capella DDE keeps
// the alias as the user typed it: a seek on the alias as stored finds
// nothing for "notes" or "Orders", and such a table would come into the
// GDD without its indexes, fields, forms and browses and without a word.
// The rows the seek reaches are still taken only while their TABLE_ALIA
// equals the table's exactly.
//
// The help table is optional. When its file is there it is opened and
// indexed with the other tables: a dictionary copied without its index
// files, or a compound-index dictionary (whose help order is an NTX file
// of its own), then gets the help index built with the others instead of
// stopping on the missing HELP1.NTX.
#include "dictionary/capella/datasource.h"

#include "dictionary/gdd/database.h"
#include "dictionary/source/ids.h"
#include "dictionary/source/reader.h"
#include "frame/services/output.h"
#include "platform/value/clipper.h"

#include <map>
#include <vector>

namespace korvex {
namespace {

// A number field written without blanks (form 12 gives "12").
std::string digits(S_DBSERVER& server, const char* field) {
    const kx::Usual value = server.server().fieldGet(field);
    return value.isNumber() ? kx::AllTrim(kx::Str(value.number())) : std::string();
}

// The GDD tables the reader writes.
struct GddServers {
    S_DBSERVER& apps;
    S_DBSERVER& dbases;
    S_DBSERVER& tables;
    S_DBSERVER& indexs;
    S_DBSERVER& fields;
    S_DBSERVER& fspecs;
    S_DBSERVER& forms;
    S_DBSERVER& fconts;
    S_DBSERVER& browse;
    S_DBSERVER& bcols;
    S_DBSERVER& menus;
    S_DBSERVER& mitems;
    S_DBSERVER& relats;
    S_DBSERVER& help;
};

// The Capella tables it reads.
struct CpServers {
    S_DBSERVER& dbase;
    S_DBSERVER& tables;
    S_DBSERVER& indexs;
    S_DBSERVER& fields;
    S_DBSERVER& forms;
    S_DBSERVER& fgets;
    S_DBSERVER& views;
    S_DBSERVER& vcols;
    S_DBSERVER& menus;
    S_DBSERVER& mitems;
    S_DBSERVER& relats;
};

// One table row of "CDTABLES" with everything that hangs from it.
void readTable(GddServers& gdd, CpServers& cp, const std::string& db) {
    S_DBSERVER& t = cp.tables;
    const std::string tb = gdAppendKeyed(gdd.tables, "TB_ID", "DDTABLE1");
    gdd.tables.server().fieldPut("DB_ID", kx::Usual(db));
    gdCopyFields(gdd.tables, t,
                 {{"TB_ALIAS", "TABLE_ALIA"},
                  {"TB_FILE", "TABLE_FILE"},
                  {"TB_CAPTION", "TABLE_NAME"},
                  {"TB_DESC", "TABLE_NAME"},
                  {"TB_OPEN", "TABLE_OPEN"},
                  {"TB_PKEY", "TABLE_PKEY"},
                  {"TB_DRIVER", "TABLE_DRIV"},
                  {"TB_CLASS", "TABLE_CLAS"},
                  {"TB_SUPER", "TABLE_SUPE"},
                  {"TB_FPREFIX", "TABLE_FPRE"},
                  {"TB_NOTES", "TABLE_NOTE"},
                  {"TB_ORDDEF", "TABLE_ORDD"},
                  {"TB_PROD", "TABLE_PROD"},
                  {"TB_XINFO", "TABLE_XTRA"}});

    const std::string alias = gdFieldText(t, "TABLE_ALIA");
    // The rows of a child table that belong to this table.
    auto walk = [&](S_DBSERVER& child, const std::string& key, auto&& more, auto&& each) {
        child.server().seek(kx::Usual(key));
        while (!child.server().eof() && gdFieldText(child, "TABLE_ALIA") == alias && more()) {
            each();
            child.server().skip();
        }
    };
    auto always = [] { return true; };

    // The child orders are keyed on upper(table_alia): see above.
    walk(cp.indexs, kx::Upper(alias), always, [&] {
        // Index rows get no key of their own.
        gdAppendRow(gdd.indexs);
        gdd.indexs.server().fieldPut("TB_ID", kx::Usual(tb));
        gdCopyFields(gdd.indexs, cp.indexs,
                     {{"NTX_ORDER", "NTX_ORDER"},
                      {"NTX_EXPR", "NTX_EXPR"},
                      {"NTX_UNIQUE", "NTX_UNIQUE"},
                      {"NTX_DESCEN", "NTX_DESCEN"},
                      {"NTX_TAG", "NTX_TAG"},
                      {"NTX_FOR", "NTX_FOR"}});
    });

    walk(cp.fields, kx::Upper(alias), always, [&] {
        gdAppendField(gdd.fields, gdd.fspecs, tb, db, cp.fields.server().fieldGet("FIELD_ORDE"));
        gdCopyFields(gdd.fspecs, cp.fields,
                     {{"FIELD_NAME", "FIELD_NAME"},
                      {"FIELD_TYPE", "FIELD_TYPE"},
                      {"FIELD_LEN", "FIELD_LEN"},
                      {"FIELD_DEC", "FIELD_DEC"},
                      {"FIELD_CAPT", "FIELD_DESC"},
                      {"FIELD_DESC", "FIELD_DESC"},
                      {"FIELD_NOTE", "FIELD_NOTE"}});
    });

    walk(cp.forms, kx::Upper(alias), always, [&] {
        const std::string form = gdAppendKeyed(gdd.forms, "FORM_ID", "DDFORMS1");
        gdd.forms.server().fieldPut("TB_ID", kx::Usual(tb));
        gdd.forms.server().fieldPut("FORM_NAME", kx::Usual(kx::RTrim(alias) + digits(cp.forms, "FORM_NO")));
        gdCopyFields(gdd.forms, cp.forms,
                     {{"FORM_TITLE", "FORM_TITLE"},
                      {"FORM_STATU", "FORM_STATU"},
                      {"FORM_RVALI", "FORM_RVALI"},
                      {"FORM_RVBLO", "FORM_RVBLO"},
                      {"FORM_RSGET", "FORM_RSGET"}});
        const double formNo = cp.forms.server().fieldGet("FORM_NO").numOr(0);
        walk(
            cp.fgets, kx::Upper(alias) + kx::Str(formNo, 2),
            [&] { return cp.fgets.server().fieldGet("FORM_NO").numOr(-1) == formNo; },
            [&] {
                gdAppendKeyed(gdd.fconts, "FC_ID", "DDFCONT1");
                gdd.fconts.server().fieldPut("FORM_ID", kx::Usual(form));
                gdCopyFields(gdd.fconts, cp.fgets,
                             {{"FIELD_NAME", "FIELD_NAME"},
                              {"FC_MODE", "EDIT_MODE"},
                              {"FC_ORDER", "EDIT_ORDER"},
                              {"FC_PROW", "EDIT_PROW"},
                              {"FC_PCOL", "EDIT_PCOL"},
                              {"FC_PROMPT", "EDIT_PROMP"},
                              {"FC_GROW", "EDIT_GROW"},
                              {"FC_GCOL", "EDIT_GCOL"},
                              {"FC_PICTURE", "EDIT_PICT"},
                              {"FC_WHEN", "EDIT_WHEN"},
                              {"FC_VALID", "EDIT_VALID"},
                              {"FC_DEFAULT", "EDIT_DEFAU"}});
            });
    });

    walk(cp.views, kx::Upper(alias), always, [&] {
        const std::string browse = gdAppendKeyed(gdd.browse, "BR_ID", "DDBROWS1");
        gdd.browse.server().fieldPut("TB_ID", kx::Usual(tb));
        gdd.browse.server().fieldPut("BR_NAME", kx::Usual(kx::RTrim(alias) + digits(cp.views, "VIEW_NO")));
        gdCopyFields(gdd.browse, cp.views, {{"BR_TITLE", "VIEW_TITLE"}});
        const double viewNo = cp.views.server().fieldGet("VIEW_NO").numOr(0);
        walk(
            cp.vcols, kx::Upper(alias) + kx::Str(viewNo, 2),
            [&] { return cp.vcols.server().fieldGet("VIEW_NO").numOr(-1) == viewNo; },
            [&] {
                gdAppendKeyed(gdd.bcols, "BC_ID", "DDBCOLS1");
                gdd.bcols.server().fieldPut("BR_ID", kx::Usual(browse));
                gdCopyFields(gdd.bcols, cp.vcols,
                             {{"FIELD_NAME", "FIELD_NAME"},
                              {"BC_ORDER", "VCOL_ORDER"},
                              {"BC_BLOCK", "VCOL_CBLOC"},
                              {"BC_PICTURE", "VCOL_PICTU"},
                              {"BC_HEADING", "VCOL_HEADI"}});
            });
    });
}

void readMenus(GddServers& gdd, CpServers& cp, const std::string& app) {
    cp.menus.server().goTop();
    while (!cp.menus.server().eof()) {
        const std::string menu = gdAppendKeyed(gdd.menus, "MENU_ID", "DDMENUS1");
        gdd.menus.server().fieldPut("AP_ID", kx::Usual(app));
        gdCopyFields(gdd.menus, cp.menus,
                     {{"MENU_NAME", "MENU_NAME"},
                      {"MENU_TITLE", "MENU_TITLE"},
                      {"MENU_CHOIC", "MENU_CHOIC"},
                      {"MENU_KILLM", "MENU_KILLM"}});
        const std::string name = gdFieldText(cp.menus, "MENU_NAME");
        cp.mitems.server().seek(kx::Usual(name));
        while (!cp.mitems.server().eof() && gdFieldText(cp.mitems, "MENU_NAME") == name) {
            gdAppendKeyed(gdd.mitems, "MI_ID", "DDMITEM1");
            gdd.mitems.server().fieldPut("MENU_ID", kx::Usual(menu));
            gdCopyFields(gdd.mitems, cp.mitems,
                         {{"MI_ORDER", "MITEM_ORDE"},
                          {"MI_PROMPT", "MITEM_PROM"},
                          {"MI_MESSAGE", "MITEM_MESS"},
                          {"MI_BLOCK", "MITEM_BLOC"},
                          {"MI_MODULE", "MITEM_MODU"}});
            gdd.mitems.server().fieldPut("MI_SELECT",
                                         kx::Usual(cp.mitems.server().fieldGet("MITEM_SELE").numOr(0) > 0 ? "Y" : "N"));
            cp.mitems.server().skip();
        }
        cp.menus.server().skip();
    }
}

void readRelations(GddServers& gdd, CpServers& cp, const std::string& db) {
    cp.relats.server().goTop();
    while (!cp.relats.server().eof()) {
        gdAppendKeyed(gdd.relats, "REL_ID", "DDRELAT1");
        gdd.relats.server().fieldPut("DB_ID", kx::Usual(db));
        gdd.relats.server().fieldPut("REL_PARENT",
                                     kx::Usual(GDALIAS2ID(gdd.tables, gdFieldText(cp.relats, "PARENT"), db)));
        gdd.relats.server().fieldPut("REL_CHILD",
                                     kx::Usual(GDALIAS2ID(gdd.tables, gdFieldText(cp.relats, "CHILD"), db)));
        gdCopyFields(gdd.relats, cp.relats,
                     {{"REL_PAKEY", "PARENTKEY"},
                      {"REL_CHKEY", "CHILDKEY"},
                      {"REL_PATAG", "PARENTORD"},
                      {"REL_CHTAG", "CHILDORD"},
                      {"REL_DELACT", "ACTION"},
                      {"REL_UPDACT", "ACTIONREPL"},
                      {"REL_WIDOK", "WIDOWOK"},
                      {"REL_ORPHOK", "ORPHANOK"}});
        cp.relats.server().skip();
    }
}

// The help topics, then their cross references. The help table was
// opened and indexed with the rest of the dictionary.
void readHelp(S_DBSERVER& gddHelp, S_DBSERVER& help, const std::string& app) {
    PROGRESS2("Reading help...");
    help.SETORDER(kx::Usual("HELP1"));

    // Whether the current help row points to another topic.
    auto points = [&] {
        return !kx::Empty(kx::Usual(gdFieldText(help, "POINT_PROC") + gdFieldText(help, "POINT_VAR")));
    };
    // The GDD row each help row became, in the order of the walk: the
    // second pass sets the pointer on exactly that row.
    std::vector<long> rows;
    bool pointing = false;
    help.server().goTop();
    while (!help.server().eof()) {
        gdAppendKeyed(gddHelp, "HELP_ID", "DDHELP1");
        gddHelp.server().fieldPut("AP_ID", kx::Usual(app));
        gdCopyFields(gddHelp, help,
                     {{"HELP_NAME", "PROC_NAME"},
                      {"HELP_VAR", "PROC_VAR"},
                      {"HELP_TITLE", "TITLE_TXT"},
                      {"HELP_TXT", "HLP_TXT"}});
        rows.push_back(gddHelp.server().recNo());
        if (points()) pointing = true;
        help.server().skip();
    }
    if (pointing) {
        help.server().goTop();
        for (std::size_t i = 0; i < rows.size() && !help.server().eof(); ++i, help.server().skip()) {
            if (!points()) continue;
            gddHelp.server().goTo(rows[i]);
            gddHelp.server().fieldPut("HELP_POINT", kx::Usual(GDCPGETHELPID(gddHelp, gdFieldText(help, "POINT_PROC"),
                                                                            gdFieldText(help, "POINT_VAR"))));
        }
    }
}

}  // namespace

std::string GDCPGETHELPID(S_DBSERVER& help, const std::string& name, const std::string& var) {
    const long remembered = help.server().recNo();
    std::string id;
    help.server().goTop();
    while (!help.server().eof()) {
        if (kx::Left(gdFieldText(help, "HELP_NAME"), 10) == name &&
            kx::Left(gdFieldText(help, "HELP_VAR"), 10) == var) {
            id = gdFieldText(help, "HELP_ID");
            break;
        }
        help.server().skip();
    }
    help.server().goTo(remembered);
    return id;
}

void GDCPDATASOURCE::SOURCE2COMMON(const std::string&) {
    S_DATABASE& gddDb = *GDGDDATABASE();
    GddServers gdd{
        gdReaderServer(gddDb, "DDAPPS"),   gdReaderServer(gddDb, "DDDBASES"), gdReaderServer(gddDb, "DDTABLES"),
        gdReaderServer(gddDb, "DDINDEXS"), gdReaderServer(gddDb, "DDFIELDS"), gdReaderServer(gddDb, "DDFSPECS"),
        gdReaderServer(gddDb, "DDFORMS"),  gdReaderServer(gddDb, "DDFCONTS"), gdReaderServer(gddDb, "DDBROWSE"),
        gdReaderServer(gddDb, "DDBCOLS"),  gdReaderServer(gddDb, "DDMENUS"),  gdReaderServer(gddDb, "DDMITEMS"),
        gdReaderServer(gddDb, "DDRELATS"), gdReaderServer(gddDb, "DDHELP")};
    // The table sets are part of the GDD but get nothing from Capella.
    gdReaderServer(gddDb, "DDTSETS");
    gdReaderServer(gddDb, "DDTTSETS");

    S_DATABASE& dict = *DATABASE;
    const std::vector<ExistRow> files = dict.TABLEEXIST(kx::Usual(openmode::ordinary));
    if (files.empty() || files[0].exist != files[0].canExist)
        PROCESSFATAL("One or more Capella DDE files do not exist");

    GdReaderCloseGuard closing(dict);
    // The optional help table, when its file is there, is opened with the
    // others, so that a missing help index is rebuilt with theirs (the
    // check for missing index files counts it) and the help can be read.
    gdReaderOpen(
        dict, "Capella DDE", [&] { return dict.CHECKINDEXEXIST(0) <= 0; }, true);

    CpServers cp{gdReaderServer(dict, "CDDBASE"),  gdReaderServer(dict, "CDTABLES"), gdReaderServer(dict, "CDINDEXS"),
                 gdReaderServer(dict, "CDFIELDS"), gdReaderServer(dict, "CDFORMS"),  gdReaderServer(dict, "CDFGETS"),
                 gdReaderServer(dict, "CDVIEWS"),  gdReaderServer(dict, "CDVCOLS"),  gdReaderServer(dict, "CDMENUS"),
                 gdReaderServer(dict, "CDMITEMS"), gdReaderServer(dict, "CDRELATS")};
    const TableSpecPtr helpTable = dict.TABLEGET(kx::Usual("CDHELP"));

    const std::string app = gdAppendKeyed(gdd.apps, "AP_ID", "DDAPPS1");
    gdd.apps.server().fieldPut("AP_ORIGIN", kx::Usual("CP"));
    // The database row: the first row of the unindexed table as opened.
    const std::string db = gdAppendKeyed(gdd.dbases, "DB_ID", "DDDBASE1");
    gdd.dbases.server().fieldPut("AP_ID", kx::Usual(app));
    gdCopyFields(gdd.dbases, cp.dbase,
                 {{"DB_NAME", "DBASE_NAME"},
                  {"DB_CLASS", "DBASE_CLAS"},
                  {"DB_DESC", "DBASE_DESC"},
                  {"DB_DRIVER", "DBASE_DRIV"},
                  {"DB_PATH", "DBASE_PATH"}});

    PROGRESS2("Reading tables, fields and indexes...");
    cp.tables.server().goTop();
    while (!cp.tables.server().eof()) {
        readTable(gdd, cp, db);
        cp.tables.server().skip();
    }
    PROGRESS2("Reading menus...");
    readMenus(gdd, cp, app);
    PROGRESS2("Reading relationships...");
    readRelations(gdd, cp, db);
    if (helpTable && helpTable->EXIST() >= 1) readHelp(gdd.help, gdReaderServer(dict, "CDHELP"), app);

    PROGRESS2("Closing Capella DDE...");
    dict.CLOSE();
}

}  // namespace korvex
