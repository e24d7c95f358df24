// STATIC declarations: Clipper's STATIC becomes STATIC LOCAL inside an
// entity and STATIC GLOBAL outside one, one line per declared name.
//
// Visual Objects initialises a STATIC at compile time, so an initialiser
// that holds a nested array literal, or (outside an entity) a function
// call, is converted all the same but reported in KORVEX.RPT for the user
// to check.
#pragma once

#include <string>
#include <string_view>

namespace korvex {

// The replacement of a STATIC statement: `white` is its indentation,
// `body` the statement after it (starting with STATIC or an abbreviation
// down to STAT). Every declaration becomes white + keyword as written +
// " LOCAL " or " GLOBAL " + the declaration, the lines joined by CR LF;
// a comment of the statement goes after the last one. A statement that
// declares nothing comes back unchanged.
std::string CONVLINESTATIC(std::string_view white, std::string_view body, bool in_entity);

// Splits one declaration at its ":=": the name without trailing white
// space and the initialiser without leading white space; the whole item
// and "" when it has no ":=".
void ASSIGNMENT2COMPONENTS(std::string_view item, std::string& name, std::string& initialiser);

// Whether Visual Objects cannot take the initialiser of a STATIC: a nested
// array literal; outside an entity also a function call. Codeblocks are
// always fine.
bool STATICTOOCOMPLEX(std::string_view initialiser, bool in_entity);

// Whether the text holds a codeblock: the first character after its first
// "{", white space skipped, is "|".
bool CODEISCODEBLOCK(std::string_view text);

}  // namespace korvex
