// End to end: the Program Manager group (desktop entries below the run's
// XDG_DATA_HOME) and the background bitmap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/e2e/tiverset/tiverset_run.h"
#include "tests/support/run_program.h"

namespace kxtest {

namespace {

namespace fs = std::filesystem;

// Checks what an installation leaves in the desktop menu and which bitmap drawings it records. A
// test fills a Distribution with a script and files, runs the program over it with runTiverset,
// and compares the outcome in two places: the transcript's events, which name installed files by
// DOS path, and the desktop entries on disk, which name them by host path. executes takes the
// command strings out of the progman events in order, and count tells how many items one string
// carries. bitmapFile builds the picture for the drawing test.
std::vector<std::string> executes(const RunResult& run) {
    std::vector<std::string> out;
    for (const auto& e : eventsOf(run, "progman")) out.push_back(e.value("execute", ""));
    return out;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Going on by one character counts overlapping matches too, so "aa" is found twice in "aaa";
    // "[AddItem(" cannot overlap itself.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(TiversetGroup, TwelveItemsGoInTwoTransactions) {
    Distribution d;
    std::string entries;
    for (int i = 1; i <= 12; ++i) {
        std::string name = "F" + std::to_string(i) + ".TXT";
        d.put(name, name);
        // A "~" in a title stands for a blank, so F1.TXT|Item~1|~|~|Y becomes "Item 1". A lone "~"
        // as command and icon gives the installed file as the command and an empty icon.
        entries += " " + name + "|Item~" + std::to_string(i) + "|~|~|Y";
    }
    d.script("V3 T1 T2 KORVEX Korvex~Tools 12" + entries + "\r\n");
    RunResult run = runTiverset(d, installTo("APP"));
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> sent = executes(run);
    // Must stop the test on a mismatch, because sent[0] and sent[1] are read below.
    ASSERT_EQ(sent.size(), 2u);
    // rfind from position 0 can only match at the start, so a result of 0 means the string begins
    // with this text. The first transaction holds the group and 11 items, which leaves item 12
    // alone in the second.
    EXPECT_EQ(sent[0].rfind("[CreateGroup(\"Korvex Tools\")][AddItem(D:\\APP\\F1.TXT,\"Item 1\",\"\")]", 0), 0u)
        << sent[0];
    EXPECT_EQ(count(sent[0], "[AddItem("), 11u);
    EXPECT_EQ(sent[1], "[AddItem(D:\\APP\\F12.TXT,\"Item 12\",\"\")]");

    fs::path group = d.menu() / "Korvex Tools";
    EXPECT_TRUE(fs::exists(d.menu() / "Korvex Tools.directory"));
    std::size_t items = 0;
    for (const auto& entry : fs::directory_iterator(group)) items += entry.path().extension() == ".desktop";
    EXPECT_EQ(items, 12u);
    EXPECT_EQ(readFile(group / "Item 12.desktop"), "[Desktop Entry]\nType=Application\nName=Item 12\nExec=" +
                                                       (d.dest() / "APP" / "F12.TXT").string() + "\n");
    // The group comes before the final message.
    std::size_t progmanAt = 0, finalAt = 0;
    // Index 0 doubles as "not seen yet": progmanAt keeps the first later match, while finalAt
    // keeps the last one. If the final message is missing, finalAt stays 0 and the comparison
    // below fails.
    for (std::size_t i = 0; i < run.events.size(); ++i) {
        if (run.events[i].value("event", "") == "progman" && !progmanAt) progmanAt = i;
        if (run.events[i].value("caption", "") == "End of Installation") finalAt = i;
    }
    EXPECT_LT(progmanAt, finalAt);
}

TEST(TiversetGroup, NoGroupForDotNoItemsOrCancel) {
    struct Case {
        const char* name;
        const char* script;
        const char* answers;
    };
    // Each case has a single reason for making no group: the name ".", the N in the last field, or
    // a Cancel in the copy dialog.
    const Case cases[] = {
        {"group name is a dot", "V3 T1 T2 KORVEX . 1 A.TXT|a|~|~|Y\r\n", ""},
        {"no entry marked Y", "V3 T1 T2 KORVEX Tools 1 A.TXT|a|~|~|N\r\n", ""},
        {"canceled copy", "V3 T1 T2 KORVEX Tools 1 A.TXT|a|~|~|Y\r\n", "dialog PROGRESSDLG\npress Cancel\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Distribution d;
        d.script(c.script);
        d.put("A.TXT", "a");
        // The extra answers follow those for the setup dialog, so the Cancel is meant for the
        // dialog that comes after it.
        RunResult run = runTiverset(d, installTo("APP") + c.answers);
        EXPECT_TRUE(executes(run).empty());
        EXPECT_FALSE(fs::exists(d.menu() / "Tools"));
    }
}

TEST(TiversetGroup, ItemCommandsAndIcons) {
    Distribution d;
    // The expected text shows how the marks expand: "%W~NOTEPAD.EXE~%D%F" gives the Windows
    // directory, a backslash, NOTEPAD.EXE, a blank and D:\APP\README.TXT. The "2:" before KX.EXE
    // does not become part of the installed name.
    d.script(
        "V3 T1 T2 KORVEX Korvex 2 README.TXT|Read~me|%W~NOTEPAD.EXE~%D%F|~|Y 2:KX.EXE|Korvex|KX.EXE~/S|KX.ICO|Y\r\n");
    d.put("README.TXT", "r");
    d.put("KX.EXE", "x");
    RunResult run = runTiverset(d, installTo("APP"));
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(executes(run).size(), 1u);
    std::string win = dosPathOf(d.win());
    EXPECT_EQ(executes(run)[0], "[CreateGroup(\"Korvex\")][AddItem(\"" + win +
                                    "\\NOTEPAD.EXE D:\\APP\\README.TXT\",\"Read me\",\"\")]"
                                    "[AddItem(\"D:\\APP\\KX.EXE /S\",\"Korvex\",\"D:\\APP\\KX.ICO\")]");
    std::string app = (d.dest() / "APP").string();
    EXPECT_EQ(readFile(d.menu() / "Korvex" / "Korvex.desktop"),
              "[Desktop Entry]\nType=Application\nName=Korvex\nExec=" + app + "/KX.EXE /S\nIcon=" + app + "/KX.ICO\n");
}

// Starts a desktop entry as a desktop does, through GLib's own reader of
// the format; false when gio is not installed.
bool launch(const fs::path& entry) {
    // A failed launch gives false as well, so the caller cannot tell it from a missing gio.
    if (std::system("command -v gio >/dev/null 2>&1") != 0) return false;
    // The status is that of gio, not of the program it starts, which is why the test waits for the
    // files the recorders write. The path needs quoting because it may hold blanks, from a title
    // or a group name.
    return std::system(("gio launch " + kxtest::shellQuote(entry.string()) + " >/dev/null 2>&1").c_str()) == 0;
}

// A directory with a blank, an apostrophe and parentheses: the desktop
// entries start the installed programs with their arguments whole, for a
// "~" command and a "%D" command alike (a "%" stays a "%"). Only the
// words that need it are quoted: "sh" is found on the PATH.
TEST(TiversetGroup, DirectoryWithBlanksQuotesAndParenthesesStartsItsItems) {
    Distribution d;
    d.recorder("RUN.SH", "ran-run");
    d.recorder("TOOL.SH", "ran-tool");
    d.put("README.TXT", "r");
    // README.TXT is marked N: it is installed without an item of its own and serves as an argument
    // for Tool.
    d.script(
        "V3 T1 T2 KORVEX Korvex 3 RUN.SH|Run|~|~|Y TOOL.SH|Tool|sh~%DTOOL.SH~%DREADME.TXT~100%|~|Y README.TXT|r|~|~|N\r\n");
    const std::string directory = "MY KX'S (1) APP";
    RunResult run = runTiverset(d, installTo(directory));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.boxes(), std::vector<Box>{completed});
    fs::path app = d.dest() / directory;
    fs::path group = d.menu() / "Korvex";
    // A "%" starts a field code in an Exec line, so the literal one is written twice and reaches
    // the program as "100%".
    EXPECT_EQ(readFile(group / "Tool.desktop"), "[Desktop Entry]\nType=Application\nName=Tool\nExec=sh \"" +
                                                    app.string() + "/TOOL.SH\" \"" + app.string() +
                                                    "/README.TXT\" 100%%\n");
    // The copy carries the bytes, not the permission to run them.
    fs::permissions(app / "RUN.SH", fs::perms::owner_all);
    // The checks of the entry's text come before this line, so they count even where the launch
    // part is skipped.
    if (!launch(group / "Run.desktop") || !launch(group / "Tool.desktop")) GTEST_SKIP() << "gio cannot launch entries";
    // Run passes no arguments, so its record is an empty file.
    EXPECT_EQ(waitForFile(d.root() / "ran-run"), "");
    EXPECT_EQ(waitForFile(d.root() / "ran-tool"), (app / "README.TXT").string() + "\n100%\n");
}

// An item that cannot be made (its title is too long for a file name) is
// reported in a box, and the items around it are made all the same, in a
// directory with a parenthesis and with a title that holds quotes.
TEST(TiversetGroup, AnItemThatCannotBeMadeIsReportedAndTheOthersAreMade) {
    Distribution d;
    // Common Linux file systems allow 255 bytes in a file name, so 300 letters plus ".desktop"
    // cannot be created.
    const std::string longTitle(300, 'x');
    std::string entries;
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT"}) d.put(name, name);
    d.script("V3 T1 T2 KORVEX Korvex 4 A.TXT|First|~|~|Y B.TXT|" + longTitle +
             "|~|~|Y C.TXT|Say~\"hi\"|~|~|Y D.TXT|Last|~|~|Y\r\n");
    RunResult run = runTiverset(d, installTo("KX)APP"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.boxes(),
              (std::vector<Box>{{"error", "TiverSet", "Cannot add the item " + longTitle + " to Program Manager!"},
                                completed}));
    fs::path group = d.menu() / "Korvex";
    std::string app = (d.dest() / "KX)APP").string();
    // B.TXT is left out here, and the count of 3 below shows that no entry was made for it under
    // another name.
    const std::pair<const char*, const char*> made[] = {{"First", "A.TXT"}, {"Say \"hi\"", "C.TXT"}, {"Last", "D.TXT"}};
    for (const auto& [title, file] : made)
        EXPECT_EQ(
            readFile(group / (std::string(title) + ".desktop")),
            "[Desktop Entry]\nType=Application\nName=" + std::string(title) + "\nExec=\"" + app + "/" + file + "\"\n");
    std::size_t items = 0;
    for (const auto& entry : fs::directory_iterator(group)) items += entry.path().extension() == ".desktop";
    EXPECT_EQ(items, 3u);
}

// A small 24-bit bitmap file.
std::string bitmapFile(int width, int height) {
    std::string dib(40, '\0');
    // Writes v with its lowest byte first, as bitmap headers need: 640 in 4 bytes becomes 80 02 00
    // 00 in hexadecimal. The range must already lie inside b, and bytes must not exceed 4, the
    // width of v.
    auto put = [&](std::string& b, std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(dib, 0, 40, 4);
    put(dib, 4, static_cast<std::uint32_t>(width), 4);
    put(dib, 8, static_cast<std::uint32_t>(height), 4);
    put(dib, 12, 1, 2);
    put(dib, 14, 24, 2);
    // Rows are padded to a multiple of 4 bytes. At 30 by 20, a row of 90 bytes takes 92, the
    // pixels take 1840, and the whole file has 40 + 1840 + 14 = 1894 bytes.
    dib += std::string(static_cast<std::size_t>(((width * 3 + 3) / 4) * 4 * height), '\x7f');
    std::string header(14, '\0');
    header[0] = 'B';
    header[1] = 'M';
    put(header, 2, static_cast<std::uint32_t>(14 + dib.size()), 4);
    return header + dib;
}

TEST(TiversetBitmap, DrawnWhenTheDialogOpensAndAgainAfterTheGroup) {
    struct Case {
        const char* name;
        const char* bitmapPart;
        std::string file;
        int drawings;
        int width;
    };
    // Mode 2 stretches the width from 30 to 640 but keeps the height of 20. A bitmap that cannot
    // be used gives no drawing, and the installation still ends with 0.
    const Case cases[] = {
        {"mode 1 at its own size", "BM 1 BACK.BMP", bitmapFile(30, 20), 2, 30},
        {"mode 2 full width", "BM 2 BACK.BMP", bitmapFile(30, 20), 2, 640},
        {"not a bitmap", "BM 1 BACK.BMP", "this is no bitmap", 0, 0},
        {"missing file", "BM 3 NONE.BMP", bitmapFile(30, 20), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Distribution d;
        d.script(std::string("V3 T1 T2 KORVEX Tools ") + c.bitmapPart + " 1 A.TXT|a|~|~|Y\r\n");
        d.put("A.TXT", "a");
        // Written in the missing-file case too, where the script names NONE.BMP instead.
        d.put("BACK.BMP", c.file);
        RunResult run = runTiverset(d, installTo("APP"));
        EXPECT_EQ(run.exitCode, 0);
        int drawings = 0;
        for (const auto& e : run.events)
            if (e.value("event", "") == "bitmap") {
                ++drawings;
                EXPECT_EQ(e.value("window", ""), "TiverSet");
                // The default of -1 matches no expected width, so an event without the field fails
                // the check.
                EXPECT_EQ(e.value("width", -1), c.width);
                EXPECT_EQ(e.value("height", -1), 20);
            }
        EXPECT_EQ(drawings, c.drawings);
    }
}

}  // namespace
}  // namespace kxtest
