// The checks before a run, with fakes for the dictionary sources, the GDD
// and the repository: each check's box, and that a stopped check leaves
// nothing behind.
#include "frame/run/tests/run_fixture.h"
#include "platform/dos/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace kxtest {

using namespace korvex;

namespace {

using Dialog = CONVERTPARAMETERSDIALOGWITHINIT;
namespace drive = kx::gui::drive;

// A dictionary run of format `format` from T:\DICT into T:\OUT, with GDD
// location T:\GDD, no import.
void dictionaryRun(Dialog& d, int format) {
    drive::choose(d, "RADIOBUTTON2");
    drive::check(d, "IMPORTAPPLICATION", false);
    // Leaving this field may ask the fake sources for the format and copies T:\DICT into an empty
    // source and include field.
    drive::type(d, "DRIVE_AND_DIRECTORY", "T:\\DICT");
    drive::type(d, "OUTPUTDRIVE_AND_DIRECTORY", "T:\\OUT");
    // Typed after the output directory, because leaving that field copies T:\OUT into an empty GDD
    // location; this entry replaces the copy.
    drive::type(d, "GDDDRIVE_AND_DIRECTORY", "T:\\GDD");
    // Selected last, so the wanted format replaces one that leaving the dictionary field may have
    // recognised. The numbers follow the order of the sources: 1 Orvane Qarn, 2 Capella DDE, 3
    // Zachary, 4 Generic Data Dictionary.
    drive::select(d, "INPUT_FORMAT", format);
}

// Fills in a run of source code only, with the import switched on. An empty `aef` leaves the base
// file blank, which brings the question about creating the application without a template.
void sourceImportRun(Dialog& d, const char* aef) {
    drive::choose(d, "RADIOBUTTON3");
    drive::type(d, "SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC");
    drive::type(d, "INCLUDE_DRIVE_AND_DIRECTORY", "T:\\INC");
    drive::type(d, "OUTPUTDRIVE_AND_DIRECTORY", "T:\\OUT");
    drive::check(d, "IMPORTAPPLICATION", true);
    drive::type(d, "KXBASEAEFFILE", aef);
}

// An Orvane Qarn run with the two prefixes.
void orvaneRun(Dialog& d, const char* dictPrefix, const char* menuPrefix) {
    dictionaryRun(d, 1);
    drive::type(d, "OQDICTPREFIX", dictPrefix);
    drive::type(d, "OQMENUPREFIX", menuPrefix);
}

// One row of a check table. `fill` sets the dialog's fields and also the state of the fakes, which
// it reaches through the RunTest argument. The outcome defaults to Stopped, so a row names it only
// when its run goes through.
struct CheckCase {
    const char* name;
    std::vector<std::string> answers;
    std::function<void(RunTest&, Dialog&)> fill;
    std::vector<std::string> boxes;  // every box, in order
    RunOutcome outcome = RunOutcome::Stopped;
};

// Runs one row against a newly opened dialog: the answers are handed over at opening, `fill`
// prepares fields and fakes, begin() starts the run, and then boxes, outcome and traces are
// compared. The fakes are not reset here, so a test whose rows change them must do that in its own
// loop.
class CheckTest : public RunTest {
public:
    void run(const CheckCase& c) {
        SCOPED_TRACE(c.name);
        calls.clear();
        auto& d = open(c.answers);
        c.fill(*this, d);
        begin();
        auto t = transcript();
        // The whole list is compared, so an additional box, a missing one or another order fails
        // the row. This is how the rows also pin which check comes first.
        EXPECT_EQ(t.boxTexts(), c.boxes);
        EXPECT_EQ(d.outcome(), c.outcome);
        // A stopped run must leave the dialog open with its entries and must not have begun the
        // settings or report file in the output directory.
        if (c.outcome == RunOutcome::Stopped) {
            EXPECT_FALSE(d.destroyed());
            EXPECT_FALSE(std::filesystem::exists(dir / "OUT/KORVEX.INI"));
            EXPECT_FALSE(std::filesystem::exists(dir / "OUT/KORVEX.RPT"));
            // The dialog must still be the registered one after a stop; otherwise Convert would no
            // longer find it as the open dialog.
            EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), &d);
        }
        // Empties the output directory for the next row. It has to be made again, since a missing
        // one would bring the question whether to create it, and a program left in it the question
        // about overwriting.
        std::filesystem::remove_all(dir / "OUT");
        std::filesystem::create_directory(dir / "OUT");
    }
};

// The closing box of a run that went through; a row expecting it lists it after the questions that
// were answered on the way.
constexpr const char* kComplete = "Conversion complete.\r\n\r\nThe Progress Report has been written to KORVEX.LOG.";

// Each row gets past the checks before the one it aims at, so the table follows their order. A
// lone dictionary prefix stops at the prefix check although T:\GDD is missing too; with both
// prefixes valid, the missing T:\GDD is what stops the run.
TEST_F(CheckTest, DictionaryChecks) {
    // clang-format off
    const CheckCase cases[] = {
        {"Orvane Qarn needs both prefixes", {},
         [](RunTest&, Dialog& d) {
             dictionaryRun(d, 1);
             drive::type(d, "OQDICTPREFIX", "MOM");
         },
         {"You must enter both the menu prefix and the dictionary prefix for Orvane Qarn conversions"}},
        {"Orvane Qarn prefixes of the DOS file-name characters pass on to the next check", {},
         [](RunTest&, Dialog& d) {
             // Both prefixes are at their full length, three and five characters. The row relies
             // on T:\GDD not existing yet: run() clears only OUT, so it has to stand before the
             // rows that create GDD.
             orvaneRun(d, "A$1", "~_-!#");
         },
         {"Temporary GDD drive and/or path is invalid"}},
        {"Capella DDE with its GDD in the dictionary directory, spelled otherwise", {},
         [](RunTest&, Dialog& d) {
             dictionaryRun(d, 2);
             // The final backslash is the only difference from T:\DICT, so the two directories
             // must be compared in one common form, not as typed.
             drive::type(d, "GDDDRIVE_AND_DIRECTORY", "T:\\DICT\\");
         },
         {"The input drive and directory must not be the same as the GDD temporary drive and directory for "
          "Capella DDE"}},
        {"dictionary not in the directory", {},
         [](RunTest& t, Dialog& d) {
             dictionaryRun(d, 2);
             // Index 1 is the source of format 2, the one this run asks; the others still report a
             // dictionary.
             t.sources[1]->exists = 0;
             // With the GDD directory there, the path check passes and the dictionary check is
             // reached. For a directory that exists already create_directory just returns false,
             // so later rows can repeat the call.
             std::filesystem::create_directory(t.dir / "GDD");
         },
         {"The input data dictionary does not exist in the input drive and directory"}},
        {"a source that fails while it is asked", {},
         [](RunTest& t, Dialog& d) {
             dictionaryRun(d, 2);
             // The source fails instead of answering. Its message must come out unchanged as the
             // box, and the run must stop as at any other check.
             t.sources[1]->failure = "cannot read T:\\DICT\\DDFGETS.DBF";
             std::filesystem::create_directory(t.dir / "GDD");
         },
         {"cannot read T:\\DICT\\DDFGETS.DBF"}},
        {"99 file handles", {},
         [](RunTest& t, Dialog& d) {
             dictionaryRun(d, 1);
             drive::type(d, "OQDICTPREFIX", "MOM");
             drive::type(d, "OQMENUPREFIX", "MOMA");
             // A blank location puts the GDD into the dictionary directory, so this row needs no
             // T:\GDD.
             drive::type(d, "GDDDRIVE_AND_DIRECTORY", "");
             // The limit is set relative to the handles already open, which leaves exactly 99
             // whatever the test process holds: with 12 open it becomes 111. That is one short of
             // the 100 required.
             kx::dos::setFileHandleLimit(kx::dos::openHandleCount() + 99);
         },
         {"Not enough file handles free (99)to begin DD conversion (100 file handles required)"}},
        {"GDD as input, none there", {},
         [](RunTest& t, Dialog& d) {
             dictionaryRun(d, 4);
             // Format 4 reads a GDD, and with the location blank it is looked for in T:\DICT, the
             // directory the box names. The state stays 0, so no table is found.
             drive::type(d, "GDDDRIVE_AND_DIRECTORY", "");
         },
         {"GDD does not exist in T:\\DICT"}},
        {"GDD as input, partly there", {},
         [](RunTest& t, Dialog& d) {
             dictionaryRun(d, 4);
             drive::type(d, "GDDDRIVE_AND_DIRECTORY", "");
             // Some tables exist. For an input this is a refusal without a question, while for a
             // GDD to be written the same state only asks about overwriting.
             t.gdd.state = -1;
         },
         {"GDD partially exists in T:\\DICT - Conversion not possible"}},
        {"GDD as input to be erased, answered No", {"no"},
         [](RunTest& t, Dialog& d) {
             dictionaryRun(d, 4);
             drive::type(d, "GDDDRIVE_AND_DIRECTORY", "");
             // All tables exist, so the input is usable. With no separate location, the GDD read
             // is also the one erased at the end, which is why the run asks first.
             t.gdd.state = 1;
         },
         {"Conversion is from GDD but GDD will be erased after conversion - Is this what you intended ?"}},
        {"GDD exists already, overwrite answered No", {"no"},
         [](RunTest& t, Dialog& d) {
             dictionaryRun(d, 3);
             std::filesystem::create_directory(t.dir / "GDD");
             t.gdd.state = 1;
         },
         {"GDD already exists in T:\\GDD - Do you want to overwrite it ?"}},
        {"GDD partly there, overwrite answered Yes: no disk-space check", {"yes"},
         [](RunTest& t, Dialog& d) {
             dictionaryRun(d, 3);
             std::filesystem::create_directory(t.dir / "GDD");
             t.gdd.state = -1;
             // Ten bytes would fail the disk-space check. The run completes all the same, so the
             // space is asked for only when no GDD table exists yet.
             t.free_bytes = 10;
         },
         {"GDD partially exists in T:\\GDD - Do you want to overwrite it ?", kComplete}, RunOutcome::Completed},
        {"a new GDD needs 300,000 bytes", {},
         [](RunTest& t, Dialog& d) {
             dictionaryRun(d, 3);
             std::filesystem::create_directory(t.dir / "GDD");
             // One byte below the 300,000 required; the state stays 0, which makes this a new GDD.
             t.free_bytes = 299999;
         },
         {"Insufficient disk space available on target drive (299999 bytes available - 300,000 bytes required)"}},
    };
    // clang-format on
    int limit = kx::dos::fileHandleLimit();
    // The rows change the fakes, so each row starts again from values that pass: no GDD, ample
    // disk space, and sources that find their dictionary without failing.
    for (const auto& c : cases) {
        gdd.state = 0;
        free_bytes = 10'000'000;
        for (auto* s : sources) {
            s->exists = 1;
            s->failure.clear();
        }
        run(c);
        // Puts back the limit read before the loop; otherwise the row with 99 free handles would
        // stop the rows after it as well.
        kx::dos::setFileHandleLimit(limit);
    }
}

// A prefix begins the dictionary's file names: one that could name
// another directory, several files or no file is refused, naming its
// field, before anything of the run is made.
TEST_F(CheckTest, OrvaneQarnPrefixesMustBePiecesOfADosFileName) {
    const char* const dictBad =
        "The Dictionary Prefix must be 1 to 3 characters allowed in a DOS file name (no path, no wildcard, no \".\")";
    const char* const menuBad =
        "The Menu Prefix must be 1 to 5 characters allowed in a DOS file name (no path, no wildcard, no \".\")";
    // Each row spoils one prefix and keeps the other valid, so the box must name the field at
    // fault. The bad texts all fit the permitted length (C:\X has four of five characters), so it
    // is a character that gets them refused, not the length.
    struct Prefixes {
        const char* dict;
        const char* menu;
        const char* box;
    };
    // clang-format off
    const Prefixes cases[] = {
        {"..\\", "MOMS", dictBad}, {"K*Z", "MOMS", dictBad}, {"A?", "MOMS", dictBad}, {"A.B", "MOMS", dictBad},
        {"A/B", "MOMS", dictBad},   {"A:", "MOMS", dictBad},  {"A B", "MOMS", dictBad}, {"MOM", "..\\", menuBad},
        {"MOM", "AB*", menuBad},    {"MOM", "A.B", menuBad},  {"MOM", "C:\\X", menuBad}, {"MOM", "A\"B", menuBad},
    };
    // clang-format on
    for (const Prefixes& p : cases) {
        SCOPED_TRACE(std::string(p.dict) + " / " + p.menu);
        // The row is built in place and takes the default outcome Stopped. The lambda may hold `p`
        // by reference because run() calls it before this pass of the loop ends.
        run({"prefixes", {}, [&](RunTest&, Dialog& d) { orvaneRun(d, p.dict, p.menu); }, {p.box}});
        // run() looks only into OUT, so the GDD directory is checked here: a refused prefix must
        // stop the run before that directory is made.
        EXPECT_FALSE(std::filesystem::exists(dir / "GDD"));
    }
}

TEST_F(CheckTest, ImportChecks) {
    // clang-format off
    const CheckCase cases[] = {
        {"CA-Visual Objects running", {},
         [](RunTest& t, Dialog& d) {
             sourceImportRun(d, "KXBASE.AEF");
             // The base file is found and valid by default, so the running program is the only
             // thing in the way.
             t.vo_running = true;
         },
         {"CA-Visual Objects is already running.\r\n\r\nApplications cannot be imported into the repository "
          "whilst the repository is in use. \r\n\r\nClose CA-Visual Objects now and try again."}},
        {"no base file, answered No", {"no"}, [](RunTest&, Dialog& d) { sourceImportRun(d, ""); },
         {"You have not entered an AEF file to use for the base of the new application. Create the new "
          "application without using a template ?"}},
        {"base file not found", {},
         [](RunTest& t, Dialog& d) {
             sourceImportRun(d, "NOSUCH.AEF");
             // An empty path is the lookup's answer for a file it did not find.
             t.aef_path = "";
         },
         {"NOSUCH.AEF AEF file does not exist"}},
        {"the product's own library, answered No", {"no"},
         [](RunTest& t, Dialog& d) {
             sourceImportRun(d, "KORVEX.AEF");
             t.aef_path = "C:\\CAVO\\KORVEX.AEF";
         },
         {"You have entered KORVEX.AEF as the base of the new application. This AEF contains the prototypes for "
          "the Korvex Library. As such it is not suitable as the shell for a new application.\r\n\r\n"
          "Continue anyway ?"}},
        {"not an export file, answered No", {"no"},
         [](RunTest& t, Dialog& d) {
             sourceImportRun(d, "OTHER.AEF");
             // The found path is still T:\KXBASE.AEF, yet the box says OTHER.AEF: the message
             // takes the name from the field, not from the lookup.
             t.is_aef = false;
         },
         {"OTHER.AEF AEF file is not an AEF file\r\nContinue anyway ?"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // With these values the import checks pass, so each row gets its one box from the single
        // thing it changes.
        vo_running = false;
        is_aef = true;
        aef_path = "T:\\KXBASE.AEF";
        run(c);
    }
}

TEST_F(CheckTest, OutputDirectoryChecks) {
    // clang-format off
    const CheckCase cases[] = {
        {"missing output answered No", {"no"},
         [](RunTest& t, Dialog& d) {
             drive::choose(d, "RADIOBUTTON3");
             drive::type(d, "SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC");
             drive::type(d, "INCLUDE_DRIVE_AND_DIRECTORY", "T:\\INC");
             // Typed over a directory that does not exist. The answer No stops the run instead of
             // going on without an output directory.
             drive::type(d, "OUTPUTDRIVE_AND_DIRECTORY", "T:\\NEW");
         },
         {"T:\\NEW does not exist - create it now ?"}},
        {"missing output that cannot be made", {"yes"},
         [](RunTest& t, Dialog& d) {
             drive::choose(d, "RADIOBUTTON3");
             drive::type(d, "SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC");
             drive::type(d, "INCLUDE_DRIVE_AND_DIRECTORY", "T:\\INC");
             // T:\NO is missing as well. Only the last directory is created, not its parents, so
             // DOS answers error 3, path not found.
             drive::type(d, "OUTPUTDRIVE_AND_DIRECTORY", "T:\\NO\\NEW");
         },
         {"T:\\NO\\NEW does not exist - create it now ?", "Error creating directory (DOS Error 3)"}},
        {"include directory is the output", {},
         [](RunTest& t, Dialog& d) {
             drive::choose(d, "RADIOBUTTON3");
             drive::type(d, "SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC");
             // Only the include directory equals the output while the source directory differs, so
             // each input has to be compared, not just the first.
             drive::type(d, "INCLUDE_DRIVE_AND_DIRECTORY", "T:\\OUT");
             drive::type(d, "OUTPUTDRIVE_AND_DIRECTORY", "T:\\OUT");
         },
         {"Output drive and path must not be the same as any of the input drives and paths"}},
        {"root output holding a program, answered No", {"no"},
         [](RunTest& t, Dialog& d) {
             t.dir.write("ROOT.PRG", "? 1\r\n");
             drive::choose(d, "RADIOBUTTON3");
             drive::type(d, "SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC");
             drive::type(d, "INCLUDE_DRIVE_AND_DIRECTORY", "T:\\INC");
             drive::type(d, "OUTPUTDRIVE_AND_DIRECTORY", "T:\\");
         },
         {"Output directory already contains source code - Overwrite source code if necessary ?"}},
    };
    // clang-format on
    for (const auto& c : cases) run(c);
    // After the answer No the program must still have its old content.
    EXPECT_EQ(kxtest::readFile(dir / "ROOT.PRG"), "? 1\r\n");
}

TEST_F(CheckTest, OverwriteSwitchOfTheSettingsFileSkipsTheQuestion) {
    // Without the switch, this program in the output directory would bring the overwrite question.
    dir.write("OUT/OLD.PRG", "? 1\r\n");
    std::string ini = dir.write("KORVEX.INI", "[Conversion Parameters]\r\nOverWrite PRGs=yes\r\n");
    // Set before the dialog is opened, so the switch is in force for its whole life.
    settingsSource(std::optional<std::string>("T:\\KORVEX.INI"));
    auto& d = openSourceRun();
    begin();
    EXPECT_EQ(d.outcome(), RunOutcome::Completed);
    // The completion box stands alone: no question was asked, and no answer had been supplied for
    // one.
    EXPECT_EQ(boxes(), std::vector<std::string>{kComplete});
}

TEST_F(CheckTest, GddDirectoryIsTheLocationOrTheDictionaryWithOneFinalBackslash) {
    auto& d = open();
    // `path` is the complete log entry expected. The location counts when given, otherwise the
    // dictionary directory. "T:\DICT" followed by two blanks loses them and gains a backslash,
    // while "T:\GDD\" keeps the one it has.
    struct Case {
        const char* dictionary;
        const char* location;
        const char* path;
    } cases[] = {
        {"T:\\DICT", "", "GDD.PATH T:\\DICT\\"},
        {"T:\\DICT", "T:\\GDD", "GDD.PATH T:\\GDD\\"},
        {"T:\\DICT", "T:\\GDD\\", "GDD.PATH T:\\GDD\\"},
        {"T:\\DICT  ", "", "GDD.PATH T:\\DICT\\"},
    };
    for (const auto& c : cases) {
        calls.clear();
        gdd.state = -1;
        // GDDEXIST is called directly, without a run. The fake's -1 must come back unchanged, not
        // turned into a plain yes or no.
        EXPECT_EQ(d.GDDEXIST(c.dictionary, c.location), -1);
        // The path assignment is the third call logged. With a shorter log at() throws, which
        // fails the test instead of reading past the end.
        EXPECT_EQ(calls.at(2), c.path) << c.dictionary << " " << c.location;
    }
}

TEST(DriveNumber, FromTheLetterBeforeTheColonOrTheCurrentDrive) {
    // The number is the letter's distance from A plus one: C gives 67 - 65 + 1 = 3.
    EXPECT_EQ(DRIVENUMBER("C:\\OUT"), 3);
    EXPECT_EQ(DRIVENUMBER("A:"), 1);
    EXPECT_EQ(DRIVENUMBER("Z:\\"), 26);
    EXPECT_EQ(DRIVENUMBER("c:\\OUT"), 0);  // the fields hold upper case only
    // A colon with no letter before it gives 0, not the current drive.
    EXPECT_EQ(DRIVENUMBER(":\\OUT"), 0);
    // Without a colon the path names no drive, so the current one counts, converted from its
    // letter in the same way.
    EXPECT_EQ(DRIVENUMBER("\\OUT"), kx::dos::currentDrive() - 'A' + 1);
}

}  // namespace
}  // namespace kxtest
