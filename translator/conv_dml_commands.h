// Database commands on the current work area as messages to its DBServer
// variable (the inferred alias A):
//
//     SET INDEX TO I1, I2        A:clearIndex() / A:setIndex("I1") / ...
//     INDEX ON NAME TO CUSTN     A:createIndex("CUSTN", "NAME", {|| NAME})
//     REPLACE NAME WITH 1        A:NAME := 1
//     DELETE, RECALL, LOCATE     A:delete(...), A:recall(...), A:locate(...)
//     SET RELATION TO K INTO O   A:clearRelation() / A:setRelation(O, ...)
//     SKIP, GO, GOTO             A:skip(n), A:goTop(), A:goTo(n)
//
// Each takes the statement with its indentation I and without its comment,
// I and A, and answers the statement rebuilt; a statement of several
// physical lines has CR LF between them and I before each. A statement
// whose clauses cannot be read completely is answered unchanged, so no
// part of it is lost.
#pragma once

#include "translator/state.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

std::string CONVLINESETINDEX(std::string_view line, std::string_view indent, std::string_view alias);
std::string CONVLINEINDEXON(std::string_view line, std::string_view indent, std::string_view alias);
std::string CONVLINEREPLACE(std::string_view line, std::string_view indent, std::string_view alias);
// REPLACE on the work area its fields name (REPLACE CUST->NAME WITH x,
// CUST->CITY WITH y becomes CUST:NAME := x / CUST:CITY := y; a field
// declared FIELD NAME IN CUST names CUST as well), or, for fields that
// name none, on the inferred alias A ("" when none is inferred). Aliased
// references in the values and conditions become messages too. Fields
// of different work areas, alias expressions and scopes no server call
// takes leave the statement as written, reported. Nothing (nullopt) when
// no field names an alias and A is "": the statement is no business of
// this converter.
std::optional<std::string> convLineReplaceAliased(std::string_view line, std::string_view indent,
                                                  std::string_view alias, const FieldList& fields = {});
std::string CONVLINEDELETE(std::string_view line, std::string_view indent, std::string_view alias);
std::string CONVLINELOCATE(std::string_view line, std::string_view indent, std::string_view alias);
std::string CONVLINESETRELATION(std::string_view line, std::string_view indent, std::string_view alias);
std::string CONVLINESKIP(std::string_view line, std::string_view indent, std::string_view alias);
std::string CONVLINEGO(std::string_view line, std::string_view indent, std::string_view alias);

// The next identifier at or after the 1-based start; `position` receives
// where it begins (0 when there is none). An "&" right before it is part
// of it (a macro name).
std::string GETNEXTTOKEN(std::string_view text, std::size_t start, std::size_t& position);
// The first character after the 1-based position that is not white
// space; 0 when there is none.
char GETNEXTNONWHITECHR(std::string_view text, std::size_t position);

}  // namespace korvex
