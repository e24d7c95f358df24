// GDCPDATASOURCE: the Capella DDE dictionary as a source (input format
// 2). Its identity, its directory test and its driver guess; the reader
// comes with the Capella DDE schema.
#pragma once

#include "dictionary/gd_datasource.h"

namespace korvex {

class GDCPDATASOURCE : public GDDATASOURCE {
public:
    explicit GDCPDATASOURCE(std::string actualPath = {});

    // 1 when "DDFGETS.DBF" lies in the directory (ACTUALPATH when none
    // is given).
    int EXISTINDRIVEPATH(const std::string& path) override;
    int EXISTINDRIVEPATH() { return EXISTINDRIVEPATH(ACTUALPATH); }
    // "DBFCDX" when "DDFIELDS.FPT" lies there, else "DBFNTX".
    std::string SUSPECTEDRDD(const std::string& path) override;
    std::string SUSPECTEDRDD() { return SUSPECTEDRDD(ACTUALPATH); }
};

}  // namespace korvex
