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

// The converted file as the first pass writes it: every line goes to the
// output, and the entity starts among the lines written are counted as
// the second pass will find them (entityStartsIn), so that a server
// variable is noted for the entity its opening stands in.
struct ConvertedOutput {
    explicit ConvertedOutput(SourceWriter& out) : out(out) {}
    SourceWriter& out;
    std::size_t entityStarts = 0;  // written so far
    std::string scratch;
};

// One text as one line (a converter's CR LF inside it makes several).
void WRITELINE(ConvertedOutput& out, std::string_view text);
// Each line of the list.
void CONVADDDECLARATIONSARRAY(ConvertedOutput& out, std::span<const std::string> lines);
// For each included header, depth first and each header once: its held
// FIELD lines, then its held MEMVAR lines, then those of the headers it
// includes.
void CONVADDINCLUDEDECLARATIONS(ConvertedOutput& out, std::span<const std::string> includes, const IncludeTable& table);
// What follows an entity header: the headers' declarations, then the
// file's own held FIELD lines, then its held MEMVAR lines.
void CONVADDDECLARATIONS(ConvertedOutput& out, std::span<const std::string> includes, const IncludeTable& table,
                         std::span<const std::string> held_fields, std::span<const std::string> held_memvars);
// One statement: its physical lines as read when it is unchanged and came
// from several, else the converted text (CR LF already between its lines).
void CONVWRITE(ConvertedOutput& out, std::string_view line, std::string_view as_read,
               std::span<const std::string> physical);

}  // namespace korvex
