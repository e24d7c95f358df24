// The help project generator: a DDHELP with named topics, topics without
// name or title, rows that point to earlier and later topics, RTF's own
// characters and a text needing every conversion, against the golden
// project; the help compiler's start through the copy of kxhelp.pif (and
// what happens without it, when it cannot start, when the output is the
// program's directory); the batch file for other drives and a root; files
// that cannot be created; the text conversion.
#include "generator/tests/gen_fixture.h"
#include "platform/dos/disk.h"
#include "platform/dos/process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace korvex {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Row = kxtest::GddRow;

// Builds one DDHELP row. A row with an id in HELP_POINT takes over the topic of that row and gets
// no topic file of its own; its text is then not used.
Row HELP(const char* id, const char* name, const char* var, const char* title, const std::string& text,
         const char* point = "") {
    return {"DDHELP",
            {{"HELP_ID", id},
             {"AP_ID", "00001"},
             {"HELP_NAME", name},
             {"HELP_VAR", var},
             {"HELP_TITLE", title},
             {"HELP_TXT", text},
             {"HELP_POINT", point}}};
}

// A soft line break, the box-drawing line 196, an accented letter, a TAB,
// a backslash and braces.
const std::string kFirstText = std::string("Enter the \x8d\nnumber.\r\n\tIndented\xc4\xc4 caf\xe9 C:\\DATA {1}");

// Topic files are numbered in HELP_ID order, skipping the rows that point elsewhere: 00001, 00002,
// 00005 and 00007 become TOP00001 to TOP00004. Rows 00003, 00004 and 00006 get no file.
std::vector<Row> helpGdd() {
    return {
        HELP("00003", "CUSTEDIT", "NAME", "Customer name", "unused", "00001"),  // points back
        HELP("00001", "CUSTEDIT", "CUST-NO", "Customer number", kFirstText),
        HELP("00002", "", "", "", "Second topic"),
        HELP("00004", "", "", "", "unused", "00002"),  // to a topic numbered from the counter
        HELP("00005", "MAIN MENU", "", "Main {menu}", ""),
        HELP("00006", "", "", "", "unused", "00007"),  // forward, to a topic numbered from the counter
        HELP("00007", "", "", "Seventh", "Last"),
    };
}

class Help : public kxtest::GenTest {
protected:
    // Makes T:\PROG both the program's directory, where the generator finds kxhelp.pif, and the
    // current one, so that a test can tell whether the run came back to it.
    void SetUp() override {
        GenTest::SetUp();
        dir.mkdir("PROG");
        dir.write("PROG/kxhelp.pif", pif);
        kx::dos::setProgramDirectory("T:\\PROG\\");
        ASSERT_TRUE(kx::dos::setCurrentDrive('T'));
        ASSERT_EQ(kx::dos::changeDirectory("T:\\PROG"), 0);
        // The hook takes the place of a real program start. It notes the current directory at that
        // moment, because the generator changes back before it returns and a later look would show
        // nothing.
        kx::dos::setStartHook([this](const kx::dos::ProgramStart& start) {
            starts.push_back(start);
            startedIn = std::string(1, kx::dos::currentDrive()) + ":\\" + kx::dos::currentDirectory();
            return startAnswer;
        });
    }
    // The hook holds a pointer to this fixture and the program directory is a program-wide
    // setting, so both are cleared before the next test.
    void TearDown() override {
        kx::dos::setStartHook(nullptr);
        kx::dos::setProgramDirectory("");
        GenTest::TearDown();
    }
    std::string writeHelp(const std::string& output = "T:\\OUT\\") {
        return stopOf([&] { WRITEHELP(owner, output, server("DDHELP")); });
    }
    // The current directory comes without a leading backslash, so one is added here; at a root
    // this gives just "U:\".
    std::string here() const { return std::string(1, kx::dos::currentDrive()) + ":\\" + kx::dos::currentDirectory(); }

    static constexpr const char* pif = "a program information file\r\n";
    std::vector<kx::dos::ProgramStart> starts;
    std::string startedIn;
    // What the hook answers for a start: 33 is taken as a program that runs, 2 in a later test as
    // one that could not be started.
    int startAnswer = 33;
};

class HelpProjects : public Help, public ::testing::WithParamInterface<std::string> {};

TEST_P(HelpProjects, TopicsGiveTheGoldenProjectAndTheCompilerStarts) {
    open(helpGdd(), GetParam());
    EXPECT_EQ(writeHelp(), "");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());

    for (const char* file : {"CONTENTS.RTF", "PROJECT.HPJ", "TOP00001.RTF", "TOP00002.RTF", "TOP00003.RTF",
                             "TOP00004.RTF", "KXHELP.BAT"}) {
        const std::string golden = kxtest::golden(std::string("gen_help/") + file);
        ASSERT_FALSE(golden.empty()) << file;
        EXPECT_EQ(out(file), golden) << file;
    }
    // Seven rows give four topics, so there is no fifth file.
    EXPECT_EQ(files("OUT").count("TOP00005.RTF"), 0u);
    EXPECT_EQ(out("kxhelp.pif"), pif);
    // Both counters start at 1 and hold the next free number. The three rows without a title,
    // 00002, 00004 and 00006, use titles 1 to 3, even where they point elsewhere. Contexts 1 and 2
    // go to 00002 and 00007, the topics without a name.
    EXPECT_EQ(helpTitleCounter(), 4);
    EXPECT_EQ(helpContextCounter(), 3);

    // Started in the output directory, then back where the program was.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].command, "T:\\OUT\\kxhelp.pif");
    EXPECT_EQ(starts[0].show, 1);
    EXPECT_EQ(startedIn, "T:\\OUT");
    EXPECT_EQ(here(), "T:\\PROG");

    // The progress lines show the title as it stands in the table, braces included; a topic
    // without one shows its numbered title.
    EXPECT_THAT(log(), ElementsAre("Converting Help...", "\tWriting (T:\\OUT\\TOP00001.RTF) Customer number...",
                                   "\tWriting (T:\\OUT\\TOP00002.RTF) Title 1...",
                                   "\tWriting (T:\\OUT\\TOP00003.RTF) Main {menu}...",
                                   "\tWriting (T:\\OUT\\TOP00004.RTF) Seventh..."));
    EXPECT_THAT(report(), IsEmpty());
    EXPECT_TRUE(MODLIST().empty());
}

INSTANTIATE_TEST_SUITE_P(Drivers, HelpProjects, ::testing::Values("DBFNTX", "DBFCDX"));

TEST_F(Help, EmptyHelpTableWritesNothingAtAll) {
    open({});
    EXPECT_EQ(writeHelp(), "");
    // The log and the report are the two files left in the directory, so not even an empty
    // contents or project file is made.
    EXPECT_THAT(files("OUT"), ElementsAre("KORVEX.LOG", "KORVEX.RPT"));
    EXPECT_THAT(log(), IsEmpty());
    EXPECT_TRUE(starts.empty());
}

TEST_F(Help, CountersContinueFromOneProjectToTheNext) {
    open({HELP("00001", "", "", "", "x")});
    EXPECT_EQ(writeHelp(), "");
    EXPECT_EQ(writeHelp(), "");
    EXPECT_THAT(kxtest::crlfLines(out("CONTENTS.RTF")), Contains("{\\uldb Title 2}{\\v Context2}\\par"));
    // The second run writes over the first one's files: topic file numbers begin again with each
    // project, while the title and context numbers go on to 2.
    EXPECT_EQ(out("TOP00001.RTF"),
              "{\\rtf1\\ansi{\\fonttbl\\f0\\froman Times New Roman;}\\deff0#{\\footnote "
              "Context2}${\\footnote Title 2}x\\page}");
}

TEST_F(Help, CompilerThatCannotRunLeavesTheHelpToCompileByHand) {
    struct Case {
        const char* output;             // a directory of its own on T:
        std::function<void()> arrange;  // what stands in the way
        std::vector<std::string> log;   // the phase lines it gives
        std::size_t startsAfter;        // starts tried so far
    };
    // clang-format off
    const Case cases[] = {
        {"T:\\A\\", [this] { dir.mkdir("A/KXHELP.BAT"); },
         {"T:\\A\\KXHELP.BAT could not be written", "Help file must be compiled manually"}, 0},
        {"T:\\B\\", [this] { dir.mkdir("B/kxhelp.pif"); },
         {"T:\\PROG\\kxhelp.pif could not be copied to T:\\B\\kxhelp.pif", "Help file must be compiled manually"}, 0},
        {"T:\\C\\", [this] { startAnswer = 2; },
         {"T:\\C\\kxhelp.pif could not be started (2)", "Help file must be compiled manually"}, 1},
        {"T:\\D\\", [this] { std::filesystem::remove(dir.path() / "PROG" / "kxhelp.pif"); },
         {"T:\\PROG\\kxhelp.pif PIF file not found", "Help file must be compiled manually"}, 1},
    };
    // clang-format on
    std::vector<std::string> expected;
    // The cases share one fixture and their order counts. The number of starts adds up, the
    // failing answer set for C stays in force, and D removes the pif that the cases before it
    // need.
    for (const Case& c : cases) {
        // Takes the directory letter out of the path, "A" from "T:\A\". The directory must exist
        // before the case puts its obstacle inside.
        dir.mkdir(std::string(c.output).substr(3, 1));
        c.arrange();
        EXPECT_EQ(HELPCOMPILE(c.output), -1) << c.output;
        EXPECT_EQ(starts.size(), c.startsAfter) << c.output;
        // The current directory must be restored on the failing paths as well, including the one
        // where the start itself was tried.
        EXPECT_EQ(here(), "T:\\PROG") << c.output;
        expected.insert(expected.end(), c.log.begin(), c.log.end());
    }
    EXPECT_EQ(files("D").count("KXHELP.BAT"), 0u);  // nothing written without the pif
    EXPECT_THAT(log(), ElementsAreArray(expected));
}

TEST_F(Help, OutputInTheProgramDirectoryUsesTheFileItself) {
    EXPECT_EQ(HELPCOMPILE("T:\\PROG\\"), 1);
    // Source and target are one file here. Copying it onto itself could leave it empty, so its
    // content is checked as well as the start.
    EXPECT_EQ(kxtest::readFile(dir / "PROG/kxhelp.pif"), pif);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].command, "T:\\PROG\\kxhelp.pif");
}

TEST_F(Help, BatchFileChangesToTheOutputDriveAndDirectoryAndBack) {
    dir.mkdir("U");
    dir.mkdir("U/DEEP");
    dir.mkdir("U/DEEP/ER");
    dir.mkdir("PROG/SUB");
    // Drive U is a directory inside the one behind T, which lets the test read the batch file
    // through the host path in its case.
    ASSERT_TRUE(kx::dos::mapDrive('U', (dir.path() / "U").string()));
    // The current directory differs from the program's directory here, so the batch file has to
    // return to PROG\SUB, where the run began, and not to PROG.
    ASSERT_EQ(kx::dos::changeDirectory("T:\\PROG\\SUB"), 0);
    struct Case {
        const char* output;
        const char* batch;
        std::vector<std::string> lines;
    };
    // clang-format off
    const Case cases[] = {
        {"U:\\DEEP\\ER\\", "U/DEEP/ER/KXHELP.BAT",
         {"@echo off", "U:", "cd \\DEEP\\ER", "HC31 project", "T:", "cd \\PROG\\SUB", "@echo on"}},
        {"U:\\", "U/KXHELP.BAT", {"@echo off", "U:", "cd ", "HC31 project", "T:", "cd \\PROG\\SUB", "@echo on"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(HELPCOMPILE(c.output), 1) << c.output;
        EXPECT_THAT(kxtest::crlfLines(kxtest::readFile(dir / c.batch)), ElementsAreArray(c.lines)) << c.output;
        EXPECT_EQ(here(), "T:\\PROG\\SUB") << c.output;
    }
    // Each start overwrites this value, so it shows the last case, the root of the drive.
    EXPECT_EQ(startedIn, "U:\\");
}

TEST_F(Help, ContentsThatCannotBeCreatedStopsTheRun) {
    open(helpGdd());
    // The directory does not exist. Contents is needed for the whole project, so its failure ends
    // the run before the compiler is started.
    EXPECT_EQ(writeHelp("T:\\MISSING\\"), "Error (-1) creating T:\\MISSING\\CONTENTS.RTF");
    EXPECT_TRUE(starts.empty());
}

TEST_F(Help, TopicFileThatCannotBeCreatedIsReportedAndTheRestWritten) {
    open(helpGdd());
    dir.mkdir("OUT/TOP00002.RTF");  // a directory in the file's place
    // Unlike the contents file, a single topic file that fails does not stop the run.
    EXPECT_EQ(writeHelp(), "");
    EXPECT_THAT(report(), ElementsAre("Help topic file T:\\OUT\\TOP00002.RTF could not be written"));
    EXPECT_EQ(out("TOP00003.RTF"), kxtest::golden("gen_help/TOP00003.RTF"));
    // The project file and the next topic still equal the golden ones, so the failed topic keeps
    // its number and nothing after it moves up.
    EXPECT_EQ(out("PROJECT.HPJ"), kxtest::golden("gen_help/PROJECT.HPJ"));
}

TEST(HelpText, ConversionToRtf) {
    struct Case {
        std::string text;
        std::string rtf;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"one\r\ntwo", "one\\par two"},
        {"soft \x8d\nbreak", "soft break"},
        {"\x8d", ""},  // alone it is just a character above 127
        {"a\tb", "a\\tab b"},
        {"\xc4\xc4\xc4", "___"},
        {"na\xefve \x81\xff", "nave "},
        {"C:\\DATA {x}", "C:\\\\DATA \\{x\\}"},
        {"lone\nline\rend", "lone\nline\rend"},
    };
    // Pairs count as one: CR LF becomes a paragraph and 8D LF vanishes, while a lone CR or LF
    // stays. C4 turns into an underscore and other characters above 127 are dropped, so "na\xefve"
    // gives "nave". Backslashes and braces get a backslash in front.
    for (const Case& c : cases) EXPECT_EQ(helpRtfText(c.text), c.rtf) << c.text;
}

TEST(HelpText, TitlesAndContexts) {
    EXPECT_EQ(HELPTITLE("Customer   "), "Customer");
    // Name and variable lose their trailing blanks and are joined with nothing between them;
    // blanks and hyphens left inside become underscores.
    EXPECT_EQ(HELPCONTEXT("CUST EDIT  ", "A-B  "), "CUST_EDITA_B");
    // A leading blank is not trimmed, so it becomes an underscore too.
    EXPECT_EQ(HELPCONTEXT(" X", ""), "_X");
}

}  // namespace
}  // namespace korvex
