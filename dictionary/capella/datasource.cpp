// The Capella DDE source's identity, directory test, driver guess and
// description.
#include "dictionary/capella/datasource.h"

#include "dictionary/capella/schema.h"

namespace korvex {

GDCPDATASOURCE::GDCPDATASOURCE(std::string actualPath) {
    IDENTIFIER = "CAPELLA";
    CAPTION("Capella DDE");
    DESCRIPTION = "Capella Data Dictionary Editor";
    MINVERSION = "1.10";
    MAXVERSION = "1.51";
    DEFAULTPATH = "";
    ACTUALPATH = std::move(actualPath);
    FORMATSSUPPORTED = {"DBFNTX", "DBFCDX"};

    // A new description every time, with the driver of this directory.
    DATABASE = S_DDDATABASE(nullptr, SUSPECTEDRDD(ACTUALPATH));
    if (!DATABASE->TABLEGET(kx::Usual("CDHELP"))) GDCPHELPTABLE(*DATABASE);
    // The dictionary's aliases repeat the GDD's (ddfields, ddtables ...):
    // "C" in place of the first character tells them apart.
    for (const TableSpecPtr& table : DATABASE->TABLES) {
        std::string& alias = table->ALIAS;
        if (!alias.empty() && alias[0] != 'C' && alias[0] != 'c') alias[0] = 'C';
    }
}

int GDCPDATASOURCE::EXISTINDRIVEPATH(const std::string& path) { return gdFileExist(gdDirectory(path) + "DDFGETS.DBF"); }

std::string GDCPDATASOURCE::SUSPECTEDRDD(const std::string& path) {
    // Only the compound-index driver writes FPT memo files.
    return gdFileExist(gdDirectory(path) + "DDFIELDS.FPT") ? "DBFCDX" : "DBFNTX";
}

}  // namespace korvex
