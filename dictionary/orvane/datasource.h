// GDOQDATASOURCE: the Orvane Qarn dictionary as a source (input format 1).
// Its identity, its directory test, its parameters (the dictionary
// directory, the prefixes that name the dictionary's files and the second
// place of the menu file) and its reader, SOURCE2COMMON, which appends the
// whole dictionary to the GDD as one application with one database.
//
// Each object has its own description of the dictionary (GDOQDATABASE),
// whose file names its parameters change; the object of the data-source
// list is never given parameters and only answers EXISTINDRIVEPATH.
#pragma once

#include "dbclass/s_tablespec.h"
#include "dictionary/source/datasource.h"

#include <optional>
#include <string>

namespace korvex {

class GDOQDATASOURCE : public GDDATASOURCE {
public:
    GDOQDATASOURCE();

    std::string DICTPREFIX = "MOM";         // prefix of the dictionary files
    std::string MENUPREFIX = "MOMS";        // prefix of the menu file (up to five letters)
    std::optional<std::string> SOURCEPATH;  // the menu file's second place

    // The base's step alone: the dictionary directory and ACTUALPATH.
    GDOQDATASOURCE& SETPARAMETERS(const std::optional<std::string>& dictPath = std::nullopt) override;
    // Each step only for an argument given (an empty text counts):
    //   1. the dictionary directory and ACTUALPATH, as the base does;
    //   2. SOURCEPATH := menuPath;
    //   3. DICTPREFIX := dictPrefix, and DICT, DDIC and HELP are named
    //      prefix + "_DICT", "_DDIC", "_HELP";
    //   4. MENUPREFIX := the first five characters of menuPrefix, and MNU
    //      is named prefix + "MNU" for a five-character prefix, else
    //      prefix + "_MNU".
    GDOQDATASOURCE& SETPARAMETERS(const std::optional<std::string>& dictPath,
                                  const std::optional<std::string>& dictPrefix,
                                  const std::optional<std::string>& menuPrefix = std::nullopt,
                                  const std::optional<std::string>& menuPath = std::nullopt);

    // 1 when the directory holds at least one file "???_DICT.DBF".
    int EXISTINDRIVEPATH(const std::string& path) override;

    // Checks, opens and verifies the dictionary, rebuilds its index files
    // when any is missing, and appends its tables, fields, indexes, help,
    // menus, windows, forms and browses to the GDD that GDGDDATABASE
    // describes (open, indexed and empty). The argument is not used.
    void SOURCE2COMMON(const std::string& gddPath) override;
};

// Names a table prefix + suffix and its n-th index file S_NTXFILE(prefix +
// suffix, n): MOM_DICT's orders lie in MOM_DIC1 and MOM_DIC2.
void GDOQUPDATEFILENAME(S_TABLESPEC& oTable, const std::string& cPrefix, const std::string& cSuffix);

// One line of the index memo: a + "|" + b + "|" + c + CR LF.
std::string ILINE(const std::string& a, const std::string& b, const std::string& c);

}  // namespace korvex
