// The work area's fields and records: reading and writing fields, the
// record going cold with its keys, APPEND, DELETE, RECALL, ZAP and PACK
// (see workarea.h).
#include "platform/rdd/field_codec.h"
#include "platform/rdd/workarea_parts.h"

#include <cstring>

namespace kx::rdd {

// ---- keys of the current record ------------------------------------------------

bool WorkArea::passesFor(const OpenOrder& o) {
    if (!o.forBlock) return true;
    return evaluate(o.forBlock).logicalOr(false);
}

std::string WorkArea::keyOf(const OpenOrder& o) {
    if (o.plainField >= 0) {
        const auto& f = structure()[std::size_t(o.plainField)];
        std::string_view raw(buffer_.data() + f.offset, std::size_t(f.length));
        std::string key;
        if (fieldKey(kind_, o.format, f.type, f.decimals, raw, key)) return key;
        return encodeKey(kind_, o.format, decodeField(f, raw));
    }
    return encodeKey(kind_, o.format, evaluate(o.keyBlock));
}

std::optional<std::string> WorkArea::entryOf(const OpenOrder& o) {
    if (!passesFor(o)) return std::nullopt;
    return keyOf(o);
}

// Before the first change of a record: the bags are marked and the
// record's entries noted, so that going cold changes only those that moved.
void WorkArea::heat() {
    if (hot_) return;
    markBags();
    oldKeys_.clear();
    oldKeys_.reserve(orders_.size());
    for (const auto& o : orders_) oldKeys_.push_back(entryOf(o));
    hot_ = true;
}

// The record goes cold: each order whose entry for it changed gets the
// new entry, then the record is written. A shared table writes both
// through at once, so another area that looks next sees them together.
void WorkArea::flushRecord() {
    if (!hot_) return;
    hot_ = false;
    std::vector<std::optional<std::string>> before;
    before.swap(oldKeys_);
    if (recno_ < 1 || recno_ > dbf_->recordCount()) return;
    for (std::size_t i = 0; i < orders_.size(); ++i) {
        auto after = entryOf(orders_[i]);
        const auto& old = i < before.size() ? before[i] : std::nullopt;
        if (after == old) continue;
        IndexOrder& order = *orders_[i].order;
        if (old && after) order.replaceKey(*old, *after, recno_);
        else if (old) order.deleteKey(*old, recno_);
        else order.insertKey(*after, recno_);
        atValid_ = false;
    }
    dbf_->write(recno_, buffer_.data());
    if (shared_) {
        dbf_->flush();
        flushIndexes();
    }
}

// ---- fields -------------------------------------------------------------------------

Usual WorkArea::readField(int pos) {
    if (pos < 1 || pos > fieldCount()) fail(gencode::kBound, "Field position out of range", path());
    const auto& f = structure()[std::size_t(pos - 1)];
    std::string_view raw(buffer_.data() + f.offset, std::size_t(f.length));
    if (f.type == 'M') return memo_ ? Usual(memo_->read(memoBlock(raw))) : Usual(std::string());
    return decodeField(f, raw);
}

void WorkArea::requireWritable() {
    if (dbf_->readOnly()) fail(gencode::kReadOnly, "Table is read-only", path());
}

void WorkArea::requireLock() {
    if (shared_ && !isRLocked(recno_)) fail(gencode::kUnlocked, "Record not locked", path());
}

void WorkArea::writeField(int pos, const Usual& value) {
    if (pos < 1 || pos > fieldCount()) fail(gencode::kBound, "Field position out of range", path());
    requireWritable();
    if (eof_ || recno_ > recCount()) return;  // nothing to write at the end of the table
    requireLock();
    const auto& f = structure()[std::size_t(pos - 1)];
    if (f.type == 'M') {
        if (!value.isText()) fail(gencode::kDataType, "Data type error", path(), f.name);
        heat();
        std::uint32_t old = memoBlock(std::string_view(buffer_.data() + f.offset, std::size_t(f.length)));
        std::string raw = memoBlockField(f, memo_->write(value.text(), old));
        buffer_.replace(std::size_t(f.offset), std::size_t(f.length), raw);
        return;
    }
    // the value is checked before the record is touched
    char small[64];
    std::string large;
    char* out = small;
    if (std::size_t(f.length) > sizeof small) {
        large.resize(std::size_t(f.length));
        out = large.data();
    }
    encodeFieldInto(f, value, out);
    heat();
    std::memcpy(buffer_.data() + f.offset, out, std::size_t(f.length));
}

Usual WorkArea::fieldGet(int pos) {
    return guarded(subsystemOf(kind_), Usual(), [&] { return readField(pos); });
}

bool WorkArea::fieldPut(int pos, const Usual& value) {
    return guarded(subsystemOf(kind_), false, [&] {
        writeField(pos, value);
        checkInvariants();
        return true;
    });
}

Usual WorkArea::fieldGet(std::string_view name) {
    return guarded(subsystemOf(kind_), Usual(), [&] {
        int pos = fieldPos(name);
        if (pos == 0) fail(gencode::kNoVar, "Variable does not exist", path(), std::string(name));
        return readField(pos);
    });
}

bool WorkArea::fieldPut(std::string_view name, const Usual& value) {
    return guarded(subsystemOf(kind_), false, [&] {
        int pos = fieldPos(name);
        if (pos == 0) fail(gencode::kNoVar, "Variable does not exist", path(), std::string(name));
        writeField(pos, value);
        checkInvariants();
        return true;
    });
}

// ---- records --------------------------------------------------------------------------

bool WorkArea::append(bool releaseLocks) {
    return guarded(subsystemOf(kind_), false, [&] {
        requireWritable();
        flushRecord();
        netErr_ = false;
        if (shared_) {
            if (releaseLocks && !locks::holdsFile(fileId_, handle_)) locks::unlockAll(fileId_, handle_);
            // the new record is locked before it exists; another area's file lock refuses it
            if (!locks::lockRecord(fileId_, handle_, recCount() + 1)) {
                netErr_ = true;
                return false;
            }
        }
        syncShared();
        markBags();
        buffer_.assign(dbf_->recordLength(), ' ');
        std::uint32_t rec = dbf_->append(buffer_.data());
        if (shared_) dbf_->flush();  // others see the new record at once
        recno_ = rec;
        eof_ = bof_ = found_ = false;
        // a new record: in no order yet; its keys go in when it goes cold
        hot_ = true;
        oldKeys_.assign(orders_.size(), std::nullopt);
        atValid_ = false;
        checkInvariants();
        return true;
    });
}

bool WorkArea::deleteRecord() {
    return guarded(subsystemOf(kind_), false, [&] {
        requireWritable();
        if (eof_) return false;
        requireLock();
        heat();
        buffer_[0] = '*';
        return true;
    });
}

bool WorkArea::recall() {
    return guarded(subsystemOf(kind_), false, [&] {
        requireWritable();
        if (eof_) return false;
        requireLock();
        heat();
        buffer_[0] = ' ';
        return true;
    });
}

bool WorkArea::zap() {
    return guarded(subsystemOf(kind_), false, [&] {
        requireWritable();
        if (shared_) fail(gencode::kShared, "ZAP needs the table opened exclusively", path());
        hot_ = false;
        oldKeys_.clear();
        markBags();
        dbf_->zap();
        if (memo_) memo_->zap();
        for (auto& o : orders_) o.order->clear();
        flushIndexes();
        goTop();
        return true;
    });
}

bool WorkArea::pack() {
    return guarded(subsystemOf(kind_), false, [&] {
        requireWritable();
        if (shared_) fail(gencode::kShared, "PACK needs the table opened exclusively", path());
        flushRecord();
        flushIndexes();
        dbf_->pack();
        locks::registerClose(fileId_, handle_);
        fileId_ = dbf_->file().identity();
        locks::registerOpen(fileId_, handle_, true);
        rebuildOrders();
        goTop();
        return true;
    });
}

}  // namespace kx::rdd
