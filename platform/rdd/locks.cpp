// The process lock table (see locks.h).
#include "platform/rdd/locks.h"

#include <map>
#include <mutex>
#include <set>

namespace kx::rdd::locks {

namespace {

// Keeps, under one mutex, a table from file identity to the owners that have the file open, the
// exclusive opener, the holder of the file lock and the record locks. Opening and closing maintain
// the list of openers; the lock functions grant or refuse at once and do not wait for another
// owner to let go. The file lock and record locks of different owners shut each other out, while
// those of one owner may stand together.
struct FileLocks {
    std::multiset<int> openers;
    // 0 stands for no owner, here and in fileOwner, so a real owner number must not be 0.
    int exclusiveOwner = 0;
    int fileOwner = 0;
    std::map<std::uint32_t, int> records;
};

// The table and its mutex live as long as the process: work areas still
// open when the program ends are closed by the destruction of static
// objects, which may come after this file's would have gone.
struct LockTable {
    // The public functions lock it on entry and it is not recursive, so one of them must not call
    // another.
    std::mutex mutex;
    std::map<FileId, FileLocks> files;
};
LockTable& lockTable() {
    static LockTable* const t = new LockTable;
    return *t;
}
std::map<FileId, FileLocks>& table() { return lockTable().files; }

}  // namespace

bool registerOpen(FileId file, int owner, bool exclusive) {
    std::lock_guard lock(lockTable().mutex);
    auto& f = table()[file];
    if (f.exclusiveOwner != 0 || (exclusive && !f.openers.empty())) return false;
    f.openers.insert(owner);
    if (exclusive) f.exclusiveOwner = owner;
    return true;
}

void registerClose(FileId file, int owner) {
    std::lock_guard lock(lockTable().mutex);
    auto it = table().find(file);
    if (it == table().end()) return;
    auto& f = it->second;
    // Erases one registration through its iterator; erasing by value would drop every open of an
    // owner that registered twice.
    if (auto o = f.openers.find(owner); o != f.openers.end()) f.openers.erase(o);
    if (f.exclusiveOwner == owner) f.exclusiveOwner = 0;
    if (f.fileOwner == owner) f.fileOwner = 0;
    std::erase_if(f.records, [&](const auto& r) { return r.second == owner; });
    if (f.openers.empty()) table().erase(it);
}

bool lockFile(FileId file, int owner) {
    std::lock_guard lock(lockTable().mutex);
    auto& f = table()[file];
    if (f.fileOwner != 0 && f.fileOwner != owner) return false;
    // One record lock of another owner refuses the file lock; the owner's own record locks do not,
    // and they stay in place beside it.
    for (const auto& [rec, who] : f.records)
        if (who != owner) return false;
    f.fileOwner = owner;
    return true;
}

bool lockRecord(FileId file, int owner, std::uint32_t recno) {
    std::lock_guard lock(lockTable().mutex);
    auto& f = table()[file];
    if (f.fileOwner != 0 && f.fileOwner != owner) return false;
    auto it = f.records.find(recno);
    // Asking again for a record already held succeeds and adds nothing, so one unlockRecord()
    // frees it however often it was locked.
    if (it != f.records.end()) return it->second == owner;
    f.records[recno] = owner;
    return true;
}

void unlockRecord(FileId file, int owner, std::uint32_t recno) {
    std::lock_guard lock(lockTable().mutex);
    auto& f = table()[file];
    auto it = f.records.find(recno);
    if (it != f.records.end() && it->second == owner) f.records.erase(it);
}

void unlockAll(FileId file, int owner) {
    std::lock_guard lock(lockTable().mutex);
    auto& f = table()[file];
    if (f.fileOwner == owner) f.fileOwner = 0;
    std::erase_if(f.records, [&](const auto& r) { return r.second == owner; });
}

bool holdsFile(FileId file, int owner) {
    std::lock_guard lock(lockTable().mutex);
    return table()[file].fileOwner == owner;
}

bool holdsRecord(FileId file, int owner, std::uint32_t recno) {
    std::lock_guard lock(lockTable().mutex);
    auto& f = table()[file];
    auto it = f.records.find(recno);
    return it != f.records.end() && it->second == owner;
}

std::vector<std::uint32_t> recordLocks(FileId file, int owner) {
    std::lock_guard lock(lockTable().mutex);
    std::vector<std::uint32_t> out;
    for (const auto& [rec, who] : table()[file].records)
        if (who == owner) out.push_back(rec);
    return out;
}

}  // namespace kx::rdd::locks
