// The second pass: declarations of the server variables that USE and
// DBUSEAREA introduced.
//
// When an opening is met, the header of its entity has been written
// already. So once a program is converted, its converted text (still in
// memory, not yet written) is gone over again line by line, and each
// entity gets "LOCAL <alias> AS DBSERVER" for each of its aliases before
// its first statement (after the header and any comment lines that
// follow it). The program is then written once, with the declarations.
#pragma once

#include "translator/state.h"

#include <string>

namespace korvex {

// Inserts the declarations into `text`, whole lines each ending in CR LF
// as the converted file holds them: each entity start (entityStartsIn)
// counts, and the n-th entity gets the aliases noted for entity n. The
// lines are taken as a file's lines are read (up to each LF, a CR before
// it dropped; a last line without a line end counts) and each is given
// back with CR LF.
void CONVERTADDLOCALS(std::string& text, const LocalsToBeAdded& locals);

}  // namespace korvex
