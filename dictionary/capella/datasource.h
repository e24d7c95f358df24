// GDCPDATASOURCE: the Capella DDE dictionary as a source (input format
// 2): its identity, its directory test and driver guess, its description
// (with aliases of its own), and the reader that appends the dictionary
// to the GDD (reader.cpp).
#pragma once

#include "dbclass/s_dbserver.h"
#include "dictionary/source/datasource.h"

#include <string>

namespace korvex {

class GDCPDATASOURCE : public GDDATASOURCE {
public:
    // The identity, ACTUALPATH the path given, and DATABASE a new Capella
    // description built with the driver the path's memo files reveal, with
    // the help table, every alias beginning with "C" ("Cdfields",
    // "Cdhelp") so that the dictionary can be open beside the GDD.
    explicit GDCPDATASOURCE(std::string actualPath = {});

    // 1 when "DDFGETS.DBF" lies in the directory (ACTUALPATH when none
    // is given).
    int EXISTINDRIVEPATH(const std::string& path) override;
    int EXISTINDRIVEPATH() { return EXISTINDRIVEPATH(ACTUALPATH); }
    // "DBFCDX" when "DDFIELDS.FPT" lies there, else "DBFNTX".
    std::string SUSPECTEDRDD(const std::string& path) override;
    std::string SUSPECTEDRDD() { return SUSPECTEDRDD(ACTUALPATH); }

    // Appends the Capella dictionary to the GDD as one application with
    // one database. The argument is not used.
    void SOURCE2COMMON(const std::string& gddPath) override;
};

// The HELP_ID of the first DDHELP row (from the first row of `help`)
// whose HELP_NAME and HELP_VAR, each cut to ten characters, equal `name`
// and `var` exactly; "" when none. The server stays on its record.
std::string GDCPGETHELPID(S_DBSERVER& help, const std::string& name, const std::string& var);

}  // namespace korvex
