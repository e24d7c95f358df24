// GDGDDATABASE: the one description of the Generic Data Dictionary for the
// whole program run, and the nineteen functions that each add one GDD
// table to a database.
//
// The run controller's GDD check builds the description with the driver
// it finds in the GDD directory; every later caller (the conversion
// driver, the readers, the run controller after a failed run) asks without
// a driver and gets that same description back.
#pragma once

#include "dbclass/s_database.h"
#include "dictionary/gdd/schema.h"

#include <memory>
#include <string>

namespace korvex {

using S_DATABASEPTR = std::shared_ptr<S_DATABASE>;

// The GDD description. With a driver ("DBFNTX" or "DBFCDX") a new one is
// built and kept; without one (empty) the kept one is answered, or, when
// none exists yet, a "DBFNTX" one is built. A description replaced by a
// later build is neither closed nor changed: whoever still holds it keeps
// a working object.
S_DATABASEPTR GDGDDATABASE(const std::string& driver = {});

// Describes one table of the schema (table specification from the
// database's TABLESPEC factory, its properties, structure and orders),
// adds it to the database and answers it.
S_TABLESPECPTR GDDTABLEADD(S_DATABASE& database, const GDDTABLEDEF& table);

// One function per table, named after its alias. Each reads only the
// database's DRIVER.
S_TABLESPECPTR DDAPPSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDBCOLSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDBROWSETABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDDBASESTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDEVENTSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDFCONTSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDFIELDSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDFORMSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDFSPECSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDHELPTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDINDEXSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDMENUSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDMITEMSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDRELATSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDTABLESTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDTSETSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDTTSETSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDWINSTABLE(S_DATABASE& oDB);
S_TABLESPECPTR DDWSETSTABLE(S_DATABASE& oDB);

}  // namespace korvex
