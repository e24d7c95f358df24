// End to end: `korvex convert --what dictionary --format gdd` over a GDD
// made by kxdb and filled with the sample rows, with each driver, with the
// erase switch on and off. The real program runs headless; the test reads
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

// Each case builds its own GDD with makeGdd(), runs the converter over it with convert(), then
// reads what lies under scratch. makeGdd() has to come first, since convert() passes scratch/GDD
// and scratch/OUT to the program. The parameter pairs the driver name with the erase switch.
class DictionaryRun : public ::testing::TestWithParam<std::tuple<std::string, bool>> {
protected:
    std::string driver() const { return std::get<0>(GetParam()); }
    bool erase() const { return std::get<1>(GetParam()); }

    // The GDD: kxdb creates it, the dictionary classes fill it, kxdb
    // indexes it.
    void makeGdd() {
        scratch.mkdir("GDD");
        scratch.mkdir("OUT");
        // The ASSERT_ macros return from the function they stand in, so makeGdd() has to stay
        // void. kxdb is given the host path here, as drive T: is mapped for this process further
        // down.
        auto made = kxtest::runProgram(KXDB_EXE, {"gdd", "create", scratch / "GDD", "--driver", driver()}, tools);
        ASSERT_EQ(made.exitCode, 0) << made.output;
        // Drive mappings belong to the process, so one set by an earlier case is dropped before T:
        // is pointed at this case's scratch directory.
        kx::dos::reset_drives();
        ASSERT_TRUE(kx::dos::map_drive('T', scratch.str()));
        {
            // The inner block ends the life of gdd before the files are closed for good and kxdb
            // opens them. No SETINDEX call is made here, because the indexes come from the kxdb
            // run below.
            S_DATABASEPTR gdd = GDGDDATABASE(driver());
            gdd->PATH(kx::Usual("T:\\GDD\\"));
            gdd->NETUSE();
            testing::ADDGDDROWS(*gdd, testing::SAMPLEGDD());
            gdd->CLOSE();
        }
        // Nothing may stay open in this process when the second kxdb process starts to index the
        // same tables.
        kx::rdd::DBCloseAll();
        kx::dos::reset_drives();
        auto indexed = kxtest::runProgram(KXDB_EXE, {"gdd", "index", scratch / "GDD"}, tools);
        ASSERT_EQ(indexed.exitCode, 0) << indexed.output;
    }

    // The GDD location is named: left empty, the dialog fills it in with
    // the output directory.
    kxtest::ProgramResult convert() {
        // The source dictionary and the conversion GDD are the same directory, so --erase-gdd
        // empties the very GDD that makeGdd() built. Paths go in as host paths, while --drive
        // makes scratch the T: drive, which is how the report comes to name T:\OUT\TABLE1.PRG. The
        // transcript goes to tools, apart from the converter's own files.
        return kxtest::runProgram(KORVEX_EXE,
                                  {"convert", "--ini", "none", "--drive", "T=" + scratch.str(), "--no-import",
                                   "--what", "dictionary", "--format", "gdd", "--dictionary", scratch / "GDD",
                                   "--output", scratch / "OUT", "--gdd", scratch / "GDD", erase() ? "--erase-gdd" : "--no-erase-gdd", "--yes",
                                   "--transcript", tools / "transcript.jsonl"},
                                  tools);
    }
    std::vector<std::string> lines(const std::string& name) const {
        return testing::CRLFLINES(kxtest::readFile(scratch / ("OUT/" + name)));
    }

    kxtest::TempDir scratch;  // the program's files
    kxtest::TempDir tools;    // transcripts and program output
};

TEST_P(DictionaryRun, GddGivesTheTableModules) {
    makeGdd();
    const auto result = convert();
    ASSERT_EQ(result.exitCode, 0) << result.output << ::testing::PrintToString(
                                          kxtest::Transcript::read(tools / "transcript.jsonl").boxTexts());

    // The golden text is checked for content first, because an empty one would equal an empty
    // module and the comparison would prove nothing.
    for (const char* module : {"TABLE1.PRG", "TABLE2.PRG", "TABLE3.PRG"}) {
        const std::string golden = testing::GOLDEN(module);
        ASSERT_FALSE(golden.empty()) << module;
        EXPECT_EQ(kxtest::readFile(scratch / ("OUT/" + std::string(module))), golden) << module;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch / "OUT/TABLE4.PRG"));

    const auto report = lines("KORVEX.RPT");
    const std::vector<std::string> tableLines = {
        "Customer table has been written to T:\\OUT\\TABLE1.PRG",
        "DATE (in Customer class) - Fieldname is a reserved word or has a new name",
        "ACTIVE (in Customer class) - Fieldname is a reserved word or has a new name",
        "TEXT (in Customer class) - Fieldname is a reserved word or has a new name",
        "Orders table has been written to T:\\OUT\\TABLE2.PRG",
        "Notes table has been written to T:\\OUT\\TABLE3.PRG"};
    auto first = std::find(report.begin(), report.end(), tableLines.front());
    ASSERT_NE(first, report.end()) << ::testing::PrintToString(report);
    // Compares one unbroken run of lines beginning at the Customer line. The 6 is the number of
    // entries in tableLines and has to change with it; the min keeps a shorter report from being
    // read past its end, and the size difference then fails the match.
    EXPECT_THAT(std::vector<std::string>(first, first + std::min<std::ptrdiff_t>(report.end() - first, 6)),
                ElementsAreArray(tableLines));

    // The menu, form and data-window steps follow one another directly, so the sample rows must
    // give no progress line for a single menu, form or data window.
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
    if (erase()) steps.push_back("Erasing conversion GDD...");
    steps.push_back("Data dictionary conversion complete.");
    const auto log = lines("KORVEX.LOG");
    auto start = std::find(log.begin(), log.end(), steps.front());
    ASSERT_NE(start, log.end()) << ::testing::PrintToString(log);
    // The run is 11 lines long when the GDD is kept and 12 when it is erased. An extra line
    // between two steps shifts the rest and fails the match.
    EXPECT_THAT(std::vector<std::string>(start, start + std::min<std::ptrdiff_t>(log.end() - start, steps.size())),
                ElementsAreArray(steps));

    std::size_t left = 0;
    // A true is_regular_file() adds 1, so subdirectories do not count. The GDD directory itself
    // must still exist after erasing, or the iterator throws.
    for (const auto& entry : std::filesystem::directory_iterator(scratch / "GDD")) left += entry.is_regular_file();
    if (erase()) {
        EXPECT_EQ(left, 0u);
    } else {
        EXPECT_TRUE(std::filesystem::exists(scratch / "GDD/DDTABLES.DBF"));
    }
}

// Two drivers times two switch values give four runs.
INSTANTIATE_TEST_SUITE_P(DriversAndErasing, DictionaryRun,
                         ::testing::Combine(::testing::Values("DBFNTX", "DBFCDX"), ::testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as DBFNTX_erased and DBFCDX_kept. GoogleTest needs
                             // them unique within the suite, so both parts of the parameter go in.
                             return std::get<0>(info.param) + (std::get<1>(info.param) ? "_erased" : "_kept");
                         });

}  // namespace
}  // namespace korvex
