// CONVERTALL, CONVERTARRAY and CONVERTONE.
#include "translator/driver.h"

#include "dbclass/s_filespec.h"
#include "frame/services/input_files.h"
#include "frame/services/modlist.h"
#include "frame/services/output.h"
#include "frame/services/yield.h"
#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/error/error.h"
#include "translator/chain.h"
#include "translator/dispatcher.h"
#include "translator/parallel.h"
#include "translator/textfuncs.h"

#include <cstdint>

namespace korvex {
namespace {

// An open file, closed however the conversion ends.
class OpenFile {
public:
    explicit OpenFile(kx::dos::Handle handle) : handle_(handle) {}
    ~OpenFile() {
        // A failed open or create leaves a negative handle here, and there is nothing to close for
        // it.
        if (handle_ > 0) kx::dos::fileClose(handle_);
    }
    // Copying is ruled out because two owners would close the same handle twice, and the second
    // close could hit a file opened in between.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    kx::dos::Handle get() const { return handle_; }

private:
    kx::dos::Handle handle_;
};

// The directory text right-trimmed and ending in a separator.
std::string withSeparator(const std::string& directory) {
    std::string text = RTRIMWHITE(directory);
    // "C:\SRC  " becomes "C:\SRC\" and "C:/SRC/" stays as it is. A blank directory becomes "\", so
    // callers that give blank a meaning of its own must test for it first, as CONVERTALL does for
    // the include directory.
    if (text.empty() || (text.back() != '\\' && text.back() != '/')) text += '\\';
    return text;
}

// A KORVEX.UDC of an earlier run must not outlive this one.
void eraseEarlierUdc(const std::string& output_directory) {
    const std::string path = output_directory + "KORVEX.UDC";
    if (!kx::dos::fileExists(path)) return;
    if (!kx::dos::fileErase(path))
        PROCESSFATAL("Error (" + kx::dos::dosErrorText(kx::dos::lastFileError()) + ") erasing " + path);
}

// A directory that cannot be listed stops the run as a file that cannot
// be read does: an empty listing would pass for a directory without
// sources.
std::vector<kx::dos::DirectoryEntry> listOrStop(const std::string& pattern) {
    auto listing = kx::dos::listDirectoryNames(pattern);
    // The error code is picked up straight after the listing, before another file call can replace
    // it. An empty listing with code 0 is a normal answer and is returned.
    if (const int code = kx::dos::lastFileError(); code != 0)
        PROCESSFATAL("Error (" + kx::dos::dosErrorText(code) + ") listing " + pattern);
    return listing;
}

}  // namespace

int CONVERTALL(kx::gui::Window* owner, const std::string& source_directory, const std::string& include_directory,
               const std::string& output_directory) {
    SourceRun run;
    // A write that would reach one of the inputs stops the run.
    InputGuard input_guard;
    // This value stands when both listings are empty; otherwise CONVERTARRAY sets it through its
    // reference parameter.
    int status = 1;
    int count = 0;
    kx::recover(
        [&] {
            std::string source = withSeparator(source_directory);
            // A blank include directory takes the source directory as typed, so this must come
            // before source is rebuilt from the file specification below. The test is on the
            // trimmed text, because withSeparator would turn a blank into "\".
            std::string include = RTRIMWHITE(include_directory).empty() ? source : withSeparator(include_directory);
            const std::string output = withSeparator(output_directory);

            S_FILESPEC programs(source + "*.PRG", 1);
            if (programs.SPECERR != specerr::ok) PROCESSFATAL(fileSpecRefusal(programs, "source directory", source));
            // From here on the source directory is the drive and path as the file specification
            // gives them, without the "*.PRG" pattern, ready to have a file name appended.
            source = programs.DRIVE() + programs.PATH();

            PROGRESS1("Converting source code...");
            eraseEarlierUdc(output);

            // Both directories are listed and every entry is registered as an input before the
            // first output is created. Listing later could pick up files this run has just
            // written, and registering later would let an early header's output replace a program
            // that is still to be read.
            const auto headerList = listOrStop(include + "*.CH");
            const auto programList = listOrStop(programs.FULLPATH());
            for (const auto& entry : headerList) run.inputs.add(entry);
            for (const auto& entry : programList) run.inputs.add(entry);

            // Headers go first because a program takes over what the records of its included
            // headers hold. Both calls share the one SourceRun, which carries those results from
            // the first to the second.
            count += CONVERTARRAY(owner, headerList, include, output, run, status, false);
            count += CONVERTARRAY(owner, programList, source, output, run, status, true);

            // The programs that gained server declarations were given them
            // before they were written; the log names them after the rest,
            // as the second pass's work.
            if (!run.SECONDPASSLIST.empty()) {
                PROGRESS1("Source code - 2nd pass");
                if (secondPass())
                    for (const SecondPassEntry& entry : run.SECONDPASSLIST)
                        PROGRESS2("Modifying " + output + entry.fileName + "...");
            }
            run.udc.CLOSE();
            PROGRESS1(count == 0 ? "No source code to convert" : "Source code conversion complete.");
        },
        [](const kx::FatalStop&) { PROCESSFATAL("Source code conversion failed!"); });
    return status;
}

int CONVERTARRAY(kx::gui::Window* owner, const std::vector<kx::dos::DirectoryEntry>& listing,
                 const std::string& input_directory, const std::string& output_directory, SourceRun& run, int& status,
                 bool is_program) {
    // The status starts again for each listing, so an empty program listing answers 1 whatever the
    // headers gave.
    status = 1;
    // Only a listing of several programs is shared out among threads. Headers, and a program on
    // its own, take the loop below, which works through them in listing order.
    if (const int threads = conversionThreads(); is_program && threads > 1 && listing.size() > 1)
        return convertProgramsInParallel(owner, listing, input_directory, output_directory, run, status, threads);
    for (const auto& entry : listing) {
        YIELD(reinterpret_cast<std::intptr_t>(owner));
        PROGRESS2("Reading " + input_directory + entry.name + "...");
        PROGRESS2("Writing " + output_directory + entry.name + "...");
        // Each file overwrites the status of the one before, so the caller sees that of the last
        // file only.
        status = CONVERTONE(input_directory, entry.name, output_directory, run, is_program);
    }
    return int(listing.size());
}

std::string outputPathOf(const std::string& input_path, const std::string& output_directory, std::string& udc_path) {
    S_FILESPEC input_spec(input_path, 1);
    if (input_spec.SPECERR != specerr::ok) PROCESSFATAL(fileSpecRefusal(input_spec, "file name", input_path));
    const std::string wanted = output_directory + input_spec.FILENAME() + input_spec.EXTENSION();
    S_FILESPEC output_spec(wanted, 1);
    if (output_spec.SPECERR != specerr::ok) PROCESSFATAL(fileSpecRefusal(output_spec, "output file", wanted));
    udc_path = output_spec.DRIVE() + output_spec.PATH() + "KORVEX.UDC";
    return output_spec.FULLPATH();
}

namespace {

kx::dos::Handle createOutput(const std::string& output_path, kx::dos::PreparedFile* prepared = nullptr) {
    // An output that is one of the run's inputs is refused by the create
    // itself, before anything is written (the run's input guard stops the
    // run with outputIsInputMessage).
    const kx::dos::Handle output =
        prepared ? kx::dos::fileCreate(output_path, *prepared) : kx::dos::fileCreate(output_path);
    // A failed create answers a negative number, which is itself the code shown in the message.
    // Callers therefore get a usable handle or do not get control back.
    if (output < 0) PROCESSFATAL("Error (" + std::to_string(output) + ") creating " + output_path);
    return output;
}

}  // namespace

int CONVERTONE(const std::string& input_directory, const std::string& file_name, const std::string& output_directory,
               SourceRun& run, bool is_program) {
    const std::string input_path = input_directory + file_name;
    // This also sets the run's UDC path, through the third argument, before the file is converted.
    const std::string output_path = outputPathOf(input_path, output_directory, run.udc.PATH);

    // The input is opened before the output is created, so an input that cannot be read stops the
    // run without touching an existing output of that name. Both handles are closed on return or
    // when a stop unwinds the call, the output first.
    OpenFile input(kx::dos::fileOpen(input_path, kx::dos::open_mode::read));
    if (input.get() < 0) PROCESSFATAL("Error (" + std::to_string(input.get()) + ") opening " + input_path);
    OpenFile output(createOutput(output_path));

    // The file enters the modification list only once its output exists, and before its conversion
    // begins.
    MODLISTADD(output_path, file_name);
    return CONVERTLOWLEVEL(file_name, input.get(), output.get(), run, is_program);
}

// The counterpart of CONVERTONE for a program whose conversion is already recorded in a journal:
// it creates the output and carries the results into the run. It changes the run's UDC path and
// second-pass list and the modification list, so the order of the calls decides the order of their
// entries.
int commitConverted(const std::string& file_name, const std::string& output_path, const std::string& udc_path,
                    SourceRun& run, const ReportJournal& journal, std::optional<SecondPassEntry>& second_pass,
                    kx::dos::PreparedFile& prepared) {
    run.udc.PATH = udc_path;
    OpenFile output(createOutput(output_path, &prepared));
    MODLISTADD(output_path, file_name);
    // Whether the prepared file was taken is known only after createOutput has been given it, so
    // this question must stay below the create.
    journal.replay(output.get(), !prepared.taken());
    // The entry is moved into the run's list; the optional still holds a value afterwards, but the
    // caller must not rely on its contents.
    if (second_pass) run.SECONDPASSLIST.push_back(std::move(*second_pass));
    return 1;
}

}  // namespace korvex
