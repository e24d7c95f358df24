// A value the Orvane Qarn reader reads from its rows on the way into the
// GDD. Rows are appended, filled and read with the readers' shared helpers
// (dictionary/source/reader.h).
#pragma once

#include "dbclass/s_dbserver.h"

#include <string>

namespace korvex {

// 1 when the logical field is true, else 0: the GDD keeps these flags as
// one-digit numbers.
int gdoqFlag(S_DBSERVER& server, const std::string& field);

}  // namespace korvex
