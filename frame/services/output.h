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
#include <vector>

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

// What a file converted away from the run's thread would have reported:
// the run's thread replays it in the file's place, so that the windows,
// the log, the report and the converted file get what a run on one thread
// gives them, in the same order. While a journal is set on a thread,
// PROGRESS2, PROGRESSREPORT, INFOREPORT and WRITE to the journal's handle
// only add entries to it; the fatal stop, a phase line, flushReports and a
// WRITE to any other handle throw JournalRefused instead, which tells the
// caller that the file must be converted on the run's thread.
struct ReportJournal {
    enum class Kind { Progress2, ProgressReport, InfoReport, Write };
    struct Entry {
        Kind kind;
        std::string text;
    };
    kx::dos::Handle handle = 1;  // the file's stand-in: never a handle of the run's files
    std::vector<Entry> entries;

    // Every entry through the services above, in order; the writes go to
    // `output`, unless `writes` is false (the file has its contents).
    void replay(kx::dos::Handle output, bool writes = true) const;
    // What the writes to the file write, each line with its CR LF.
    std::string written() const;
};
struct JournalRefused {};
// Sets this thread's journal (nullptr: none); answers the one before.
ReportJournal* setReportJournal(ReportJournal* journal);
// Throws JournalRefused when this thread keeps a journal: for the steps
// that touch what the whole run shares.
void refuseInJournal();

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
