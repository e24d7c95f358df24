// The Zachary source's identity and directory test.
#include "dictionary/gdzc_datasource.h"

namespace korvex {

GDZCDATASOURCE::GDZCDATASOURCE(const std::string&) {
    IDENTIFIER = "ZACHARY";
    CAPTION("Zachary");
    DESCRIPTION = "Zachary Software's Zachary";
    MINVERSION = "2.1";
    MAXVERSION = "2.5";
    DEFAULTPATH = "\\ZACH20";
    // This copies the line above, so the default must be assigned first.
    ACTUALPATH = DEFAULTPATH;
    FORMATSSUPPORTED = {"DBFNTX"};
}

int GDZCDATASOURCE::EXISTINDRIVEPATH(const std::string& path) {
    // The name is joined without a separator, so GDDIRECTORY must supply the trailing one.
    return GDFILEEXIST(GDDIRECTORY(path) + "MOPTS.DBF");
}

}  // namespace korvex
