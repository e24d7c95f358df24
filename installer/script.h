// The installation script TIVERSET.TVS: its token part and its profile part.
//
// The token part is read from the start of the file as words separated by
// white space: version ("V3..."), title line 1, title line 2, default
// directory, group name ("." for none), then optionally "AF" command,
// "MB" required kilobytes and "BM" mode [bitmap file], in that order, the
// file-count token ("count|...|...|...") and count file entries
// ("[label:]file|item title|item command|icon|Y"). A "~" in a title, the
// group name or the command stands for a blank.
//
// The profile part follows the tokens as ordinary profile sections:
// [Color] Screen (the background colour, a decimal COLORREF) and
// [AfterFile] AfterFileParameterFlag ("Y", the default, hands the
// destination drive and directory to the after-install command).
//
// Tokens are held as whole strings, however long. The file table ends where
// the profile part begins: a word starting with "[" is a section header,
// never a file entry, so a count larger than the entries present is found
// here instead of turning the section lines into entries.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "installer/messages.h"
#include "installer/state.h"

namespace korvex {

// The script's name as the installer looks for it, and as it names it to
// the profile functions.
inline constexpr const char* scriptName = "TIVERSET.TVS";
inline constexpr const char* profileName = "TiverSet.TVS";

// Every "~" of the text becomes a blank.
void TILDETOBLANK(std::string& text);

// Reads the token part of a script's text into the state. Nothing on
// success; otherwise the fatal message that ends the installation.
std::optional<Msg> READSCRIPT(std::string_view text, InstallState& state);

// Finds, reads and decodes TIVERSET.TVS in state.scriptDirectory.
std::optional<Msg> loadScript(InstallState& state);

// The profile part of the script in state.scriptDirectory: the screen
// colour and the after-install flag.
void readProfile(InstallState& state);

// The two profile values as the installer decodes them: an empty or
// malformed colour gives blue; the flag counts by its first character.
std::uint32_t screenColor(const std::string& value);
bool afterFileAppends(const std::string& value);

}  // namespace korvex
