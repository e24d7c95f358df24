// The listing cache behind case-insensitive name lookup.
//
// Finding "ITEMS.PRG" when the host holds "items.prg" (or finding that no
// spelling of a new name exists yet) means reading the whole directory.
// A conversion looks up every file it reads and writes, so without a cache
// the work grows with the square of the files in a directory.
//
// A directory's listing is kept until the directory changes: each lookup
// compares the directory's device, inode and modification time with those
// seen when the listing was taken. This process's own creations, renames
// and removals go through the note functions, which bring the listing up
// to date in place instead of dropping it. An entry that another program
// adds within the same clock tick as a listing is taken may be missed
// until the directory changes again; exact names are always found, since
// the exact spelling is tried on disk before the cache is asked.
#pragma once

#include <optional>
#include <string>

namespace kx::dos {

// The entry of host directory `dir` whose name equals `name` without
// regard to case, the first in byte order when there are several;
// nothing when there is none or the directory cannot be read.
std::optional<std::string> cachedCaseMatch(const std::string& dir, const std::string& name);

// This process added (created, renamed into place) or removed the entry
// that `hostPath` names.
void noteEntryAdded(const std::string& hostPath);
void noteEntryRemoved(const std::string& hostPath);

// Drops every cached listing (tests).
void forgetDirectoryListings();

// A conversion run's lookups: while one lives, a directory is read once
// and its listing is then trusted as it is, so that looking up a name it
// holds (the exact spelling first, else any other) takes no system call
// at all, and a name it lacks takes one look on disk for that exact
// spelling. This process's own creations, renames and removals keep the
// listings current; what another program changes in a directory during
// the run may go unseen until the run ends. Scopes nest.
class LookupScope {
public:
    LookupScope();
    ~LookupScope();
    LookupScope(const LookupScope&) = delete;
    LookupScope& operator=(const LookupScope&) = delete;
};

// Inside a LookupScope: the spelling under which host directory `dir`
// holds `name` (the exact one, else the first case-insensitive match in
// byte order), from the listing; a name the listing lacks is looked for on
// disk in its exact spelling, unless the caller takes that spelling
// whether it is there or not (`lookOnDisk` false: the last component of
// a path, which names the entry as given when none answers to it).
// Outside a scope, or for a directory that cannot be read, nothing is
// known: the caller looks as usual.
struct TrustedMatch {
    bool known = false;                // the scope could answer
    std::optional<std::string> entry;  // the entry, when there is one
};
TrustedMatch trustedMatch(const std::string& dir, const std::string& name, bool lookOnDisk = true);

}  // namespace kx::dos
