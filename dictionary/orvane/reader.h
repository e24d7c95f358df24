// The steps of the Orvane Qarn reader (GDOQDATASOURCE::SOURCE2COMMON) that
// move the dictionary's content into the GDD, and what they share: the
// open servers of both sides and the keys of the application and the
// database every row hangs from. reader.cpp finds, opens, verifies
// and indexes the dictionary and then runs these steps in order.
#pragma once

#include "dbclass/s_dbserver.h"

#include <string>

namespace korvex {

struct GdoqReading {
    // The dictionary's tables; nullptr for one whose file was missing.
    S_DBSERVER* DICT = nullptr;
    S_DBSERVER* DDIC = nullptr;
    S_DBSERVER* HELP = nullptr;
    S_DBSERVER* MNU = nullptr;
    S_DBSERVER* WINDOWS = nullptr;
    S_DBSERVER* WINFORMS = nullptr;
    S_DBSERVER* WINTBROW = nullptr;
    S_DBSERVER* WINTBCOL = nullptr;

    // The GDD tables, all open.
    S_DBSERVER* DDAPPS = nullptr;
    S_DBSERVER* DDDBASES = nullptr;
    S_DBSERVER* DDTABLES = nullptr;
    S_DBSERVER* DDINDEXS = nullptr;
    S_DBSERVER* DDFIELDS = nullptr;
    S_DBSERVER* DDFSPECS = nullptr;
    S_DBSERVER* DDTSETS = nullptr;
    S_DBSERVER* DDTTSETS = nullptr;
    S_DBSERVER* DDHELP = nullptr;
    S_DBSERVER* DDMENUS = nullptr;
    S_DBSERVER* DDMITEMS = nullptr;
    S_DBSERVER* DDWINS = nullptr;
    S_DBSERVER* DDWSETS = nullptr;
    S_DBSERVER* DDFORMS = nullptr;
    S_DBSERVER* DDFCONTS = nullptr;
    S_DBSERVER* DDBROWSE = nullptr;
    S_DBSERVER* DDBCOLS = nullptr;

    std::string appId;  // the one application
    std::string dbId;   // its one database
};

// Tables with their table sets, orders and fields (DICT, DDIC).
void gdoqReadTables(GdoqReading& r);
// Help texts (HELP).
void gdoqReadHelp(GdoqReading& r);
// Menus, their items and the items' child menus (MNU).
void gdoqReadMenus(GdoqReading& r);
// Windows with their window sets (WINDOWS).
void gdoqReadWindows(GdoqReading& r);
// Forms and their controls (WINFORMS).
void gdoqReadForms(GdoqReading& r);
// Browses and their columns (WINTBROW, WINTBCOL).
void gdoqReadBrowses(GdoqReading& r);

}  // namespace korvex
