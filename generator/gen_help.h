// The help project generator: the help topics of the Generic Data
// Dictionary (DDHELP) as a Windows 3.1 help project in the output
// directory: the contents file CONTENTS.RTF with one hot link per row, the
// project file PROJECT.HPJ, one topic file TOP<nnnnn>.RTF per topic with
// text of its own, and the batch file KXHELP.BAT that runs the help
// compiler, started through a copy of the program information file
// kxhelp.pif from the translator's directory when that file exists.
// Nothing of the help project goes into the module list.
#pragma once

#include "dbclass/s_dbserver.h"

#include <string>

namespace kx::gui {
class Window;
}

namespace korvex {

// The counters of generated titles ("Title 1") and contexts ("Context1"):
// program-wide, each from 1, never reset.
int& helpTitleCounter();
int& helpContextCounter();

// Writes the help project of the open DDHELP table (default order, by
// HELP_ID) into the output directory (ending in "\"), then HELPCOMPILE.
// A DDHELP without records writes nothing and shows nothing.
void WRITEHELP(kx::gui::Window& owner, const std::string& output, S_DBSERVER& help);

// Writes KXHELP.BAT and starts the copy of kxhelp.pif in the output
// directory: 1 when the help compiler was started, -1 when it was not
// (the phase lines say why and that the help must be compiled by hand).
int HELPCOMPILE(const std::string& output);

// Creates the file and writes the text into it whole; false when the file
// could not be created or written in full.
bool KXMEMOWRIT(const std::string& fileName, const std::string& text);

// Makes the drive and directory of a directory ending in "\" current and
// answers the ones current before, as "X:\DIR\" (the drive's root "X:\"),
// so that handing the answer back restores them.
std::string DISKDIRCHANGE(const std::string& directory);

// HELP_TITLE trimmed; an empty one gives "Title " + the next title number.
std::string HELPTITLE(const std::string& title);
// HELP_NAME and HELP_VAR, each trimmed, joined, with every blank and "-"
// turned into "_"; an empty result gives "Context" + the next context
// number.
std::string HELPCONTEXT(const std::string& name, const std::string& var);

// A help text as the body of an RTF topic: soft line breaks (141, 10)
// removed, RTF's own characters "\", "{" and "}" escaped, CR LF as
// "\par ", 196 as "_", TAB as "\tab ", then every character above 127
// dropped.
std::string helpRtfText(const std::string& text);
// Every character above 127 dropped.
std::string STRIPNONRTFCHARS(const std::string& text);
// "\", "{" and "}" escaped with a backslash.
std::string rtfEscape(const std::string& text);

}  // namespace korvex
