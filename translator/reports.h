// The translator's report lines about statements it could not convert as
// they stand: each one line of KORVEX.RPT, TAB first, naming the
// statement by its test text (upper case, comment cut off), so that the
// user finds every statement that needs a person's attention.
//
// A statement is either converted correctly or left as written with one
// of these lines; a clause that a converted statement cannot carry is
// named by a line of its own.
#pragma once

#include <string>
#include <string_view>

namespace korvex {

// Why a statement stays as written (the end of its "is not converted"
// line).
namespace notconverted {
inline constexpr std::string_view kClauses = "its clauses have no equivalent DBServer argument";
inline constexpr std::string_view kScope = "its scope (NEXT, RECORD or REST) has no equivalent DBServer argument";
inline constexpr std::string_view kAssignments = "its assignments cannot be read";
inline constexpr std::string_view kSeveralAreas = "its fields belong to more than one work area";
inline constexpr std::string_view kAliasExpression = "its alias is an expression";
inline constexpr std::string_view kCurrentArea =
    "its database function calls act on the current work area, which is not known to be its server's";
}  // namespace notconverted

// A statement as the report names it: without its comment and its white
// space at both ends, upper case, TABs as blanks (the test text).
std::string statementTest(std::string_view statement);

// TAB + T + " has no equivalent DBServer method": a database command that
// stays as written (CLOSE ALL, APPEND FROM, SORT ...).
void reportNoServerMethod(std::string_view test);

// TAB + T + " is not converted: " + reason.
void reportNotConverted(std::string_view test, std::string_view reason);

// TAB + T + " is converted without its " + clause + " clause, which has no
// equivalent DBServer argument".
void reportClauseLeftOut(std::string_view test, std::string_view clause);

// TAB + T + " names its work area by an expression: the alias is not known
// (" + alias + ")": the statements after it go to that unknown alias.
void reportUnknownAlias(std::string_view test, std::string_view alias);

// TAB + T + " names its work area by an expression: " + expression + "->
// is left as written".
void reportAliasLeft(std::string_view test, std::string_view expression);

// TAB + name + " DEFINE has parameters and is not converted - its uses
// must be converted by hand": a pseudo-function #define.
void reportPseudoFunction(std::string_view name);

}  // namespace korvex
