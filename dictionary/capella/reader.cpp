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
struct GDDSERVERS {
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
struct CPSERVERS {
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
void readTable(GDDSERVERS& gdd, CPSERVERS& cp, const std::string& db) {
    S_DBSERVER& t = cp.tables;
    const std::string tb = GDAPPENDKEYED(gdd.tables, "TB_ID", "DDTABLE1");
    gdd.tables.server().fieldPut("DB_ID", kx::Usual(db));
    GDCOPYFIELDS(gdd.tables, t,
                 {{"TB_ALIAS", "TABLE_ALIA"}, {"TB_FILE", "TABLE_FILE"}, {"TB_CAPTION", "TABLE_NAME"},
                  {"TB_DESC", "TABLE_NAME"}, {"TB_OPEN", "TABLE_OPEN"}, {"TB_PKEY", "TABLE_PKEY"},
                  {"TB_DRIVER", "TABLE_DRIV"}, {"TB_CLASS", "TABLE_CLAS"}, {"TB_SUPER", "TABLE_SUPE"},
                  {"TB_FPREFIX", "TABLE_FPRE"}, {"TB_NOTES", "TABLE_NOTE"}, {"TB_ORDDEF", "TABLE_ORDD"},
                  {"TB_PROD", "TABLE_PROD"}, {"TB_XINFO", "TABLE_XTRA"}});

    const std::string alias = GDFIELDTEXT(t, "TABLE_ALIA");
    // The rows of a child table that belong to this table.
    auto walk = [&](S_DBSERVER& child, const std::string& key, auto&& more, auto&& each) {
        child.server().seek(kx::Usual(key));
        while (!child.server().eof() && GDFIELDTEXT(child, "TABLE_ALIA") == alias && more()) {
            each();
            child.server().skip();
        }
    };
    auto always = [] { return true; };

    // The child orders are keyed on upper(table_alia): see above.
    walk(cp.indexs, kx::Upper(alias), always, [&] {
        // Index rows get no key of their own.
        GDAPPENDROW(gdd.indexs);
        gdd.indexs.server().fieldPut("TB_ID", kx::Usual(tb));
        GDCOPYFIELDS(gdd.indexs, cp.indexs,
                     {{"NTX_ORDER", "NTX_ORDER"}, {"NTX_EXPR", "NTX_EXPR"}, {"NTX_UNIQUE", "NTX_UNIQUE"},
                      {"NTX_DESCEN", "NTX_DESCEN"}, {"NTX_TAG", "NTX_TAG"}, {"NTX_FOR", "NTX_FOR"}});
    });

    walk(cp.fields, kx::Upper(alias), always, [&] {
        GDAPPENDFIELD(gdd.fields, gdd.fspecs, tb, db, cp.fields.server().fieldGet("FIELD_ORDE"));
        GDCOPYFIELDS(gdd.fspecs, cp.fields,
                     {{"FIELD_NAME", "FIELD_NAME"}, {"FIELD_TYPE", "FIELD_TYPE"}, {"FIELD_LEN", "FIELD_LEN"},
                      {"FIELD_DEC", "FIELD_DEC"}, {"FIELD_CAPT", "FIELD_DESC"}, {"FIELD_DESC", "FIELD_DESC"},
                      {"FIELD_NOTE", "FIELD_NOTE"}});
    });

    walk(cp.forms, kx::Upper(alias), always, [&] {
        const std::string form = GDAPPENDKEYED(gdd.forms, "FORM_ID", "DDFORMS1");
        gdd.forms.server().fieldPut("TB_ID", kx::Usual(tb));
        gdd.forms.server().fieldPut("FORM_NAME", kx::Usual(kx::RTrim(alias) + digits(cp.forms, "FORM_NO")));
        GDCOPYFIELDS(gdd.forms, cp.forms,
                     {{"FORM_TITLE", "FORM_TITLE"}, {"FORM_STATU", "FORM_STATU"}, {"FORM_RVALI", "FORM_RVALI"},
                      {"FORM_RVBLO", "FORM_RVBLO"}, {"FORM_RSGET", "FORM_RSGET"}});
        const double formNo = cp.forms.server().fieldGet("FORM_NO").numOr(0);
        walk(cp.fgets, kx::Upper(alias) + kx::Str(formNo, 2),
             [&] { return cp.fgets.server().fieldGet("FORM_NO").numOr(-1) == formNo; },
             [&] {
                 GDAPPENDKEYED(gdd.fconts, "FC_ID", "DDFCONT1");
                 gdd.fconts.server().fieldPut("FORM_ID", kx::Usual(form));
                 GDCOPYFIELDS(gdd.fconts, cp.fgets,
                              {{"FIELD_NAME", "FIELD_NAME"}, {"FC_MODE", "EDIT_MODE"}, {"FC_ORDER", "EDIT_ORDER"},
                               {"FC_PROW", "EDIT_PROW"}, {"FC_PCOL", "EDIT_PCOL"}, {"FC_PROMPT", "EDIT_PROMP"},
                               {"FC_GROW", "EDIT_GROW"}, {"FC_GCOL", "EDIT_GCOL"}, {"FC_PICTURE", "EDIT_PICT"},
                               {"FC_WHEN", "EDIT_WHEN"}, {"FC_VALID", "EDIT_VALID"}, {"FC_DEFAULT", "EDIT_DEFAU"}});
             });
    });

    walk(cp.views, kx::Upper(alias), always, [&] {
        const std::string browse = GDAPPENDKEYED(gdd.browse, "BR_ID", "DDBROWS1");
        gdd.browse.server().fieldPut("TB_ID", kx::Usual(tb));
        gdd.browse.server().fieldPut("BR_NAME", kx::Usual(kx::RTrim(alias) + digits(cp.views, "VIEW_NO")));
        GDCOPYFIELDS(gdd.browse, cp.views, {{"BR_TITLE", "VIEW_TITLE"}});
        const double viewNo = cp.views.server().fieldGet("VIEW_NO").numOr(0);
        walk(cp.vcols, kx::Upper(alias) + kx::Str(viewNo, 2),
             [&] { return cp.vcols.server().fieldGet("VIEW_NO").numOr(-1) == viewNo; },
             [&] {
                 GDAPPENDKEYED(gdd.bcols, "BC_ID", "DDBCOLS1");
                 gdd.bcols.server().fieldPut("BR_ID", kx::Usual(browse));
                 GDCOPYFIELDS(gdd.bcols, cp.vcols,
                              {{"FIELD_NAME", "FIELD_NAME"}, {"BC_ORDER", "VCOL_ORDER"}, {"BC_BLOCK", "VCOL_CBLOC"},
                               {"BC_PICTURE", "VCOL_PICTU"}, {"BC_HEADING", "VCOL_HEADI"}});
             });
    });
}

void readMenus(GDDSERVERS& gdd, CPSERVERS& cp, const std::string& app) {
    cp.menus.server().goTop();
    while (!cp.menus.server().eof()) {
        const std::string menu = GDAPPENDKEYED(gdd.menus, "MENU_ID", "DDMENUS1");
        gdd.menus.server().fieldPut("AP_ID", kx::Usual(app));
        GDCOPYFIELDS(gdd.menus, cp.menus,
                     {{"MENU_NAME", "MENU_NAME"}, {"MENU_TITLE", "MENU_TITLE"}, {"MENU_CHOIC", "MENU_CHOIC"},
                      {"MENU_KILLM", "MENU_KILLM"}});
        const std::string name = GDFIELDTEXT(cp.menus, "MENU_NAME");
        cp.mitems.server().seek(kx::Usual(name));
        while (!cp.mitems.server().eof() && GDFIELDTEXT(cp.mitems, "MENU_NAME") == name) {
            GDAPPENDKEYED(gdd.mitems, "MI_ID", "DDMITEM1");
            gdd.mitems.server().fieldPut("MENU_ID", kx::Usual(menu));
            GDCOPYFIELDS(gdd.mitems, cp.mitems,
                         {{"MI_ORDER", "MITEM_ORDE"}, {"MI_PROMPT", "MITEM_PROM"}, {"MI_MESSAGE", "MITEM_MESS"},
                          {"MI_BLOCK", "MITEM_BLOC"}, {"MI_MODULE", "MITEM_MODU"}});
            gdd.mitems.server().fieldPut("MI_SELECT",
                                         kx::Usual(cp.mitems.server().fieldGet("MITEM_SELE").numOr(0) > 0 ? "Y" : "N"));
            cp.mitems.server().skip();
        }
        cp.menus.server().skip();
    }
}

void readRelations(GDDSERVERS& gdd, CPSERVERS& cp, const std::string& db) {
    cp.relats.server().goTop();
    while (!cp.relats.server().eof()) {
        GDAPPENDKEYED(gdd.relats, "REL_ID", "DDRELAT1");
        gdd.relats.server().fieldPut("DB_ID", kx::Usual(db));
        gdd.relats.server().fieldPut("REL_PARENT", kx::Usual(GDALIAS2ID(gdd.tables, GDFIELDTEXT(cp.relats, "PARENT"), db)));
        gdd.relats.server().fieldPut("REL_CHILD", kx::Usual(GDALIAS2ID(gdd.tables, GDFIELDTEXT(cp.relats, "CHILD"), db)));
        GDCOPYFIELDS(gdd.relats, cp.relats,
                     {{"REL_PAKEY", "PARENTKEY"}, {"REL_CHKEY", "CHILDKEY"}, {"REL_PATAG", "PARENTORD"},
                      {"REL_CHTAG", "CHILDORD"}, {"REL_DELACT", "ACTION"}, {"REL_UPDACT", "ACTIONREPL"},
                      {"REL_WIDOK", "WIDOWOK"}, {"REL_ORPHOK", "ORPHANOK"}});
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
        return !kx::Empty(kx::Usual(GDFIELDTEXT(help, "POINT_PROC") + GDFIELDTEXT(help, "POINT_VAR")));
    };
    // The GDD row each help row became, in the order of the walk: the
    // second pass sets the pointer on exactly that row.
    std::vector<long> rows;
    bool pointing = false;
    help.server().goTop();
    while (!help.server().eof()) {
        GDAPPENDKEYED(gddHelp, "HELP_ID", "DDHELP1");
        gddHelp.server().fieldPut("AP_ID", kx::Usual(app));
        GDCOPYFIELDS(gddHelp, help,
                     {{"HELP_NAME", "PROC_NAME"}, {"HELP_VAR", "PROC_VAR"}, {"HELP_TITLE", "TITLE_TXT"},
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
            gddHelp.server().fieldPut("HELP_POINT", kx::Usual(GDCPGETHELPID(gddHelp, GDFIELDTEXT(help, "POINT_PROC"),
                                                                            GDFIELDTEXT(help, "POINT_VAR"))));
        }
    }
}

}  // namespace

std::string GDCPGETHELPID(S_DBSERVER& help, const std::string& name, const std::string& var) {
    const long remembered = help.server().recNo();
    std::string id;
    help.server().goTop();
    while (!help.server().eof()) {
        if (kx::Left(GDFIELDTEXT(help, "HELP_NAME"), 10) == name &&
            kx::Left(GDFIELDTEXT(help, "HELP_VAR"), 10) == var) {
            id = GDFIELDTEXT(help, "HELP_ID");
            break;
        }
        help.server().skip();
    }
    help.server().goTo(remembered);
    return id;
}

void GDCPDATASOURCE::SOURCE2COMMON(const std::string&) {
    S_DATABASE& gddDb = *GDGDDATABASE();
    GDDSERVERS gdd{GDREADERSERVER(gddDb, "DDAPPS"),   GDREADERSERVER(gddDb, "DDDBASES"),
                   GDREADERSERVER(gddDb, "DDTABLES"), GDREADERSERVER(gddDb, "DDINDEXS"),
                   GDREADERSERVER(gddDb, "DDFIELDS"), GDREADERSERVER(gddDb, "DDFSPECS"),
                   GDREADERSERVER(gddDb, "DDFORMS"),  GDREADERSERVER(gddDb, "DDFCONTS"),
                   GDREADERSERVER(gddDb, "DDBROWSE"), GDREADERSERVER(gddDb, "DDBCOLS"),
                   GDREADERSERVER(gddDb, "DDMENUS"),  GDREADERSERVER(gddDb, "DDMITEMS"),
                   GDREADERSERVER(gddDb, "DDRELATS"), GDREADERSERVER(gddDb, "DDHELP")};
    // The table sets are part of the GDD but get nothing from Capella.
    GDREADERSERVER(gddDb, "DDTSETS");
    GDREADERSERVER(gddDb, "DDTTSETS");

    S_DATABASE& dict = *DATABASE;
    const std::vector<S_EXISTROW> files = dict.TABLEEXIST(kx::Usual(openmode::ordinary));
    if (files.empty() || files[0].exist != files[0].canExist) PROCESSFATAL("One or more Capella DDE files do not exist");

    GDREADERCLOSEGUARD closing(dict);
    // The optional help table, when its file is there, is opened with the
    // others, so that a missing help index is rebuilt with theirs (the
    // check for missing index files counts it) and the help can be read.
    GDREADEROPEN(dict, "Capella DDE", [&] { return dict.CHECKINDEXEXIST(0) <= 0; }, true);

    CPSERVERS cp{GDREADERSERVER(dict, "CDDBASE"),  GDREADERSERVER(dict, "CDTABLES"),
                 GDREADERSERVER(dict, "CDINDEXS"), GDREADERSERVER(dict, "CDFIELDS"),
                 GDREADERSERVER(dict, "CDFORMS"),  GDREADERSERVER(dict, "CDFGETS"),
                 GDREADERSERVER(dict, "CDVIEWS"),  GDREADERSERVER(dict, "CDVCOLS"),
                 GDREADERSERVER(dict, "CDMENUS"),  GDREADERSERVER(dict, "CDMITEMS"),
                 GDREADERSERVER(dict, "CDRELATS")};
    const S_TABLESPECPTR helpTable = dict.TABLEGET(kx::Usual("CDHELP"));

    const std::string app = GDAPPENDKEYED(gdd.apps, "AP_ID", "DDAPPS1");
    gdd.apps.server().fieldPut("AP_ORIGIN", kx::Usual("CP"));
    // The database row: the first row of the unindexed table as opened.
    const std::string db = GDAPPENDKEYED(gdd.dbases, "DB_ID", "DDDBASE1");
    gdd.dbases.server().fieldPut("AP_ID", kx::Usual(app));
    GDCOPYFIELDS(gdd.dbases, cp.dbase,
                 {{"DB_NAME", "DBASE_NAME"}, {"DB_CLASS", "DBASE_CLAS"}, {"DB_DESC", "DBASE_DESC"},
                  {"DB_DRIVER", "DBASE_DRIV"}, {"DB_PATH", "DBASE_PATH"}});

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
    if (helpTable && helpTable->EXIST() >= 1) readHelp(gdd.help, GDREADERSERVER(dict, "CDHELP"), app);

    PROGRESS2("Closing Capella DDE...");
    dict.CLOSE();
}

}  // namespace korvex
