// The lock table of the process: which work area holds the file lock or a
// record lock of which table, and which tables are open exclusively.
//
// Tables are known by their host identity (device, inode), so two work
// areas that opened one file under different names still see each other's
// locks. Locks are kept per process (other programs are not asked).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace kx::rdd::locks {

using FileId = std::pair<std::uint64_t, std::uint64_t>;

// Registers an open of the file by `owner`; false (a sharing violation)
// when an exclusive open meets another open or an open meets an exclusive one.
bool registerOpen(FileId file, int owner, bool exclusive);
// Forgets the open and every lock of the owner on the file.
void registerClose(FileId file, int owner);

bool lockFile(FileId file, int owner);
bool lockRecord(FileId file, int owner, std::uint32_t recno);
void unlockRecord(FileId file, int owner, std::uint32_t recno);
// Releases the file lock and every record lock of the owner.
void unlockAll(FileId file, int owner);
bool holdsFile(FileId file, int owner);
bool holdsRecord(FileId file, int owner, std::uint32_t recno);
// The owner's record locks, in ascending order.
std::vector<std::uint32_t> recordLocks(FileId file, int owner);

}  // namespace kx::rdd::locks
