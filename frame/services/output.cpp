// Output services: line writer, progress lines, report files, fatal stop.
#include "frame/services/output.h"

#include "frame/services/boxes.h"
#include "frame/services/linebuffer.h"
#include "frame/services/paths.h"
#include "frame/services/progress_windows.h"
#include "platform/dos/errors.h"
#include "platform/dos/tone.h"
#include "platform/error/error.h"

#include <memory>
#include <utility>

namespace korvex {
namespace {

std::unique_ptr<PROGRESSWIN1> phase_window;
std::unique_ptr<PROGRESSWIN2> detail_window;
int phase_line = 0;
int detail_line = 0;
// The two report files, written through buffers (LineBuffer). What they
// hold goes out at every phase line, when a buffer is full, at
// flushReports and when the file is closed.
LineBuffer log_file;
LineBuffer report_file;
std::optional<bool> failed_run;

thread_local ReportJournal* journal = nullptr;

void journalize(ReportJournal::Kind kind, std::string_view text) {
    journal->entries.push_back({kind, std::string(text)});
}

// True while the fatal stop writes its own phase line: a write failure
// then must not start a second stop (the user sees the first failure).
bool stopping = false;

// Window::destroy() hides the window for good and records its closing;
// the object itself is ours to free.
template <class W>
void destroyWindow(std::unique_ptr<W>& window) {
    if (!window) return;
    if (!window->destroyed()) window->destroy();
    window.reset();
}

void createReport(LineBuffer& file, const std::string& output_directory, const char* file_name, const char* failure,
                  const char* title, void (*writer)(std::string_view)) {
    kx::dos::setLastFileError(0);
    file.reset(kx::dos::fileCreate(joinPath(output_directory, file_name)));
    if (kx::dos::lastFileError() != 0 || file.handle() <= 0) PROCESSFATAL(failure);
    writer(title);
    writer("");
}

// Closes a report file; what it still holds goes out first, a failure
// unreported (the run has ended, or is ending through a stop).
void closeReport(LineBuffer& file) {
    if (file.handle() <= 0) return;
    file.flushQuietly();
    kx::dos::fileClose(file.handle());
    file.reset(0);
}

}  // namespace

std::int64_t WRITE(kx::dos::Handle handle, std::string_view line) {
    if (journal && handle != 0 && handle != -1) {
        if (handle != journal->handle) throw JournalRefused{};
        journalize(ReportJournal::Kind::Write, line);
        return std::int64_t(line.size() + 2);
    }
    std::string bytes(line);
    bytes += "\r\n";
    kx::dos::setLastFileError(0);
    std::int64_t written = kx::dos::fileWrite(handle, bytes);
    int code = kx::dos::lastFileError();
    // A short write is a failure too, whatever the platform reported: the
    // line is not in the file.
    if (code == 0 && handle > 0 && written != static_cast<std::int64_t>(bytes.size())) {
        code = kx::dos::error::disk_full;
    }
    if (code != 0 && !stopping) {
        PROCESSFATAL("Error (" + std::to_string(code) + ", " + kx::dos::dosErrorText(code) + ") writing file");
    }
    return written;
}

void PROGRESS(kx::gui::Window* window, int& lineNumber, std::string_view text, int level) {
    refuseInJournal();
    if (lineNumber > 12) {
        if (window) window->eraseCanvas();
        lineNumber = 1;
    }
    if (window) window->drawText(kx::gui::Point{8, 200 - 15 * lineNumber}, text);
    ++lineNumber;
    if (level == 2) {
        PROGRESSREPORT("\t" + std::string(text));
    } else {
        PROGRESSREPORT(text);
    }
}

void PROGRESS1(std::string_view text) {
    PROGRESS(phase_window.get(), phase_line, text, 1);
    // A phase line ends a step or starts one: what the step wrote is in
    // the files before the next, and a failed write stops the step that
    // made it.
    flushReports();
}
void PROGRESS2(std::string_view text) {
    if (journal) return journalize(ReportJournal::Kind::Progress2, text);
    PROGRESS(detail_window.get(), detail_line, text, 2);
}

void PROGRESSREPORT(std::string_view text) {
    if (journal) return journalize(ReportJournal::Kind::ProgressReport, text);
    log_file.WRITE(text);
}
void INFOREPORT(std::string_view text) {
    if (journal) return journalize(ReportJournal::Kind::InfoReport, text);
    report_file.WRITE(text);
}

void ReportJournal::replay(kx::dos::Handle output, bool writes) const {
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Write && !writes) continue;
        switch (entry.kind) {
        case Kind::Progress2: PROGRESS2(entry.text); break;
        case Kind::ProgressReport: PROGRESSREPORT(entry.text); break;
        case Kind::InfoReport: INFOREPORT(entry.text); break;
        case Kind::Write: WRITE(output, entry.text); break;
        }
    }
}

std::string ReportJournal::written() const {
    std::string bytes;
    for (const Entry& entry : entries)
        if (entry.kind == Kind::Write) bytes.append(entry.text).append("\r\n");
    return bytes;
}

ReportJournal* setReportJournal(ReportJournal* next) { return std::exchange(journal, next); }

void refuseInJournal() {
    if (journal) throw JournalRefused{};
}

void flushReports() {
    refuseInJournal();
    report_file.flush();
    log_file.flush();
}

std::optional<bool> PROCESSFAILED(std::optional<bool> flag) {
    std::optional<bool> previous = failed_run;
    if (flag) failed_run = flag;
    return previous;
}

void PROCESSFATAL(const std::string& text) {
    refuseInJournal();
    stopping = true;
    try {
        PROGRESS1(text);
    } catch (...) {
        stopping = false;
        throw;
    }
    stopping = false;
    kx::dos::tone(200, 0.1);
    kx::dos::tone(300, 0.3);
    kx::dos::tone(400, 0.5);
    kx::dos::tone(500, 0.7);
    kx::dos::tone(600, 1);
    failureMessage(detail_window.get(), "Message", text + " - Conversion halted");
    PROCESSFAILED(true);
    throw kx::FatalStop(text);
}

void PROGRESS2NEW(kx::gui::Window* owner) {
    destroyWindow(detail_window);
    detail_window = std::make_unique<PROGRESSWIN2>(owner);
    detail_window->show();
    detail_line = 1;
}

void PROGRESS1NEW(kx::gui::Window* owner) {
    destroyWindow(phase_window);
    phase_window = std::make_unique<PROGRESSWIN1>(owner);
    phase_window->show();
    phase_line = 1;
}

void INFOREPORTNEW(const std::string& output_directory) {
    createReport(report_file, output_directory, "KORVEX.RPT", "Cannot create KORVEX.RPT output report file",
                 "Korvex Conversion Information Report", &INFOREPORT);
}

void PROGRESSREPORTNEW(const std::string& output_directory) {
    createReport(log_file, output_directory, "KORVEX.LOG", "Cannot create KORVEX.LOG progress report file",
                 "Korvex Conversion Progress Report", &PROGRESSREPORT);
}

void INFOREPORTDESTROY() { closeReport(report_file); }
void PROGRESSREPORTDESTROY() { closeReport(log_file); }

void PROGRESS1DESTROY() { destroyWindow(phase_window); }
void PROGRESS2DESTROY() { destroyWindow(detail_window); }

kx::gui::Window* progressWindow1() { return phase_window.get(); }
kx::gui::Window* progressWindow2() { return detail_window.get(); }
kx::dos::Handle infoReportHandle() { return report_file.handle(); }
kx::dos::Handle progressReportHandle() { return log_file.handle(); }

OutputSession::~OutputSession() {
    INFOREPORTDESTROY();
    PROGRESSREPORTDESTROY();
    PROGRESS1DESTROY();
    PROGRESS2DESTROY();
}

}  // namespace korvex
