// The Program Manager group of a finished installation: the group named by
// the script and one item for every file entry marked "Y", sent to Program
// Manager as execute commands, at most eleven items a transaction.
#pragma once

#include <string>

#include "installer/copy.h"
#include "installer/state.h"

namespace kx::gui {
class Window;
}

namespace korvex {

// The items a transaction may hold before it is sent.
inline constexpr int MAXPENDINGITEMS = 10;

// The quoted command line of an item whose command is not "~": "%W" is the
// Windows directory and "\", "%D" the installation directory and "\" (a "~"
// right after either is dropped), "%F" the file; any other "~" is a blank.
// A command without any of them lies in the installation directory.
std::string BUILDITEMCOMMAND(const INSTALLSTATE& state, const std::string& file, const std::string& command);

// The AddItem command of one entry (with Windows-directory handling done
// by ENTRYFILE, which this calls).
std::string ADDITEMCOMMAND(INSTALLSTATE& state, const FILEENTRY& entry);

// Creates the group. Always 0: the command text is held as a string, so
// the data error of the original (-1) cannot occur.
int MAKEPROGMANGROUP(INSTALLSTATE& state, kx::gui::Window& owner);

}  // namespace korvex
