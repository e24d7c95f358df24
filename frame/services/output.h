// Output services of a conversion run: the line writer, the two progress
// windows with their line numbers, the progress log KORVEX.LOG, the
// information report KORVEX.RPT, the failed-run flag and the fatal stop.
//
// Every part of a run reports through these; the run controller creates
// the windows and files at the start of a run and closes them at its end.
// None of them returns an error: a failure ends the run through the fatal
// stop.
//
// The fatal stop (PROCESSFATAL) shows its text and throws kx::FatalStop,
// which only the recovery frames catch (kx::recover): the repository
// import, the source translation, the dictionary conversion and the run
// itself. Open files and windows are held by OutputSession, so they are
// closed however the run ends.
#pragma once

#include "platform/dos/files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx::gui {
class Window;
}

namespace korvex {

// Writes the line and CR LF. Any write error, a short write included, is
// a fatal stop with "Error (<n>, <DOS error text>) writing file". Handles
// 0 and -1 (a file not open) write nothing and never fail.
std::int64_t WRITE(kx::dos::Handle handle, std::string_view line);

// A phase line (phase window, unindented in the log) and a detail line
// (detail window, a TAB before it in the log).
void PROGRESS1(std::string_view text);
void PROGRESS2(std::string_view text);
// Draws the text as the next line of the window (up to 12 lines; the 13th
// clears the window and starts at the top again), advances the caller's
// line number and writes the log line. The window may be absent.
void PROGRESS(kx::gui::Window* window, int& lineNumber, std::string_view text, int level);

// One line of KORVEX.LOG / KORVEX.RPT. The lines are gathered and go to
// the files at every phase line (PROGRESS1), when enough are gathered, at
// flushReports and when the files are closed; a failed write stops the
// run with WRITE's message when it is found.
void PROGRESSREPORT(std::string_view text);
void INFOREPORT(std::string_view text);
// Writes out what the report and the log hold (a failure is the fatal
// stop). Whoever reads the files while they are open calls it first.
void flushReports();

// The failed-run flag: with an argument, stores it; always answers the
// value it had before. Empty until the first run sets it.
std::optional<bool> PROCESSFAILED(std::optional<bool> flag = std::nullopt);

// The fatal stop: phase line, five tones, the box "<text> - Conversion
// halted" over the detail window, failed-run flag set, then throws
// kx::FatalStop(text).
[[noreturn]] void PROCESSFATAL(const std::string& text);

// The windows of a run, owned by the dialog that starts it.
void PROGRESS2NEW(kx::gui::Window* owner);
void PROGRESS1NEW(kx::gui::Window* owner);
// Create KORVEX.RPT / KORVEX.LOG in the output directory, with their title
// line and an empty line. A create that fails is a fatal stop.
void INFOREPORTNEW(const std::string& output_directory);
void PROGRESSREPORTNEW(const std::string& output_directory);
// Close the files and windows; harmless when never opened or already closed.
void INFOREPORTDESTROY();
void PROGRESSREPORTDESTROY();
void PROGRESS1DESTROY();
void PROGRESS2DESTROY();

// What the run controller and tests look at between calls.
kx::gui::Window* progressWindow1();
kx::gui::Window* progressWindow2();
kx::dos::Handle infoReportHandle();
kx::dos::Handle progressReportHandle();

// Holds a run's output for its lifetime: on the way out, by any path,
// closes the report, the log and both windows in that order.
class OutputSession {
public:
    OutputSession() = default;
    ~OutputSession();
    OutputSession(const OutputSession&) = delete;
    OutputSession& operator=(const OutputSession&) = delete;
};

}  // namespace korvex
