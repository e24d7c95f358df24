// The Capella DDE source's identity, directory test and driver guess.
#include "dictionary/gdcp_datasource.h"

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
}

int GDCPDATASOURCE::EXISTINDRIVEPATH(const std::string& path) {
    return GDFILEEXIST(GDDIRECTORY(path) + "DDFGETS.DBF");
}

std::string GDCPDATASOURCE::SUSPECTEDRDD(const std::string& path) {
    // Only the compound-index driver writes FPT memo files.
    return GDFILEEXIST(GDDIRECTORY(path) + "DDFIELDS.FPT") ? "DBFCDX" : "DBFNTX";
}

}  // namespace korvex
