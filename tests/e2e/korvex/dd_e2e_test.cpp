// End to end: `korvex convert --what dictionary --format gdd` over a GDD
// made by kxdb and filled with the sample rows, with each driver, with the
// erase switch on and off, and over one with broken menus and windows of a
// table it does not hold. The real program runs headless; the test reads
// its exit code, transcript, KORVEX.RPT, KORVEX.LOG, the modules and what
// is left of the GDD.
#include "generator/tests/generator_fixture.h"
#include "tests/support/run_program.h"
#include "tests/support/transcript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A run over a GDD of the driver, erased afterwards or kept.
class GddRun : public ::testing::Test {
protected:
    // Virtual so that DictionaryRun can take both values from its test parameter;
    // BrokenDictionaryRun keeps these defaults, a DBFNTX GDD that is still there after the run.
    virtual std::string driver() const { return "DBFNTX"; }
    virtual bool erase() const { return false; }

    // The GDD: kxdb creates it, the dictionary classes fill it with the
    // sample rows and `more`, kxdb indexes it.
    void makeGdd(const std::vector<kxtest::GddRow>& more = {}) {
        // The function returns void because the ASSERT macros below need that. The order of the
        // steps matters: kxdb makes the empty tables, this process adds the rows, and kxdb builds
        // the indexes last, over rows that are already there.
        scratch.mkdir("GDD");
        scratch.mkdir("OUT");
        auto made = kxtest::runProgram(KXDB_EXE, {"gdd", "create", scratch / "GDD", "--driver", driver()}, tools);
        ASSERT_EQ(made.exitCode, 0) << made.output;
        // This mapping of T: serves only the test process, which opens the GDD by its DOS path in
        // the block below. The converter is given its own T: through --drive in convert().
        kx::dos::resetDrives();
        ASSERT_TRUE(kx::dos::mapDrive('T', scratch.str()));
        {
            // The block ends the life of this handle before the tables are closed and the drives
            // reset below it.
            DatabasePtr gdd = GDGDDATABASE(driver());
            gdd->PATH(kx::Usual("T:\\GDD\\"));
            gdd->NETUSE();
            kxtest::addGddRows(*gdd, kxtest::sampleGdd());
            kxtest::addGddRows(*gdd, more);
            gdd->CLOSE();
        }
        // Nothing may stay open in this process, since kxdb opens the same files from a process of
        // its own next.
        kx::rdd::DBCloseAll();
        kx::dos::resetDrives();
        auto indexed = kxtest::runProgram(KXDB_EXE, {"gdd", "index", scratch / "GDD"}, tools);
        ASSERT_EQ(indexed.exitCode, 0) << indexed.output;
    }

    // The GDD location is named: left empty, the dialog fills it in with
    // the output directory.
    kxtest::ProgramResult convert() {
        // --dictionary and --gdd name the same directory, so the run reads the very GDD that
        // makeGdd() filled and, with --erase-gdd, erases that one too. The transcript goes to the
        // tools directory, outside drive T:.
        return kxtest::runProgram(KORVEX_EXE,
                                  {"convert",
                                   "--ini",
                                   "none",
                                   "--drive",
                                   "T=" + scratch.str(),
                                   "--no-import",
                                   "--what",
                                   "dictionary",
                                   "--format",
                                   "gdd",
                                   "--dictionary",
                                   scratch / "GDD",
                                   "--output",
                                   scratch / "OUT",
                                   "--gdd",
                                   scratch / "GDD",
                                   erase() ? "--erase-gdd" : "--no-erase-gdd",
                                   "--yes",
                                   "--transcript",
                                   tools / "transcript.jsonl"},
                                  tools);
    }
    // The name is relative to OUT; the report, the log and the modules are all read through here.
    std::vector<std::string> lines(const std::string& name) const {
        return kxtest::crlfLines(kxtest::readFile(scratch / ("OUT/" + name)));
    }

    // Kept apart from `tools` because this directory is the converter's drive T:, where the tests
    // look at what exists and what is left.
    kxtest::TempDir scratch;  // the program's files
    kxtest::TempDir tools;    // transcripts and program output
};

// The parameter is {driver, erase}. WithParamInterface is used instead of TestWithParam because
// GddRun already brings in ::testing::Test, and a second copy of that base would be ambiguous.
class DictionaryRun : public GddRun, public ::testing::WithParamInterface<std::tuple<std::string, bool>> {
protected:
    std::string driver() const override { return std::get<0>(GetParam()); }
    bool erase() const override { return std::get<1>(GetParam()); }
};

TEST_P(DictionaryRun, GddGivesTheTableModules) {
    makeGdd();
    const auto result = convert();
    // On a failure the box texts are printed as well, since the program runs headless and its
    // messages are found in the transcript.
    ASSERT_EQ(result.exitCode, 0) << result.output
                                  << ::testing::PrintToString(
                                         kxtest::Transcript::read(tools / "transcript.jsonl").boxTexts());

    for (const char* module : {"TABLE1.PRG", "TABLE2.PRG", "TABLE3.PRG"}) {
        const std::string golden = kxtest::golden(module);
        // Without this check an empty golden text would match an empty module and the comparison
        // below would prove nothing.
        ASSERT_FALSE(golden.empty()) << module;
        EXPECT_EQ(kxtest::readFile(scratch / ("OUT/" + std::string(module))), golden) << module;
    }
    // The loop above looks only at the modules it names, so a surplus fourth table module has to
    // be ruled out here.
    EXPECT_FALSE(std::filesystem::exists(scratch / "OUT/TABLE4.PRG"));

    const auto report = lines("KORVEX.RPT");
    const std::vector<std::string> tableLines = {
        "Customer table has been written to T:\\OUT\\TABLE1.PRG",
        "DATE (in Customer class) - Fieldname is a reserved word or has a new name",
        "ACTIVE (in Customer class) - Fieldname is a reserved word or has a new name",
        "TEXT (in Customer class) - Fieldname is a reserved word or has a new name",
        "Orders table has been written to T:\\OUT\\TABLE2.PRG",
        "Notes table has been written to T:\\OUT\\TABLE3.PRG"};
    // The report is compared from the first table line on; what stands before it is left open.
    auto first = std::find(report.begin(), report.end(), tableLines.front());
    ASSERT_NE(first, report.end()) << ::testing::PrintToString(report);
    // The 6 is the size of tableLines and must change with it. The minimum keeps the copy inside
    // the report: with only four lines left, four are copied and the match fails on the length
    // instead of reading past the end.
    EXPECT_THAT(std::vector<std::string>(first, first + std::min<std::ptrdiff_t>(report.end() - first, 6)),
                ElementsAreArray(tableLines));

    std::vector<std::string> steps = {"Converting data dictionary...",
                                      "\tOpening GDD...",
                                      "\tOpening GDD indexes...",
                                      "Converting GDD to Visual Objects source...",
                                      "\tWriting table C:\\DATA\\CUSTOMER.DBF...",
                                      "\tWriting table ORDERS.DBF...",
                                      "\tWriting table NOTES...",
                                      "\tWriting menus...",
                                      "\tWriting forms...",
                                      "\tWriting data windows..."};
    // The erasing is logged after the last writing step and before the closing line, so it is
    // added between them: 12 lines are expected with erasing and 11 without.
    if (erase()) steps.push_back("Erasing conversion GDD...");
    steps.push_back("Data dictionary conversion complete.");
    const auto log = lines("KORVEX.LOG");
    auto start = std::find(log.begin(), log.end(), steps.front());
    ASSERT_NE(start, log.end()) << ::testing::PrintToString(log);
    // The lines must follow one another without a gap, so an extra message between two steps fails
    // the test as much as a missing one.
    EXPECT_THAT(std::vector<std::string>(start, start + std::min<std::ptrdiff_t>(log.end() - start, steps.size())),
                ElementsAreArray(steps));

    std::size_t left = 0;
    // Each regular file adds 1 and anything else 0. The directory itself must outlast the erasing,
    // because directory_iterator throws when it is gone.
    for (const auto& entry : std::filesystem::directory_iterator(scratch / "GDD")) left += entry.is_regular_file();
    if (erase()) {
        EXPECT_EQ(left, 0u);
    } else {
        EXPECT_TRUE(std::filesystem::exists(scratch / "GDD/DDTABLES.DBF"));
    }
}

// Two drivers times two switch values give four tests. The name function must give each a unique
// name of letters, digits and underscores, such as DBFCDX_erased.
INSTANTIATE_TEST_SUITE_P(DriversAndErasing, DictionaryRun,
                         ::testing::Combine(::testing::Values("DBFNTX", "DBFCDX"), ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param) + (std::get<1>(info.param) ? "_erased" : "_kept");
                         });

// A GDD whose menus lead back into themselves and repeat an item's name,
// and whose form and browse name a table it does not hold: the run goes
// on to the end, every module is written, and the report says what needs
// a person's attention.
class BrokenDictionaryRun : public GddRun {};

TEST_F(BrokenDictionaryRun, MenuCyclesRepeatedNamesAndMissingTablesAreReportedAndTheRunGoesOn) {
    using kxtest::GddRow;
    // `menu` is the menu the item stands in and `submenu` the one it opens, empty when it opens
    // none; `block` is the action, empty for an item that only opens a menu.
    auto item = [](const char* id, const char* menu, int order, const char* prompt, const char* submenu,
                   const char* block) {
        return GddRow{"DDMITEMS",
                      {{"MI_ID", id},
                       {"MENU_ID", menu},
                       {"MI_ORDER", order},
                       {"MI_PROMPT", prompt},
                       {"MI_MENU_ID", submenu},
                       {"MI_BLOCK", block}}};
    };
    // MAIN opens FILES, FILES opens MORE, MORE opens FILES again; Close
    // stands in MAIN and in FILES.
    makeGdd({{"DDMENUS", {{"MENU_ID", "00001"}, {"MENU_NAME", "MAIN"}}},
             {"DDMENUS", {{"MENU_ID", "00002"}, {"MENU_NAME", "FILES"}}},
             {"DDMENUS", {{"MENU_ID", "00003"}, {"MENU_NAME", "MORE"}}},
             item("00001", "00001", 1, "&File", "00002", ""),
             item("00002", "00001", 2, "&Close", "", "CloseAll()"),
             item("00003", "00002", 1, "&Close", "", "CloseFile()"),
             item("00004", "00002", 2, "&More", "00003", ""),
             item("00005", "00003", 1, "&Again", "00002", ""),
             {"DDFORMS", {{"FORM_ID", "00001"}, {"TB_ID", "00099"}, {"FORM_NAME", "GHOST"}, {"FORM_TITLE", "Ghost"}}},
             {"DDBROWSE", {{"BR_ID", "00001"}, {"TB_ID", "00099"}, {"BR_NAME", "GHOST"}, {"BR_TITLE", "Ghost"}}},
             {"DDHELP", {{"HELP_ID", "00001"}, {"HELP_NAME", "MAIN"}, {"HELP_TITLE", "Main"}, {"HELP_TXT", "Help"}}}});
    const auto result = convert();
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // ElementsAre allows just this one box: the broken references may not raise a message of their
    // own, they belong in the report checked below.
    EXPECT_THAT(kxtest::Transcript::read(tools / "transcript.jsonl").boxTexts(),
                ElementsAre("Conversion complete.\r\n\r\nThe Progress Report has been written to KORVEX.LOG."));

    const auto report = lines("KORVEX.RPT");
    // Table 00099 is the TB_ID that the form and the browse above carry and no row defines. Both
    // are named GHOST, but the form comes out as GHOST1_FORM with a 1 added and the data window as
    // GHOST_DWIN without one.
    const std::vector<std::string> expected = {
        "MAIN_MENU menu has been written to T:\\OUT\\MENU1.PRG",
        "Again (in MAIN_MENU) - opens menu FILES again, a menu the item lies within: written as an empty pop-up",
        "Close (in MAIN_MENU) - menu item of the same name as an earlier one: its action is written as method "
        "Close_2",
        "GHOST1_FORM form has been written to T:\\OUT\\FORM1.PRG",
        "GHOST1_FORM form - its table 00099 is not in the GDD: written without a server class and field "
        "specifications",
        "GHOST_DWIN data window has been written to T:\\OUT\\DWIN1.PRG",
        "GHOST_DWIN data window - its table 00099 is not in the GDD: written without a server class and field "
        "specifications",
        "End Of Report"};
    auto first = std::find(report.begin(), report.end(), expected.front());
    ASSERT_NE(first, report.end()) << ::testing::PrintToString(report);
    // Compared up to the end of the report, so any further complaint after the menu line fails the
    // test; the range ends at end() and needs no limit.
    EXPECT_THAT(std::vector<std::string>(first, report.end()), ElementsAreArray(expected));

    const auto menu = lines("MENU1.PRG");
    // Items are named in the order in which the menus are walked. &File comes first in MAIN and
    // leads into FILES, so the Close there, with CloseFile(), keeps the plain name; MAIN's own
    // Close, with CloseAll(), is met later and becomes Close_2. Again would open FILES, which it
    // already lies within, so its pop-up has nothing between BEGIN and END. IsSupersetOf asks for
    // these lines in any order and lets others stand among them.
    EXPECT_THAT(menu, ::testing::IsSupersetOf({"\t\t\tPOPUP \"Again\"", "\t\t\tBEGIN", "\t\t\tEND",
                                               "\tMENUITEM \"&Close\", IDM_MAIN_MENU_Close_2_ID",
                                               "\t\tHyperLabel{#Close_2,\t\"&Close\",\t,\t,},self:Handle(), 1)",
                                               "METHOD Close CLASS StandardShellWindow", "CloseFile()",
                                               "METHOD Close_2 CLASS StandardShellWindow", "CloseAll()"}));
    // With no table there is no server class to name, so the window's Use call gets an empty {}.
    EXPECT_THAT(lines("FORM1.PRG"), ::testing::Contains("self:Use({})"));
    EXPECT_THAT(lines("DWIN1.PRG"), ::testing::Contains("self:Use({})"));
    // The DDHELP row gives the run a help topic to write, so this file shows that the broken menus
    // and windows did not keep the help from being made.
    EXPECT_TRUE(std::filesystem::exists(scratch / "OUT/CONTENTS.RTF"));
}

}  // namespace
}  // namespace korvex
