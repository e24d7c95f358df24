// The installation state: everything tiverset knows about one installation,
// from the script it read to how the run ended.
//
// One instance lives for the whole run. The script fills the first group of
// members, the set-up dialog the drives and the directory, and the copy and
// the final steps the flags. Entries of the file table are numbered from 1
// by the installer's own texts; here they sit at index n - 1.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace korvex {

// The typed installation directory is cut to this many characters, as the
// set-up dialog's field always limited it.
inline constexpr std::size_t kInstallDirLimit = 79;

struct InstallState {
    // From the script's token part.
    std::string version;
    std::string title1;
    std::string title2;
    std::string defaultDirectory;
    bool groupWanted = true;  // cleared by the group name "."
    std::string groupName;
    std::string afterInstallCommand;  // empty: none
    bool spaceRequiredGiven = false;
    double requiredSpace = 0;  // kilobytes of 1000 bytes
    int bitmapMode = 0;
    std::string bitmapFile;
    std::vector<std::string> files;  // the file table, exactly "count" entries

    // From the script's profile part.
    std::uint32_t screenColor = 0xFF0000;  // COLORREF 0x00BBGGRR: blue
    bool appendAfterFileParameters = true;

    // Where things lie (DOS text): the distribution directory the script was
    // read from, ending in "\", and the Windows directory, without one.
    std::string scriptDirectory;
    std::string windowsDirectory;
    // Where each disk lies when the front end has the disks in directories
    // (label to DOS directory ending in "\"): the answer to "Please insert
    // disk ..." makes that directory the current one. Empty: every disk is
    // read where the script lies.
    std::map<std::string, std::string> diskDirectories;

    // From the set-up dialog.
    std::string sourceDrive;       // "A:"
    std::string destinationDrive;  // "C:"
    std::string installDirectory;

    // The run.
    std::string lastDiskLabel = "1";
    bool sourceCompressed = false;
    bool askBeforeOverwrite = true;
    bool copyOk = false;
    int endStatus = 1;  // 1 ended by the user, 0 failed
    bool windowsDirEntry = false;
    bool cancel = false;
    // Set by a fatal condition: the installation ends at once, with no group,
    // no final message and no after-install command.
    bool ended = false;
};

}  // namespace korvex
