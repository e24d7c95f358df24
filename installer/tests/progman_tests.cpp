// The Program Manager commands of the installer's group.
#include "installer/progman.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// The fields are filled in by hand, so the expected commands depend on no script and no dialog. A
// plain entry lands in C:\KORVEX, one marked (w) in C:\WINDOWS.
INSTALLSTATE installedState() {
  INSTALLSTATE state;
  state.destinationDrive = "C:";
  state.installDirectory = "KORVEX";
  state.windowsDirectory = "C:\\WINDOWS";
  return state;
}

TEST(ItemCommand, Replacements) {
  struct Case {
    const char* file;
    const char* command;
    const char* line;
  };
  // A tilde right after %W adds nothing, since %W already ends in a backslash, while the later
  // tilde becomes a blank. A command that starts without a "%" gets the install directory in
  // front; "%F~100%" does not.
  const Case cases[] = {
      {"README.TXT", "%W~NOTEPAD.EXE~%DREADME.TXT", "\"C:\\WINDOWS\\NOTEPAD.EXE C:\\KORVEX\\README.TXT\""},
      {"KX.HLP", "%WWINHELP.EXE~%D%F", "\"C:\\WINDOWS\\WINHELP.EXE C:\\KORVEX\\KX.HLP\""},
      {"KX.EXE", "KX.EXE~/S", "\"C:\\KORVEX\\KX.EXE /S\""},
      {"KX.EXE", "%F~100%", "\"KX.EXE 100%\""},  // a "%" before anything else stays
  };
  INSTALLSTATE state = installedState();
  for (const Case& c : cases) EXPECT_EQ(BUILDITEMCOMMAND(state, c.file, c.command), c.line) << c.command;
}

TEST(ItemCommand, AddItemOfAnEntry) {
  struct Case {
    FILEENTRY entry;
    const char* command;
  };
  // The disk number and the (w) mark are dropped from the path. A "~" command yields the bare path
  // without quotes, a given command comes quoted.
  const Case cases[] = {
      {{"1:KX.EXE", "Korvex~Translator", "~", "~", "Y"}, "[AddItem(C:\\KORVEX\\KX.EXE,\"Korvex Translator\",\"\")]"},
      {{"2:SYS.DLL(w)", "Sys", "~", "KX~1.ICO", "Y"},
       "[AddItem(C:\\WINDOWS\\SYS.DLL,\"Sys\",\"C:\\KORVEX\\KX 1.ICO\")]"},
      {{"KX.EXE", "Korvex", "KX.EXE~/S", "KX.ICO", "Y"},
       "[AddItem(\"C:\\KORVEX\\KX.EXE /S\",\"Korvex\",\"C:\\KORVEX\\KX.ICO\")]"},
      {{"KX.EXE", "Korvex", "", "", "Y"}, "[AddItem(C:\\KORVEX\\KX.EXE,\"Korvex\",\"\")]"},  // missing fields: none
  };
  for (const Case& c : cases) {
    INSTALLSTATE state = installedState();
    EXPECT_EQ(ADDITEMCOMMAND(state, c.entry), c.command);
  }
}

}  // namespace
}  // namespace korvex
