// End-to-end tests of what a run writes, against the user's inputs and
// against another run: a run's own files (KORVEX.INI, KORVEX.RPT,
// KORVEX.LOG) and its converted files that are links to a program,
// header or dictionary table stop the run with a message naming the file,
// the inputs untouched; a second run into an output directory that a
// first run holds is refused at once.
#include "tests/support/convert_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_program.h"
#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const Args kSourceRun = {"--what",
                         "source",
                         "--no-import",
                         "--set",
                         "SOURCE_DRIVE_AND_DIRECTORY=T:\\SRC",
                         "--set",
                         "INCLUDE_DRIVE_AND_DIRECTORY=T:\\INC",
                         "--set",
                         "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT"};
const char* const kComplete = "Conversion complete.\r\n\r\nThe Progress Report has been written to KORVEX.LOG.";

class OwnFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("SRC/MAIN.PRG", "FUNCTION Main()\r\n   ? \"Hello\"\r\nRETURN NIL\r\n");
        dir.write("SRC/UTILS.PRG", "FUNCTION Util()\r\nRETURN 1\r\n");
        dir.write("INC/DEFS.CH", "#command CLS => Scroll()\r\n#define ONE 1\r\n");
        dir.mkdir("OUT");
    }
    kxtest::ProgramResult convert(const Args& options, const std::vector<std::string>& answers = {}) {
        return kxtest::runConvert(KORVEX_EXE, dir, scratch, options, transcript, answers);
    }
    // Every input's bytes, by file.
    std::map<std::string, std::string> inputs() const {
        std::map<std::string, std::string> files;
        for (const char* d : {"SRC", "INC"})
            for (const auto& e : fs::directory_iterator(dir / d)) files[e.path().string()] = kxtest::readFile(e.path());
        return files;
    }

    kxtest::TempDir dir;  // drive T:
    kxtest::TempDir scratch;
    kxtest::Transcript transcript;
};

TEST_F(OwnFilesTest, AFileOfTheRunThatIsALinkToAnInputStopsTheRunNamingIt) {
    struct Case {
        const char* file;    // in T:\OUT
        const char* target;  // the input it leads to
        bool symbolic;
        int exitCode;  // 1: refused before the run; 2: the run stopped; 0: no harm
        std::vector<std::string> boxes;
    };
    const std::string own = "Output file T:\\OUT\\";
    const std::string end = " is one of the files being converted - choose another output directory";
    // clang-format off
    const Case cases[] = {
        {"KORVEX.LOG", "SRC/MAIN.PRG", true, 1, {own + "KORVEX.LOG" + end}},
        {"KORVEX.LOG", "INC/DEFS.CH", false, 1, {own + "KORVEX.LOG" + end}},
        {"KORVEX.RPT", "SRC/MAIN.PRG", true, 1, {own + "KORVEX.RPT" + end}},
        {"KORVEX.RPT", "INC/DEFS.CH", false, 1, {own + "KORVEX.RPT" + end}},
        {"KORVEX.INI", "SRC/MAIN.PRG", true, 1, {own + "KORVEX.INI" + end}},
        {"KORVEX.INI", "SRC/UTILS.PRG", false, 1, {own + "KORVEX.INI" + end}},
        // an earlier run's commands file is erased, not written through
        {"KORVEX.UDC", "INC/DEFS.CH", true, 0, {kComplete}},
        // a converted file under another input's name
        {"UTILS.PRG", "SRC/MAIN.PRG", false, 2,
         {own + "UTILS.PRG" + end + " - Conversion halted", "Source code conversion failed! - Conversion halted"}},
        {"DEFS.CH", "SRC/UTILS.PRG", true, 2,
         {own + "DEFS.CH" + end + " - Conversion halted", "Source code conversion failed! - Conversion halted"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.symbolic ? " -> " : " = ") + c.target);
        fs::remove_all(dir / "OUT");
        dir.mkdir("OUT");
        if (c.symbolic) {
            fs::create_symlink(dir / c.target, dir / (std::string("OUT/") + c.file));
        } else {
            fs::create_hard_link(dir / c.target, dir / (std::string("OUT/") + c.file));
        }
        const auto before = inputs();
        auto result = convert(kSourceRun, {"yes"});  // (the converted file is a program already there)
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        std::vector<std::string> boxes = transcript.boxTexts();
        if (!boxes.empty() && boxes[0].find("Overwrite") != std::string::npos) boxes.erase(boxes.begin());
        EXPECT_EQ(boxes, c.boxes) << result.output;
        EXPECT_EQ(inputs(), before);
        if (c.exitCode != 0) EXPECT_NE(result.output.find(c.file), std::string::npos) << result.output;
    }
}

// The dictionary's tables are inputs too: a log that leads to one stops a
// dictionary conversion the same way.
TEST_F(OwnFilesTest, ALinkToADictionaryTableIsRefusedToo) {
    fs::copy(fs::path(KORVEX_SOURCE_DIR) / "examples/stock/dict", dir / "DICT");
    dir.mkdir("GDD");
    fs::create_hard_link(dir / "DICT/ddtables.DBF", dir / "OUT/KORVEX.LOG");
    const std::string table = kxtest::readFile(dir / "DICT/ddtables.DBF");
    auto result =
        convert({"--what", "dictionary", "--no-import", "--format", "capella", "--set", "DRIVE_AND_DIRECTORY=T:\\DICT",
                 "--set", "GDDDRIVE_AND_DIRECTORY=T:\\GDD", "--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT"});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(transcript.boxTexts(),
              std::vector<std::string>{"Output file T:\\OUT\\KORVEX.LOG is one of the files being converted - "
                                       "choose another output directory"});
    EXPECT_EQ(kxtest::readFile(dir / "DICT/ddtables.DBF"), table);
}

TEST_F(OwnFilesTest, ASecondRunIntoADirectoryThatARunHoldsIsRefusedAtOnce) {
    dir.write("OUT/OLD.PRG", "an earlier run's program\r\n");
    // The first run waits, holding T:\OUT, at its question about the
    // programs already there; its answers come from the terminal.
    Args first = {"convert", "--ini", "none", "--drive", "T=" + dir.str()};
    first.insert(first.end(), kSourceRun.begin(), kSourceRun.end());
    kxtest::TerminalProgram holder(KORVEX_EXE, first);
    ASSERT_TRUE(holder.waitFor("yes or no?")) << holder.output();

    auto second = convert(kSourceRun, {"yes"});
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_EQ(transcript.boxTexts(),
              std::vector<std::string>{"T:\\OUT is in use by another conversion - wait until it has finished or "
                                       "choose another output directory"});
    EXPECT_FALSE(fs::exists(dir / "OUT/KORVEX.LOG"));

    holder.type("yes");
    EXPECT_EQ(holder.finish(), 0) << holder.output();
    EXPECT_TRUE(fs::exists(dir / "OUT/MAIN.PRG"));
    // once the first has ended, the directory is free again
    auto third = convert(kSourceRun, {"yes"});
    EXPECT_EQ(third.exitCode, 0) << third.output;
    EXPECT_EQ(transcript.boxTexts().back(), kComplete);
}

}  // namespace
