// The work-area changes that move the inferred alias: SELECT and
// DBSELECTAREA. SELECT CUST, SELECT "CUST", SELECT (CUST) and
// SELECT SELECT("CUST") all make CUST current; SELECT 2 makes "Unknown2"
// current; a statement that names nothing leaves the alias as it was.
// A macro (SELECT &cTable, DBSELECTAREA(&cTable)) and the work-area
// letters A to J (SELE A, the first ten areas) name no alias that a
// server could bear: the alias becomes "Unknown" ("Unknown1" to
// "Unknown10" for the letters) and the statement is reported.
#pragma once

#include <string>
#include <string_view>

namespace korvex {

void CONVLINESELECTINFEREDALIAS(std::string_view line, std::string& alias);
void CONVLINEDBSELECTAREAINFEREDALIAS(std::string_view line, std::string& alias);

}  // namespace korvex
