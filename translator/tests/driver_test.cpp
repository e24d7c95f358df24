// The source conversion of a run through the run's services: which files
// are converted and where, the report's sections, the log's progress
// lines, KORVEX.UDC, and the stops that keep the user's sources safe.
#include "translator/driver.h"
#include "translator/tests/translator_fixture.h"
#include "translator/udc.h"

#include "platform/dos/drives.h"
#include "platform/error/error.h"
#include "tests/support/listing_refused.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using kxtest::crlfLines;
using kxtest::TranslatorTest;
using Lines = std::vector<std::string>;

// Runs whole conversions over small source trees and checks the files, the report and the log they
// leave behind. A test fills SRC and INC through dir, starts the conversion with run(), which
// names the same directories as T: paths, and then reads the results back with out(), phases(),
// report() and log(). A stop of the conversion comes back as text, so a test can go on to look at
// what was written before it. Tests that convert several times in a loop mostly start a new
// progress report between the runs.
class Driver : public TranslatorTest {
protected:
    void SetUp() override {
        // This override replaces the base SetUp, so the base one has to be called by hand, and
        // before dir is used. The three directories exist even in tests that leave one empty, so
        // an empty directory is never mistaken for an absent one.
        TranslatorTest::SetUp();
        for (const char* d : {"SRC", "INC", "OUT"}) dir.mkdir(d);
    }
    // Runs the conversion; answers the text of the fatal stop that ended
    // it, or "" when it completed.
    std::string run(const std::string& source, const std::string& include, const std::string& output) {
        // Only a fatal stop is turned into text. Another exception passes through and fails the
        // test.
        try {
            CONVERTALL(nullptr, source, include, output);
            return {};
        } catch (const kx::FatalStop& stop) {
            return stop.message();
        }
    }
    Lines out(const std::string& name) { return crlfLines(kxtest::readFile(dir / ("OUT/" + name))); }
    // The phase lines and stop texts of the log (detail lines left out).
    Lines phases() {
        Lines result;
        // The test for an empty line comes first because line[0] is looked at next. Empty lines
        // count as phase lines.
        for (const auto& line : log())
            if (line.empty() || line[0] != '\t') result.push_back(line);
        return result;
    }
};

TEST_F(Driver, ConvertsEveryHeaderThenEveryProgramUnderItsOwnName) {
    // The three lines go three ways: the #command leaves for KORVEX.UDC, the #define stays in the
    // header's output as a define, and the FIELD line is held back for the programs that include
    // the header.
    dir.write("INC/defs.ch", "#command CLS => Scroll() ; SetPos(0, 0)\r\n#define MAXLEN 10\r\nFIELD Name IN Cust\r\n");
    // ALL.CH sorts before defs.ch, so it is converted before the header it includes. Its nested
    // declarations can only be found once both have been read.
    dir.write("INC/ALL.CH", "#include \"defs.ch\"\r\n");
    // The program writes all.ch for a file named ALL.CH, so header names have to match in any
    // case. CLS stands before the first function and needs an entity of its own, which is named
    // after the file: PROCEDURE MAIN. Both entities then receive the FIELD line.
    dir.write("SRC/Main.prg", "#include \"all.ch\"\r\nCLS\r\nFUNCTION Show()\r\nRETURN NIL\r\n");
    dir.write("SRC/UTIL.PRG", "FUNCTION Util()\r\nRETURN 1\r\n");
    dir.write("SRC/NOTES.TXT", "not a program\r\n");

    EXPECT_EQ(run("T:\\SRC", "T:\\INC", "T:\\OUT"), "");

    EXPECT_EQ(out("defs.ch"), (Lines{"define MAXLEN := 10"}));
    EXPECT_EQ(out("ALL.CH"), Lines{});
    // The header that only includes another passes its declarations on.
    EXPECT_EQ(out("Main.prg"), (Lines{"PROCEDURE MAIN", "FIELD Name IN Cust", "CLS", "FUNCTION Show()",
                                      "FIELD Name IN Cust", "RETURN NIL"}));
    EXPECT_EQ(out("UTIL.PRG"), (Lines{"FUNCTION Util()", "RETURN 1"}));
    EXPECT_FALSE(fs::exists(dir / "OUT/NOTES.TXT"));
    // The directive word is gone and a blank line follows the command. CLS in Main.prg stays as it
    // was, since the command is now defined here.
    EXPECT_EQ(out("KORVEX.UDC"), (Lines{std::string(kUdcTitle), "", "CLS => Scroll() ; SetPos(0, 0)", ""}));

    // Listings are in upper-case name order.
    EXPECT_EQ(report(), (Lines{"Conversion of ALL.CH", "", "Conversion of defs.ch", "", "Conversion of Main.prg", "",
                               "Conversion of UTIL.PRG", ""}));
    EXPECT_EQ(log(),
              (Lines{"Converting source code...", "\tReading T:\\INC\\ALL.CH...", "\tWriting T:\\OUT\\ALL.CH...",
                     "\tReading T:\\INC\\defs.ch...", "\tWriting T:\\OUT\\defs.ch...", "\tReading T:\\SRC\\Main.prg...",
                     "\tWriting T:\\OUT\\Main.prg...", "\tReading T:\\SRC\\UTIL.PRG...",
                     "\tWriting T:\\OUT\\UTIL.PRG...", "Source code conversion complete."}));
    // Headers come first here too, so index 2 is the first program. The name keeps the spelling of
    // the source, while the path points to the output.
    ASSERT_EQ(MODLIST().size(), 4u);
    EXPECT_EQ(MODLIST()[0].path, "T:\\OUT\\ALL.CH");
    EXPECT_EQ(MODLIST()[2].name, "Main.prg");
}

TEST_F(Driver, AnEmptyIncludeDirectoryMeansTheSourceDirectory) {
    // The header lies beside the program. It is only converted if the blank include directory is
    // taken as SRC.
    dir.write("SRC/DEFS.CH", "#define ONE 1\r\n");
    dir.write("SRC/A.PRG", "? ONE\r\n");
    // The include directory is two blanks, not an empty text, and the other two end in a
    // backslash, which must not be doubled when file names are added.
    EXPECT_EQ(run("T:\\SRC\\", "  ", "T:\\OUT\\"), "");
    EXPECT_EQ(out("DEFS.CH"), Lines{"define ONE := 1"});
    EXPECT_EQ(out("A.PRG"), (Lines{"PROCEDURE A", "? ONE"}));
}

TEST_F(Driver, NothingToConvert) {
    // Having no sources is a normal end, not a stop: run() answers no stop text, and not even a
    // KORVEX.UDC is created.
    EXPECT_EQ(run("T:\\SRC", "T:\\INC", "T:\\OUT"), "");
    EXPECT_EQ(phases(), (Lines{"Converting source code...", "No source code to convert"}));
    EXPECT_TRUE(fs::is_empty(dir / "OUT"));
}

// A directory that cannot be listed is no directory without sources: the
// run stops, naming the listing and why, as for a file it cannot read.
TEST_F(Driver, ADirectoryThatCannotBeListedStopsTheRun) {
    dir.write("SRC/A.PRG", "? 1\r\n");
    dir.write("INC/A.CH", "#define ONE 1\r\n");
    // Each case pairs the directory whose listing is refused with the mask the log must name: *.CH
    // for headers, *.PRG for programs.
    struct Case {
        const char* refused;
        const char* listing;
    } cases[] = {{"INC", "T:\\INC\\*.CH"}, {"SRC", "T:\\SRC\\*.PRG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        std::string stop;
        {
            // The refusal lasts only for this block, so it covers the run but not the checks below
            // or the next case.
            kxtest::ListingRefused refused(dir.path(), dir / c.refused);
            stop = run("T:\\SRC", "T:\\INC", "T:\\OUT");
        }
        EXPECT_EQ(stop, "Source code conversion failed!");
        const Lines lines = phases();
        ASSERT_GE(lines.size(), 2u);
        // The last phase line is the general failure text and the cause stands just before it. The
        // size check above keeps size() - 2 from wrapping around on a short log.
        EXPECT_EQ(lines[lines.size() - 2], std::string("Error (Access denied) listing ") + c.listing);
        EXPECT_FALSE(fs::exists(dir / "OUT/A.PRG"));
        PROGRESSREPORTNEW("T:\\");
    }
}

TEST_F(Driver, AnEarlierRunsUdcDoesNotOutliveARunWithoutCommands) {
    // The old file has a lower-case name, while a run writes KORVEX.UDC. Both spellings are
    // checked below because they are two different files where the file system tells case apart.
    dir.write("OUT/korvex.udc", "// an earlier run's commands\r\n");
    dir.write("SRC/A.PRG", "FUNCTION A()\r\n");
    EXPECT_EQ(run("T:\\SRC", "", "T:\\OUT"), "");
    EXPECT_FALSE(fs::exists(dir / "OUT/korvex.udc"));
    EXPECT_FALSE(fs::exists(dir / "OUT/KORVEX.UDC"));
}

TEST_F(Driver, ACommandDefinedTwiceIsWrittenOnceAndThenAsAComment) {
    // The two definitions differ in directive, case and indentation, yet count as the same
    // command.
    dir.write("INC/A.CH", "#xcommand SETDEF <x> => SET DEFAULT TO <x>\r\n");
    dir.write("SRC/B.PRG", "  #command setdef <x> => SET DEFAULT TO <x>\r\nFUNCTION B()\r\n");
    EXPECT_EQ(run("T:\\SRC", "T:\\INC", "T:\\OUT"), "");
    // The second definition is kept, but behind a comment mark. Its two leading blanks survive, so
    // three blanks follow the slashes.
    EXPECT_EQ(out("KORVEX.UDC"), (Lines{std::string(kUdcTitle), "", "SETDEF <x> => SET DEFAULT TO <x>", "",
                                        "//   setdef <x> => SET DEFAULT TO <x>", ""}));
    // One definition can earn two remarks. The one in B.PRG is reported first as a duplicate and
    // then, like the first, because its result is itself a command, SET DEFAULT TO.
    EXPECT_EQ(report(), (Lines{"Conversion of A.CH", "\tSETDEF <x> UDC translates into another command or UDC", "",
                               "Conversion of B.PRG", "\t  setdef <x> UDC is defined more than once",
                               "\t  setdef <x> UDC translates into another command or UDC", ""}));
}

TEST_F(Driver, HeadersIncludingEachOtherEndTheWalk) {
    dir.write("INC/A.CH", "#include \"b.ch\"\r\nMEMVAR gA\r\n");
    dir.write("INC/B.CH", "#include \"a.ch\"\r\nMEMVAR gB\r\n");
    // P.PRG includes both headers, and each leads to the other. Without a record of the headers
    // already taken the walk would not end, or the declarations would appear twice.
    dir.write("SRC/P.PRG", "#include \"A.CH\"\r\n#include \"B.CH\"\r\nFUNCTION P()\r\n");
    EXPECT_EQ(run("T:\\SRC", "T:\\INC", "T:\\OUT"), "");
    // gA comes first although A.CH includes b.ch above its MEMVAR line: a header's own
    // declarations go before those of the headers it includes.
    EXPECT_EQ(out("P.PRG"), (Lines{"FUNCTION P()", "MEMVAR gA", "MEMVAR gB"}));
}

TEST_F(Driver, AnOutputThatIsAnInputStopsTheRunBeforeItIsTouched) {
    const std::string header = "#define ONE 1\r\n";
    dir.write("INC/DEFS.CH", header);
    dir.write("SRC/A.PRG", "? 1\r\n");
    // U: leads to the same directory as T:, so the third spelling below shares no path text with
    // the input. Comparing names alone would miss it.
    ASSERT_TRUE(kx::dos::mapDrive('U', dir.str()));
    // The output directory is the include directory, spelled three ways.
    for (const std::string output : {"T:\\INC", "t:\\inc\\", "U:\\Inc"}) {
        SCOPED_TRACE(output);
        EXPECT_EQ(run("T:\\SRC", "T:\\INC", output), "Source code conversion failed!");
        // The content is compared, not just the file's presence, because creating the output would
        // already have emptied the header.
        EXPECT_EQ(kxtest::readFile(dir / "INC/DEFS.CH"), header);
    }
    // The message gives the output directory as the caller spelled it, followed by the header's
    // own name.
    const std::string expected = outputIsInputMessage("U:\\Inc\\DEFS.CH");
    EXPECT_NE(expected.find("U:\\Inc\\DEFS.CH"), std::string::npos);
    const Lines lines = phases();
    // These are the lines of the last run in the loop, the one through U:.
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{expected, "Source code conversion failed!"}));
    EXPECT_EQ(PROCESSFAILED(), true);
}

TEST_F(Driver, AProgramThatOpensTablesIsWrittenWithItsServersDeclared) {
    // Longer than one piece of the output's buffer: the declarations go
    // into the first entity, near the start of the file.
    std::string filler;
    while (filler.size() < 200 * 1024) filler += "? \"" + std::string(70, 'x') + "\"\r\n";
    // Each filler line is 76 bytes, so 2695 of them pass the 204800 asked for. They all lie behind
    // the USE line, so the LOCAL line has to go in front of more than 200 KB of text.
    dir.write("SRC/APP.PRG", "FUNCTION OpenAll()\r\nUSE Cust NEW\r\n" + filler + "FUNCTION Other()\r\nRETURN 1\r\n");
    dir.write("SRC/PLAIN.PRG", "FUNCTION Plain()\r\nRETURN 2\r\n");
    // A later program whose output cannot be created stops the run after
    // APP.PRG was written.
    dir.write("SRC/ZZZ.PRG", "? 1\r\n");
    // A directory that already has the output's name makes creating the file fail. ZZZ.PRG sorts
    // last, so the other two programs are finished by then.
    dir.mkdir("OUT/ZZZ.PRG");
    EXPECT_EQ(run("T:\\SRC", "", "T:\\OUT"), "Source code conversion failed!");

    // The run ended in a stop, yet APP.PRG must already be complete, with its server declared.
    const Lines app = out("APP.PRG");
    ASSERT_GE(app.size(), 3u);
    EXPECT_EQ(Lines(app.begin(), app.begin() + 3),
              (Lines{"FUNCTION OpenAll()", "LOCAL Cust AS DBSERVER", "Cust:=DBServer{\"Cust\"}"}));
    EXPECT_EQ(std::count(app.begin(), app.end(), "LOCAL Cust AS DBSERVER"), 1);
    EXPECT_EQ(app.back(), "RETURN 1");
    // USE is replaced by one line and the LOCAL line is the only addition, hence exactly one line
    // more than the source. A larger difference would mean text lost or doubled around the
    // insertion.
    EXPECT_EQ(app.size(), crlfLines(kxtest::readFile(dir / "SRC/APP.PRG")).size() + 1);
    // No work file with the extension .$$$ may stay behind, even after a stop.
    for (const auto& entry : fs::directory_iterator(dir / "OUT"))
        EXPECT_NE(entry.path().extension(), ".$$$") << entry.path();

    // A run that completes names the program in its second pass.
    fs::remove(dir / "OUT/ZZZ.PRG");
    PROGRESSREPORTNEW("T:\\");
    EXPECT_EQ(run("T:\\SRC", "", "T:\\OUT"), "");
    const Lines lines = log();
    const auto pass = std::find(lines.begin(), lines.end(), "Source code - 2nd pass");
    ASSERT_NE(pass, lines.end());
    // PLAIN.PRG opens no table, so the second pass does not name it.
    EXPECT_EQ(Lines(pass, pass + 3),
              (Lines{"Source code - 2nd pass", "\tModifying T:\\OUT\\APP.PRG...", "Source code conversion complete."}));
    // The completed run gives the same text as the stopped one.
    EXPECT_EQ(out("APP.PRG"), app);
}

TEST_F(Driver, PathsThatCannotBeUsedStopTheRunWithTheirName) {
    dir.write("SRC/A.PRG", "? 1\r\n");
    // This directory exists, so the two cases that use it fail because of the dot in its name and
    // not because it is missing.
    dir.mkdir("MY.DIR");
    struct Case {
        std::string source, output, message;
    };
    // The text depends on where the path is used: a bad source directory is named with a backslash
    // added, a bad output directory as part of the first file to be written there. A missing
    // output directory is only noticed when that file is created.
    const Case cases[] = {
        {"T:\\SRC", "T:\\MISSING", "Error (-1) creating T:\\MISSING\\A.PRG"},
        {"T:\\MY.DIR", "T:\\OUT", "Illegal source directory T:\\MY.DIR\\ (Illegal path length)"},
        {"T:\\SRC", "T:\\MY.DIR", "Illegal output file T:\\MY.DIR\\A.PRG (Illegal path length)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(run(c.source, "", c.output), "Source code conversion failed!");
        const Lines lines = phases();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], c.message);
        PROGRESSREPORTNEW("T:\\");
    }
}

}  // namespace
}  // namespace korvex
