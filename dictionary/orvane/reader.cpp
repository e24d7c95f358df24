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
    const S_TABLESPECPTR table = db.TABLEGET(kx::Usual(alias));
    return table && table->HASSERVER() ? table->DATASERVER.get() : nullptr;
}

// Whether an index file of a table that is open is missing. Tables whose
// file is missing are left out: their indexes cannot be rebuilt, and
// counting them would rebuild every index file on every run.
bool indexMissing(const S_DATABASE& db) {
    return std::any_of(db.TABLES.begin(), db.TABLES.end(), [](const S_TABLESPECPTR& t) {
        return t->HASSERVER() && t->ICOUNT() > 0 && t->INDEXEXIST(kx::Usual(0)) < 0;
    });
}

}  // namespace

void GDOQDATASOURCE::SOURCE2COMMON(const std::string&) {
    S_DATABASE& db = *DATABASE;
    GDREADERCLOSEGUARD closing(db);

    // The menu file may lie with the Clipper sources instead.
    const S_TABLESPECPTR menus = db.TABLEGET(kx::Usual("MNU"));
    if (menus->EXIST() <= 0) menus->PATH = kx::RTrim(SOURCEPATH.value_or(""));

    // Which files are there: a missing one is reported and left out.
    PROGRESS2("Searching for Orvane files...");
    for (const S_TABLESPECPTR& table : db.TABLES) {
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
    for (const S_TABLESPECPTR& table : db.TABLES) {
        if (!table->HASSERVER()) continue;
        const int result =
            S_STRUCTCOMPARE(table->STRUCTACCESS(), S_STRUCTOF(table->DATASERVER->server().workArea()->structure()));
        if (result != structcmp::equal && result != structcmp::order)
            PROCESSFATAL(S_STRUCTMESSAGE(result) + " in " + table->NAME);
    }

    // Without DICT nothing can be read, so no index file of the dictionary
    // is rebuilt either.
    if (!db.TABLEGET(kx::Usual("DICT"))->HASSERVER()) PROCESSFATAL("Orvane DICT file not found");

    // A missing index file rebuilds them all; then every table stands in
    // its first order.
    if (indexMissing(db)) {
        PROGRESS2("Creating Orvane Qarn indexes...");
        db.REINDEX();
    }
    PROGRESS2("Opening Orvane Qarn DD indexes...");
    db.SETINDEX();

    // The servers of both sides.
    GDOQREADING r;
    r.DICT = sourceServer(db, "DICT");
    r.DDIC = sourceServer(db, "DDIC");
    r.HELP = sourceServer(db, "HELP");
    r.MNU = sourceServer(db, "MNU");
    r.WINDOWS = sourceServer(db, "WINDOWS");
    r.WINFORMS = sourceServer(db, "WINFORMS");
    r.WINTBROW = sourceServer(db, "WINTBROW");
    r.WINTBCOL = sourceServer(db, "WINTBCOL");
    S_DATABASE& gdd = *GDGDDATABASE();
    struct GDDTABLE {
        const char* alias;
        S_DBSERVER* GDOQREADING::*server;
    };
    static const GDDTABLE gddTables[] = {
        {"DDAPPS", &GDOQREADING::DDAPPS},     {"DDDBASES", &GDOQREADING::DDDBASES},
        {"DDTABLES", &GDOQREADING::DDTABLES}, {"DDINDEXS", &GDOQREADING::DDINDEXS},
        {"DDFIELDS", &GDOQREADING::DDFIELDS}, {"DDFSPECS", &GDOQREADING::DDFSPECS},
        {"DDTSETS", &GDOQREADING::DDTSETS},   {"DDTTSETS", &GDOQREADING::DDTTSETS},
        {"DDHELP", &GDOQREADING::DDHELP},     {"DDMENUS", &GDOQREADING::DDMENUS},
        {"DDMITEMS", &GDOQREADING::DDMITEMS}, {"DDWINS", &GDOQREADING::DDWINS},
        {"DDWSETS", &GDOQREADING::DDWSETS},   {"DDFORMS", &GDOQREADING::DDFORMS},
        {"DDFCONTS", &GDOQREADING::DDFCONTS}, {"DDBROWSE", &GDOQREADING::DDBROWSE},
        {"DDBCOLS", &GDOQREADING::DDBCOLS},
    };
    for (const GDDTABLE& t : gddTables) r.*(t.server) = &GDREADERSERVER(gdd, t.alias);

    // One application and one database hold everything that follows.
    r.APPID = GDAPPENDKEYED(*r.DDAPPS, "AP_ID", "DDAPPS1");
    r.DDAPPS->server().fieldPut("AP_ORIGIN", kx::Usual("OQ"));
    r.DBID = GDAPPENDKEYED(*r.DDDBASES, "DB_ID", "DDDBASE1");
    r.DDDBASES->server().fieldPut("AP_ID", kx::Usual(r.APPID));

    // The content, each part only when its tables are there.
    GDOQREADTABLES(r);
    if (r.HELP) GDOQREADHELP(r);
    if (r.MNU) GDOQREADMENUS(r);
    if (r.WINDOWS) GDOQREADWINDOWS(r);
    if (r.WINFORMS) GDOQREADFORMS(r);
    if (r.WINTBROW && r.WINTBCOL) GDOQREADBROWSES(r);

    // The dictionary is closed on the way out; the GDD stays open for the
    // generators.
    PROGRESS2("Closing Orvane Qarn DD...");
}

}  // namespace korvex
