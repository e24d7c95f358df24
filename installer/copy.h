// The copy dialog (PROGRESSDLG, 104) and what it does: the source and space
// checks, the installation directory, and the copy of every entry of the
// file table, with disk prompts, overwrite questions and two progress bars.
//
// A file whose copy fails (its source is missing, cannot be read or
// expanded, or its target cannot be written) ends the installation as
// failed: the loop stops, and there is no group and no after-install
// command. A file is copied to a temporary name in its target's directory
// and renamed over the target only once it is complete, so a failure or
// Cancel leaves an old target as it was (and no temporary behind).
//
// A file-list name with a drive or a ".." component would be installed
// outside the chosen directory: it is refused with the file-list error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "installer/state.h"

namespace kx::gui {
class Window;
}

namespace korvex {

// One file entry split at "|": file, item title, item command, icon name
// and the add-item flag. Missing fields are empty.
struct FileEntry {
    std::string file;
    std::string itemTitle;
    std::string itemCommand;
    std::string iconName;
    std::string addItem;
};

// Splits a file-table entry; nullopt when it has no first field.
std::optional<FileEntry> splitEntry(const std::string& entry);

// Removes every "(...)" group from a file name.
std::string STRIPPARENS(const std::string& name);

// The file of an entry as the copy uses it: label and "(w)" handled.
// Sets state.windowsDirEntry. `label` gets the disk label ("" for none).
std::string entryFile(InstallState& state, const std::string& file, std::string& label);

// True when a file name of the file list (label and "(w)" handled) stays
// below the directory it is installed to: no drive, no ".." component.
bool staysInside(const std::string& file);

// The temporary name a target is copied to first: "~TVS" and a number
// with the extension ".TMP", in the target's directory, naming no file
// that exists.
std::string temporaryPath(const std::string& targetPath);

// The target of a file: destination drive, directory and file, or the
// Windows directory and file for a Windows-directory entry.
std::string targetPath(const InstallState& state, const std::string& file);

// A progress bar's text: "0%" for a total of 0, else the whole percent of
// done (limited to the total).
std::string progressText(std::uint64_t done, std::uint64_t total);

// Creates every directory along a path (the part before its last "\"
// for a file path, the whole text for a directory). 0, or the DOS error
// of the first level that could not be made.
int makeDirs(const std::string& dosDirectory);
void MAKETARGETDIRS(const std::string& targetPath);

// Runs the copy dialog over the background window. Sets copy ok, and on
// the way the cancel flag and the end status; a fatal condition ends the
// installation (state.ended).
void DOPROGRESS(InstallState& state, kx::gui::Window& owner);

}  // namespace korvex
