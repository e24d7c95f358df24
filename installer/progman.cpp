// The Program Manager group.
#include "installer/progman.h"

#include "installer/messages.h"
#include "installer/script.h"
#include "platform/winsvc/progman.h"

namespace korvex {

namespace {

// Turns the script's file entries into Program Manager commands and sends them in batches over one
// conversation. The group command opens the first batch, so it goes out ahead of the items that
// belong in the group. For each marked entry the item's command line, title and icon are built
// from the state's drives and directories, with the Windows-directory flag set anew by ENTRYFILE
// on the way.
std::string installedPath(const INSTALLSTATE& state) {
  return state.destinationDrive + "\\" + state.installDirectory + "\\";
}

std::string tildesAsBlanks(std::string text) {
  TILDETOBLANK(text);
  return text;
}

// Missing fields count as "~" (none), not as an empty command or icon.
bool none(const std::string& field) { return field.empty() || field == "~"; }

}  // namespace

std::string BUILDITEMCOMMAND(const INSTALLSTATE& state, const std::string& file, const std::string& command) {
  std::string result = "\"";
  // Without a placeholder the whole text is taken as a name in the installation directory:
  // "KX.EXE~/S" with C: and APP gives "C:\APP\KX.EXE /S", quotes included.
  if (command.find("%W") == std::string::npos && command.find("%F") == std::string::npos &&
      command.find("%D") == std::string::npos)
    return result + installedPath(state) + tildesAsBlanks(command) + "\"";
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] == '%' && i + 1 < command.size()) {
      char what = command[i + 1];
      if (what == 'W' || what == 'D') {
        result += what == 'W' ? state.windowsDirectory + "\\" : installedPath(state);
        i += 1;
        // "%W~WRITE.EXE" with C:\WIN gives C:\WIN\WRITE.EXE; if the "~" were kept, a blank would
        // follow the backslash.
        if (i + 1 < command.size() && command[i + 1] == '~') ++i;
        continue;
      }
      if (what == 'F') {
        result += file;
        i += 1;
        continue;
      }
    }
    result += command[i] == '~' ? ' ' : command[i];
  }
  return result + "\"";
}

std::string ADDITEMCOMMAND(INSTALLSTATE& state, const FILEENTRY& entry) {
  std::string label;
  // Must run before windowsDirEntry is read below, because this call sets it for the entry.
  std::string file = ENTRYFILE(state, entry.file, label);
  std::string commandLine;
  if (!none(entry.itemCommand))
    commandLine = BUILDITEMCOMMAND(state, file, entry.itemCommand);
  else if (state.windowsDirEntry)
    commandLine = state.windowsDirectory + "\\" + file;
  else
    commandLine = installedPath(state) + file;
  std::string icon = none(entry.iconName) ? ",\"\"" : ",\"" + installedPath(state) + tildesAsBlanks(entry.iconName) + "\"";
  return "[AddItem(" + commandLine + ",\"" + tildesAsBlanks(entry.itemTitle) + "\"" + icon + ")]";
}

int MAKEPROGMANGROUP(INSTALLSTATE& state, kx::gui::Window& owner) {
  std::optional<kx::winsvc::ProgmanConversation> progman = kx::winsvc::ProgmanConversation::connect();
  if (!progman) progman = kx::winsvc::ProgmanConversation::connect();
  // After two failed attempts the user is told, but the state is left alone, so the installation
  // still counts as completed.
  if (!progman) {
    SHOWMESSAGE(MSG::PROGMANCONNECT, {}, &owner);
    return 0;
  }
  std::string commands = "[CreateGroup(\"" + state.groupName + "\")]";
  int pending = 0;
  for (const std::string& text : state.files) {
    std::optional<FILEENTRY> entry = SPLITENTRY(text);
    if (!entry || entry->addItem.empty() || entry->addItem[0] != 'Y') continue;
    commands += ADDITEMCOMMAND(state, *entry);
    ++pending;
    // Tested after counting, so the eleventh item triggers the sending.
    if (pending > MAXPENDINGITEMS) {
      progman->execute(commands);  // the result is not examined
      commands.clear();
      pending = 0;
    }
  }
  if (pending > 0) progman->execute(commands);
  return 0;
}

}  // namespace korvex
