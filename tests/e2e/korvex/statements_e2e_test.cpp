// End-to-end: `korvex convert --what source` on a small program that uses
// every declaration, statement and class form Visual Objects spells
// differently, headless; the converted files and KORVEX.RPT are read
// back from a temporary output directory.
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"
#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using kxtest::crlfLines;
using kxtest::crlfText;

// The file-level STATIC declares two variables on one line, one of them a nested array, so that
// the split into separate declarations is exercised. Both spellings of a method are here too: a
// CONSTRUCTOR, and a METHOD whose name starts with an underscore. Neither names its class on its
// own line, so the converter has to carry Customer down from the CLASS block above.
const Lines kApp = {
    "// APP.PRG - statements that Visual Objects spells differently",
    "STATIC nRuns := 0, aGrid := {{1, 2}, {3, 4}}",
    "",
    "INIT PROCEDURE Setup()",
    "   nRuns = nRuns + 1",
    "RETURN",
    "",
    "EXIT PROCEDURE Cleanup",
    "   !del work.tmp",
    "RETURN",
    "",
    "FUNCTION Edit(cName)",
    "   STATIC lFirst := .T.",
    "   LOCAL oCust := Customer():New(cName, \"A B\")",
    "   SET FORMAT TO EditCust",
    "   CALL Report WITH cName, 2",
    "   lFirst = .F.",
    "RETURN oCust",
    "",
    "CLASS Customer FROM Person",
    "   EXPORTED:",
    "   VAR cName",
    "   PROTECTED:",
    "   VAR nSecret",
    "   METHOD New",
    "ENDCLASS",
    "",
    "CONSTRUCTOR New(cName)",
    "   SELF:SUPER():Init()",
    "   ::cName := cName",
    "RETURN Self",
    "",
    "METHOD _Name(cName)",
    "   ::cName := cName",
    "RETURN cName",
};

// Compared line by line with blanks included, so the unindented EditCust() and the doubled blanks
// in the CLASS line are part of what is checked. An EXIT procedure becomes two: an AutoExit one
// that registers it, then the procedure itself. Each VAR takes the visibility of the section above
// it, while the METHOD New declaration and ENDCLASS leave no line behind. The underscore method
// turns into ASSIGN Name.
const Lines kAppConverted = {
    "// APP.PRG - statements that Visual Objects spells differently",
    "STATIC GLOBAL nRuns := 0",
    "STATIC GLOBAL aGrid := {{1, 2}, {3, 4}}",
    "",
    "PROCEDURE Setup() _INIT2",
    "   nRuns := nRuns + 1",
    "RETURN",
    "",
    "PROCEDURE AutoExit1 _INIT2",
    "_RegisterExit(@Cleanup)",
    "RETURN",
    "PROCEDURE Cleanup",
    "   RUN del work.tmp",
    "RETURN",
    "",
    "FUNCTION Edit(cName)",
    "   STATIC LOCAL lFirst := .T.",
    "   LOCAL oCust := Customer{cName, \"A B\"}",
    "EditCust()",
    "   Report (cName, 2)",
    "   lFirst := .F.",
    "RETURN oCust",
    "",
    "CLASS  Customer INHERIT  Person",
    "   EXPORT cName",
    "   PROTECT nSecret",
    "",
    "METHOD INIT(cName) CLASS Customer",
    "   super:Init()",
    "   self:cName := cName",
    "RETURN Self",
    "",
    "ASSIGN Name(cName) CLASS Customer",
    "   self:cName := cName",
    "RETURN cName",
};

TEST(ConvertStatements, DeclarationsStatementsAndClassesComeOutInVisualObjectsForm) {
    // Three directories keep the roles apart: the transcript goes to scratch, so it mixes with
    // neither the sources nor the converted files.
    kxtest::TempDir source, out, scratch;
    source.write("APP.PRG", crlfText(kApp));
    // Programs are converted in the order of their names: its EXIT
    // procedure is the run's second.
    source.write("OTHER.PRG", crlfText({"EXIT PROCEDURE Flush()", "RETURN"}));

    const auto result =
        kxtest::runProgram(KORVEX_EXE,
                           {"convert", "--ini", "none", "--what", "source", "--no-import", "--classes", "--source",
                            source.str(), "--output", out.str(), "--transcript", scratch / "t.jsonl"},
                           scratch);
    // Fatal, because the checks below read files that a failed run may not have produced.
    ASSERT_EQ(result.exitCode, 0) << result.output;

    // Whole vectors are compared, so a line too many or too few fails as well as a changed one.
    EXPECT_EQ(crlfLines(kxtest::readFile(out.path() / "APP.PRG")), kAppConverted);
    EXPECT_EQ(crlfLines(kxtest::readFile(out.path() / "OTHER.PRG")),
              (Lines{"PROCEDURE AutoExit2 _INIT2", "_RegisterExit(@Flush)", "RETURN", "PROCEDURE Flush()", "RETURN"}));

    const Lines report = crlfLines(kxtest::readFile(out.path() / "KORVEX.RPT"));
    // A program's section runs from its heading to the next blank line. The search for the blank
    // starts at the heading, so blank lines earlier in the report do not count.
    const auto section = std::find(report.begin(), report.end(), "Conversion of APP.PRG");
    // Must stay fatal: section + 1 below would step past the end of the report if the heading were
    // absent.
    ASSERT_NE(section, report.end());
    const auto end = std::find(section, report.end(), "");
    // The name is reported as the declaration list has it, after the comma.
    EXPECT_EQ(Lines(section + 1, end),
              (Lines{"\t aGrid STATIC assignment too complex for CA-Visual Objects",
                     "\tName(cName) ASSIGN method found, ACCESS method must be found manually"}));

    // The sources are read, never written.
    EXPECT_EQ(kxtest::readFile(source.path() / "APP.PRG"), crlfText(kApp));
    const auto boxes = kxtest::Transcript::read(scratch / "t.jsonl").boxTexts();
    // Calling back() on an empty vector is undefined, hence the fatal check first.
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.back().starts_with("Conversion complete.")) << boxes.back();
}

}  // namespace
