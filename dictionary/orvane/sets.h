// The table sets and window sets of an Orvane Qarn dictionary: the design
// tool names them in each table's and window's row, the GDD keeps one row
// per set. Each function answers the key of the set of that name, adding
// the set's row the first time the name is met.
#pragma once

#include "dbclass/s_dbserver.h"

#include <string>

namespace korvex {

// The TSET_ID of the DDTSETS row whose TSET_CAPTI equals the caption (both
// without trailing blanks); when none has it, a new row {DB_ID dbId,
// TSET_ID new key, TSET_CAPTI caption}. The whole table is searched.
std::string GDOQTSIDGETCREATE(S_DBSERVER& oTSets, const std::string& cCaption, const std::string& cDbId);

// The WS_ID of the DDWSETS row whose WS_NAME equals the name (both twenty
// characters wide, compared exactly); when none has it, a new row {AP_ID
// appId, WS_ID new key, WS_NAME name}.
std::string GDOQWSIDGETCREATE(S_DBSERVER& oWSets, const std::string& cName, const std::string& cAppId);

}  // namespace korvex
