// End-to-end tests of the DOS view of paths as a user types them into a
// `korvex convert` run: trailing blanks of a path do not count, and of two
// directories whose names differ only in case the one typed exactly is
// the one used.
#include "tests/support/convert_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const char* const kComplete = "Conversion complete.\r\n\r\nThe Progress Report has been written to KORVEX.LOG.";

class DosPathsTest : public ::testing::Test {
protected:
    kxtest::ProgramResult convert(const Args& options, const std::vector<std::string>& answers = {}) {
        return kxtest::runConvert(KORVEX_EXE, dir, scratch, options, transcript, answers);
    }
    // The names in a host directory.
    std::set<std::string> entries(const std::string& relative) const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir / relative)) names.insert(e.path().filename().string());
        return names;
    }

    kxtest::TempDir dir;  // drive T:
    kxtest::TempDir scratch;
    kxtest::Transcript transcript;
};

TEST_F(DosPathsTest, TrailingBlanksOfATypedDirectoryDoNotCount) {
    dir.write("SRC/MAIN.PRG", "FUNCTION Main()\r\nRETURN NIL\r\n");
    dir.mkdir("OUT");
    // an existing directory typed with blanks after it: no question, and
    // every file of the run in it
    auto result = convert({"--what", "source", "--no-import", "--set", "SOURCE_DRIVE_AND_DIRECTORY=T:\\SRC  ", "--set",
                           "INCLUDE_DRIVE_AND_DIRECTORY=T:\\SRC ", "--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT  "});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(transcript.boxTexts(), std::vector<std::string>{kComplete});
    EXPECT_EQ(entries("OUT"), (std::set<std::string>{"KORVEX.INI", "KORVEX.LOG", "KORVEX.RPT", "MAIN.PRG"}));
    EXPECT_EQ(entries(""), (std::set<std::string>{"OUT", "SRC"}));

    // a new one: asked for as typed, made without the blanks
    result = convert({"--what", "source", "--no-import", "--set", "SOURCE_DRIVE_AND_DIRECTORY=T:\\SRC", "--set",
                      "INCLUDE_DRIVE_AND_DIRECTORY=T:\\SRC", "--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\NEW   "},
                     {"yes"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(transcript.boxTexts(),
              (std::vector<std::string>{"T:\\NEW    does not exist - create it now ?", kComplete}));
    EXPECT_EQ(entries(""), (std::set<std::string>{"NEW", "OUT", "SRC"}));
    EXPECT_EQ(entries("NEW"), (std::set<std::string>{"KORVEX.INI", "KORVEX.LOG", "KORVEX.RPT", "MAIN.PRG"}));
}

TEST_F(DosPathsTest, OfTwoDirectoriesDifferingInCaseTheExactNameIsUsed) {
    dir.write("SRC/UPPER.PRG", "FUNCTION Upper()\r\nRETURN NIL\r\n");
    dir.write("src/lower.prg", "FUNCTION Lower()\r\nRETURN NIL\r\n");
    // The dialog's path fields take upper case only: typed, "T:\SRC" is
    // the upper-case directory; given as host paths, each is itself.
    struct Case {
        const char* name;
        Args source;
        const char* output;
        const char* converted;
        // clang-format off
    } cases[] = {
        {"typed", {"--set", "SOURCE_DRIVE_AND_DIRECTORY=T:\\SRC", "--set", "INCLUDE_DRIVE_AND_DIRECTORY=T:\\SRC"},
         "OUT1", "UPPER.PRG"},
        {"host path SRC", {"--source", dir / "SRC", "--include", dir / "SRC"}, "OUT2", "UPPER.PRG"},
        {"host path src", {"--source", dir / "src", "--include", dir / "src"}, "OUT3", "lower.prg"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.mkdir(c.output);
        Args options = {"--what", "source", "--no-import"};
        options.insert(options.end(), c.source.begin(), c.source.end());
        options.insert(options.end(), {"--set", std::string("OUTPUTDRIVE_AND_DIRECTORY=T:\\") + c.output});
        auto result = convert(options);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(transcript.boxTexts(), std::vector<std::string>{kComplete}) << result.output;
        EXPECT_EQ(entries(c.output), (std::set<std::string>{"KORVEX.INI", "KORVEX.LOG", "KORVEX.RPT", c.converted}));
    }
}

}  // namespace
