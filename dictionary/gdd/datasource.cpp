// The GDD source's identity, directory test and driver guess.
#include "dictionary/gdd/datasource.h"

namespace korvex {

GDGDDATASOURCE::GDGDDATASOURCE() {
    IDENTIFIER = "GDD";
    CAPTION("Generic Data Dictionary");
    DESCRIPTION = "Generic Data Dictionary";
    MINVERSION = "1.00";
    MAXVERSION = "1.00";
    DEFAULTPATH = "";
    ACTUALPATH = "";
    FORMATSSUPPORTED = {"DBFNTX"};
}

int GDGDDATASOURCE::EXISTINDRIVEPATH(const std::string& path) {
    // The file name is appended without a separator, so the text from gdDirectory must already end
    // in one.
    return gdFileExist(gdDirectory(path) + "DDFCONTS.DBF");
}

std::string GDGDDATASOURCE::SUSPECTEDRDD(const std::string& path) {
    // A directory with neither file also gives "DBFNTX", so the answer tells something only once
    // EXISTINDRIVEPATH has returned 1.
    return gdFileExist(gdDirectory(path) + "DDFCONTS.FPT") ? "DBFCDX" : "DBFNTX";
}

}  // namespace korvex
