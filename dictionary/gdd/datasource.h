// GDGDDATASOURCE: an existing Generic Data Dictionary as the input (the
// last input format). It has no reader: the generators read such a GDD
// directly. It tells whether a GDD lies in a directory and with which
// driver it was written, which decides how GDGDDATABASE describes it.
#pragma once

#include "dictionary/source/datasource.h"

namespace korvex {

class GDGDDATASOURCE : public GDDATASOURCE {
public:
    GDGDDATASOURCE();
    // 1 when "DDFCONTS.DBF" lies in the directory.
    int EXISTINDRIVEPATH(const std::string& path) override;
    // "DBFCDX" when "DDFCONTS.FPT" (the form controls' memo file) lies
    // there, else "DBFNTX".
    std::string SUSPECTEDRDD(const std::string& path) override;
};

}  // namespace korvex
