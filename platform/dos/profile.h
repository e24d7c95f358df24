// Profile (INI) files with the Windows profile rules
// (GetPrivateProfileString, WritePrivateProfileString).
//
// Reading: sections ("[name]") and keys are found without regard to case
// and to blanks around them; the first occurrence wins. A value is the
// text after the first "=", blanks at both ends removed and one pair of
// matching surrounding quotes taken off; it is returned whole (a caller
// that wants the original 64-byte buffer cuts it itself). Lines starting
// with ";" are comments. A missing file, section or key gives the default.
//
// Writing changes only the line of the key: every other section, key,
// comment, blank line and line end of the file stays byte for byte. An
// existing key keeps its position and its line end and gets "key=value"
// (the key as the caller spells it); a new key goes after the last key
// line of its section; a new section goes at the end, after a blank line.
// New lines end in CR LF. A new file holds "[section]" and "key=value"
// lines. The file is replaced through a temporary file in its directory,
// so a failed write never leaves it half written.
//
// A section, key or value holding a line break (or a zero byte), a key
// holding "=" or starting with "[" or ";", a section holding "]" and an
// empty section or key are refused with error 13: written, they would
// read back as other lines than the one asked for.
//
// A file name without a drive or directory lies in the Windows directory,
// which is the program's directory unless setWindowsDirectory() says
// otherwise.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kx::dos {

std::string getProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                             const std::string& dosFile);

// The keys of a section in file order (as spelled in the file); empty
// when the file or section is missing.
std::vector<std::string> getProfileKeys(const std::string& section, const std::string& dosFile);
// The section names of a file in file order.
std::vector<std::string> getProfileSections(const std::string& dosFile);

// Writes one key; a value of nullopt deletes the key's line. True on
// success; on failure the file is unchanged and the last file error says
// why.
bool writeProfileString(const std::string& section, const std::string& key, const std::optional<std::string>& value,
                        const std::string& dosFile);
// Writes several keys of one section as that many writeProfileString()
// calls would, in one replacement of the file. A key or value that is
// refused (error 13) is left out and the others are written; the answer
// is then false.
struct ProfileEntry {
    std::string key;
    std::optional<std::string> value;  // nullopt deletes the key's line
};
bool writeProfileStrings(const std::string& section, const std::vector<ProfileEntry>& entries,
                         const std::string& dosFile);
// Deletes a section with all its lines (up to the next section header).
bool deleteProfileSection(const std::string& section, const std::string& dosFile);

// The directory that bare profile file names lie in, DOS text ending in "\".
std::string windowsDirectory();
// An empty text restores the default (the program's directory).
void setWindowsDirectory(const std::string& dosDir);

}  // namespace kx::dos
