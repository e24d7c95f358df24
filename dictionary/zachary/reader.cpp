// GDZCDATASOURCE:SOURCE2COMMON: one Zachary program's dictionary into the
// GDD.
//
// The program is that of the first APIPG record. Its files' fields
// (ZFREE2) become tables and fields, its key fields (SCRDEF FINDEXES)
// index orders, its data-entry screens (MOPTS PSCREEN) forms with their
// controls, its browse windows (MOPTS BSCREEN) browses with their
// columns, its menus (MOPTS of type "M" with their SCRDEF items) menus
// with items and sub-menu links, and the help file's entries (when the
// dictionary has a help file) help topics.
// The Zachary orders are keyed on the upper-case program name: the seeks
// use the name as stored. Every index file of the dictionary is rebuilt
// on every run; the dictionary's records are only read, and it is closed
// again however the reading ends.
#include "dictionary/zachary/datasource.h"

#include "dbclass/s_codeblock.h"
#include "dictionary/gdd/database.h"
#include "dictionary/source/ids.h"
#include "dictionary/source/reader.h"
#include "dictionary/zachary/screen.h"
#include "frame/services/output.h"
#include "platform/dos/directory.h"
#include "platform/value/clipper.h"

#include <utility>
#include <vector>

namespace korvex {
namespace {

// The GDD tables the reader writes.
struct GddServers {
    S_DBSERVER& apps;
    S_DBSERVER& dbases;
    S_DBSERVER& tables;
    S_DBSERVER& indexs;
    S_DBSERVER& fields;
    S_DBSERVER& fspecs;
    S_DBSERVER& help;
    S_DBSERVER& menus;
    S_DBSERVER& mitems;
    S_DBSERVER& forms;
    S_DBSERVER& fconts;
    S_DBSERVER& browse;
    S_DBSERVER& bcols;
};

// What one call keeps while it reads.
struct Reading {
    GddServers& gdd;
    S_DBSERVER& apipg;
    S_DBSERVER& zfree2;
    S_DBSERVER& mopts;
    S_DBSERVER& scrdef;
    std::string prog;  // PROGRAM of the first APIPG record, as stored
    std::string ap;
    std::string db;
    std::vector<std::pair<std::string, std::string>> tableList;  // {file name trimmed, TB_ID}
    std::vector<std::pair<std::string, std::string>> menuList;   // {MENU_ID, FGPROC}
};

void readFields(Reading& r) {
    PROGRESS2("Reading fields...");
    S_DBSERVER& z = r.zfree2;
    // The tool's own program ZACH1 describes no application file.
    z.server().setFilter(S_C2BLOCK("!(RTRIM(PROGRAM) == \"ZACH1\")"), "!(RTRIM(PROGRAM) == \"ZACH1\")");
    z.server().goTop();
    while (!z.server().eof()) {
        const std::string file = gdFieldText(z, "FILENAME");
        const std::string tb = gdAppendKeyed(r.gdd.tables, "TB_ID", "DDTABLE1");
        r.gdd.tables.server().fieldPut("DB_ID", kx::Usual(r.db));
        for (const char* field : {"TB_ALIAS", "TB_FILE", "TB_CAPTION"})
            r.gdd.tables.server().fieldPut(field, kx::Usual(file));
        r.tableList.emplace_back(kx::RTrim(file), tb);
        int order = 1;
        while (!z.server().eof() && gdFieldText(z, "FILENAME") == file) {
            gdAppendField(r.gdd.fields, r.gdd.fspecs, tb, r.db, kx::Usual(order++));
            for (const char* field : {"FIELD_NAME", "FIELD_TYPE", "FIELD_LEN", "FIELD_DEC"})
                r.gdd.fspecs.server().fieldPut(field, z.server().fieldGet(field));
            r.gdd.fspecs.server().fieldPut("FIELD_CAPT", z.server().fieldGet("TITLE"));
            r.gdd.fspecs.server().fieldPut("FIELD_DESC", z.server().fieldGet("TITLE"));
            z.server().skip();
        }
    }
    z.server().clearFilter();
}

// The TB_ID of the first table-list entry of that name, "" when none.
std::string listedTable(const Reading& r, const std::string& name) {
    for (const auto& [file, tb] : r.tableList)
        if (file == name) return tb;
    return {};
}

void readIndexes(Reading& r) {
    PROGRESS2("Reading indexes...");
    S_DBSERVER& s = r.scrdef;
    s.server().seek(kx::Usual(r.prog));
    for (; !s.server().eof() && gdFieldText(s, "PROGRAM") == r.prog; s.server().skip()) {
        const double key = kx::Val(gdFieldText(s, "FINDEXES")).value;
        if (key <= 0) continue;
        const std::string tb = listedTable(r, kx::RTrim(gdFieldText(s, "FGPROC")));
        if (tb.empty()) continue;
        // Index rows get no key of their own.
        gdAppendRow(r.gdd.indexs);
        r.gdd.indexs.server().fieldPut("TB_ID", kx::Usual(tb));
        r.gdd.indexs.server().fieldPut("NTX_ORDER", kx::Usual(kx::Number(key, 3, 0)));
        r.gdd.indexs.server().fieldPut("NTX_EXPR", s.server().fieldGet("FFIELDNAME"));
    }
}

void readForms(Reading& r) {
    PROGRESS2("Reading forms...");
    S_DBSERVER& m = r.mopts;
    m.server().seek(kx::Usual(r.prog));
    for (; !m.server().eof() && gdFieldText(m, "PROGRAM") == r.prog; m.server().skip()) {
        if (!m.server().fieldGet("WANTSCREEN").logicalOr(false) || gdFieldText(m, "FSCRTYPE") == "M") continue;
        const std::string screen = gdFieldText(m, "PSCREEN");
        if (kx::Empty(kx::Usual(screen))) continue;
        const std::string tb = GDALIAS2ID(r.gdd.tables, gdFieldText(m, "FCFNAME"), r.db);
        if (kx::Empty(kx::Usual(tb))) continue;

        const std::string form = gdAppendKeyed(r.gdd.forms, "FORM_ID", "DDFORMS1");
        r.gdd.forms.server().fieldPut("AP_ID", kx::Usual(r.ap));
        r.gdd.forms.server().fieldPut("FORM_TITLE", m.server().fieldGet("FVAR"));
        r.gdd.forms.server().fieldPut("FORM_NAME", m.server().fieldGet("FGPROC"));
        r.gdd.forms.server().fieldPut("TB_ID", kx::Usual(tb));

        int order = 0;
        for (const ZcItem& item : ZCSCR2SAYGETS(screen, r.prog, gdFieldText(m, "FGPROC"), r.scrdef)) {
            S_DBSERVER& c = r.gdd.fconts;
            gdAppendKeyed(c, "FC_ID", "DDFCONT1");
            c.server().fieldPut("FORM_ID", kx::Usual(form));
            c.server().fieldPut("FC_ORDER", kx::Usual(++order));
            if (item.kind != "GET") {
                c.server().fieldPut("FC_PROW", kx::Usual(item.say.row));
                c.server().fieldPut("FC_PCOL", kx::Usual(item.say.col));
                c.server().fieldPut("FC_PROMPT", kx::Usual(item.say.text));
            }
            if (item.kind != "SAY") {
                c.server().fieldPut("FC_GTYPE", kx::Usual(item.get.type));
                c.server().fieldPut("FC_GROW", kx::Usual(item.get.row));
                c.server().fieldPut("FC_GCOL", kx::Usual(item.get.col));
                c.server().fieldPut("FIELD_NAME", kx::Usual(item.get.field));
            }
            // A button's caption is its prompt when no prompt labels it.
            if (item.kind == "GET" && !item.get.caption.empty())
                c.server().fieldPut("FC_PROMPT", kx::Usual(item.get.caption));
        }
    }
}

void readBrowses(Reading& r) {
    PROGRESS2("Reading browses...");
    S_DBSERVER& m = r.mopts;
    m.server().seek(kx::Usual(r.prog));
    for (; !m.server().eof() && gdFieldText(m, "PROGRAM") == r.prog; m.server().skip()) {
        if (gdFieldText(m, "FBROWSET") != "C") continue;
        const std::vector<std::string> columns =
            ZCSCR2COLS(gdFieldText(m, "BSCREEN"), r.prog, gdFieldText(m, "FCFNAME"), r.scrdef);
        if (columns.empty()) continue;
        const std::string browse = gdAppendKeyed(r.gdd.browse, "BR_ID", "DDBROWS1");
        r.gdd.browse.server().fieldPut("AP_ID", kx::Usual(r.ap));
        // A browse finds its table by its procedure, a form by its file.
        r.gdd.browse.server().fieldPut("TB_ID",
                                       kx::Usual(GDALIAS2ID(r.gdd.tables, kx::RTrim(gdFieldText(m, "FGPROC")), r.db)));
        r.gdd.browse.server().fieldPut("BR_NAME", m.server().fieldGet("FVAR"));
        int order = 0;
        for (const std::string& column : columns) {
            gdAppendKeyed(r.gdd.bcols, "BC_ID", "DDBCOLS1");
            r.gdd.bcols.server().fieldPut("BR_ID", kx::Usual(browse));
            r.gdd.bcols.server().fieldPut("BC_ORDER", kx::Usual(++order));
            r.gdd.bcols.server().fieldPut("BC_BLOCK", kx::Usual(column));
            r.gdd.bcols.server().fieldPut("FIELD_NAME", kx::Usual(column));
        }
    }
}

void readMenus(Reading& r) {
    PROGRESS2("Reading menus...");
    S_DBSERVER& m = r.mopts;
    S_DBSERVER& s = r.scrdef;
    s.SETORDER(kx::Usual("SCRDEF1"));
    // Items that open a sub-menu: {their DDMITEMS record, FFIELDNAME}.
    // They are linked once every menu is known.
    std::vector<std::pair<long, std::string>> subMenuItems;
    for (m.server().goTop(); !m.server().eof(); m.server().skip()) {
        if (gdFieldText(m, "FSCRTYPE") != "M") continue;
        const std::string proc = gdFieldText(m, "FGPROC");
        const std::string menu = gdAppendKeyed(r.gdd.menus, "MENU_ID", "DDMENUS1");
        r.gdd.menus.server().fieldPut("AP_ID", kx::Usual(r.ap));
        r.gdd.menus.server().fieldPut("MENU_NAME", kx::Usual(proc));
        r.gdd.menus.server().fieldPut("MENU_TITLE", m.server().fieldGet("FVAR"));
        r.menuList.emplace_back(menu, proc);

        // A menu of another program still takes its items from this one's.
        const std::string key = r.prog + proc;
        int order = 1;
        s.server().seek(kx::Usual(key));
        for (; !s.server().eof() && gdFieldText(s, "PROGRAM") + gdFieldText(s, "FGPROC") == key; s.server().skip()) {
            S_DBSERVER& i = r.gdd.mitems;
            gdAppendKeyed(i, "MI_ID", "DDMITEM1");
            i.server().fieldPut("MENU_ID", kx::Usual(menu));
            i.server().fieldPut("MI_ORDER", kx::Usual(order++));
            i.server().fieldPut("MI_PROMPT", s.server().fieldGet("FVARHEAD"));
            i.server().fieldPut("MI_MESSAGE", s.server().fieldGet("FGPROMPT"));
            const std::string action = gdFieldText(s, "FFIELDNAME");
            i.server().fieldPut("MI_BLOCK",
                                kx::Usual(kx::Empty(kx::Usual(action)) ? std::string() : kx::RTrim(action) + "()"));
            if (gdFieldText(s, "FVARTYPE") == "M") subMenuItems.emplace_back(i.server().recNo(), action);
        }
    }

    // Sub-menu links: the first menu whose procedure is the item's
    // FFIELDNAME cut to eight characters; a procedure that is no menu
    // links nothing.
    for (const auto& [record, action] : subMenuItems) {
        const std::string target = kx::Left(action, 8);
        for (const auto& [menuId, proc] : r.menuList) {
            if (proc != target) continue;
            r.gdd.mitems.server().goTo(record);
            r.gdd.mitems.server().fieldPut("MI_MENU_ID", kx::Usual(menuId));
            break;
        }
    }
}

void readHelp(Reading& r, S_DBSERVER& help, const std::string& directory) {
    PROGRESS2("Reading help file...");
    // The help table has no order: its rows come in record order.
    help.SETORDER(kx::Usual(0));
    for (help.server().goTop(); !help.server().eof(); help.server().skip()) {
        gdAppendKeyed(r.gdd.help, "HELP_ID", "DDHELP1");
        r.gdd.help.server().fieldPut("AP_ID", kx::Usual(r.ap));
        r.gdd.help.server().fieldPut("HELP_NAME", help.server().fieldGet("FNAME"));
        r.gdd.help.server().fieldPut("HELP_VAR", help.server().fieldGet("PNAME"));
        r.gdd.help.server().fieldPut("HELP_TITLE",
                                     kx::Usual(kx::RTrim(gdFieldText(help, "FNAME")) + gdFieldText(help, "PNAME")));
        r.gdd.help.server().fieldPut("HELP_TXT", kx::Usual(ZCHELP2STR(gdFieldText(help, "HSCREEN"), directory)));
    }
}

}  // namespace

void GDZCDATASOURCE::SOURCE2COMMON(const std::string&) {
    S_DATABASE& dict = *DATABASE;
    const std::string directory = gdDirectory(dict.PATH());

    // The help table's file: the one "????HELP.DBF" of the directory, else
    // "HELP".
    const std::vector<kx::dos::DirectoryEntry> helpFiles = kx::dos::listDirectory(directory + "????HELP.DBF");
    const TableSpecPtr helpTable = dict.TABLEGET(kx::Usual("HELP"));
    helpTable->FILENAME = helpFiles.size() == 1 ? helpFiles[0].name : std::string("HELP");
    // A dictionary need not have a help file: without one the help table
    // stays shut and the help is skipped. The other four tables must be
    // there; a missing one stops the run, named by the database layer.
    helpTable->OPENMODE = openmode::optional;

    GdReaderCloseGuard closing(dict);
    // Every index file is rebuilt, whether or not it is there.
    gdReaderOpen(
        dict, "Zachary DD", [] { return true; }, true);

    S_DATABASE& gddDb = *GDGDDATABASE();
    GddServers gdd{
        gdReaderServer(gddDb, "DDAPPS"),   gdReaderServer(gddDb, "DDDBASES"), gdReaderServer(gddDb, "DDTABLES"),
        gdReaderServer(gddDb, "DDINDEXS"), gdReaderServer(gddDb, "DDFIELDS"), gdReaderServer(gddDb, "DDFSPECS"),
        gdReaderServer(gddDb, "DDHELP"),   gdReaderServer(gddDb, "DDMENUS"),  gdReaderServer(gddDb, "DDMITEMS"),
        gdReaderServer(gddDb, "DDFORMS"),  gdReaderServer(gddDb, "DDFCONTS"), gdReaderServer(gddDb, "DDBROWSE"),
        gdReaderServer(gddDb, "DDBCOLS")};
    // Part of the GDD the reader leaves empty.
    for (const char* alias : {"DDTSETS", "DDTTSETS", "DDWINS", "DDWSETS"}) gdReaderServer(gddDb, alias);

    Reading r{gdd,
              gdReaderServer(dict, "APIPG"),
              gdReaderServer(dict, "ZFREE2"),
              gdReaderServer(dict, "MOPTS"),
              gdReaderServer(dict, "SCRDEF"),
              {},
              {},
              {},
              {},
              {}};
    // Each table in its first order.
    for (S_DBSERVER* server : {&r.apipg, &r.zfree2, &r.mopts, &r.scrdef}) server->SETORDER(kx::Usual(1));

    r.apipg.server().goTop();
    r.prog = gdFieldText(r.apipg, "PROGRAM");
    r.ap = gdAppendKeyed(gdd.apps, "AP_ID", "DDAPPS1");
    gdd.apps.server().fieldPut("AP_ORIGIN", kx::Usual("ZC"));
    gdd.apps.server().fieldPut("AP_CAPTION", kx::Usual(r.prog));
    gdd.apps.server().fieldPut("AP_DESC", r.apipg.server().fieldGet("TITLE"));
    r.db = gdAppendKeyed(gdd.dbases, "DB_ID", "DDDBASE1");
    gdd.dbases.server().fieldPut("AP_ID", kx::Usual(r.ap));

    readFields(r);
    readIndexes(r);
    readForms(r);
    readBrowses(r);
    readMenus(r);
    if (helpTable->hasServer()) readHelp(r, *helpTable->DATASERVER, directory);

    PROGRESS2("Closing Zachary DD...");
    dict.CLOSE();
}

}  // namespace korvex
