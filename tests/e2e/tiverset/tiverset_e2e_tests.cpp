// End to end: the real tiverset program, headless, over distribution
// directories made by the tests. Drive D: is the destination.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/tiverset/tiverset_run.h"

namespace kxtest {

namespace {

namespace fs = std::filesystem;

TEST(TiversetScript, FatalErrorsStopBeforeTheDialog) {
    // In "|2" the count has nothing before its first bar. In "MB 1 X" the 1 is taken as the space
    // needed, which leaves X where the count belongs. A count of 3 with two names shows that the
    // [Color] section after them is not taken as a third entry.
    struct Case {
        const char* name;
        const char* script;  // nullptr: no TIVERSET.TVS at all
        Box box;
    };
    // clang-format off
  const Case cases[] = {
      {"missing script", nullptr, {"error", "ERROR", "The file TIVERSET.TVS could not be found."}},
      {"version 2", "V2 T1 T2 DIR . 0\r\n", {"error", "ERROR", "This version of .TVS file is no longer supported."}},
      {"count without first field", "V3 T1 T2 DIR . |2 A B\r\n",
       {"error", "ERROR", "Error decoding file count. Cannot continue."}},
      {"count that is no number", "V3 T1 T2 DIR . AF GO MB 1 X\r\n",
       {"error", "ERROR", "Error decoding file count. Cannot continue."}},
      {"count beyond the entries", "V3 T1 T2 DIR . 3 A.TXT B.TXT\r\n[Color]\r\nScreen=255\r\n",
       {"error", "ERROR", "Error decoding file list. Cannot continue."}},
  };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Distribution d;
        if (c.script) d.script(c.script);
        // Answers for a full installation are supplied although the dialog must not open. If the
        // error did not stop the run, it would go on to install, and the checks on the dialog and
        // the destination would catch it.
        RunResult run = runTiverset(d, installTo("APP"));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.boxes(), std::vector<Box>{c.box});
        EXPECT_FALSE(run.opened("SETUPDLG"));
        EXPECT_TRUE(fs::is_empty(d.dest()));
    }
}

// A tilde in the script stands for a blank, so "Korvex~Translator" is shown as two words. The 10
// after MB appears right-aligned in seven columns behind the ">".
TEST(TiversetSetup, ShowsTheScriptAndCancelEndsAsCanceled) {
    Distribution d;
    d.script("V30 Korvex~Translator Version~3.06 KORVEX . AF GO MB 10 1 A.TXT|a|~|~|N\r\n");
    d.put("A.TXT", "a");
    d.recorder("GO", "ran");
    RunResult run = runTiverset(d, "dialog SETUPDLG\nselect DESTDRIVE=D:\npress Cancel\n");
    EXPECT_EQ(run.exitCode, 1);
    // These are the values the dialog opened with: DESTDRIVE is still C: although the answers
    // select D: afterwards.
    nlohmann::json fields = run.fields("SETUPDLG");
    EXPECT_EQ(fields.value("TITLE1", ""), "Korvex Translator");
    EXPECT_EQ(fields.value("TITLE2", ""), "Version 3.06");
    EXPECT_EQ(fields.value("INSTALLDIR", ""), "KORVEX");
    EXPECT_EQ(fields.value("SPACEREQUIRED", ""), ">     10");
    EXPECT_EQ(fields.value("SOURCEDRIVE", ""), "C:");
    EXPECT_EQ(fields.value("DESTDRIVE", ""), "C:");
    // The free space depends on the machine, so nothing beyond the leading ">" is compared.
    EXPECT_EQ(fields.value("SPACEAVAILABLE", "").substr(0, 1), ">");
    EXPECT_EQ(run.boxes(), std::vector<Box>{canceled});
    EXPECT_FALSE(run.opened("PROGRESSDLG"));
    // GO is set up as a command that could run, so the absence of a start event comes from the
    // cancel and not from a missing command.
    EXPECT_EQ(run.firstEvent("start"), nullptr);
    EXPECT_TRUE(fs::is_empty(d.dest()));
}

TEST(TiversetSetup, WithoutSpaceGivenTheFieldStaysEmptyAndTheDirectoryIsCut) {
    Distribution d;
    d.script("V3 T1 T2 KORVEX . 0\r\n");
    std::string longName(100, 'A');
    RunResult run = runTiverset(d, installTo(longName));
    // The "?" default tells a field that is absent from one that is present and empty; only the
    // latter passes.
    EXPECT_EQ(run.fields("SETUPDLG").value("SPACEREQUIRED", "?"), "");
    // The typed directory is limited to 79 characters.
    EXPECT_TRUE(fs::is_directory(d.dest() / std::string(79, 'A')));
    EXPECT_EQ(run.boxes(), std::vector<Box>{completed});
}

TEST(TiversetSetup, NobodyDrivesTheDialogNothingHappens) {
    Distribution d;
    d.script("V3 T1 T2 KORVEX . 0\r\n");
    // With no answers the dialog opens and the run ends with the exit code of a cancel, but
    // without the message box that pressing Cancel brings up.
    RunResult run = runTiverset(d, "");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.opened("SETUPDLG"));
    EXPECT_TRUE(run.boxes().empty());
}

// Colours are Windows values with red in the lowest byte: 16711680 is 255 * 65536, full blue,
// 65280 is 255 * 256, full green, and 8421504 has 128 in all three bytes, a grey.
TEST(TiversetScreen, BackgroundColourFromTheProfilePart) {
    // clang-format off
  const std::pair<const char*, long long> cases[] = {
      {"", 16711680},                                   // no section: blue
      {"[Color]\r\nScreen=65280\r\n", 65280},           // green
      {"[Color]\r\nScreen=\r\n", 16711680},             // empty: blue
      {"[color]\r\n  screen = 8421504 \r\n", 8421504},  // profile rules: any case, blanks
  };
    // clang-format on
    for (const auto& [profile, color] : cases) {
        SCOPED_TRACE(profile);
        Distribution d;
        d.script(std::string("V3 T1 T2 KORVEX . 0\r\n") + profile);
        RunResult run = runTiverset(d, "dialog SETUPDLG\npress Cancel\n");
        // The first window to open is the main one, before the dialog, and its event carries the
        // background colour. The default of -1 below matches none of the cases, so a missing
        // colour fails.
        const nlohmann::json* open = run.firstEvent("open");
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->value("window", ""), "TiverSet");
        EXPECT_EQ(open->value("color", -1LL), color);
    }
}

// The first letter of the flag decides: Y and Yes add the drive and directory, N and NY do not,
// and without the section they are added. The tilde in GO~/Q becomes the blank between command and
// option.
TEST(TiversetAfterInstall, CommandGetsDriveAndDirectoryUnlessTheFlagSaysOtherwise) {
    struct Case {
        const char* profile;
        const char* command;
        const char* arguments;
    };
    const Case cases[] = {
        {"", "GO /Q D: APP", "/Q\nD:\nAPP\n"},
        {"[AfterFile]\r\nAfterFileParameterFlag=Y\r\n", "GO /Q D: APP", "/Q\nD:\nAPP\n"},
        {"[AfterFile]\r\nAfterFileParameterFlag=Yes\r\n", "GO /Q D: APP", "/Q\nD:\nAPP\n"},
        {"[AfterFile]\r\nAfterFileParameterFlag=N\r\n", "GO /Q", "/Q\n"},
        {"[AfterFile]\r\nAfterFileParameterFlag=NY\r\n", "GO /Q", "/Q\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        Distribution d;
        d.script(std::string("V3 T1 T2 KORVEX . AF GO~/Q 1 A.TXT|a|~|~|N\r\n") + c.profile);
        d.put("A.TXT", "a");
        d.recorder("GO", "ran");
        RunResult run = runTiverset(d, installTo("APP"));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.boxes(), std::vector<Box>{completed});
        const nlohmann::json* start = run.firstEvent("start");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->value("command", ""), c.command);
        // The recorder writes its arguments one to a line into the file "ran". The file is waited
        // for, since the started command may still be running when the set-up program has ended.
        EXPECT_EQ(waitForFile(d.root() / "ran"), c.arguments);
    }
}

TEST(TiversetAfterInstall, NotStartedWithoutAfOrAfterCancel) {
    Distribution d;
    d.script("V3 T1 T2 KORVEX . 1 A.TXT|a|~|~|N\r\n");
    d.put("A.TXT", "a");
    // Without AF the installation completes as usual and there is simply no command to start.
    RunResult run = runTiverset(d, installTo("APP"));
    EXPECT_EQ(run.boxes(), std::vector<Box>{completed});
    EXPECT_EQ(run.firstEvent("start"), nullptr);

    // Cancel in the copy dialog: canceled, nothing copied, nothing started.
    Distribution c;
    c.script("V3 T1 T2 KORVEX . AF GO 1 A.TXT|a|~|~|N\r\n");
    c.put("A.TXT", "a");
    c.recorder("GO", "ran");
    // The block for the copy dialog is appended to the set-up answers, so the run gets past the
    // first dialog and is canceled in the second.
    run = runTiverset(c, installTo("APP") + "dialog PROGRESSDLG\npress Cancel\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.boxes(), std::vector<Box>{canceled});
    EXPECT_EQ(run.firstEvent("start"), nullptr);
    EXPECT_FALSE(fs::exists(c.dest() / "APP" / "A.TXT"));
}

// Each of these errors shows its own box and nothing after it, whereas a failure during copying is
// followed by a closing "failed" box. The exit code is 2 in both situations.
TEST(TiversetFatal, EndsAtOnceWithoutFinalMessageOrCommand) {
    struct Case {
        const char* name;
        const char* entries;
        std::vector<std::string> extraArgs;
        Box box;
    };
    // clang-format off
  const Case cases[] = {
      {"entry without a file", "MB 1 2 A.TXT|a|~|~|N |b|~|~|N", {},
       {"error", "ERROR", "Error decoding file list. Cannot continue."}},
      {"directory cannot be made", "1 A.TXT|a|~|~|N", {},
       {"error", "Error", "Access denied error while attempting to create D:\\APP"}},
  };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Distribution d;
        // The entries complete the line after "AF GO ". In the first case "MB 1" gives the space
        // and 2 the count, and the second entry begins with a bar, so it has no file name.
        d.script(std::string("V3 T1 T2 KORVEX . AF GO ") + c.entries + "\r\n");
        d.put("A.TXT", "a");
        d.recorder("GO", "ran");
        // A plain file named APP occupies the place where the directory has to go, so creating it
        // fails. The case is picked out by its name, so renaming it in the table means changing
        // this line too. The temporary stream closes at the end of the statement, before the run
        // starts.
        if (std::string(c.name) == "directory cannot be made") std::ofstream(d.dest() / "APP") << "a file";
        RunResult run = runTiverset(d, installTo("APP"), c.extraArgs);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.boxes(), std::vector<Box>{c.box});
        EXPECT_EQ(run.firstEvent("start"), nullptr);
    }
}

TEST(TiversetCopy, NotEnoughSpaceFails) {
    Distribution d;
    d.script("V3 T1 T2 KORVEX . AF GO MB 999999999999999 1 A.TXT|a|~|~|N\r\n");
    d.put("A.TXT", "a");
    d.recorder("GO", "ran");
    RunResult run = runTiverset(d, installTo("APP"));
    EXPECT_EQ(run.exitCode, 2);
    std::vector<Box> boxes = run.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, " Error ");
    // rfind with position 0 tests for a prefix. The number between this beginning and the " KB)"
    // at the end is left out, because it depends on the disk.
    EXPECT_EQ(boxes[0].text.rfind("Not enough disk space on drive D: (", 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[0].text.substr(boxes[0].text.size() - 4), " KB)");
    EXPECT_EQ(boxes[1], failed);
    EXPECT_EQ(run.firstEvent("start"), nullptr);
    // Not even the directory exists, so the space is checked before anything is created.
    EXPECT_FALSE(fs::exists(d.dest() / "APP"));
}

// A prompt appears when the disk number changes to a new one, not for each file: README.TXT and
// the entry for disk 1 ask nothing, the first entry for disk 2 asks, KX.INI on the same disk does
// not, and disk 3 asks again. That makes two boxes for five files.
TEST(TiversetCopy, CopiesPlainCompressedAndWindowsFilesWithDiskPrompts) {
    Distribution d;
    std::string big;
    for (int i = 0; i < 3000; ++i) big += "line " + std::to_string(i) + " of the read-me\r\n";
    std::string exact(4096, 'x');
    d.script(
        "V3 T1 T2 KORVEX . 5 README.TXT|r|~|~|N 1:EXACT.BIN|e|~|~|N 2:BIN\\TOOL.EXE|t|~|~|N "
        "2:KX.INI(w)|i|~|~|N 3:LAST.TXT|l|~|~|N\r\n");
    d.put("README.TXT", big);
    d.put("EXACT.BIN", exact);
    d.put("BIN/TOOL.EXE", "tool bytes");
    d.put("KX.INI", "[Korvex]\r\n");
    d.put("LAST.TXT", "last");
    // README.TXT is also stored compressed: the plain file wins when both exist.
    Distribution z;
    z.script("V3 T1 T2 KORVEX . 1 README.TXT|r|~|~|N\r\n");
    z.put("README.TXT", big);
    // The return value is 0 only if both the cd and mscompress succeeded, so a machine without the
    // tool gives false here and no error.
    bool haveCompress =
        std::system(("cd '" + z.dist().string() + "' && mscompress README.TXT >/dev/null 2>&1").c_str()) == 0;

    RunResult run = runTiverset(d, installTo("APP\\SUB"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(d.dest() / "APP" / "SUB" / "README.TXT"), big);
    EXPECT_EQ(readFile(d.dest() / "APP" / "SUB" / "EXACT.BIN"), exact);
    EXPECT_EQ(readFile(d.dest() / "APP" / "SUB" / "BIN" / "TOOL.EXE"), "tool bytes");
    // The (w) after the name sends the file to the Windows directory instead of the installation
    // directory; the next check makes sure it was not copied to both.
    EXPECT_EQ(readFile(d.win() / "KX.INI"), "[Korvex]\r\n");
    EXPECT_FALSE(fs::exists(d.dest() / "APP" / "SUB" / "KX.INI"));
    EXPECT_EQ(run.boxes(),
              (std::vector<Box>{
                  {"message", " User Action Required... ", "Please insert disk 2. Then click on the OK button."},
                  {"message", " User Action Required... ", "Please insert disk 3. Then click on the OK button."},
                  completed}));

    // The skip comes after the checks on plain files, so these run even where mscompress is not
    // installed.
    if (!haveCompress) GTEST_SKIP() << "mscompress is not installed";
    // With the plain file removed, the content can only come from expanding the compressed one.
    // The set-up program looks for that under the name with its last character replaced by a
    // tilde, README.TX~, so the tool's README.TXT_ is renamed.
    fs::remove(z.dist() / "README.TXT");
    fs::rename(z.dist() / "README.TXT_", z.dist() / "README.TX~");
    run = runTiverset(z, installTo("APP"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(z.dest() / "APP" / "README.TXT"), big);
}

TEST(TiversetCopy, MissingSourceFailsTheInstallation) {
    Distribution d;
    d.script("V3 T1 T2 KORVEX . AF GO 2 GONE.TXT|g|~|~|N A.TXT|a|~|~|N\r\n");
    d.put("A.TXT", "a");
    d.recorder("GO", "ran");
    RunResult run = runTiverset(d, installTo("APP"));
    EXPECT_EQ(run.exitCode, 2);
    std::string source = dosPathOf(d.dist() / "GONE.TXT");
    // The texts are compared exactly, and the captions differ by a trailing blank: "ERROR " in the
    // first box, "ERROR" in the second.
    EXPECT_EQ(run.boxes(), (std::vector<Box>{{"error", "ERROR ", "Unable to locate source file: GONE.TXT"},
                                             {"error", "ERROR", "ERROR opening source file." + source},
                                             failed}));
    // GONE.TXT is listed first, so a missing A.TXT shows that copying stops at the first missing
    // source instead of going on with the rest.
    EXPECT_FALSE(fs::exists(d.dest() / "APP" / "A.TXT"));
    EXPECT_EQ(run.firstEvent("start"), nullptr);
}

// Both files already exist, so the number of questions tells the answers apart. "Yes to All" is
// asked once and replaces both, "Yes" then "No" is asked twice and replaces the first, and
// unanswered questions keep both old files. Keeping files still counts as a completed
// installation; only Cancel ends it as canceled.
TEST(TiversetCopy, OverwriteQuestion) {
    struct Case {
        const char* name;
        const char* answers;  // OVERWRITEDLG blocks
        int questions;
        const char* first;
        const char* second;
        Box last;
    };
    const Case cases[] = {
        {"yes to all asks once", "dialog OVERWRITEDLG\npress Yes to &All\n", 1, "new1", "new2", completed},
        {"yes asks each time", "dialog OVERWRITEDLG\npress &Yes\ndialog OVERWRITEDLG\npress No\n", 2, "new1", "old2",
         completed},
        {"nobody answers: kept", "", 2, "old1", "old2", completed},
        {"cancel", "dialog OVERWRITEDLG\npress &Cancel\n", 1, "old1", "old2", canceled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Distribution d;
        d.script("V3 T1 T2 KORVEX . 2 ONE.TXT|o|~|~|N TWO.TXT|t|~|~|N\r\n");
        d.put("ONE.TXT", "new1");
        d.put("TWO.TXT", "new2");
        fs::create_directories(d.dest() / "APP");
        std::ofstream(d.dest() / "APP" / "ONE.TXT") << "old1";
        std::ofstream(d.dest() / "APP" / "TWO.TXT") << "old2";
        RunResult run = runTiverset(d, installTo("APP") + c.answers);
        // Counts how often the dialog opened, not how often it was answered, so unanswered
        // questions are included.
        int questions = 0;
        for (const auto& e : run.events)
            if (e.value("event", "") == "open" && e.value("window", "") == "OVERWRITEDLG") ++questions;
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(readFile(d.dest() / "APP" / "ONE.TXT"), c.first);
        EXPECT_EQ(readFile(d.dest() / "APP" / "TWO.TXT"), c.second);
        EXPECT_EQ(run.boxes(), std::vector<Box>{c.last});
    }
}

// Exit code 3 is kept for a wrong command line or answer script, apart from 1 for canceled and 2
// for a failed installation. Messages that begin with "answers.txt:2:" name the line of the script
// at fault; in the last answer-script case two tabs separate the words just as a blank would.
TEST(TiversetCommandLine, BadAnswerScriptsAndOptions) {
    struct Case {
        const char* name;
        const char* answers;
        std::vector<std::string> extraArgs;
        const char* message;
    };
    const Case cases[] = {
        {"unknown word", "dialog SETUPDLG\nclick OK\n", {}, "answers.txt:2:"},
        {"unknown dialog", "dialog MAINDLG\n", {}, "no dialog \"MAINDLG\""},
        {"unknown control", "dialog SETUPDLG\nfield NAME=X\n", {}, "no control \"NAME\""},
        {"action before a dialog", "press OK\n", {}, "before any \"dialog\" line"},
        {"item not in the list", "dialog SETUPDLG\nselect DESTDRIVE=Q:\npress OK\n", {}, "answers.txt:2:"},
        {"disk without its directory", "disk 2=/nonexistent/disk2\n", {}, "no directory /nonexistent/disk2"},
        {"disk label of two characters", "disk 22=.\n", {}, "LABEL=DIR"},
        {"disk with an empty directory",
         "dialog SETUPDLG\ndisk\t\ts=\n",
         {},
         "answers.txt:2: \"disk\" needs LABEL=DIR"},
        {"bad drive option", "", {"--drive", "1=/tmp"}, "--drive 1=/tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Distribution d;
        // The script itself is valid and lists no files, so the error can only come from the
        // answers or the options.
        d.script("V3 T1 T2 KORVEX . 0\r\n");
        RunResult run = runTiverset(d, c.answers, c.extraArgs);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(fs::is_empty(d.dest()));
    }
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

// A.TXT exists beforehand and B.TXT does not, so one run covers both a confirmed overwrite and a
// plain copy.
TEST(TiversetCommandLine, YesPressesTheDefaultButtons) {
    Distribution d;
    d.script("V3 T1 T2 KORVEX . 2 A.TXT|a|~|~|N B.TXT|b|~|~|N\r\n");
    d.put("A.TXT", "new a");
    d.put("B.TXT", "new b");
    fs::create_directories(d.dest() / "KORVEX");
    std::ofstream(d.dest() / "KORVEX" / "A.TXT") << "old a";
    // Drive C: is the destination here, so the dialog's defaults (C: and
    // KORVEX) land in the test's directory; --yes answers "&Yes" to the
    // overwrite question.
    RunResult run = runTiverset(d, "", {"--yes", "--drive", "C=" + d.dest().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(d.dest() / "KORVEX" / "A.TXT"), "new a");
    EXPECT_EQ(readFile(d.dest() / "KORVEX" / "B.TXT"), "new b");
    EXPECT_EQ(run.boxes(), std::vector<Box>{completed});
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

TEST(TiversetCommandLine, AnswerScriptNamesDialogsAndControlsByNumber) {
    Distribution d;
    d.script("V3 T1 T2 KORVEX . 1 A.TXT|a|~|~|N\r\n");
    d.put("A.TXT", "a");
    RunResult run =
        runTiverset(d, "# set-up dialog by its number\ndialog 101\nselect 1002=D:\nfield 1000=APP\npress IDOK\nok\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(d.dest() / "APP" / "A.TXT"), "a");
}

}  // namespace
}  // namespace kxtest

namespace kxtest {
namespace {

TEST(TiversetCommandLine, HelpVersionAndUnknownOptions) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* output;  // in stdout or stderr
    };
    const Case cases[] = {
        {{"--version"}, 0, "tiverset "},
        {{"--help"}, 0, "--answers"},
        {{"--frobnicate"}, 3, "--frobnicate"},
        {{"--answers", "/nonexistent/answers.txt"}, 3, "answers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        Distribution d;
        d.script("V3 T1 T2 KORVEX . 0\r\n");
        RunResult run = runTiverset(d, "", c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Both streams are searched together, so the test does not fix which of them carries the
        // text.
        EXPECT_NE((run.out + run.err).find(c.output), std::string::npos) << run.out << run.err;
        // A run may end without recording any event at all; if it did record some, the set-up
        // dialog must not be among them.
        EXPECT_TRUE(run.events.empty() || !run.opened("SETUPDLG"));
    }
}

}  // namespace
}  // namespace kxtest
