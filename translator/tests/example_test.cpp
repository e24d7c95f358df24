// The sample application of examples/stock converted through the run's
// services, as the run controller would: every header and program comes
// out under its own name, with the report, the log and KORVEX.UDC. The
// sample is read where it lies; everything is written into a temporary
// directory.
#include "translator/driver.h"
#include "translator/tests/translator_fixture.h"
#include "translator/udc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using kxtest::crlfLines;
using Lines = std::vector<std::string>;

// Converts the stock sample anew for each test and checks chosen lines of the result. SetUp does
// all the work: it maps E: to the sample, makes the output directory and runs the conversion, so
// the test bodies only read files, report and log. They look for single lines or for neighbours of
// a known line instead of comparing whole files.
class SampleApplication : public kxtest::TranslatorTest {
protected:
    void SetUp() override {
        TranslatorTest::SetUp();
        // A failed ASSERT leaves SetUp at once and the test body is not run, so nothing is
        // converted from a drive that is not there.
        ASSERT_TRUE(kx::dos::mapDrive('E', std::string(KORVEX_SOURCE_DIR) + "/examples/stock"));
        dir.mkdir("OUT");
        // No stop is caught here: a sample that cannot be converted throws out of SetUp and fails
        // the test. OUT has to exist by now, because the conversion does not create it.
        CONVERTALL(nullptr, "E:\\SOURCE", "E:\\INCLUDE", "T:\\OUT");
    }
    Lines out(const std::string& name) { return crlfLines(kxtest::readFile(dir / ("OUT/" + name))); }
    // Compares whole lines, so indentation, inner blanks and trailing comments all count.
    static bool has(const Lines& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

const Lines kFiles = {"CONFIG.CH", "FIELDS.CH",   "SCREEN.CH", "STOCK.CH",
                      "ITEMS.PRG", "REPORTS.PRG", "STOCK.PRG", "UTILS.PRG"};

TEST_F(SampleApplication, EveryFileIsWrittenWithItsReportSection) {
    for (const auto& name : kFiles) EXPECT_TRUE(fs::exists(dir / ("OUT/" + name))) << name;
    const Lines rpt = report();
    for (const auto& name : kFiles) EXPECT_TRUE(has(rpt, "Conversion of " + name)) << name;
    const Lines progress = log();
    // front() and back() must not be called on an empty list, so an empty log has to end the test
    // here.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), "Converting source code...");
    EXPECT_EQ(progress.back(), "Source code conversion complete.");
    EXPECT_TRUE(has(progress, "\tReading E:\\SOURCE\\ITEMS.PRG..."));
    EXPECT_TRUE(has(progress, "\tWriting T:\\OUT\\ITEMS.PRG..."));
    EXPECT_EQ(PROCESSFAILED(), false);
}

TEST_F(SampleApplication, CommandsGoToTheUdcAndLeaveTheSources) {
    const Lines udc = out("KORVEX.UDC");
    ASSERT_GE(udc.size(), 2u);
    EXPECT_EQ(udc[0], kUdcTitle);
    // The run of blanks before the arrow is part of the comparison: the columns of the command
    // list are kept.
    EXPECT_TRUE(has(udc, "CLEARSCREEN                  => Scroll() ; SetPos(0, 0)"));
    EXPECT_TRUE(has(udc, "DEFAULTDRIVE <d>             => SET DEFAULT TO <d>"));
    const Lines screen = out("SCREEN.CH");
    EXPECT_TRUE(std::none_of(screen.begin(), screen.end(),
                             [](const std::string& l) { return l.find("#command") != std::string::npos; }));
    // The command's result begins with SET DEFAULT TO, which is a command again, so the report
    // points it out.
    EXPECT_TRUE(has(report(), "\tDEFAULTDRIVE <d> UDC translates into another command or UDC"));
}

TEST_F(SampleApplication, TheIncludeOnlyHeaderBringsTheNestedDeclarations) {
    const Lines stock = out("STOCK.PRG");
    // The statements before the first function become the module's procedure.
    const auto procedure = std::find(stock.begin(), stock.end(), "PROCEDURE STOCK");
    ASSERT_NE(procedure, stock.end());
    // Positions are counted from the PROCEDURE line: the FIELD line follows directly, the MEMVAR
    // line two lines later. A change in the order of the declarations shows up here.
    EXPECT_EQ(*(procedure + 1), "FIELD Code, Descr, Qty, MinQty, Price IN Items");
    EXPECT_EQ(*(procedure + 3), "MEMVAR gUser, gDrive");
    const auto open = std::find(stock.begin(), stock.end(), "FUNCTION OpenTables()");
    ASSERT_NE(open, stock.end());
    // The second pass declares the servers it opens first.
    EXPECT_EQ(*(open + 1), "LOCAL ITEMS AS DBSERVER");
    // The LOCAL lines go directly under the function line and push the FIELD line from first to
    // third place. That same FIELD line also stands in PROCEDURE STOCK, because each of the two
    // entities gets its own copy.
    EXPECT_EQ(*(open + 2), "LOCAL ORDERS AS DBSERVER");
    EXPECT_EQ(*(open + 3), "FIELD Code, Descr, Qty, MinQty, Price IN Items");
}

TEST_F(SampleApplication, DirectivesAndStatementsAreConverted) {
    const Lines config = out("CONFIG.CH");
    EXPECT_TRUE(has(config, "define MAX_ITEMS := 5000"));
    EXPECT_TRUE(has(config, "define NO_PRINTER := TRUE"));
    EXPECT_TRUE(has(config, "FUNCTION TODAY()"));
    // Only the start of the line is compared, which leaves open what follows the parameter list.
    EXPECT_TRUE(std::any_of(config.begin(), config.end(),
                            [](const std::string& l) { return l.starts_with("FUNCTION ISBLANK(x)"); }));
    const Lines items = out("ITEMS.PRG");
    // A define from a program carries STATIC, while those from CONFIG.CH above do not.
    EXPECT_TRUE(has(items, "STATIC define ITEM_CODE_LEN := 8"));
    // An unchanged continued statement keeps its three lines and comment.
    EXPECT_TRUE(has(items, "           Descr WITH cDescr, ;   // as typed"));
    const Lines reports = out("REPORTS.PRG");
    EXPECT_TRUE(has(reports, "   NEXT"));
    // The word Function inside this line of text must not be taken for the start of a function;
    // the line comes out whole, with its six blanks.
    EXPECT_TRUE(has(reports, "      Items to reorder. Function keys are not active on this screen:"));
    const Lines utils = out("UTILS.PRG");
    EXPECT_TRUE(has(utils, "   self:nValue := 0"));
    EXPECT_FALSE(has(utils, "   EXPORTED:"));
}

}  // namespace
}  // namespace korvex
