// The work area's navigation: the record pointer in natural order or along
// the controlling order, SEEK, LOCATE and the filter (see workarea.h).
#include "platform/rdd/settings.h"
#include "platform/rdd/workarea_parts.h"

#include <cstdlib>

namespace kx::rdd {

// Moves end here or in toPhantom. The flush must come before the read, which overwrites buffer_,
// and at_ stops being valid because it describes the record being left. Record 0 and numbers past
// the end lead to the phantom record.
void WorkArea::load(std::uint32_t recno) {
    flushRecord();
    atValid_ = false;
    if (recno >= 1 && recno <= recCount()) {
        dbf_->read(recno, buffer_.data());
        recno_ = recno;
        eof_ = false;
    } else {
        toPhantom();
    }
}

// The phantom record is one past the last: with 10 records recno_ becomes 11, over a blank buffer
// and with eof_ set.
void WorkArea::toPhantom() {
    flushRecord();
    recno_ = recCount() + 1;
    buffer_ = dbf_->blankRecord();
    eof_ = true;
    atValid_ = false;
}

// Judges the record now in buffer_, so callers load it first.
bool WorkArea::visible() {
    if (settings().deleted && isDeleted()) return false;
    if (filter_ && !evaluate(filter_).logicalOr(false)) return false;
    return true;
}

// controlling_ counts from 1 and 0 means natural order, so callers must check for 0 before they
// come here.
IndexOrder& WorkArea::controlling() const { return *orders_[std::size_t(controlling_ - 1)].order; }

// The controlling order's entry of the current record: where it stands,
// or would stand when the FOR condition leaves it out.
KeyEntry WorkArea::currentEntry() {
    // at_ is trusted only while it belongs to the current record; after goTo, for one, the key has
    // to be worked out from the record itself.
    if (atValid_ && at_.rec == recno_) return at_;
    return {keyOf(orders_[std::size_t(controlling_ - 1)]), recno_};
}

// From entry e (when there is one) along the controlling order to the
// first record that the filter and SET DELETED let through.
void WorkArea::walkToVisible(bool have, KeyEntry e, int direction) {
    IndexOrder& order = controlling();
    while (have) {
        // Without this check load would turn a bad entry into the phantom record, and a damaged
        // index would look like the end of the table.
        if (e.rec == 0 || e.rec > recCount())
            corrupt(orders_[std::size_t(controlling_ - 1)].bag->path(),
                    "index entry points to record " + std::to_string(e.rec) + " beyond the table");
        load(e.rec);
        if (visible()) {
            // Set after load, which clears atValid_.
            at_ = std::move(e);
            atValid_ = true;
            return;
        }
        have = direction > 0 ? order.next(e) : order.prev(e);
    }
    toPhantom();
}

void WorkArea::naturalToVisible(std::uint32_t recno, int direction) {
    // The step of -1 wraps as an unsigned number, so r goes down by one; from record 1 it reaches
    // 0 and the loop ends.
    for (std::uint32_t r = recno; r >= 1 && r <= recCount(); r += std::uint32_t(direction)) {
        load(r);
        if (visible()) return;
    }
    toPhantom();
}

// GO TOP / GO BOTTOM: the first (last) visible record of the order, or
// of the table in natural order.
void WorkArea::goEdge(bool bottom) {
    guarded(subsystemOf(kind_), 0, [&] {
        flushRecord();
        syncShared();
        found_ = false;
        int direction = bottom ? -1 : 1;
        if (controlling_) {
            KeyEntry e;
            bool have = bottom ? controlling().last(e) : controlling().first(e);
            walkToVisible(have, std::move(e), direction);
        } else {
            naturalToVisible(bottom ? recCount() : 1, direction);
        }
        // When no record is visible the walk ends on the phantom record, and both flags are true.
        bof_ = eof_;
        checkInvariants();
        return 0;
    });
}

void WorkArea::goTop() { goEdge(false); }
void WorkArea::goBottom() { goEdge(true); }

void WorkArea::skip(long count) {
    guarded(subsystemOf(kind_), 0, [&] {
        flushRecord();
        syncShared();
        found_ = false;
        if (count == 0) {
            // SKIP 0 reads the same record again and leaves bof_ as it was.
            if (!eof_) load(recno_);
            return 0;
        }
        bof_ = false;
        // Each pass moves by one visible record, so hidden ones do not count towards the total.
        for (long step = 0; step < std::labs(count); ++step) {
            if (count > 0) {
                if (eof_) break;
                if (controlling_) {
                    KeyEntry e = currentEntry();
                    bool have = controlling().next(e);
                    walkToVisible(have, std::move(e), 1);
                } else {
                    naturalToVisible(recno_ + 1, 1);
                }
                if (eof_) break;
            } else {
                std::uint32_t from = recno_;
                bool wasEof = eof_;
                if (controlling_) {
                    KeyEntry e;
                    bool have;
                    // The phantom record has no entry in the order; going back from it starts at
                    // the last one.
                    if (eof_) {
                        have = controlling().last(e);
                    } else {
                        e = currentEntry();
                        have = controlling().prev(e);
                    }
                    walkToVisible(have, std::move(e), -1);
                } else {
                    // From record 1 there is nothing above, and the phantom record signals that to
                    // the test below. From the phantom record of a 10-record table, from is 11 and
                    // the walk starts at 10.
                    if (from <= 1) toPhantom();
                    else naturalToVisible(std::min(from - 1, recCount()), -1);
                }
                if (eof_) {
                    // ran off the top: BOF on the first visible record
                    if (wasEof) {
                        // The walk began past the end and met no visible record, so the pointer
                        // stays on the phantom record with both flags set.
                        bof_ = true;
                        break;
                    }
                    // goTop sets bof_ from eof_, so bof_ must be raised after it. On record 1 in
                    // natural order, skip(-3) comes back to the first visible record with bof_
                    // true and drops the other two steps.
                    goTop();
                    bof_ = true;
                    break;
                }
            }
        }
        checkInvariants();
        return 0;
    });
}

void WorkArea::goTo(std::uint32_t recno) {
    guarded(subsystemOf(kind_), 0, [&] {
        found_ = false;
        bof_ = false;
        flushRecord();
        syncShared();
        // The filter and SET DELETED are not asked here: a hidden record can be reached by its
        // number.
        load(recno);
        checkInvariants();
        return 0;
    });
}

void WorkArea::seekIn(const std::string& key, bool soft, bool last) {
    IndexOrder& order = controlling();
    // Only the length of the sought key is compared, so "AB" matches an entry "ABC".
    auto starts = [&](const KeyEntry& e) { return e.key.compare(0, key.size(), key) == 0; };
    auto matches = [&] { return !eof_ && atValid_ && starts(at_); };
    if (last) {
        KeyEntry e;
        // A true result is taken as the entry just after the run of matching keys, so the last
        // match is one step back; otherwise the run could only end at the order's last entry.
        bool have = order.seek(key, e, true) ? order.prev(e) : order.last(e);
        if (have && starts(e)) {
            // The filter may hide the last match, so the walk goes back and the landing entry is
            // tested again. If it no longer matches, the ordinary search below decides the final
            // position.
            walkToVisible(true, std::move(e), -1);
            if (matches()) {
                found_ = true;
                return;
            }
        }
    }
    KeyEntry e;
    bool have = order.seek(key, e);
    walkToVisible(have, std::move(e), 1);
    found_ = matches();
    // A soft seek that fails stays on the next visible record, with found_ false.
    if (!found_ && !soft) toPhantom();
}

bool WorkArea::seek(const Usual& value, bool soft, bool last) {
    return guarded(subsystemOf(kind_), false, [&] {
        flushRecord();
        syncShared();
        found_ = false;
        bof_ = false;
        if (controlling_ == 0) fail(gencode::kNoOrder, "No controlling order", path(), "DBSEEK");
        const auto& fmt = orders_[std::size_t(controlling_ - 1)].format;
        seekIn(seekKey(kind_, fmt, value, settings().exact), soft, last);
        checkInvariants();
        return found_;
    });
}

bool WorkArea::locate(CodeblockPtr forBlock) {
    // Kept for continueLocate, which goes on with the same condition.
    locateFor_ = std::move(forBlock);
    goTop();
    return guarded(subsystemOf(kind_), false, [&] {
        while (!eof_) {
            if (evaluate(locateFor_).logicalOr(false)) return found_ = true;
            skip(1);
        }
        return found_ = false;
    });
}

bool WorkArea::continueLocate() {
    if (!locateFor_) return found_ = false;
    // Steps off the last hit first, or the same record would be found again. skip also clears
    // found_, and passes over hidden records.
    skip(1);
    return guarded(subsystemOf(kind_), false, [&] {
        while (!eof_) {
            if (evaluate(locateFor_).logicalOr(false)) return found_ = true;
            skip(1);
        }
        return found_ = false;
    });
}

// The record pointer does not move; a record the new filter hides stays current until the next
// move. Without a text the block's own is kept, and a null block clears both.
void WorkArea::setFilter(CodeblockPtr block, std::string text) {
    filter_ = std::move(block);
    filterText_ = filter_ ? (text.empty() ? filter_->text() : std::move(text)) : std::string();
}

}  // namespace kx::rdd
