// The DOS view of the host file system: drive letters, current drive and
// directories, and the translation between DOS path text and host paths.
//
// System code thinks in DOS paths ("C:\GDD\DDAPPS.DBF"). Each drive letter
// maps to a host directory; by default C: is the host root "/". Both "\"
// and "/" separate components; as on DOS, trailing blanks of a component
// do not count ("C:\OUT  \A.PRG " is "C:\OUT\A.PRG"). Turning DOS text
// into a host path looks up every component without regard to case (an
// exact match wins; among several case-insensitive matches the first in
// byte order wins), so a host file "ddfields.dbf" answers to
// "DDFIELDS.DBF". A component that does not
// exist keeps the spelling it was given, so a new file is created under
// the name as given.
//
// The front ends accept host paths and hand the system DOS text made by
// hostToDos(): a path whose components are all valid 8.3 DOS names
// becomes "C:\..." in upper case; any other directory is given the next
// free drive letter, which the caller shows to the user.
//
// The state is process-wide and guarded by a mutex.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kx::dos {

struct DriveMapping {
    char letter = 0;       // 'A' .. 'Z'
    std::string hostRoot;  // absolute host directory, no trailing "/" (except "/")
};

// Back to the start-up state: only C: mapped (to "/"), current drive C:,
// the current directory of C: the process's working directory (or the
// root when the working directory lies outside C:'s host directory).
void resetDrives();

// Maps a drive letter (either case) to a host directory, replacing an older
// mapping; the directory is made absolute. The drive's current directory
// becomes its root. False when the letter is not A-Z or the directory is
// empty.
bool mapDrive(char letter, const std::string& hostDir);
void unmapDrive(char letter);
// The host directory of a drive, when it is mapped.
std::optional<std::string> driveRoot(char letter);
// Every mapping, in letter order.
std::vector<DriveMapping> driveMappings();

// One "X=DIR" mapping as the command line's `--drive X=DIR` gives it.
// On a malformed text or a directory that does not exist: false, and
// *error (when given) says why.
bool applyDriveOption(const std::string& text, std::string* error = nullptr);
// The mappings of a "D=/srv/app;E=/tmp" text, as KORVEX_DRIVES holds them.
// Stops at the first malformed entry (nothing of it applied).
bool applyDriveList(const std::string& text, std::string* error = nullptr);
// applyDriveList() of the environment variable KORVEX_DRIVES, when set.
bool applyDriveEnvironment(std::string* error = nullptr);

// The current drive letter (upper case) and its change; false for a
// drive that is not mapped.
char currentDrive();
bool setCurrentDrive(char letter);
// The current directory of a drive (0 = the current drive) as DOS text
// without drive and without leading or trailing "\" ("" at the root,
// "SRC\INCLUDE" below it), as CurDir() gives it.
std::string currentDirectory(char letter = 0);
// Changes the current directory of the path's drive (the drive itself
// stays current or not). Returns 0 or a DOS error number (3 when the
// directory does not exist, 15 for an unmapped drive).
int changeDirectory(const std::string& dosPath);

// DOS path text made absolute and tidy: "X:\A\B" with the drive in upper
// case, "/" turned into "\", "." and ".." resolved (".." never climbs
// above the root), no trailing "\" except after the drive ("X:\").
// Components keep their spelling. The current drive and directory fill
// in what the text leaves out.
std::string fullDosPath(const std::string& dosPath);

// The host path that a DOS path names, with the case-insensitive lookup
// described above. Empty when the drive is not mapped. Devices are not
// resolved here (see files.h for "NUL").
std::optional<std::string> toHostPath(const std::string& dosPath);

// The result of hostToDos().
struct HostToDos {
    bool ok = false;
    std::string dosPath;       // "C:\SRV\APP" or "D:\SRC"
    char newDrive = 0;         // the letter given out by this call, 0 when none
    std::string newDriveRoot;  // the host directory that letter now maps to
    std::string error;         // why it failed (no free letter, invalid file name)
};

// A host path (absolute or relative to the working directory) in DOS form.
// An existing mapping is used when the rest of the path below its root
// consists of valid 8.3 names that lead back to the same host entries;
// otherwise the directory holding the last component that is no valid DOS
// name is mapped to the next free letter from D: on. A last component
// that is not a valid 8.3 name itself (a file "read me.txt") is an error.
// Directory components may not hold a "." (the system's path rules refuse
// one). Components that do not exist yet come out in upper case too, so
// what the system creates under them has upper-case names.
HostToDos hostToDos(const std::string& hostPath);

// True for a valid 8.3 DOS name: one to eight characters of the DOS file
// set, optionally "." and one to three more (no blanks, one dot at most).
bool isDosName(const std::string& component);

}  // namespace kx::dos
