// The Program Manager group of a finished installation: the group named by
// the script and one item for every file entry marked "Y", sent to Program
// Manager as execute commands, at most eleven items a transaction.
//
// Each item is made on its own: one that Program Manager cannot make is
// reported in a box, and the others are made all the same. So that no
// directory, title or icon name can break the commands around it, a
// command argument holding a quote, comma, parenthesis or bracket is
// quoted, its quotes doubled; and a word of a command line holding a
// blank or a quote is quoted by the command-line rules (a program word in
// plain quotes, an argument with \" for a quote). Names without any of
// these are written exactly as they always were.
#pragma once

#include <string>

#include "installer/copy.h"
#include "installer/state.h"

namespace kx::gui {
class Window;
}

namespace korvex {

// The items a transaction may hold before it is sent.
inline constexpr int kMaxPendingItems = 10;

// The quoted command line of an item whose command is not "~": "%W" is the
// Windows directory and "\", "%D" the installation directory and "\" (a "~"
// right after either is dropped), "%F" the file; any other "~" is a blank
// between two words. A command without any of them lies in the
// installation directory.
std::string BUILDITEMCOMMAND(const InstallState& state, const std::string& file, const std::string& command);

// The AddItem command of one entry (with Windows-directory handling done
// by entryFile, which this calls).
std::string addItemCommand(InstallState& state, const FileEntry& entry);

// One argument of a Program Manager command: quoted (with its quotes
// doubled) when it holds a quote, comma, parenthesis or bracket, or
// `always`.
std::string commandArgument(const std::string& text, bool always = false);

// One word of a command line, quoted when it holds a blank or a quote.
std::string commandWord(const std::string& word, bool program);

// Creates the group. Always 0: the command text is held as a string, so
// the data error of the original (-1) cannot occur.
int MAKEPROGMANGROUP(InstallState& state, kx::gui::Window& owner);

}  // namespace korvex
