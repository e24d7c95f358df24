// GDOQDATASOURCE: the Orvane Qarn dictionary as a source (input format 1).
// Its identity and its directory test; the reader comes with the Orvane
// Qarn schema.
#pragma once

#include "dictionary/gd_datasource.h"

namespace korvex {

class GDOQDATASOURCE : public GDDATASOURCE {
public:
    GDOQDATASOURCE();
    // 1 when the directory holds at least one file "???_DICT.DBF".
    int EXISTINDRIVEPATH(const std::string& path) override;
};

}  // namespace korvex
