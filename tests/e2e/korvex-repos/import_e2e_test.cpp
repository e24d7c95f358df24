// End-to-end tests of the repository import: `korvex convert` runs of the
// source code only with "Import Application ?" checked, into a repository
// that korvex-repos made, read back through `korvex-repos dump`,
// KORVEX.LOG, KORVEX.RPT and the transcript. CAVO.INI lies in the
// directory KORVEX_WINDOWS_DIR names; drive T: is the test's directory.
#include "platform/repos/lock.h"
#include "platform/repos/repository.h"
#include "tests/e2e/korvex-repos/lock_holder.h"
#include "tests/support/convert_run.h"
#include "tests/support/environment.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"
#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

using Args = std::vector<std::string>;
using Lines = std::vector<std::string>;

// The question asked when a run names no base file. It is the last box of a run that answers No.
const char* const kNoBaseQuestion =
    "You have not entered an AEF file to use for the base of the new application. Create the new application "
    "without using a template ?";
// The last box of a successful import. The tests of failing imports check that the run ends on
// another text.
const char* const kComplete =
    "Conversion complete.\r\n\r\nThe Progress Report has been written to KORVEX.LOG.\r\n\r\n"
    "CA-Visual Object's ADAM has been initialised and then closed. You must close MS Windows before starting "
    "CA-Visual Objects again to prevent a GPF in TOOLHELP as CA-Visual Objects starts up.";

// Each test starts with a small source tree and a fresh repository in its own directory. convert()
// runs the converter with scripted answers and fills the transcript, while importLines(),
// rptLastLine() and the dump helpers read back what the run left. The tests then compare boxes,
// log, report and repository with each other's expected outcome.
class ImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* d : {"SRC", "INC", "OUT", "REPO", "WIN", "BIN", "BASE"}) dir.mkdir(d);
        dir.write("SRC/MAIN.PRG", "FUNCTION Main()\r\n   ? \"Hello\"\r\nRETURN NIL\r\n");
        // CAVO.INI names where executables go; init adds the repository.
        dir.write("WIN/CAVO.INI", "[Directories]\r\nExecutablePath=T:\\BIN\r\n");
        // Held in a member because the conversions started later in the test need the variable as
        // well as the init below.
        windows_dir_.emplace("KORVEX_WINDOWS_DIR", dir / "WIN");
        {
            // init needs T: to express the repository's host directory as T:\REPO in CAVO.INI.
            // This setting ends with the block.
            kxtest::ScopedEnvironment drives("KORVEX_DRIVES", "T=" + dir.str());
            auto made = tool({"init", dir / "REPO"});
            ASSERT_EQ(made.exitCode, 0) << made.output;
        }
        // The existing ExecutablePath is kept and ApplicationsPath is added after it. The
        // conversions depend on both: the first gives T:\BIN\KXCONV1.EXE its directory, the second
        // leads to the repository.
        ASSERT_EQ(kxtest::readFile(dir / "WIN/CAVO.INI"),
                  "[Directories]\r\nExecutablePath=T:\\BIN\r\nApplicationsPath=T:\\REPO\r\n");
    }
    void TearDown() override { windows_dir_.reset(); }

    kxtest::ProgramResult tool(const Args& args) { return kxtest::runProgram(KORVEX_REPOS_EXE, args, scratch); }

    // A source-only run from T:\SRC into T:\OUT with the import checked,
    // then the options given; `program` runs in place of korvex.
    kxtest::ProgramResult convert(const Args& options, const std::vector<std::string>& answers,
                                  const std::string& program = KORVEX_EXE) {
        Args args = {"--what",
                     "source",
                     "--import",
                     "--set",
                     "SOURCE_DRIVE_AND_DIRECTORY=T:\\SRC",
                     "--set",
                     "INCLUDE_DRIVE_AND_DIRECTORY=T:\\INC",
                     "--set",
                     "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT"};
        // The test's options go last, after the fixed ones that all runs share.
        args.insert(args.end(), options.begin(), options.end());
        auto result = kxtest::runConvert(program, dir, scratch, args, transcript, answers);
        // Each run, failed or not, must have released the repository lock by the time it returns.
        // The check is left out only while the test holds that lock itself, as it would then blame
        // the run for it.
        if (!lockHeldByTest) {
            EXPECT_FALSE(kx::repos::lockHeld(dir / "REPO")) << "the lock outlived the run";
        }
        return result;
    }
    // The import's lines of KORVEX.LOG, from its first phase line to its
    // last.
    Lines importLines() {
        Lines log = kxtest::textLines(kxtest::readFile(dir / "OUT/KORVEX.LOG"));
        auto first = std::find(log.begin(), log.end(), "Importing application into repository...");
        // The search starts at the first phase line. If that line is missing, both iterators are
        // at the end and the result is empty; if only the closing line is missing, the result runs
        // to the end of the log.
        auto last = std::find(first, log.end(), "Import complete.");
        // Takes the closing line into the half-open range. The test before it keeps the iterator
        // from moving past the end.
        if (last != log.end()) ++last;
        return Lines(first, last);
    }
    std::string dumpFrom(const std::string& application) {
        auto dumped = tool({"dump", dir / "REPO"});
        EXPECT_EQ(dumped.exitCode, 0) << dumped.output;
        // The closing quote is part of the search, so "KX Converted Application 1" does not match
        // an application numbered 10. An unknown application gives an empty string, which the
        // tests use to show that nothing was imported.
        auto at = dumped.output.find("application \"" + application + "\"");
        if (at == std::string::npos) return {};
        auto next = dumped.output.find("\napplication ", at);
        // Cuts before the next line that begins with "application ". The added 1 keeps the line
        // break that ends the last line of this part; the last application in the dump runs to the
        // end of the output.
        return dumped.output.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
    }
    // A report that was finished properly ends in "End Of Report", which is expected after failed
    // imports too.
    std::string rptLastLine() {
        Lines rpt = kxtest::textLines(kxtest::readFile(dir / "OUT/KORVEX.RPT"));
        return rpt.empty() ? std::string() : rpt.back();
    }

    std::string dumpAll() {
        auto dumped = tool({"dump", dir / "REPO"});
        EXPECT_EQ(dumped.exitCode, 0) << dumped.output;
        return dumped.output;
    }

    kxtest::TempDir dir;
    kxtest::TempDir scratch;
    kxtest::Transcript transcript;
    // Must be set before convert() is called, which reads it after the run.
    bool lockHeldByTest = false;  // a korvex-repos lock of the test's own

private:
    std::optional<kxtest::ScopedEnvironment> windows_dir_;
};

// clang-format off
const Lines kStandardLibraries = {
    "\tAdding Terminal to properties library list...",   "\tAdding GUI Classes to properties library list...",
    "\tAdding DBF to properties library list...",        "\tAdding DBF Classes to properties library list...",
    "\tAdding System Classes to properties library list...",
};
// clang-format on

Lines join(std::initializer_list<Lines> parts) {
    // Joins the parts in the order given, so that the shared library lines can stand between the
    // phases of an expected log.
    Lines all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Both runs use the same repository. The first has to import and make Korvex Library, the second
// finds it there, and the two expected logs differ by those lines and the application number.
TEST_F(ImportTest, PlainImportThenASecondRun) {
    auto first = convert({"--base-aef", ""}, {"yes"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(
        importLines(),
        join({{"Importing application into repository...", "\tInitialising ADAM...",
               "\tCreating application (KX Converted Application 1)...", "\tOpening application...",
               "\tSetting the application debug flag...", "\tSetting the application EXE name..."},
              kStandardLibraries,
              {"\tKorvex Library application not found", "\tImporting Korvex Library...",
               "\tAdding DBF Classes to properties library list...",
               "\tAdding System Classes to properties library list...", "\tMaking Korvex Library...",
               "\tAdding Korvex Library to application properties library list...", "\tCreating module (MAIN.PRG)...",
               "\tConnecting source code...", "\tImporting T:\\OUT\\MAIN.PRG...", "\tClosing app...",
               "\tClosing ADAM...", "Import complete."}}));
    EXPECT_EQ(rptLastLine(), "End Of Report");
    // The module is connected to the converted file in OUT, not to the source in SRC, so the
    // expected byte count is taken from the converted file.
    const auto size = std::to_string(kxtest::readFile(dir / "OUT/MAIN.PRG").size());
    // The dump shows what the log lines did: the debug flag, the executable's name with the
    // application's number in it, the libraries in the order they were added, and the module with
    // its connected file.
    EXPECT_EQ(dumpFrom("KX Converted Application 1"),
              "application \"KX Converted Application 1\" debug\n"
              "  executable \"T:\\BIN\\KXCONV1.EXE\"\n"
              "  library \"Terminal\"\n"
              "  library \"GUI Classes\"\n"
              "  library \"DBF\"\n"
              "  library \"DBF Classes\"\n"
              "  library \"System Classes\"\n"
              "  library \"Korvex Library\"\n"
              "  module \"MAIN.PRG\" connected \"T:\\OUT\\MAIN.PRG\" " +
                  size + " bytes\n");
    // The shipped library declares the classes generated tables use.
    const std::string library = dumpFrom("Korvex Library");
    for (const char* cls : {"KXServer", "KXIndexSpec", "KXRelation"}) {
        EXPECT_NE(library.find("module \"" + std::string(cls) + "\""), std::string::npos) << library;
    }
    // The part returned begins at the application's name, so position 0 means that its first line
    // is exactly this one: a made library without the debug mark.
    EXPECT_EQ(library.find("application \"Korvex Library\" library made\n"), 0u) << library;
    ASSERT_FALSE(transcript.boxTexts().empty());
    EXPECT_EQ(transcript.boxTexts().back(), kComplete);

    // The second run finds the library and takes the next number.
    auto second = convert({"--base-aef", ""}, {"yes", "yes"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(
        importLines(),
        join({{"Importing application into repository...", "\tInitialising ADAM...",
               "\tCreating application (KX Converted Application 2)...", "\tOpening application...",
               "\tSetting the application debug flag...", "\tSetting the application EXE name..."},
              kStandardLibraries,
              {"\tAdding Korvex Library to application properties library list...", "\tCreating module (MAIN.PRG)...",
               "\tConnecting source code...", "\tImporting T:\\OUT\\MAIN.PRG...", "\tClosing app...",
               "\tClosing ADAM...", "Import complete."}}));
}

// Numbers already taken are passed over: with 1 and 2 in the repository, the run must choose 3 for
// the application and for its executable.
TEST_F(ImportTest, NameAfterApplicationsOneAndTwo) {
    {
        // The repository object goes at the end of this block, so this process no longer holds it
        // when the converter starts.
        kx::repos::Code result = kx::repos::code::ok;
        auto repository = kx::repos::Repository::open(dir / "REPO", result);
        ASSERT_TRUE(repository);
        kx::repos::AppHandle app = 0;
        ASSERT_EQ(repository->createApplication("KX Converted Application 1", false, app), 0);
        ASSERT_EQ(repository->createApplication("KX Converted Application 2", false, app), 0);
    }
    auto run = convert({"--base-aef", ""}, {"yes"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Lines lines = importLines();
    // The third line is the one that names the application. The size is asserted first because the
    // index below is not checked.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "\tCreating application (KX Converted Application 3)...");
    EXPECT_NE(dumpFrom("KX Converted Application 3").find("  executable \"T:\\BIN\\KXCONV3.EXE\"\n"),
              std::string::npos);
}

TEST_F(ImportTest, BaseLibrariesComeFirstAndTheUdcFileIsAttached) {
    // The source is 24 characters and a line break of two, which gives the 26 bytes expected in
    // the dump.
    const std::string start = dir.write("BASE/START.PRG", "METHOD Start() CLASS App\r\n");
    // System Classes is listed before DBF, the reverse of the order in which the import adds its
    // standard libraries. The result therefore shows whether the base file's own order is kept.
    auto packed = tool({"pack", dir / "BASE/MYBASE.AEF", "My Base", "--library", "System Classes", "--library", "DBF",
                        "--module", "Start=" + start});
    ASSERT_EQ(packed.exitCode, 0) << packed.output;
    dir.write("SRC/MAIN.PRG", "#command CLEARALL => ClearAll()\r\nFUNCTION Main()\r\nRETURN NIL\r\n");

    // The base file is named without its extension, and the log below shows .AEF added. No
    // question is expected, so there are no answers.
    auto run = convert({"--base-aef", "T:\\BASE\\MYBASE"}, {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Lines lines = importLines();
    // Of the five standard libraries, the two that came with the base file are reported as present
    // and not added a second time.
    const Lines head = {"Importing application into repository...",
                        "\tInitialising ADAM...",
                        "\tImporting T:\\BASE\\MYBASE.AEF AEF to KX Converted Application 1...",
                        "\tGetting AEF library list...",
                        "\tOpening application...",
                        "\tSetting the application debug flag...",
                        "\tSetting the application EXE name...",
                        "\tAdding Terminal to properties library list...",
                        "\tAdding GUI Classes to properties library list...",
                        "\tDBF library already in library list",
                        "\tAdding DBF Classes to properties library list...",
                        "\tSystem Classes library already in library list"};
    // Makes sure that the range compared next lies within the log. Only the beginning is compared;
    // the UDC line is looked for separately.
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + long(head.size())), head);

    const std::string app = dumpFrom("KX Converted Application 1");
    const std::string path_and_start =
        "  library \"System Classes\"\n"
        "  library \"DBF\"\n"
        "  library \"Terminal\"\n"
        "  library \"GUI Classes\"\n"
        "  library \"DBF Classes\"\n"
        "  library \"Korvex Library\"\n";
    // One search for all six lines checks their order and that nothing stands between them: the
    // base file's two, the three standard ones that were missing, then Korvex Library.
    EXPECT_NE(app.find(path_and_start), std::string::npos) << app;
    EXPECT_NE(app.find("  module \"Start\" 26 bytes\n"), std::string::npos) << app;
    // The translator moves the command into KORVEX.UDC, which the import attaches.
    ASSERT_TRUE(std::filesystem::exists(dir / "OUT/KORVEX.UDC"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\tAdding UDC file..."), lines.end());
    // The translator decides how long this file is, so its size is read from the disk and not
    // written into the test.
    const auto udc_size = std::to_string(kxtest::readFile(dir / "OUT/KORVEX.UDC").size());
    EXPECT_NE(app.find("  udc \"T:\\OUT\\KORVEX.UDC\" " + udc_size + " bytes\n"), std::string::npos) << app;
}

TEST_F(ImportTest, TheDialogsDefaultBaseFileImports) {
    // Without --base-aef the run uses the base file that the dialog offers by default.
    auto run = convert({}, {});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const Lines lines = importLines();
    ASSERT_GE(lines.size(), 3u);
    // rfind with position 0 only looks at the start of the line, so this is a prefix test. The
    // directory of the default file is not fixed here; only the start and the end of the line are
    // compared.
    EXPECT_EQ(lines[2].rfind("\tImporting ", 0), 0u) << lines[2];
    EXPECT_NE(lines[2].find("\\KXBASE.AEF AEF to KX Converted Application 1..."), std::string::npos) << lines[2];
    EXPECT_NE(dumpFrom("KX Converted Application 1").find("  module \"Start\" "), std::string::npos);
}

TEST_F(ImportTest, RepositoryErrorIsCaughtByTheImport) {
    // The module's header announces 500 bytes, but only the three of "x" and its line break
    // follow.
    dir.write("BASE/CUT.AEF", "KXAEF001CA-VO Application Export File\r\nApplication Cut\r\nModule M 500\r\nx\r\n");
    auto run = convert({"--base-aef", "T:\\BASE\\CUT.AEF"}, {});
    // A repository error during the import gives exit code 2, whereas a check that stops the run
    // beforehand gives 1.
    EXPECT_EQ(run.exitCode, 2) << run.output;
    const auto boxes = transcript.boxTexts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "ADAM Repository Error (22, \"Export file is damaged\") - Conversion halted");
    for (const auto& box : boxes) EXPECT_EQ(box.find("Conversion complete."), std::string::npos) << box;
    // The failure comes before the application is opened, so there is no "Closing app..." line.
    // ADAM is closed all the same, and the log gets its closing line.
    EXPECT_EQ(importLines(), (Lines{"Importing application into repository...", "\tInitialising ADAM...",
                                    "\tImporting T:\\BASE\\CUT.AEF AEF to KX Converted Application 1...",
                                    "ADAM Repository Error (22, \"Export file is damaged\")", "\tClosing ADAM...",
                                    "Import complete."}));
    EXPECT_EQ(rptLastLine(), "End Of Report");
    EXPECT_EQ(dumpFrom("KX Converted Application 1"), "");
}

// One run that must stop before it converts anything: the options and answers given to convert(),
// and the text of the box it has to end on.
struct CheckCase {
    const char* name;
    Args options;
    std::vector<std::string> answers;
    std::string box;  // the last box
    bool holdLock = false;
};

// The cases share one directory and one repository. A log written by any of them would also fail
// those after it, and the single dump at the end covers them all.
TEST_F(ImportTest, ChecksOfTheImportStopTheRun) {
    dir.write("BASE/TEXT.AEF", "A text file that is not an application export file.\r\n");
    // clang-format off
    const CheckCase cases[] = {
        {"repository in use", {"--base-aef", ""}, {},
         "CA-Visual Objects is already running.\r\n\r\nApplications cannot be imported into the repository whilst the "
         "repository is in use. \r\n\r\nClose CA-Visual Objects now and try again.",
         true},
        {"no base file, answered No", {"--base-aef", ""}, {"no"}, kNoBaseQuestion},
        {"a base file found nowhere", {"--base-aef", "NOPE.AEF"}, {}, "NOPE.AEF AEF file does not exist"},
        {"the library's own export file, answered No", {"--base-aef", "KORVEX"}, {"no"},
         "You have entered KORVEX.AEF as the base of the new application. This AEF contains the prototypes for the "
         "Korvex Library. As such it is not suitable as the shell for a new application.\r\n\r\nContinue anyway ?"},
        {"not an export file, answered No", {"--base-aef", "T:\\BASE\\TEXT.AEF"}, {"no"},
         "T:\\BASE\\TEXT.AEF AEF file is not an AEF file\r\nContinue anyway ?"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<kxtest::LockHolder> holder;
        if (c.holdLock) {
            // The constructor returns only after the background tool has printed its line or ended
            // without one. A line therefore means that the lock is held before the converter
            // starts; an empty one means that the tool did not get it.
            holder.emplace(KORVEX_REPOS_EXE, dir / "REPO");
            ASSERT_FALSE(holder->line().empty());
        }
        // Set anew for every case, so that convert() checks the lock again after the one case that
        // holds it.
        lockHeldByTest = c.holdLock;
        auto run = convert(c.options, c.answers);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        const auto boxes = transcript.boxTexts();
        ASSERT_FALSE(boxes.empty());
        // Where a question is answered No, the expected last box is the question itself: the run
        // must end without showing another.
        EXPECT_EQ(boxes.back(), c.box);
        EXPECT_FALSE(std::filesystem::exists(dir / "OUT/KORVEX.LOG"));
        // Gives the lock back before the next case, which expects a repository that is free.
        if (holder) holder->end();
    }
    // Nothing was imported.
    EXPECT_EQ(dumpFrom("KX Converted Application 1"), "");
}

// Another program's read transaction on the repository database, held
// for the object's life: a writer cannot store its changes meanwhile.
class DatabaseReader {
public:
    // Failures are reported with EXPECT because the ASSERT macros return from the function and
    // cannot be used in a constructor.
    explicit DatabaseReader(const std::string& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // BEGIN alone takes no lock in SQLite; the transaction starts to read with the SELECT.
        // Without a COMMIT it stays open after the statement is done.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM modules", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Closing the connection also ends the transaction left open, and with it the hold on the
    // database.
    ~DatabaseReader() { sqlite3_close(db_); }
    // The object owns its connection. A copy would close the same handle a second time.
    DatabaseReader(const DatabaseReader&) = delete;
    DatabaseReader& operator=(const DatabaseReader&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// korvex in a mount namespace of its own in which the repository directory
// is a file system of `size` with a copy of the repository on it; the
// repository is dumped into `dump` before the namespace goes. Exit code
// 125 when the namespace or the file system cannot be made.
std::string fullDiskWrapper(const kxtest::TempDir& scratch, const std::string& repo, const std::string& pristine,
                            const std::string& dump, const std::string& size) {
    // The first five parameters are taken into variables and shifted away, which leaves the
    // converter's own arguments in "$@". The mount hides the original repository directory, so its
    // files are copied in from the pristine copy. The converter's exit code is saved in rc because
    // the dump that follows would replace it.
    const std::string inner =
        "repo=$1 pristine=$2 tool=$3 dump=$4 korvex=$5; shift 5; "
        "mount -t tmpfs -o size=" +
        size +
        " kxfull \"$repo\" && cp \"$pristine\"/* \"$repo\"/ "
        "|| exit 125; \"$korvex\" \"$@\"; rc=$?; \"$tool\" dump \"$repo\" >\"$dump\" 2>&1; exit $rc";
    // unshare -r makes the user root inside a new user namespace, which allows the mount without
    // real root rights. The paths are quoted into the script, and "$@" passes on what the caller
    // adds. The word sh after the quoted command becomes $0, so that the repository is $1.
    const std::string script = "#!/bin/sh\nexec unshare -rm sh -c " + kxtest::shellQuote(inner) + " sh " +
                               kxtest::shellQuote(repo) + " " + kxtest::shellQuote(pristine) + " " +
                               kxtest::shellQuote(KORVEX_REPOS_EXE) + " " + kxtest::shellQuote(dump) + " " +
                               kxtest::shellQuote(KORVEX_EXE) + " \"$@\"\n";
    const std::string path = scratch.write("korvex-full-disk.sh", script);
    // The script is started as a program in the converter's place and needs the execute
    // permission.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

// Both cases stop the import while its changes are being stored, and both must leave the
// repository exactly as it was. Each case returns a dump taken after its run, which is compared
// with the one taken before.
TEST_F(ImportTest, AnImportThatFailsMidwayLeavesNothingBehindAndSaysSo) {
    // Forty programs of about 4 KB: more than the small file system holds
    // besides the repository itself.
    for (int p = 1; p <= 40; ++p) {
        std::string program = "FUNCTION Main" + std::to_string(p) + "()\r\n";
        // Ninety lines of about 40 bytes make some 3,600 bytes a program and about 144,000 for the
        // forty, against the 131,072 bytes of a 128k file system.
        for (int line = 1; line <= 90; ++line)
            program += "   ? \"Line " + std::to_string(line) + " of program " + std::to_string(p) + ", a report\"\r\n";
        dir.write("SRC/P" + std::to_string(p) + ".PRG", program + "RETURN NIL\r\n");
    }
    // The wrapper mounts its file system over REPO, so the files to put on it have to come from a
    // copy elsewhere.
    std::filesystem::copy(dir / "REPO", dir / "PRISTINE");
    // The reference for both cases. It already holds the standard libraries, so a dump afterwards
    // must equal it and not be empty.
    const std::string before = dumpAll();
    struct Case {
        const char* name;
        std::string error;                 // the repository's error, as the run shows it
        // Returns a text instead of asserting on it, so that the loop makes the same checks for
        // both cases. A text that begins with "no small file system here" asks the loop to skip
        // the case.
        std::function<std::string()> run;  // the run; what the repository holds afterwards
        // clang-format off
    } cases[] = {
        {"the disk fills up", "ADAM Repository Error (41, \"Disk full: the repository's changes cannot be stored\")",
         [this] {
             const std::string dumped = scratch / "dump.txt";
             const std::string wrapper = fullDiskWrapper(scratch, dir / "REPO", dir / "PRISTINE", dumped, "128k");
             auto run = convert({"--base-aef", ""}, {"yes"}, wrapper);
             // Mounting may not be permitted where the test runs. That says nothing about the
             // import, so the case is passed over and not failed.
             if (run.exitCode == 125) return std::string("no small file system here: ") + run.output;
             EXPECT_EQ(run.exitCode, 2) << run.output;
             // The dump has to be the one written inside the namespace. Once that is gone, REPO
             // shows the original directory again, which the run did not touch.
             return kxtest::readFile(dumped);
         }},
        {"another program holds the database",
         "ADAM Repository Error (3, \"Repository is in use by another program\")",
         [this] {
             // The reader lives until the lambda returns, so it spans the whole run and the dump
             // after it. The dump only reads and can go on beside it.
             DatabaseReader reader(kx::repos::Repository::databasePath(dir / "REPO"));
             auto run = convert({"--base-aef", ""}, {"yes"});
             EXPECT_EQ(run.exitCode, 2) << run.output;
             return dumpAll();
         }},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "OUT");  // no question about an earlier case's output
        dir.mkdir("OUT");
        const std::string after = c.run();
        // Recognises the skip text by its beginning, since the program's output follows it.
        if (after.rfind("no small file system here", 0) == 0) {
            std::cout << "skipped: " << after << "\n";
            continue;
        }
        // Nothing of the import is left: no application, no library.
        EXPECT_EQ(after, before);
        // It says so: the box, and the log from the failure on.
        const auto boxes = transcript.boxTexts();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), c.error + " - Conversion halted");
        const Lines lines = importLines();
        // The log is compared from the error line on. The lines before it depend on how far the
        // import got, which is left open.
        const auto failed = std::find(lines.begin(), lines.end(), c.error);
        ASSERT_NE(failed, lines.end()) << ::testing::PrintToString(lines);
        // Here the application was open when the error came, so it is closed before ADAM is,
        // unlike after a damaged base file.
        EXPECT_EQ(Lines(failed, lines.end()),
                  (Lines{c.error, "\tClosing app...", "\tClosing ADAM...", "Import complete."}));
        EXPECT_EQ(rptLastLine(), "End Of Report");
    }
}

}  // namespace
