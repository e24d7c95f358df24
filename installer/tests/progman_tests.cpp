// The Program Manager commands of the installer's group.
#include "installer/progman.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// The installation directory comes out as C:\KORVEX. The expected texts below are all built from
// these three values.
InstallState installedState() {
    InstallState state;
    state.destinationDrive = "C:";
    state.installDirectory = "KORVEX";
    state.windowsDirectory = "C:\\WINDOWS";
    return state;
}

// In the first case %W becomes "C:\WINDOWS\" and %D "C:\KORVEX\", both with their backslash, and
// "~" a blank. %F is the bare file name, without a directory. "KX.EXE~/S" holds no "%" code and
// gets the installation directory in front, whereas "%F~100%" does not.
TEST(ItemCommand, Replacements) {
    struct Case {
        const char* file;
        const char* command;
        const char* line;
    };
    const Case cases[] = {
        {"README.TXT", "%W~NOTEPAD.EXE~%DREADME.TXT", "\"C:\\WINDOWS\\NOTEPAD.EXE C:\\KORVEX\\README.TXT\""},
        {"KX.HLP", "%WWINHELP.EXE~%D%F", "\"C:\\WINDOWS\\WINHELP.EXE C:\\KORVEX\\KX.HLP\""},
        {"KX.EXE", "KX.EXE~/S", "\"C:\\KORVEX\\KX.EXE /S\""},
        {"KX.EXE", "%F~100%", "\"KX.EXE 100%\""},  // a "%" before anything else stays
    };
    InstallState state = installedState();
    for (const Case& c : cases) EXPECT_EQ(BUILDITEMCOMMAND(state, c.file, c.command), c.line) << c.command;
}

TEST(ItemCommand, AddItemOfAnEntry) {
    struct Case {
        FileEntry entry;
        const char* command;
    };
    // The label "1:" is dropped, and "(w)" moves the program to the Windows directory while its
    // icon is still looked for in the installation directory. "~" or an empty field means no
    // command or icon of its own: the item then starts the file itself.
    const Case cases[] = {
        {{"1:KX.EXE", "Korvex~Translator", "~", "~", "Y"}, "[AddItem(C:\\KORVEX\\KX.EXE,\"Korvex Translator\",\"\")]"},
        {{"2:SYS.DLL(w)", "Sys", "~", "KX~1.ICO", "Y"},
         "[AddItem(C:\\WINDOWS\\SYS.DLL,\"Sys\",\"C:\\KORVEX\\KX 1.ICO\")]"},
        {{"KX.EXE", "Korvex", "KX.EXE~/S", "KX.ICO", "Y"},
         "[AddItem(\"C:\\KORVEX\\KX.EXE /S\",\"Korvex\",\"C:\\KORVEX\\KX.ICO\")]"},
        {{"KX.EXE", "Korvex", "", "", "Y"}, "[AddItem(C:\\KORVEX\\KX.EXE,\"Korvex\",\"\")]"},  // missing fields: none
    };
    for (const Case& c : cases) {
        InstallState state = installedState();
        EXPECT_EQ(addItemCommand(state, c.entry), c.command);
    }
}

// Names that hold blanks, quotes, commas or parentheses are quoted so that
// they stay whole; names without them are written as they always were.
TEST(ItemCommand, QuotingKeepsNamesWhole) {
    // Two layers of quoting meet here. A blank makes the path a quoted word of the command line;
    // the whole field is then quoted for AddItem, which doubles the inner quotes, hence three at
    // each end of "C:\MY APP\KX.EXE". A comma or parenthesis needs only the outer layer. In the
    // last case %D ends in a backslash, which is doubled before its closing quote.
    struct Case {
        const char* directory;
        FileEntry entry;
        const char* command;
    };
    // clang-format off
  const Case cases[] = {
      {"MY APP", {"KX.EXE", "Korvex", "~", "~", "Y"}, "[AddItem(\"\"\"C:\\MY APP\\KX.EXE\"\"\",\"Korvex\",\"\")]"},
      {"A)B", {"KX.EXE", "Korvex", "~", "~", "Y"}, "[AddItem(\"C:\\A)B\\KX.EXE\",\"Korvex\",\"\")]"},
      {"A,B", {"KX.EXE", "Say~\"hi\"", "~", "KX.ICO", "Y"},
       "[AddItem(\"C:\\A,B\\KX.EXE\",\"Say \"\"hi\"\"\",\"C:\\A,B\\KX.ICO\")]"},
      {"MY APP", {"README.TXT", "Read", "%W~NOTEPAD.EXE~%DREADME.TXT", "~", "Y"},
       "[AddItem(\"C:\\WINDOWS\\NOTEPAD.EXE \"\"C:\\MY APP\\README.TXT\"\"\",\"Read\",\"\")]"},
      {"MY APP", {"KX.EXE", "Korvex", "KX.EXE~/S~%D", "~", "Y"},
       "[AddItem(\"KX.EXE /S \"\"C:\\MY APP\\\\\"\"\",\"Korvex\",\"\")]"},
  };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        InstallState state = installedState();
        state.installDirectory = c.directory;
        EXPECT_EQ(addItemCommand(state, c.entry), c.command);
    }
}

// In the last case the one backslash before the quote becomes two, and a third escapes the quote
// itself. Words without blanks or quotes stay bare.
TEST(ItemCommand, ArgumentWordsByTheCommandLineRules) {
    // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"PLAIN.TXT", "PLAIN.TXT"},
      {"A B", "\"A B\""},
      {"SAY \"HI\"", "\"SAY \\\"HI\\\"\""},
      {"C:\\MY DIR\\", "\"C:\\MY DIR\\\\\""},      // a backslash before the closing quote is doubled
      {"A\\\"B C", "\"A\\\\\\\"B C\""},                // and so is one before a quote
  };
    // clang-format on
    for (const auto& [word, quoted] : cases) EXPECT_EQ(commandWord(word, false), quoted) << word;
    // Backslashes inside the path stay single, since none of them stands before a quote.
    EXPECT_EQ(commandWord("C:\\MY DIR\\KX.EXE", true), "\"C:\\MY DIR\\KX.EXE\"");
}

}  // namespace
}  // namespace korvex
