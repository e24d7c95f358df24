// The Zachary source's identity, directory test and description.
#include "dictionary/zachary/datasource.h"

#include "dictionary/zachary/schema.h"

namespace korvex {

GDZCDATASOURCE::GDZCDATASOURCE(const std::string&) {
    IDENTIFIER = "ZACHARY";
    CAPTION("Zachary");
    DESCRIPTION = "Zachary Software's Zachary";
    MINVERSION = "2.1";
    MAXVERSION = "2.5";
    DEFAULTPATH = "\\ZACH20";
    ACTUALPATH = DEFAULTPATH;
    FORMATSSUPPORTED = {"DBFNTX"};
    // SOURCE2COMMON dereferences DATABASE without a test, so the description has to be in place
    // from construction on.
    DATABASE = GDZCDATABASE();
}

// gdDirectory supplies the closing backslash: "U:\DICT" is looked up as "U:\DICT\MOPTS.DBF".
int GDZCDATASOURCE::EXISTINDRIVEPATH(const std::string& path) { return gdFileExist(gdDirectory(path) + "MOPTS.DBF"); }

}  // namespace korvex
