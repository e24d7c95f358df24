// The source conversion of a run: every header (*.CH) of the include
// directory, then every program (*.PRG) of the source directory, each
// converted into a file of the same name in the output directory; a
// program that gained server variables gets their declarations from the
// second pass before it is written.
//
// The run controller calls CONVERTALL once per run, inside its recovery
// frame, after KORVEX.LOG and KORVEX.RPT exist. Progress goes to the
// phase and detail lines, findings to KORVEX.RPT. A fatal stop inside ends
// the conversion with "Source code conversion failed!", which stops the
// run.
//
// The user's files are never written: before an output is created, it is
// checked on disk not to be one of the run's inputs (the same directory
// spelled another way, a second drive letter, a link); if it is, the run
// stops naming the file. A KORVEX.UDC left by an earlier run is erased at
// the start, so the one in the output directory is this run's or none.
//
// The programs are converted on several threads when there are several of
// them (parallel.h), with the same result as on one.
#pragma once

#include "platform/dos/directory.h"
#include "translator/linework.h"

#include <string>
#include <vector>

namespace kx::gui {
class Window;
}

namespace korvex {

// The whole source conversion. The include directory may be empty (then
// the source directory is used). Answers the status of the last file
// converted (1), or 1 when there was none.
int CONVERTALL(kx::gui::Window* owner, const std::string& source_directory, const std::string& include_directory,
               const std::string& output_directory);

// The files of one listing, in order; answers how many there were.
int CONVERTARRAY(kx::gui::Window* owner, const std::vector<kx::dos::DirectoryEntry>& listing,
                 const std::string& input_directory, const std::string& output_directory, SourceRun& run, int& status,
                 bool is_program);

// One file: opens the input, creates the output, converts. A file that
// cannot be opened or created, or an output that is an input, stops the
// run.
int CONVERTONE(const std::string& input_directory, const std::string& file_name, const std::string& output_directory,
               SourceRun& run, bool is_program);

}  // namespace korvex
