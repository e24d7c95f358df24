// The README's main job, scripts/run-sample.sh, run twice in a row as a
// user runs it (on this build, into a directory of the test's): each run
// converts the whole sample application - sources and data dictionary,
// with the generated table, form, data-window and menu modules and the
// help project - imports it into a new repository, says where the
// results are and how to look at them, and leaves the sample untouched.
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// Every file of the sample with its bytes.
std::map<std::string, std::string> sampleFiles() {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(KORVEX_SOURCE_DIR) / "examples/stock"))
        if (e.is_regular_file()) files[e.path().string()] = kxtest::readFile(e.path());
    return files;
}

TEST(SampleJob, TheMainCommandConvertsTheWholeSampleAndCanRunAgain) {
    kxtest::TempDir out;
    kxtest::TempDir scratch;
    const auto before = sampleFiles();
    ASSERT_FALSE(before.empty());
    const std::string command = "env KORVEX_BUILD_DIR=" + kxtest::shellQuote(KORVEX_BINARY_DIR) +
                                " KORVEX_SAMPLE_OUT=" + kxtest::shellQuote(out.str()) + " bash " +
                                kxtest::shellQuote(std::string(KORVEX_SOURCE_DIR) + "/scripts/run-sample.sh") + " 2>&1";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        int status = -1;
        const std::string said = kxtest::runCommand(command, &status);
        ASSERT_EQ(status, 0) << said;
        // where the results are, and how to look at them
        EXPECT_NE(said.find("The sample application, converted: " + out.str() + "/stock"), std::string::npos) << said;
        EXPECT_NE(said.find("korvex-repos dump " + out.str() + "/repos"), std::string::npos) << said;
        EXPECT_NE(said.find("Info: Conversion complete."), std::string::npos) << said;
        // the converted sources, the modules generated from the dictionary,
        // the help project and the reports
        for (const char* file : {"STOCK.PRG", "ITEMS.PRG", "REPORTS.PRG", "UTILS.PRG", "STOCK.CH", "KORVEX.UDC",
                                 "TABLE1.PRG", "TABLE2.PRG", "FORM1.PRG", "FORM2.PRG", "DWIN1.PRG", "DWIN2.PRG",
                                 "MENU1.PRG", "PROJECT.HPJ", "CONTENTS.RTF", "KORVEX.LOG", "KORVEX.RPT", "KORVEX.INI"})
            EXPECT_TRUE(fs::exists(out / (std::string("stock/") + file))) << file;
        EXPECT_EQ(kxtest::textLines(kxtest::readFile(out / "stock/KORVEX.RPT")).back(), "End Of Report");
        // the import, read back from the repository
        auto dumped = kxtest::runProgramStreams(std::string(KORVEX_BINARY_DIR) + "/tools/korvex-repos/korvex-repos",
                                                {"dump", out / "repos"}, scratch);
        ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
        for (const char* line : {"application \"KX Converted Application 1\"", "module \"Items Table\" connected",
                                 "module \"MAIN_MENU Menu\" connected", "module \"ITEMS11_FORM Form\" connected",
                                 "module \"ITEMS1_DWIN DataWindow\" connected", "module \"STOCK.PRG\" connected",
                                 "library \"Korvex Library\""})
            EXPECT_NE(dumped.out.find(line), std::string::npos) << line << " not in\n" << dumped.out;
    }
    EXPECT_EQ(sampleFiles(), before);
}

}  // namespace
