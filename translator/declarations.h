// Writing converted statements and the declarations each entity needs.
//
// Declarations held back from file level (FIELD and MEMVAR lines) and
// those the included headers left are written again right after every
// entity header. A statement that no converter changed is written as the
// physical lines it was read from, so its layout and comments survive.
#pragma once

#include "translator/sourceout.h"
#include "translator/state.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// One text as one line.
void WRITELINE(S_SOURCEOUTPUT& out, std::string_view text);
// Each line of the list.
void CONVADDDECLARATIONSARRAY(S_SOURCEOUTPUT& out, std::span<const std::string> lines);
// For each included header, depth first and each header once: its held
// FIELD lines, then its held MEMVAR lines, then those of the headers it
// includes.
void CONVADDINCLUDEDECLARATIONS(S_SOURCEOUTPUT& out, std::span<const std::string> includes,
                                const INCLUDETABLE& table);
// What follows an entity header: the headers' declarations, then the
// file's own held FIELD lines, then its held MEMVAR lines.
void CONVADDDECLARATIONS(S_SOURCEOUTPUT& out, std::span<const std::string> includes, const INCLUDETABLE& table,
                         std::span<const std::string> held_fields, std::span<const std::string> held_memvars);
// One statement: its physical lines as read when it is unchanged and came
// from several, else the converted text (CR LF already between its lines).
void CONVWRITE(S_SOURCEOUTPUT& out, std::string_view line, std::string_view as_read,
               std::span<const std::string> physical);

}  // namespace korvex
