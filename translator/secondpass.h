// The second pass: declarations of the server variables that USE and
// DBUSEAREA introduced.
//
// When an opening is met, the header of its entity has been written
// already. So once every file is converted, each program that opened
// tables is renamed to a temporary copy (its name with the extension
// "$$$" in the output directory), copied back line by line, and gets
// "LOCAL <alias> AS DBSERVER" for each of its entity's aliases before the
// entity's first statement (after the header and any comment lines that
// follow it).
//
// Only converted files in the output directory are touched. A failure
// stops the run; after the rename the converted text is always on disk,
// in the file or in its temporary copy.
#pragma once

#include "translator/sourceout.h"
#include "translator/state.h"

#include "platform/dos/files.h"

#include <string>

namespace korvex {

class S_LINEREADER;

// Rewrites each listed program of the output directory (ending in "\").
void CONVERT2NDPASS(SECONDPASSLIST& list, const std::string& output_directory);

// Copies the lines of the temporary copy to the output, inserting the
// declarations: each entity start (ENTITYSTARTSIN) counts, and the n-th
// entity gets the aliases noted for entity n.
void CONVERTADDLOCALS(S_LINEREADER& input, S_SOURCEOUTPUT& output, const LOCALSTOBEADDED& locals);

}  // namespace korvex
