// Opening a table (USE, DBUSEAREA) becomes the creation of a DBServer
// object held in a variable named after the alias:
//
//     USE CUSTOMER INDEX CUSTNO NEW   ->  CUSTOMER:=DBServer{"CUSTOMER"}
//                                         CUSTOMER:setIndex("CUSTNO")
//
// The alias becomes the file's inferred alias, and the variable is noted
// for the entity that opened it so that the second pass (secondpass.h)
// can declare it there. A table whose alias cannot be a name (a path, an
// expression) gets "Unknown_" and a number that runs on for as long as the
// program runs, across files and runs.
#pragma once

#include "translator/state.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The six parameters of DBUSEAREA, in its order: new work area, driver,
// file, alias, shared, read-only. Each starts empty.
using TableParams = std::array<std::string, 6>;
namespace tableparam {
inline constexpr std::size_t kNewArea = 0, kDriver = 1, kFile = 2, kAlias = 3, kShared = 4, kReadOnly = 5;
}

// A usable alias: the text trimmed when it is a name, else "Unknown_"
// and the next number of the program-wide counter (Unknown_1 first).
std::string ALIAS2INFEREDALIAS(std::string_view alias);
// Slot 4 from slot 4, or from the file when it is empty, without quotes.
// A slot that is no literal but an expression (USE &cFile, USE (cFile),
// ALIAS (cAlias), a variable given to DBUSEAREA) names no alias here: a
// server named after the variable would hide it. The alias is then an
// "Unknown_" one, and the answer is true so that the caller reports it.
bool CONVLINEALIASDEFAULT(TableParams& params);
// alias:=DBServer{file, shared, read-only, driver} after the indentation;
// reports an opening that may close the table of the current work area.
std::string CONVLINEUSEARRAY(const TableParams& params, std::string_view current_alias, std::string_view indent = {});
// Notes the alias for the entity, the how-manieth of the converted file
// (once per alias, compared case-blind).
void UPDATELOCALSTOBEADDED(std::string_view alias, std::size_t entity, LocalsToBeAdded& locals);

// The converters: the statement (with its indentation and comment), the
// file's inferred alias (set to the new alias), and the server variables
// of the statement in hand, to which the alias of a table opened is
// appended (the dispatcher notes them for the entity once the statement
// is written).
std::string CONVLINEDBUSEAREA(std::string_view line, std::string& alias, std::vector<std::string>& opened);
std::string CONVLINEUSE(std::string_view line, std::string& alias, std::vector<std::string>& opened);

}  // namespace korvex
