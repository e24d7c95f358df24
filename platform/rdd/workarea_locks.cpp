// The work area's locks on a shared table (see workarea.h and locks.h).
#include "platform/rdd/workarea_parts.h"

namespace kx::rdd {

// All locks held through this handle are given up before the file lock is tried, so a refusal
// leaves none. flushRecord runs first, while the old locks still stand; once the lock is granted,
// the current record is loaded again.
bool WorkArea::flock() {
    if (!shared_) return true;
    return guarded(subsystemOf(kind_), false, [&] {
        flushRecord();
        locks::unlockAll(fileId_, handle_);
        if (!locks::lockFile(fileId_, handle_)) return false;
        syncShared();
        if (!eof_) load(recno_);
        return true;
    });
}

bool WorkArea::rlock(std::uint32_t recno) {
    if (!shared_) return true;
    // Zero stands for the current record and replaces the locks held; another number adds to them.
    // On the phantom record the range check below then fails, with the old locks already gone.
    if (recno == 0) {
        commit();
        locks::unlockAll(fileId_, handle_);
        recno = recno_;
    }
    return guarded(subsystemOf(kind_), false, [&] {
        syncShared();
        if (recno == 0 || recno > recCount()) return false;
        if (!locks::lockRecord(fileId_, handle_, recno)) return false;
        if (recno == recno_) load(recno_);  // the record as the lock holder sees it now
        return true;
    });
}

void WorkArea::unlock(std::uint32_t recno) {
    if (recno != 0) {
        locks::unlockRecord(fileId_, handle_, recno);
        return;
    }
    commit();
    locks::unlockAll(fileId_, handle_);
}

// A table that is not shared counts as locked.
bool WorkArea::isFLocked() const { return !shared_ || locks::holdsFile(fileId_, handle_); }

bool WorkArea::isRLocked(std::uint32_t recno) const {
    return !shared_ || locks::holdsFile(fileId_, handle_) || locks::holdsRecord(fileId_, handle_, recno);
}

std::vector<std::uint32_t> WorkArea::lockList() const { return locks::recordLocks(fileId_, handle_); }

}  // namespace kx::rdd
