// Aliased database references to messages of a DBServer object:
// CUST->NAME becomes CUST:NAME, CUST->(dbSkip(1)) becomes CUST:skip(1).
//
// The two tables name the database functions that a server answers: those
// that become an access (the argument list is dropped) and those that
// become a method (the argument list stays as written). They are shared
// with the converters of the inferred alias (conv_dml_infered.h).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvex {

// {database function, DBServer access or method}, in lookup order.
struct DmlNamePair {
    std::string_view function;
    std::string_view server;
};
std::span<const DmlNamePair> DMLIVARS();
std::span<const DmlNamePair> DMLMETHODS();

// The server form of a call such as "dbSkip(1)": "skip(1)"; "RECNO()"
// gives "recno". Nothing when the function is in neither table. The name
// is the text before the first "(", compared without regard to case and
// without trimming.
std::optional<std::string> SERVICETYPE(std::string_view call);
// The same test without building the result: the row of the call's name,
// DMLIVARS first; nullptr when none. `is_access` tells which table.
const DmlNamePair* dmlFunction(std::string_view name, bool* is_access = nullptr);

// Every convertible "->" of the line, left to right. M->, MEMVAR-> and
// FIELD-> references stay as they are; so do references through an alias
// expression ((cAlias)->NAME, &cAlias->NAME), which are reported, and
// every "->" inside a string literal (S_LITERALS), which is text.
std::string CONVLINEDML(std::string_view line);
// The text after one "->", converted and starting with ":"; "->" and the
// text unchanged when it cannot be converted.
std::string CONVLINEDMLRHS(std::string_view rhs);

}  // namespace korvex
