// The Orvane Qarn source's identity, directory test, parameters and the
// file names its prefixes give.
#include "dictionary/orvane/datasource.h"

#include "dbclass/s_fpath.h"
#include "dictionary/orvane/database.h"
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
    // SETPARAMETERS looks up its tables in this description, so it must exist before any prefix is
    // set.
    DATABASE = GDOQDATABASE();
}

GDOQDATASOURCE& GDOQDATASOURCE::SETPARAMETERS(const std::optional<std::string>& dictPath) {
    // The explicit second argument selects the longer overload; without it this call could mean
    // the function itself.
    return SETPARAMETERS(dictPath, std::nullopt);
}

GDOQDATASOURCE& GDOQDATASOURCE::SETPARAMETERS(const std::optional<std::string>& dictPath,
                                              const std::optional<std::string>& dictPrefix,
                                              const std::optional<std::string>& menuPrefix,
                                              const std::optional<std::string>& menuPath) {
    // An absent value leaves its setting as it was, while a present but empty one is applied: an
    // empty dictPrefix names the table "_DICT".
    if (dictPath) GDDATASOURCE::SETPARAMETERS(dictPath);
    if (menuPath) SOURCEPATH = *menuPath;
    if (dictPrefix) {
        DICTPREFIX = *dictPrefix;
        GDOQUPDATEFILENAME(*DATABASE->TABLEGET(kx::Usual("DICT")), DICTPREFIX, "_DICT");
        GDOQUPDATEFILENAME(*DATABASE->TABLEGET(kx::Usual("DDIC")), DICTPREFIX, "_DDIC");
        GDOQUPDATEFILENAME(*DATABASE->TABLEGET(kx::Usual("HELP")), DICTPREFIX, "_HELP");
    }
    if (menuPrefix) {
        // Cutting comes before the length test below, so "ORDERS" becomes "ORDER" and gives
        // "ORDERMNU", while "ABC" gives "ABC_MNU".
        MENUPREFIX = menuPrefix->substr(0, 5);
        // A five-letter prefix leaves room for "MNU" only in eight characters.
        GDOQUPDATEFILENAME(*DATABASE->TABLEGET(kx::Usual("MNU")), MENUPREFIX, MENUPREFIX.size() == 5 ? "MNU" : "_MNU");
    }
    return *this;
}

int GDOQDATASOURCE::EXISTINDRIVEPATH(const std::string& path) {
    // Each dictionary file is named by its three-letter prefix.
    return kx::dos::listDirectory(gdDirectory(path) + "???_DICT.DBF").empty() ? 0 : 1;
}

// The index names are derived from the new FILENAME, so it is set before the loop. Orders count
// from 1, and a table without orders changes only its own name.
void GDOQUPDATEFILENAME(S_TABLESPEC& oTable, const std::string& cPrefix, const std::string& cSuffix) {
    oTable.FILENAME = cPrefix + cSuffix;
    for (int n = 1; n <= oTable.ICOUNT(); ++n)
        oTable.INDEXGET(kx::Usual(n))->FILENAME(S_NTXFILE(oTable.FILENAME, kx::Usual(n)));
}

// Empty parts keep their bars, so "A", "" and "C" give "A||C" and a line end.
std::string ILINE(const std::string& a, const std::string& b, const std::string& c) {
    return a + "|" + b + "|" + c + "\r\n";
}

}  // namespace korvex
