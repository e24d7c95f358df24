// Directory listings (Directory()), make directory and is-directory.
//
// A listing takes a DOS path whose last component is a wildcard pattern
// ("C:\SRC\*.PRG") and gives one row per matching entry, sorted by the
// upper-case name (then by the name's bytes), so results never depend on
// the host's directory order. Names are given as the host spells them.
//
// Matching follows DOS: name and extension (split at the last ".") are
// matched separately without regard to case; "*" matches the rest of its
// part, "?" one character or the end of the part, and characters after a
// "*" in the same part are ignored. A pattern without "." only matches
// names without extension; "*.*" matches every name. A pattern without
// wildcards names one entry, as it does on DOS: the entry that a path of
// that name leads to (drives.h), so "SRC" beside "src" lists "SRC" alone.
//
// Attributes: "R" read-only, "H" hidden (host names beginning with "."),
// "D" directory, "A" for every ordinary file. Hidden entries appear only
// when the attribute text holds "H", directories only when it holds "D";
// "." and ".." are listed with "D" below a drive's root.
#pragma once

#include "platform/value/date.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kx::dos {

struct DirectoryEntry {
    std::string name;          // "DDFIELDS.DBF" or "ddfields.dbf", as the host has it
    std::int64_t size = 0;     // bytes; 0 for directories
    kx::Date date;             // date of the last change (local time)
    std::string time;          // "hh:mm:ss"
    std::string attributes;    // some of "RHDA", in that order
    std::uint64_t device = 0;  // the entry's identity on disk (links followed)
    std::uint64_t inode = 0;
};

// The listing of a pattern; an unknown directory gives an empty listing.
// The last file error is 0, 3 when the directory does not exist, or the
// reason it cannot be read (5 when it may not be listed).
std::vector<DirectoryEntry> listDirectory(const std::string& dosPattern, const std::string& attributes = "");

// The same rows without what a caller that only takes files by name and
// identity never looks at: date and time stay empty and "R" is never
// given ("H", "D" and "A" are). Each entry then costs one look-up.
std::vector<DirectoryEntry> listDirectoryNames(const std::string& dosPattern, const std::string& attributes = "");

// Whether a listing of the pattern with these attributes would have a row:
// the same answer as !listDirectory(...).empty(), found without looking
// at more entries than it takes. The last file error as listDirectory
// leaves it.
bool directoryHasMatch(const std::string& dosPattern, const std::string& attributes = "");

// DOS wildcard matching of one name against one pattern (rules above).
bool matchesDosPattern(const std::string& name, const std::string& pattern);

// DirMake: creates one directory level. 0 on success, else the DOS error
// number: 3 when the parent is missing, 5 when it exists already or may
// not be written.
int makeDirectory(const std::string& dosPath);
// DirRemove: removes an empty directory; 0 or the DOS error number.
int removeDirectory(const std::string& dosPath);
// True when the path names an existing directory (a drive root counts).
bool isDirectory(const std::string& dosPath);

}  // namespace kx::dos
