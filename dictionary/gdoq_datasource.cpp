// The Orvane Qarn source's identity and directory test.
#include "dictionary/gdoq_datasource.h"

#include "platform/dos/directory.h"

namespace korvex {

GDOQDATASOURCE::GDOQDATASOURCE() {
    IDENTIFIER = "ORVANE";
    CAPTION("Orvane Qarn");
    DESCRIPTION = "Orvane Application's Orvane Qarn";
    MINVERSION = "2.08";
    MAXVERSION = "2.08";
    DEFAULTPATH = "\\CLIP52\\ORVANE";
    ACTUALPATH = DEFAULTPATH;
    FORMATSSUPPORTED = {"DBFNTX"};
}

int GDOQDATASOURCE::EXISTINDRIVEPATH(const std::string& path) {
    // Each dictionary file is named by its three-letter prefix.
    return kx::dos::list_directory(GDDIRECTORY(path) + "???_DICT.DBF").empty() ? 0 : 1;
}

}  // namespace korvex
