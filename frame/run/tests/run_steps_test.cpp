// The run's steps after the checks: the order of the calls, the report's
// last line, the "Info" box, the GDD after a failed run, and that files and
// windows are closed however the run ends.
#include "frame/run/tests/run_fixture.h"
#include "frame/services/options.h"
#include "frame/services/output.h"
#include "platform/error/error.h"
#include "platform/gui/application.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kxtest {

using namespace korvex;

namespace {

// Gives the text after the last CR LF, once a single closing CR LF is dropped. "A\r\nB\r\n" gives
// "B", while a title followed by an empty line still ends in CR LF after the drop and gives "", so
// a report without its end line can be told from a finished one.
std::string lastLine(const std::string& text) {
    std::string t = text;
    // The size is tested first because size() - 2 would wrap around for a shorter text and substr
    // would throw.
    if (t.size() >= 2 && t.substr(t.size() - 2) == "\r\n") t.resize(t.size() - 2);
    auto cut = t.rfind("\r\n");
    return cut == std::string::npos ? t : t.substr(cut + 2);
}

// Call this after begin() has returned. The close events are compared as a whole list, so a
// missing, additional or reordered close fails: both progress windows go first and the parameters
// dialog last.
void expectEverythingClosed(const kxtest::Transcript& t) {
    // 0 once closed, -1 after a create that failed: no file is open.
    EXPECT_LE(infoReportHandle(), 0);
    EXPECT_LE(progressReportHandle(), 0);
    EXPECT_EQ(progressWindow1(), nullptr);
    EXPECT_EQ(progressWindow2(), nullptr);
    std::vector<std::string> closed;
    for (const auto& e : t.of("close")) closed.push_back(e["window"]);
    EXPECT_EQ(closed, (std::vector<std::string>{"PROGRESSWIN1", "PROGRESSWIN2", "CONVERTPARAMETERSDLG"}));
    EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), nullptr);
}

// Follows one full run, from the typed fields through the dictionary conversion, the source
// translation and the repository import, to the files, the final box and the global switches that
// remain afterwards.
TEST_F(RunTest, EntireApplicationCallsTheStepsInOrderAndEndsTheReport) {
    // Answered Yes: no base file, go on without one; Zachary with import.
    auto& d = open({"yes", "yes"});
    // Typed before a format is selected, because the expected log begins with the probes made
    // while no format was chosen. Moving this below the select could change those first entries.
    kx::gui::drive::type(d, "DRIVE_AND_DIRECTORY", "T:\\DICT");
    kx::gui::drive::type(d, "SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC");
    kx::gui::drive::type(d, "INCLUDE_DRIVE_AND_DIRECTORY", "T:\\INC");
    kx::gui::drive::type(d, "OUTPUTDRIVE_AND_DIRECTORY", "T:\\OUT");
    kx::gui::drive::type(d, "GDDDRIVE_AND_DIRECTORY", "");  // the GDD beside the dictionary
    kx::gui::drive::type(d, "KXBASEAEFFILE", "");
    // Items count from 1, so 3 is Zachary. The same number comes back as the fourth part of the
    // DDCONVERTALL entry.
    kx::gui::drive::select(d, "INPUT_FORMAT", 3);
    kx::gui::drive::choose(d, "WORKAREACOMMENT");
    kx::gui::drive::choose(d, "DECLARELEAVE");
    kx::gui::drive::check(d, "ALIASINFERENCING", true);
    begin();
    EXPECT_EQ(d.outcome(), RunOutcome::Completed);
    // The log is compared whole, so one call too many, too few or out of place fails. The import
    // comes last because it needs the output of both conversions, and a completed run has no
    // GDD.CLOSE here, unlike the failed runs below.
    EXPECT_EQ(calls, (CallLog{
                         // leaving the dictionary field, no format chosen yet
                         "Orvane Qarn.EXISTINDRIVEPATH T:\\DICT\\",
                         "ISVORUNNING",
                         "REPOSAEFFILE ",
                         "Zachary.EXISTINDRIVEPATH T:\\DICT",
                         "Generic Data Dictionary.SUSPECTEDRDD T:\\DICT\\",
                         "GDGDDATABASE DBFNTX",
                         "GDD.PATH T:\\DICT\\",
                         "GDD.CHECKTABLEEXIST",
                         // the GDD beside the dictionary is no input: its files
                         "GDGDDATABASE (kept)",
                         "DDCONVERTALL T:\\DICT|T:\\OUT||3|||0|T:\\SRC",
                         "CONVERTALL T:\\SRC|T:\\INC|T:\\OUT",
                         "REPOSIMPORT T:\\OUT|",
                     }));
    std::string report = kxtest::readFile(dir / "OUT/KORVEX.RPT");
    EXPECT_EQ(report, "Korvex Conversion Information Report\r\n\r\nEnd Of Report\r\n");
    EXPECT_EQ(kxtest::readFile(dir / "OUT/KORVEX.LOG"),
              "Korvex Conversion Progress Report\r\n\r\ndictionary converted\r\n");
    auto t = transcript();
    // Only the last box is looked at, since the Info box comes after anything the checks have
    // shown.
    auto box = t.of("box").back();
    EXPECT_EQ(box["caption"], "Info");
    // The paragraph about closing Windows belongs to runs with import; the next test expects the
    // text to stop after KORVEX.LOG.
    EXPECT_EQ(kxtest::bytesOf(box["text"]),
              "Conversion complete.\r\n\r\nThe Progress Report has been written to KORVEX.LOG."
              "\r\n\r\nCA-Visual Object's ADAM has been initialised and then closed. "
              "You must close MS Windows before starting CA-Visual Objects again"
              " to prevent a GPF in TOOLHELP as CA-Visual Objects starts up.");
    expectEverythingClosed(t);
    // the switches as the dialog had them
    EXPECT_TRUE(ALIASINFERENCING());
    // The switches hold codes: WORKAREACOMMENT gives "2" and DECLARELEAVE gives "0". No DML button
    // was chosen, so the "2" of CONVERTDML comes from the default, NOCONVERTDML.
    EXPECT_EQ(WORKAREACHANGES(), "2");
    EXPECT_EQ(DECLARATIONS(), "0");
    EXPECT_EQ(CONVERTDML(), "2");
    // the hourglass was shown and taken away again
    std::vector<int> shapes;
    for (const auto& e : t.of("pointer")) shapes.push_back(e["shape"].get<int>());
    // An assertion that ends the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes.front(), 5);
    EXPECT_EQ(kx::gui::Application::instance().pointer(), kx::gui::Pointer::arrow);
}

// A run on source alone: the log must hold CONVERTALL and nothing else, so neither a dictionary
// step nor an import may slip in.
TEST_F(RunTest, InfoBoxWithoutImportHasNoRepositoryText) {
    openSourceRun();
    begin();
    EXPECT_EQ(dialog->outcome(), RunOutcome::Completed);
    EXPECT_EQ(boxes().back(), "Conversion complete.\r\n\r\nThe Progress Report has been written to KORVEX.LOG.");
    EXPECT_EQ(calls, (CallLog{"CONVERTALL T:\\SRC|T:\\INC|T:\\OUT"}));
}

// One way for the source translation to fail. The boxes are compared as a complete list in order,
// so a case must name each box it causes.
struct FailureCase {
    const char* name;
    std::function<void()> step;      // what the source translation does
    std::vector<std::string> boxes;  // the boxes that follow
};

// Runs the same source conversion once for each kind of failure. Both a fatal stop and an ordinary
// exception must end in a box with " - Conversion halted" after the text, and in the same
// clean-up.
TEST_F(RunTest, AFailedRunSkipsTheReportEndClosesTheGddAndShowsNoInfo) {
    const FailureCase cases[] = {
        {"fatal stop",
         [] { PROCESSFATAL("Error (2, File not found) opening T:\\SRC\\A.PRG"); },
         {"Error (2, File not found) opening T:\\SRC\\A.PRG - Conversion halted"}},
        {"stop caught and stopped again",
         [] {
             // The inner stop has already shown its box when the handler gets it. The handler then
             // stops the run again, which gives two boxes, inner text first.
             kx::recover([] { PROCESSFATAL("inner failure"); },
                         [](const kx::FatalStop&) { PROCESSFATAL("Source code conversion failed!"); });
         },
         {"inner failure - Conversion halted", "Source code conversion failed! - Conversion halted"}},
        {"other exception", [] { throw std::runtime_error("out of range"); }, {"out of range - Conversion halted"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log belongs to the fixture and outlasts a pass of the loop; without this the second
        // case would also see the entries of the first.
        calls.clear();
        // This replaces the step that writes to the log, which is why no CONVERTALL entry is
        // expected below. Holding c by reference is enough, as begin() calls the step within the
        // same pass.
        runSteps().CONVERTALL = [&c](kx::gui::Window&, const std::string&, const std::string&, const std::string&) {
            c.step();
        };
        openSourceRun();
        begin();
        EXPECT_EQ(dialog->outcome(), RunOutcome::Failed);
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(lastLine(kxtest::readFile(dir / "OUT/KORVEX.RPT")), "");  // title, empty line, no end
        // The clean-up asks for the GDD without a driver, so it gets the description already kept
        // instead of a new one, and closes that.
        EXPECT_EQ(calls, (CallLog{"GDGDDATABASE (kept)", "GDD.CLOSE"}));
        expectEverythingClosed(transcript());
        EXPECT_EQ(PROCESSFAILED(), true);
    }
}

// Here recover has no handler and swallows the stop, and the step even returns true, so the run
// goes on to write the report's end. The outcome is Failed all the same: the failure is remembered
// apart from the exception and the step's result.
TEST_F(RunTest, StopCaughtInsideTheImportStillEndsTheReportButFailsTheRun) {
    runSteps().REPOSIMPORT = [](kx::gui::Window&, const std::string&, const std::string&) {
        kx::recover([] { PROCESSFATAL("Cannot open repository"); });
        return true;
    };
    auto& d = openSourceRun();
    kx::gui::drive::check(d, "IMPORTAPPLICATION", true);
    kx::gui::drive::type(d, "KXBASEAEFFILE", "KXBASE.AEF");
    begin();
    EXPECT_EQ(d.outcome(), RunOutcome::Failed);
    EXPECT_EQ(lastLine(kxtest::readFile(dir / "OUT/KORVEX.RPT")), "End Of Report");
    EXPECT_EQ(boxes(), std::vector<std::string>{"Cannot open repository - Conversion halted"});
    EXPECT_EQ(calls.back(), "GDD.CLOSE");
}

// A directory already bearing the report's name makes creating the file fail. The progress windows
// are open by then, so the clean-up still has them to close, while the log contains no conversion
// step.
TEST_F(RunTest, ReportCreatedOverADirectoryOfItsNameStopsTheRunBeforeAnyStep) {
    dir.mkdir("OUT/KORVEX.RPT");
    openSourceRun();
    begin();
    EXPECT_EQ(dialog->outcome(), RunOutcome::Failed);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Cannot create KORVEX.RPT output report file - Conversion halted"});
    EXPECT_EQ(calls, (CallLog{"GDGDDATABASE (kept)", "GDD.CLOSE"}));
    // The report is created before the progress log, so a failure at the report leaves no log
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "OUT/KORVEX.LOG"));
    expectEverythingClosed(transcript());
}

// Reenters the dialog from inside a running step. Had the second begin() started a run, this step
// would have called itself again and runs would exceed 1.
TEST_F(RunTest, SecondBeginAndCloseDuringTheRunDoNothing) {
    int runs = 0;
    runSteps().CONVERTALL = [this, &runs](kx::gui::Window&, const std::string&, const std::string&,
                                          const std::string&) {
        ++runs;
        begin();          // pressed again while the run is under way
        dialog->close();  // and the dialog's close box
        kx::gui::drive::press(*dialog, "CANCELBUTTON");
        // The run is still using its dialog at this point; it may be destroyed only once the outer
        // begin() has finished.
        EXPECT_FALSE(dialog->destroyed());
    };
    openSourceRun();
    begin();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dialog->outcome(), RunOutcome::Completed);
    EXPECT_TRUE(dialog->destroyed());
}

// Compares the whole file, so the order and spelling of the keys count too. CONVERTDMLONLY is
// written as code 3, and the output path keeps the final backslash just as it was typed.
TEST_F(RunTest, SettingsOfTheRunAreWrittenIntoTheOutputDirectory) {
    auto& d = openSourceRun();
    kx::gui::drive::type(d, "OUTPUTDRIVE_AND_DIRECTORY", "T:\\OUT\\");
    kx::gui::drive::choose(d, "CONVERTDMLONLY");
    begin();
    std::string ini = kxtest::readFile(dir / "OUT/KORVEX.INI");
    EXPECT_EQ(ini,
              "[Conversion Parameters]\r\n"
              "Import Application=No\r\n"
              "Base AEF For New App.=KXBASE.AEF\r\n"
              "Entities to convert=3\r\n"
              "Clipper Data Dictionary Path=\r\n"
              "Clipper Source Path=T:\\SRC\r\n"
              "Application Include Path=T:\\INC\r\n"
              "Generated Code Destination=T:\\OUT\\\r\n"
              // taken from the output field when it was first left
              "Location of conversion GDD=T:\\OUT\r\n"
              "Input Data Source=0\r\n"
              "Convert Classes=Yes\r\n"
              "Convert DML=3\r\n"
              "Convert non-aliased DML=No\r\n"
              "Workarea changes=3\r\n"
              "Erase conversion GDD=Yes\r\n"
              "Orvane Qarn Dictionary Prefix=\r\n"
              "Orvane Qarn Menu Prefix=\r\n");
}

// With no handler in place, raise must not return to the step. The box carries the description
// alone, without the subsystem's name.
TEST_F(RunTest, ErrorNobodyHandlesDuringARunStopsItWithItsDescription) {
    runSteps().CONVERTALL = [](kx::gui::Window&, const std::string&, const std::string&, const std::string&) {
        kx::Error error;
        error.subSystem = "DBFNTX";
        error.description = "Corruption detected";
        kx::raise(error);
        FAIL() << "the run went on after the error";
    };
    openSourceRun();
    begin();
    EXPECT_EQ(dialog->outcome(), RunOutcome::Failed);
    auto texts = boxes();
    ASSERT_FALSE(texts.empty());
    // Only the last text is compared, so other boxes may come before it.
    EXPECT_EQ(texts.back(), "Corruption detected - Conversion halted");
}

}  // namespace
}  // namespace kxtest
