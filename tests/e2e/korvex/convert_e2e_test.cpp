// End-to-end tests of `korvex convert`: the program runs headless on a
// drive T: over a temporary directory; the tests read its transcript, its
// exit code and the files it leaves.
#include "tests/support/convert_run.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Each test gets its own pair of temporary directories, so nothing carries over from one test to
// the next. Within a test, convert() may run several times over the same files. The transcript is
// read after each run and has to hold that run alone, since tests expect exactly one box after a
// second run.
class ConvertTest : public ::testing::Test {
protected:
    // All four directories exist but are empty before a test body starts. A path check therefore
    // fails only for a path the test names itself, and the offer to create an output directory
    // appears only when the output is somewhere other than these four.
    void SetUp() override {
        for (const char* d : {"DICT", "SRC", "INC", "OUT"}) dir.mkdir(d);
    }

    // Unlike the completion tests' helper, this one adds no --what or --no-import, so every test
    // states the kind of run itself. The answers are for the questions the run will ask and may be
    // left out when it should ask none.
    kxtest::ProgramResult convert(const Args& options, const std::vector<std::string>& answers = {}) {
        return kxtest::runConvert(KORVEX_EXE, dir, scratch, options, transcript, answers);
    }

    kxtest::TempDir dir;      // the user's files, as drive T:
    kxtest::TempDir scratch;  // transcript and answers
    kxtest::Transcript transcript;
};

// Source and include directories are valid here, but the output is left out on purpose. Run as it
// stands, this stops at the check for an empty output directory; tests append an output to get
// further.
const Args kSourceRun = {"--what",
                         "source",
                         "--no-import",
                         "--set",
                         "SOURCE_DRIVE_AND_DIRECTORY=T:\\SRC",
                         "--set",
                         "INCLUDE_DRIVE_AND_DIRECTORY=T:\\INC"};

// The base is taken by value, so the shared constants stay unchanged. Additions go last because
// options apply in order: appending INCLUDE_DRIVE_AND_DIRECTORY=T:\INC\NO to kSourceRun replaces
// its T:\INC, and the run stops on an invalid include directory.
Args with(Args base, const Args& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// One row of the table below. The defaults let a row end after its boxes, and the last two members
// are needed only by rows that touch or inspect files. The boxes are compared as a whole list, so
// an extra box fails the row just as a missing one does.
struct CheckCase {
    const char* name;
    Args options;
    std::vector<std::string> answers;
    std::vector<std::string> boxes;  // every box, in order
    // A run that ends at a check, or at a question answered No, exits with 1; fatal stops give 2
    // and usage errors 3.
    int exitCode = 1;
    // Called after the directories are made anew and before the program starts; null means the row
    // needs no files of its own.
    std::function<void(const kxtest::TempDir&)> setUp = nullptr;
    std::function<void(const kxtest::TempDir&)> verify = nullptr;
};

// Each row satisfies the checks that come before the one it is after, so the expected messages
// also pin down the order of the checks. In the row answered Yes, T:\NEW is created first and only
// then compared with the dictionary directory, which is the same path, so two boxes are expected.
// That row also shows that a source run still compares the dictionary directory.
TEST_F(ConvertTest, EachCheckStopsWithItsMessage) {
    // Both directories are valid, but DICT is empty, so no input format can be recognised. Without
    // a --format this stops at the missing input format, which is why the rows for later checks
    // add one.
    const Args dictionaryRun = {"--what",
                                "dictionary",
                                "--no-import",
                                "--set",
                                "DRIVE_AND_DIRECTORY=T:\\DICT",
                                "--set",
                                "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT"};
    // clang-format off
    const CheckCase cases[] = {
        {"dictionary directory empty",
         {"--what", "entire", "--no-import", "--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT"}, {},
         {"You must enter the data dictionary drive and path containing the application to be converted"}},
        {"dictionary directory invalid", with(dictionaryRun, {"--set", "DRIVE_AND_DIRECTORY=T:\\NOPE"}), {},
         {"DD drive and/or path is invalid"}},
        {"source directory empty", {"--what", "source", "--no-import"}, {},
         {"You must enter the source code drive and path containing the code to be converted"}},
        {"source directory invalid", {"--what", "source", "--set", "SOURCE_DRIVE_AND_DIRECTORY=T:\\SRC\\*.PRG"}, {},
         {"Source drive and/or path is invalid"}},
        // (leaving the source field fills an empty include field: it is emptied again)
        {"include directory empty",
         {"--what", "source", "--set", "SOURCE_DRIVE_AND_DIRECTORY=T:\\SRC", "--set", "INCLUDE_DRIVE_AND_DIRECTORY="},
         {},
         {"You must enter the INCLUDE drive and path containing the header files to be converted"}},
        {"include directory invalid", with(kSourceRun, {"--set", "INCLUDE_DRIVE_AND_DIRECTORY=T:\\INC\\NO"}), {},
         {"Include drive and/or path is invalid"}},
        {"output directory empty", kSourceRun, {},
         {"You must enter the output drive and path where the source code will be placed"}},
        {"missing output directory answered No", with(kSourceRun, {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\NEW"}),
         {"no"}, {"T:\\NEW does not exist - create it now ?"}, 1, nullptr,
         [](const kxtest::TempDir& d) { EXPECT_FALSE(fs::exists(d / "NEW")); }},
        {"missing output directory answered Yes is made, then the next check runs",
         with(kSourceRun, {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\NEW", "--set", "DRIVE_AND_DIRECTORY=T:\\NEW"}),
         {"yes"},
         {"T:\\NEW does not exist - create it now ?",
          "Output drive and path must not be the same as any of the input drives and paths"},
         1, nullptr, [](const kxtest::TempDir& d) { EXPECT_TRUE(fs::is_directory(d / "NEW")); }},
        {"output is the source directory", with(kSourceRun, {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\SRC"}), {},
         {"Output drive and path must not be the same as any of the input drives and paths"}},
        {"output is the source directory with a final backslash",
         with(kSourceRun, {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\SRC\\"}), {},
         {"Output drive and path must not be the same as any of the input drives and paths"}},
        {"output is the include directory", with(kSourceRun, {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\INC"}), {},
         {"Output drive and path must not be the same as any of the input drives and paths"}},
        {"output is the source directory through another drive letter",
         with(kSourceRun, {"--drive", "U=/", "--set", "OUTPUTDRIVE_AND_DIRECTORY=U:\\SRC"}), {},
         {"Output drive and path must not be the same as any of the input drives and paths"}},
        {"input format missing", dictionaryRun, {},
         {"You must enter an input format for conversions of dictionaries"}},
        {"Orvane Qarn without its menu prefix", with(dictionaryRun, {"--format", "orvane", "--dict-prefix", "MOM"}),
         {}, {"You must enter both the menu prefix and the dictionary prefix for Orvane Qarn conversions"}},
        {"Orvane Qarn without its dictionary prefix", with(dictionaryRun, {"--format", "1", "--menu-prefix", "MOMA"}),
         {}, {"You must enter both the menu prefix and the dictionary prefix for Orvane Qarn conversions"}},
        {"Capella DDE without a GDD location",
         with(dictionaryRun, {"--format", "capella", "--set", "GDDDRIVE_AND_DIRECTORY="}), {},
         {"You must enter the temporary GDD drive and path for Capella DDE conversions"}},
        {"GDD location invalid",
         with(dictionaryRun, {"--format", "orvane", "--dict-prefix", "MOM", "--menu-prefix", "MOMA", "--set",
                              "GDDDRIVE_AND_DIRECTORY=T:\\NOPE"}),
         {}, {"Temporary GDD drive and/or path is invalid"}},
        {"Capella DDE with its GDD in the dictionary directory",
         with(dictionaryRun, {"--format", "2", "--set", "GDDDRIVE_AND_DIRECTORY=T:\\DICT"}), {},
         {"The input drive and directory must not be the same as the GDD temporary drive and directory for "
          "Capella DDE"}},
        {"Capella DDE with its GDD in the dictionary directory spelled otherwise",
         with(dictionaryRun, {"--format", "2", "--set", "GDDDRIVE_AND_DIRECTORY=T:\\DICT\\"}), {},
         {"The input drive and directory must not be the same as the GDD temporary drive and directory for "
          "Capella DDE"}},
        {"programs in the output directory, overwrite answered No",
         with(kSourceRun, {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT"}), {"no"},
         {"Output directory already contains source code - Overwrite source code if necessary ?"}, 1,
         [](const kxtest::TempDir& d) { d.write("OUT/MAIN.PRG", "PROCEDURE Main\r\n"); },
         [](const kxtest::TempDir& d) { EXPECT_EQ(kxtest::readFile(d / "OUT/MAIN.PRG"), "PROCEDURE Main\r\n"); }},
        {"programs in a root output directory, overwrite answered No",
         with(kSourceRun, {"--drive", "R=" , "--set", "OUTPUTDRIVE_AND_DIRECTORY=R:\\"}), {"no"},
         {"Output directory already contains source code - Overwrite source code if necessary ?"}, 1,
         [](const kxtest::TempDir& d) { d.write("ROOT/MAIN.PRG", "x"); }, nullptr},
    };
    // clang-format on
    for (const auto& c : cases) {
        // All rows run inside one test, so the row's name has to be attached to any failure.
        SCOPED_TRACE(c.name);
        kxtest::TempDir fresh;
        // each case starts from the same directories
        fs::remove_all(dir.path());
        // remove_all deletes the directory itself along with its contents, so the root of T: is
        // made again at the same path before the subdirectories go in.
        fs::create_directories(dir.path());
        for (const char* d : {"DICT", "SRC", "INC", "OUT"}) dir.mkdir(d);
        // Must follow the wipe above, or the files a row prepares would be deleted before the
        // program sees them.
        if (c.setUp) c.setUp(dir);
        // The table is const, so the placeholders are filled in on a copy.
        Args options = c.options;
        for (auto& o : options) {
            if (o == "R=") o = "R=" + (dir / "ROOT");
            // U: gets the same host directory as T:. U:\SRC and T:\SRC then differ as text but are
            // one directory, so comparing the text alone would not refuse the run.
            if (o == "U=/") o = "U=" + dir.str();
        }
        auto result = convert(options, c.answers);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        EXPECT_EQ(transcript.boxTexts(), c.boxes) << result.output;
        // A run that stops at a check leaves neither a report nor saved settings in OUT. Settings
        // appear only once the checks have passed, as the fatal stop test shows.
        EXPECT_FALSE(fs::exists(dir / "OUT/KORVEX.RPT"));
        EXPECT_FALSE(fs::exists(dir / "OUT/KORVEX.INI"));
        if (c.verify) c.verify(dir);
    }
}

// Two runs, one for each kind of box: the first asks about the absent T:\NEW, the second has no
// output directory and gets an error.
TEST_F(ConvertTest, ErrorBoxesAreCaptionedErrorAndQuestionsQuestion) {
    dir.write("OUT/MAIN.PRG", "x");
    convert(with(kSourceRun, {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\NEW"}), {"no"});
    auto boxes = transcript.of("box");
    // An ASSERT rather than an EXPECT, because the lines below index the first box and must not
    // run on an empty list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["kind"], "question");
    EXPECT_EQ(boxes[0]["caption"], "Question");
    EXPECT_EQ(boxes[0]["answer"], "no");
    convert(kSourceRun);
    boxes = transcript.of("box");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["kind"], "error");
    EXPECT_EQ(boxes[0]["caption"], "Error");
}

// The failure comes after the checks but before the conversion proper, so the test fixes what such
// a stop leaves behind: settings written, no log, and the windows closed.
TEST_F(ConvertTest, FatalStopWhileTheReportIsCreated) {
    // A directory under the report's name makes creating the file fail whatever rights the test
    // runs with; a read-only file would not stop root.
    dir.mkdir("OUT/KORVEX.RPT");
    auto result = convert(with(kSourceRun, {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT"}));
    EXPECT_EQ(result.exitCode, 2) << result.output;
    // The box adds "Conversion halted" to the message, while the progress window shows the message
    // without it.
    EXPECT_EQ(transcript.boxTexts(),
              std::vector<std::string>{"Cannot create KORVEX.RPT output report file - Conversion halted"});
    EXPECT_EQ(transcript.of("box")[0]["caption"], "Message");
    EXPECT_EQ(transcript.drawn("PROGRESSWIN1"),
              std::vector<std::string>{"Cannot create KORVEX.RPT output report file"});
    EXPECT_EQ(transcript.of("tone").size(), 5u);
    EXPECT_TRUE(fs::is_directory(dir / "OUT/KORVEX.RPT"));  // left as it was
    EXPECT_FALSE(fs::exists(dir / "OUT/KORVEX.LOG"));
    // the checks had passed: the settings of the run are there
    std::string ini = kxtest::readFile(dir / "OUT/KORVEX.INI");
    EXPECT_NE(ini.find("Generated Code Destination=T:\\OUT\r\n"), std::string::npos);
    EXPECT_EQ(result.output.find("End Of Report"), std::string::npos);
    // the windows and the dialog went
    std::vector<std::string> closed;
    for (const auto& e : transcript.of("close")) closed.push_back(e["window"]);
    // The order counts: both progress windows close before the dialog they were opened over.
    EXPECT_EQ(closed, (std::vector<std::string>{"PROGRESSWIN1", "PROGRESSWIN2", "CONVERTPARAMETERSDLG"}));
}

// Both halves expect the message for an empty source directory, which appears only if the last
// option given for a setting is the one that holds.
TEST_F(ConvertTest, OptionsApplyInOrderAndAnEmptySetEmptiesAField) {
    // the later --what wins: a source run, so the source message comes
    auto result = convert({"--what", "dictionary", "--what", "source", "--no-import"});
    EXPECT_EQ(transcript.boxTexts(),
              std::vector<std::string>{"You must enter the source code drive and path containing the code to be "
                                       "converted"});
    // --source first fills the field with a valid directory, then the empty --set clears it. Were
    // the empty value ignored, the source check would pass and a later check would stop the run.
    result = convert({"--what", "source", "--source", dir / "SRC", "--set", "SOURCE_DRIVE_AND_DIRECTORY="});
    EXPECT_EQ(transcript.boxTexts(),
              std::vector<std::string>{"You must enter the source code drive and path containing the code to be "
                                       "converted"});
}

// The output directory does not exist, so the question about creating it shows the DOS text that
// the host path became. Answering No keeps the run from making it.
TEST_F(ConvertTest, HostDirectoriesBecomeDosTextOnANewDriveWhenTheirNamesAreNoDosNames) {
    // (the scratch directory lies on no drive the test maps)
    auto result = convert(with(kSourceRun, {"--output", scratch / "new"}), {"no"});
    ASSERT_EQ(transcript.boxTexts().size(), 1u);
    std::string question = transcript.boxTexts()[0];
    // the temporary directory's name is no DOS name: it gets a drive letter
    // of its own, which the program shows; "new" is one, and upper case
    EXPECT_EQ(question.substr(1), ":\\NEW does not exist - create it now ?");
    // The letter is taken from the question rather than fixed in the test. If the question starts
    // with D:\NEW, the output must say "D: is " followed by the scratch path, so the drive's root
    // is the scratch directory itself.
    EXPECT_NE(result.output.find(question.substr(0, 1) + ": is " + scratch.str()), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(scratch / "new"));
}

// Here the subcommand, drive and transcript are passed explicitly and the transcript file is read
// back by path, not through the fixture's member. The value 3 selects a source run, and the
// lower-case t:\src is accepted as the source directory. A source loaded from the file does not
// fill the empty include field, unlike one typed through --set, so the include check stops the
// run.
TEST_F(ConvertTest, SettingsFileGivesTheStartingValuesAndOptionsOverrideThem) {
    std::string ini = scratch.write("SETTINGS.INI",
                                    "[Conversion Parameters]\r\n"
                                    "Entities to convert=3\r\n"
                                    "Import Application=No\r\n"
                                    "Clipper Source Path=t:\\src\r\n");
    // from the file: a source run with its source directory, no include
    Args base = {"convert", "--ini", ini, "--drive", "T=" + dir.str(), "--transcript", scratch / "t.jsonl"};
    auto result = kxtest::runProgram(KORVEX_EXE, base, scratch);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(kxtest::Transcript::read(scratch / "t.jsonl").boxTexts(),
              std::vector<std::string>{"You must enter the INCLUDE drive and path containing the header files to be "
                                       "converted"});
    // an option given after the file's values wins
    Args more = base;
    // With the include directory supplied, the run passes that check and stops at the next one,
    // the missing output directory.
    more.insert(more.end(), {"--set", "INCLUDE_DRIVE_AND_DIRECTORY=T:\\INC"});
    result = kxtest::runProgram(KORVEX_EXE, more, scratch);
    EXPECT_EQ(
        kxtest::Transcript::read(scratch / "t.jsonl").boxTexts(),
        std::vector<std::string>{"You must enter the output drive and path where the source code will be placed"});
}

// Relies on /usr and /usr/include existing on the host, since the source and include directories
// are checked before the output is compared with them.
TEST_F(ConvertTest, HostDirectoryOfDosNamesIsTheSameDirectoryOnDriveC) {
    // "/usr" is "C:\USR": the same text for source and output, refused by
    // the textual comparison (nothing is written there)
    auto result = convert(
        {"--what", "source", "--no-import", "--source", "/usr", "--include", "/usr/include", "--output", "/usr"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(transcript.boxTexts(),
              std::vector<std::string>{"Output drive and path must not be the same as any of the input drives and "
                                       "paths"});
    // The message that introduces a new drive letter must be absent, because C: already covers
    // these paths.
    EXPECT_EQ(result.output.find(": is "), std::string::npos) << "no drive letter needed";
}

// An index of the dictionary whose key would compare long texts again and
// again on every record stops the conversion at once with the
// expression's own message; the dictionary is left as it was.
TEST_F(ConvertTest, CostlyIndexKeyOfTheDictionaryStopsTheConversion) {
    // The run works on a copy of the example dictionary, so the index can be altered without
    // touching the source tree.
    for (const auto& e : fs::directory_iterator(fs::path(KORVEX_SOURCE_DIR) / "examples/stock/dict"))
        fs::copy_file(e.path(), dir / "DICT" / e.path().filename());
    const fs::path index = dir / "DICT/DDTABLE1.NTX";
    std::string bytes = kxtest::readFile(index);
    // A string of 65535 spaces is contained in itself, so both sides of .AND. are true and both
    // long searches have to be carried out before the upper() part gives the key.
    const std::string key =
        "IIF(SPACE(65535)$SPACE(65535).AND.SPACE(65535)$SPACE(65535),"
        "upper(table_alia)+upper(table_file),\"\")";
    // The 256 bytes from offset 22 are overwritten in place, so the file keeps its length and all
    // else in it stays put. The key is 99 characters, padded with 157 NULs. A longer key may have
    // at most 256 characters, or the unsigned subtraction would wrap round.
    bytes.replace(22, 256, key + std::string(256 - key.size(), '\0'));  // the key expression
    kxtest::writeFile(index, bytes);
    auto result = convert({"--what", "dictionary", "--no-import", "--format", "capella", "--set",
                           "DRIVE_AND_DIRECTORY=T:\\DICT", "--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT"});
    // A failure during the conversion counts as a fatal stop, hence 2 and not the 1 of a failed
    // check.
    EXPECT_EQ(result.exitCode, 2) << result.output;
    const std::string log = kxtest::readFile(dir / "OUT/KORVEX.LOG");
    const auto costly = log.find("Expression too costly");
    ASSERT_NE(costly, std::string::npos) << log;
    // Searching from the first message onwards proves the order: the expression's own message
    // comes before the general failure.
    EXPECT_NE(log.find("Data dictionary conversion failed!", costly), std::string::npos) << log;
    // Compared with the altered bytes, not the example's, to show that the program did not rewrite
    // or rebuild the index.
    EXPECT_EQ(kxtest::readFile(index), bytes);
}

// Bad values, refused control names, an unknown option and an unreadable settings file are all
// treated alike: exit code 3, with no box shown.
TEST_F(ConvertTest, UsageErrorsExitWithThree) {
    // clang-format off
    const Args cases[] = {
        {"--format", "7"},
        {"--what", "everything"},
        {"--set", "NOSUCHCONTROL=1"},
        {"--set", "BEGINCONVERSION=1"},
        {"--dml", "4"},
        {"--no-such-option"},
        {"--ini", "/no/such/korvex.ini"},
    };
    // clang-format on
    for (const auto& args : cases) {
        auto result = convert(args);
        // The size test guards the message for --no-such-option, which has no second argument to
        // print.
        EXPECT_EQ(result.exitCode, 3) << args[0] << " " << (args.size() > 1 ? args[1] : "") << "\n" << result.output;
        EXPECT_TRUE(transcript.boxTexts().empty());
    }
}

}  // namespace
