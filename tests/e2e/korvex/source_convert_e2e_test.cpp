// End-to-end: `korvex convert --what source` on the sample application of
// examples/stock, headless, read through its exit code, its transcript
// and the files it leaves in a temporary output directory.
#include "translator/udc.h"

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"
#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using kxtest::crlfLines;

// Matches a whole line exactly, leading tabs and inner spacing included: "End Of Report." would
// not match "End Of Report".
bool has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const std::string kSample = std::string(KORVEX_SOURCE_DIR) + "/examples/stock";
const Lines kHeaders = {"CONFIG.CH", "FIELDS.CH", "SCREEN.CH", "STOCK.CH"};
const Lines kPrograms = {"ITEMS.PRG", "REPORTS.PRG", "STOCK.PRG", "UTILS.PRG"};

// GoogleTest builds a new fixture object for each test, so each one starts with its own output and
// scratch directories and has to call convert() itself before it reads any result.
class ConvertSource : public ::testing::Test {
protected:
    // Runs the converter and hands back its result unchecked, leaving the exit code to the caller.
    // The transcript goes to scratch rather than out, which keeps it apart from the converted
    // files.
    kxtest::ProgramResult convert() {
        return kxtest::runProgram(KORVEX_EXE,
                                  {"convert", "--ini", "none", "--what", "source", "--no-import", "--source",
                                   kSample + "/source", "--include", kSample + "/include", "--output", out.str(),
                                   "--alias-inference", "--transcript", scratch / "t.jsonl"},
                                  scratch);
    }
    // Reads from the output directory, so it is meaningful only after convert() has run in the
    // same test.
    Lines file(const std::string& name) { return crlfLines(kxtest::readFile(out.path() / name)); }

    kxtest::TempDir out;
    kxtest::TempDir scratch;
};

TEST_F(ConvertSource, TheSampleApplicationIsConvertedFileByFile) {
    const auto result = convert();
    // Stops the test here on failure, since everything below reads files that the run should have
    // left.
    ASSERT_EQ(result.exitCode, 0) << result.output;

    for (const auto& name : kHeaders) EXPECT_TRUE(fs::exists(out.path() / name)) << name;
    for (const auto& name : kPrograms) EXPECT_TRUE(fs::exists(out.path() / name)) << name;

    const Lines report = file("KORVEX.RPT");
    for (const auto& name : kHeaders) EXPECT_TRUE(has(report, "Conversion of " + name)) << name;
    for (const auto& name : kPrograms) EXPECT_TRUE(has(report, "Conversion of " + name)) << name;
    EXPECT_TRUE(has(report, "\tDEFAULTDRIVE <d> UDC translates into another command or UDC"));
    EXPECT_EQ(report.back(), "End Of Report");

    const Lines log = file("KORVEX.LOG");
    EXPECT_TRUE(has(log, "Converting source code..."));
    // The directory in the middle of the line depends on the machine, so only its two ends are
    // compared. The backslash belongs to the match: a path ending in \OLDSTOCK.CH would not pass
    // for STOCK.CH.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.starts_with("\tReading ") && l.ends_with("\\STOCK.CH...");
    }));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.starts_with("\tWriting ") && l.ends_with("\\ITEMS.PRG...");
    }));
    EXPECT_TRUE(has(log, "Source code conversion complete."));

    const Lines udc = file("KORVEX.UDC");
    // Has to be an ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(udc.empty());
    // Compared with the translator's own constant, so a reworded title needs no change here.
    EXPECT_EQ(udc.front(), korvex::kUdcTitle);
    EXPECT_TRUE(has(udc, "CLEARSCREEN                  => Scroll() ; SetPos(0, 0)"));

    const Lines stock = file("STOCK.PRG");
    EXPECT_TRUE(has(stock, "PROCEDURE STOCK"));
    EXPECT_TRUE(has(stock, "MEMVAR gUser, gDrive"));

    const auto transcript = kxtest::Transcript::read(scratch / "t.jsonl");
    const auto boxes = transcript.boxTexts();
    // Guards the back() below in the same way.
    ASSERT_FALSE(boxes.empty());
    // Only the last box counts, and only its beginning, so more text may follow the sentence.
    EXPECT_TRUE(boxes.back().starts_with("Conversion complete.")) << boxes.back();
}

TEST_F(ConvertSource, TheSampleItselfIsNeverWritten) {
    // The bytes must be taken before convert() runs, or the comparison would have nothing earlier
    // to compare with.
    std::vector<std::pair<fs::path, std::string>> before;
    for (const auto& entry : fs::recursive_directory_iterator(kSample))
        if (entry.is_regular_file()) before.emplace_back(entry.path(), kxtest::readFile(entry.path()));
    convert();
    for (const auto& [path, bytes] : before) EXPECT_EQ(kxtest::readFile(path), bytes) << path;
}

}  // namespace
