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

using DatabasePtr = std::shared_ptr<S_DATABASE>;

// The GDD description. With a driver ("DBFNTX" or "DBFCDX") a new one is
// built and kept; without one (empty) the kept one is answered, or, when
// none exists yet, a "DBFNTX" one is built. A description replaced by a
// later build is neither closed nor changed: whoever still holds it keeps
// a working object.
DatabasePtr GDGDDATABASE(const std::string& driver = {});

// Describes one table of the schema (table specification from the
// database's TABLESPEC factory, its properties, structure and orders),
// adds it to the database and answers it.
TableSpecPtr gddTableAdd(S_DATABASE& database, const GddTableDef& table);

// One function per table, named after its alias. Each reads only the
// database's DRIVER.
TableSpecPtr DDAPPSTABLE(S_DATABASE& oDB);
TableSpecPtr DDBCOLSTABLE(S_DATABASE& oDB);
TableSpecPtr DDBROWSETABLE(S_DATABASE& oDB);
TableSpecPtr DDDBASESTABLE(S_DATABASE& oDB);
TableSpecPtr DDEVENTSTABLE(S_DATABASE& oDB);
TableSpecPtr DDFCONTSTABLE(S_DATABASE& oDB);
TableSpecPtr DDFIELDSTABLE(S_DATABASE& oDB);
TableSpecPtr DDFORMSTABLE(S_DATABASE& oDB);
TableSpecPtr DDFSPECSTABLE(S_DATABASE& oDB);
TableSpecPtr DDHELPTABLE(S_DATABASE& oDB);
TableSpecPtr DDINDEXSTABLE(S_DATABASE& oDB);
TableSpecPtr DDMENUSTABLE(S_DATABASE& oDB);
TableSpecPtr DDMITEMSTABLE(S_DATABASE& oDB);
TableSpecPtr DDRELATSTABLE(S_DATABASE& oDB);
TableSpecPtr DDTABLESTABLE(S_DATABASE& oDB);
TableSpecPtr DDTSETSTABLE(S_DATABASE& oDB);
TableSpecPtr DDTTSETSTABLE(S_DATABASE& oDB);
TableSpecPtr DDWINSTABLE(S_DATABASE& oDB);
TableSpecPtr DDWSETSTABLE(S_DATABASE& oDB);

}  // namespace korvex
