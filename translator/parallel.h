// The programs of a listing converted on several threads, with the result
// of a conversion on one: every output file, KORVEX.LOG, KORVEX.RPT, the
// windows' lines, the module list and the second-pass list get the same
// bytes in the same order, and a stop happens at the same file with the
// same messages, leaving behind what a run on one thread leaves.
//
// Each program is converted on a worker into memory: its lines for the
// log, the report and the detail window, and its converted text, are kept
// in a journal (ReportJournal) and nothing is written. The run's thread
// takes the programs in listing order: it creates each output as the run
// on one thread does (with the same checks and messages) and replays the
// journal into it. A program whose conversion touches what the whole run
// shares (KORVEX.UDC, the fatal stop, a read that fails) is given up on the
// worker and converted on the run's thread in its place, as on one thread;
// the numbers that run on from file to file (run_numbers.h) are taken by a
// worker from where the programs before it left them. When the run's
// thread stops, the workers stop, and what they converted ahead is
// forgotten.
#pragma once

#include "frame/services/output.h"
#include "platform/dos/directory.h"
#include "platform/dos/files.h"
#include "translator/linework.h"

#include <optional>
#include <string>
#include <vector>

namespace kx::gui {
class Window;
}

namespace korvex {

// How many threads convert programs: KORVEX_CONVERT_THREADS when it is set
// to a number from 1 on (at most 64), else the processors there are, at
// most 8. One means the conversion runs on the run's thread alone.
int conversionThreads();

// CONVERTARRAY of programs on `threads` threads.
int convertProgramsInParallel(kx::gui::Window* owner, const std::vector<kx::dos::DirectoryEntry>& listing,
                              const std::string& input_directory, const std::string& output_directory, SourceRun& run,
                              int& status, int threads);

// The output file of an input, and the KORVEX.UDC beside it; a name that
// is no DOS name is the fatal stop.
std::string outputPathOf(const std::string& input_path, const std::string& output_directory, std::string& udc_path);

// The run's thread's part of a program a worker converted: its output
// created as CONVERTONE creates it (taking the contents the worker
// prepared, where the create makes the file anew), the journal replayed
// into it, its entry of the second pass taken into the run.
int commitConverted(const std::string& file_name, const std::string& output_path, const std::string& udc_path,
                    SourceRun& run, const ReportJournal& journal, std::optional<SecondPassEntry>& second_pass,
                    kx::dos::PreparedFile& prepared);

}  // namespace korvex
