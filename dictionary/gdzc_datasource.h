// GDZCDATASOURCE: the Zachary dictionary as a source (input format 3).
// Its identity and its directory test; the reader comes with the Zachary
// schema.
#pragma once

#include "dictionary/gd_datasource.h"

namespace korvex {

class GDZCDATASOURCE : public GDDATASOURCE {
public:
    // The path is not used: the source starts at its default path.
    explicit GDZCDATASOURCE(const std::string& ignored = {});
    // 1 when "MOPTS.DBF" lies in the directory.
    int EXISTINDRIVEPATH(const std::string& path) override;
};

}  // namespace korvex
