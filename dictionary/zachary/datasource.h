// GDZCDATASOURCE: the Zachary dictionary as a source (input format 3):
// its identity, its directory test, its description, and the reader that
// appends one Zachary program's dictionary to the GDD (reader.cpp).
#pragma once

#include "dictionary/source/datasource.h"

namespace korvex {

class GDZCDATASOURCE : public GDDATASOURCE {
public:
    // The path is not used: the source starts at its default path. The
    // description is a new Zachary description (GDZCDATABASE).
    explicit GDZCDATASOURCE(const std::string& ignored = {});
    // 1 when "MOPTS.DBF" lies in the directory.
    int EXISTINDRIVEPATH(const std::string& path) override;

    // Appends the dictionary of the program of the first APIPG record to
    // the GDD: the application and its database, the tables and fields,
    // key fields as index orders, screens as forms, browse windows, menus
    // with their sub-menu links, and help. Every index file of the
    // Zachary dictionary is rebuilt in its directory first. The argument
    // is not used.
    void SOURCE2COMMON(const std::string& gddPath) override;
};

}  // namespace korvex
