// The data-window generator: one CA-Visual Objects module DWIN<n>.PRG per
// browse of the Generic Data Dictionary (DDBROWSE with its columns in
// DDBCOLS): identifiers for one edit control and one prompt per column, a
// dialog resource script, and a class derived from DATAWINDOW whose INIT
// creates the controls, binds the table's server class, builds a data
// browser with one data column per browse column and shows the window as
// a browse.
//
// The module is announced in KORVEX.RPT (" data window has been written
// to ") and recorded in the module list as the class name + " DataWindow".
#pragma once

#include "dbclass/s_dbserver.h"

#include <string>

namespace kx::gui {
class Window;
}

namespace korvex {

// The data-window control identifier counter: program-wide, from 2000,
// never reset.
int& dwinControlIdCounter();

// Writes every browse. The output directory ends in "\"; the servers are
// the open GDD tables DDBROWSE (default order), DDBCOLS (set to order
// DDBCOLS2), DDTABLES, DDFIELDS and DDFSPECS (each lookup puts their order
// and record back).
void WRITEALLDWINS(kx::gui::Window& owner, const std::string& output, S_DBSERVER& browses, S_DBSERVER& columns,
                   S_DBSERVER& tables, S_DBSERVER& fields, S_DBSERVER& fieldSpecs);

// Writes the module of the DDBROWSE row the server stands on as
// output + "DWIN" + number + ".PRG".
void WRITEONEDWIN(const std::string& output, S_DBSERVER& browses, S_DBSERVER& columns, S_DBSERVER& tables,
                  int moduleNumber, S_DBSERVER& fields, S_DBSERVER& fieldSpecs);

// The window class name: BR_NAME without its blanks + "_DWIN".
std::string DWINNAME(const std::string& browseName);
// A column's identifier: FIELD_NAME without leading and trailing blanks,
// inner blanks turned into "_".
std::string DWINCOLNAME(const std::string& fieldName);

// The DAFLD_ID of the table's data field with that name ("" when it has
// none); DDFIELDS keeps its order and record.
std::string TABLEFIELD2DATAFIELDID(S_DBSERVER& fields, S_DBSERVER& fieldSpecs, const std::string& tableId,
                                   const std::string& fieldName);
// "DAFLD_" + suffix of the data field with that id, or "FIELD_" + suffix of
// its field specification when that is empty; "" when there is no such
// data field. Both tables keep their order and record.
std::string DATAFIELDID2INFO(S_DBSERVER& fields, S_DBSERVER& fieldSpecs, const std::string& dataFieldId,
                             const std::string& suffix);

}  // namespace korvex
