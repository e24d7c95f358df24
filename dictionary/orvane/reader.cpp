// GDOQDATASOURCE::SOURCE2COMMON: finds the Orvane Qarn dictionary's files,
// opens and verifies them, rebuilds its index files when any is missing,
// and appends the dictionary to the GDD as one application with one
// database (the content steps are in read_*.cpp).
//
// The dictionary is the user's: its tables are opened read-only, so no
// record of it can change; only index files are ever written, and only
// when one of an open table is missing.
#include "dictionary/orvane/datasource.h"

#include "dictionary/gdd/database.h"
#include "dictionary/orvane/reader.h"
#include "dictionary/source/reader.h"
#include "frame/services/output.h"
#include "platform/value/clipper.h"

#include <algorithm>

namespace korvex {
namespace {

// The open server of a dictionary table, nullptr when it has none.
S_DBSERVER* sourceServer(S_DATABASE& db, const char* alias) {
    const TableSpecPtr table = db.TABLEGET(kx::Usual(alias));
    return table && table->hasServer() ? table->DATASERVER.get() : nullptr;
}

// Whether an index file of a table that is open is missing. Tables whose
// file is missing are left out: their indexes cannot be rebuilt, and
// counting them would rebuild every index file on every run.
bool indexMissing(const S_DATABASE& db) {
    return std::any_of(db.TABLES.begin(), db.TABLES.end(), [](const TableSpecPtr& t) {
        return t->hasServer() && t->ICOUNT() > 0 && t->INDEXEXIST(kx::Usual(0)) < 0;
    });
}

}  // namespace

void GDOQDATASOURCE::SOURCE2COMMON(const std::string&) {
    S_DATABASE& db = *DATABASE;
    GdReaderCloseGuard closing(db);

    // The menu file may lie with the Clipper sources instead.
    const TableSpecPtr menus = db.TABLEGET(kx::Usual("MNU"));
    if (menus->EXIST() <= 0) menus->PATH = kx::RTrim(SOURCEPATH.value_or(""));

    // Which files are there: a missing one is reported and left out.
    PROGRESS2("Searching for Orvane files...");
    for (const TableSpecPtr& table : db.TABLES) {
        table->STRUCTCHK = structchk::none;
        table->READONLY = true;
        if (table->EXIST() > 0) {
            table->OPENMODE = openmode::ordinary;
        } else {
            table->OPENMODE = openmode::optional;
            PROGRESS2(table->NAME + " file not found");
        }
    }

    // Open what is there and compare each structure with the tool's; the
    // same fields in another order are read by name.
    PROGRESS2("Opening Orvane Qarn DD...");
    db.NETUSE();
    PROGRESS2("Verifying Orvane Qarn files...");
    for (const TableSpecPtr& table : db.TABLES) {
        if (!table->hasServer()) continue;
        const int result =
            S_STRUCTCOMPARE(table->STRUCTACCESS(), structOf(table->DATASERVER->server().workArea()->structure()));
        if (result != structcmp::equal && result != structcmp::order)
            PROCESSFATAL(structMessage(result) + " in " + table->NAME);
    }

    // Without DICT nothing can be read, so no index file of the dictionary
    // is rebuilt either.
    if (!db.TABLEGET(kx::Usual("DICT"))->hasServer()) PROCESSFATAL("Orvane DICT file not found");

    // A missing index file rebuilds them all; then every table stands in
    // its first order.
    if (indexMissing(db)) {
        PROGRESS2("Creating Orvane Qarn indexes...");
        db.REINDEX();
    }
    PROGRESS2("Opening Orvane Qarn DD indexes...");
    db.SETINDEX();

    // The servers of both sides.
    GdoqReading r;
    r.DICT = sourceServer(db, "DICT");
    r.DDIC = sourceServer(db, "DDIC");
    r.HELP = sourceServer(db, "HELP");
    r.MNU = sourceServer(db, "MNU");
    r.WINDOWS = sourceServer(db, "WINDOWS");
    r.WINFORMS = sourceServer(db, "WINFORMS");
    r.WINTBROW = sourceServer(db, "WINTBROW");
    r.WINTBCOL = sourceServer(db, "WINTBCOL");
    S_DATABASE& gdd = *GDGDDATABASE();
    struct GddTable {
        const char* alias;
        S_DBSERVER* GdoqReading::*server;
    };
    static const GddTable gddTables[] = {
        {"DDAPPS", &GdoqReading::DDAPPS},     {"DDDBASES", &GdoqReading::DDDBASES},
        {"DDTABLES", &GdoqReading::DDTABLES}, {"DDINDEXS", &GdoqReading::DDINDEXS},
        {"DDFIELDS", &GdoqReading::DDFIELDS}, {"DDFSPECS", &GdoqReading::DDFSPECS},
        {"DDTSETS", &GdoqReading::DDTSETS},   {"DDTTSETS", &GdoqReading::DDTTSETS},
        {"DDHELP", &GdoqReading::DDHELP},     {"DDMENUS", &GdoqReading::DDMENUS},
        {"DDMITEMS", &GdoqReading::DDMITEMS}, {"DDWINS", &GdoqReading::DDWINS},
        {"DDWSETS", &GdoqReading::DDWSETS},   {"DDFORMS", &GdoqReading::DDFORMS},
        {"DDFCONTS", &GdoqReading::DDFCONTS}, {"DDBROWSE", &GdoqReading::DDBROWSE},
        {"DDBCOLS", &GdoqReading::DDBCOLS},
    };
    for (const GddTable& t : gddTables) r.*(t.server) = &gdReaderServer(gdd, t.alias);

    // One application and one database hold everything that follows.
    r.appId = gdAppendKeyed(*r.DDAPPS, "AP_ID", "DDAPPS1");
    r.DDAPPS->server().fieldPut("AP_ORIGIN", kx::Usual("OQ"));
    r.dbId = gdAppendKeyed(*r.DDDBASES, "DB_ID", "DDDBASE1");
    r.DDDBASES->server().fieldPut("AP_ID", kx::Usual(r.appId));

    // The content, each part only when its tables are there.
    gdoqReadTables(r);
    if (r.HELP) gdoqReadHelp(r);
    if (r.MNU) gdoqReadMenus(r);
    if (r.WINDOWS) gdoqReadWindows(r);
    if (r.WINFORMS) gdoqReadForms(r);
    if (r.WINTBROW && r.WINTBCOL) gdoqReadBrowses(r);

    // The dictionary is closed on the way out; the GDD stays open for the
    // generators.
    PROGRESS2("Closing Orvane Qarn DD...");
}

}  // namespace korvex
