// #command and #xcommand: the user-defined-commands file KORVEX.UDC.
//
// The directives leave the converted source and go, in the order met and
// with their result markers in CA-Visual Objects form, into KORVEX.UDC in
// the output directory, which the repository import attaches to the
// generated application. The file is created by the run's first such
// directive, starts with one title line and an empty line, and has each
// directive followed by an empty line. A pattern already written in this
// run is written again only as a "// " comment, with a report line;
// patterns are compared in upper case without the white space around them.
//
// The run's driver erases the output directory's KORVEX.UDC before the
// first file, so that after a run the file is that run's or there is none.
#pragma once

#include "translator/state.h"

#include <string>
#include <string_view>

namespace korvex {

inline constexpr std::string_view kUdcTitle = "// Korvex Source Code Conversion - User Defined Commands";

// Writes the directive of the logical line into KORVEX.UDC (creating the
// file on the run's first call). A file that cannot be created stops the
// run.
void CONVLINECOMMAND(std::string_view line, UDCDESCRIPTOR& udc);

// The result text with its markers converted: #<x> to <#x#>, <"x"> to
// <$x$>, <x>() to <%x%>().
std::string CONVRESULTMARKER(std::string_view text);

}  // namespace korvex
