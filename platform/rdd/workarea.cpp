// The work area: opening, closing, committing, the expression environment
// and the invariants (see workarea.h).
#include "platform/rdd/workarea.h"

#include "platform/dos/drives.h"
#include "platform/rdd/host_file.h"
#include "platform/rdd/settings.h"
#include "platform/rdd/workarea_parts.h"
#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <cassert>

namespace kx::rdd {

// Bad text ends in fail() with the compiler's message, so a block that is returned is never null;
// what only names the kind of expression in that message.
CodeblockPtr compileOrFail(const std::string& text, const char* what) {
    std::string error;
    auto block = macro::tryCompile(text, &error);
    if (!block) fail(gencode::kSyntax, std::string("Invalid ") + what + " expression: " + error, {}, text);
    return block;
}

std::string upperTrim(std::string_view s) { return Upper(AllTrim(s)); }

// Both paths are completed before comparing, so a relative and a full spelling of one file match,
// in any letter case.
bool samePath(const std::string& a, const std::string& b) {
    return Upper(dos::fullDosPath(a)) == Upper(dos::fullDosPath(b));
}

// ---- opening and closing ------------------------------------------------------

WorkArea::WorkArea(int handle, const std::string& dosPath, const OpenOptions& options)
    : handle_(handle), shared_(options.shared) {
    driver_ = canonicalDriver(options.driver.empty() ? settings().driver : options.driver);
    if (driver_.empty()) fail(gencode::kArg, "Unknown database driver: " + options.driver);
    kind_ = driver_ == kDriverCdx ? IndexKind::Cdx : IndexKind::Ntx;
    std::string path = withDefaultExtension(dosPath, ".DBF");
    dbf_ = std::make_unique<DbfFile>(path, options.readOnly);
    fileId_ = dbf_->file().identity();
    // The registration is made under the file's identity, not its path, and is exclusive unless
    // the area is shared. A refusal throws before the try block below, so the cleanup there never
    // drops a registration that was not granted.
    if (!locks::registerOpen(fileId_, handle_, !shared_))
        fail(gencode::kOpen, "Open error: Sharing violation", path, {}, 32);
    // A constructor that throws gets no destructor call, so close() would not run; the catch block
    // gives the registration back itself.
    try {
        if (dbf_->hasMemo()) {
            auto v = dbf_->version();
            // The version byte decides first, and the driver only for other values: 0xF5 opens an
            // FPT memo even under DBFNTX, 0x83 a DBT even under DBFCDX.
            MemoKind mk = (v == 0xF5 || v == 0x30 || v == 0x31) ? MemoKind::Fpt
                          : (v == 0x83 || v == 0x8B)            ? MemoKind::Dbt
                          : kind_ == IndexKind::Cdx             ? MemoKind::Fpt
                                                                : MemoKind::Dbt;
            std::string mp = memoPath(path, mk);
            if (!fileExists(mp)) fail(gencode::kOpen, "Open error: memo file not found", mp, {}, 2);
            memo_ = openMemo(mp, mk, options.readOnly);
        }
        alias_ = options.alias.empty() ? Upper(baseName(path)) : upperTrim(options.alias);
        // The buffer must have the size of one record before goTop() runs, since the pointer may
        // land past the last record at once.
        buffer_ = dbf_->blankRecord();
        goTop();
        if (kind_ == IndexKind::Cdx && dbf_->structuralIndexFlag()) {
            std::string production = withExtension(path, ".CDX");
            // A table flagged for a production bag still opens when that file is absent, only
            // without orders. The pointer is placed again afterwards because an order can put
            // another record at the top.
            if (fileExists(production)) openBag(loadBag(production));
            goTop();
        }
    } catch (...) {
        locks::registerClose(fileId_, handle_);
        throw;
    }
}

WorkArea::~WorkArea() { close(); }

// A second call finds dbf_ empty and does nothing.
void WorkArea::close() {
    if (!dbf_) return;
    try {
        flushRecord();
        if (!dbf_->readOnly()) dbf_->flush();
        flushIndexes();
    } catch (const Failure& failure) {
        // The destructor calls this, so a Failure is reported here and not passed on; the
        // registration and the files are released even when a flush failed.
        report(failure, subsystemOf(kind_));
    }
    locks::registerClose(fileId_, handle_);
    // The orders refer to objects inside the bags, so they go first.
    orders_.clear();
    bags_.clear();
    memo_.reset();
    dbf_.reset();
}

// The table first, then its indexes: an index's clean header is the last
// thing written, so the update mark stands until both are on disk.
bool WorkArea::commit() {
    return guarded(subsystemOf(kind_), false, [&] {
        // This comes first because it moves the pending record and its changed keys into the table
        // and the orders, which the two flushes then write out.
        flushRecord();
        if (!dbf_->readOnly()) dbf_->flush();
        flushIndexes();
        checkInvariants();
        return true;
    });
}

void WorkArea::flushIndexes() {
    for (auto& bag : bags_) bag->flush();
}

// Every open bag is marked before the table changes under it.
void WorkArea::markBags() {
    for (auto& bag : bags_) bag->beginUpdate();
}

// A shared table may have changed through another area or program: its
// record count is read again, and index pages that another writer changed
// are dropped, before the pointer moves or a lock is taken.
void WorkArea::syncShared() {
    // While a record is hot its keys are not yet settled in the orders, so nothing is reread.
    // append() calls flushRecord() beforehand, which clears hot_ and lets the refresh run.
    if (!shared_ || hot_) return;
    dbf_->refreshCount();
    for (auto& bag : bags_) bag->refresh();
    // The remembered entry was found in pages that may just have been dropped, so it has to be
    // looked up again.
    atValid_ = false;
}

void WorkArea::checkInvariants() const {
#ifndef NDEBUG
    if (!dbf_) return;
    assert(buffer_.size() == dbf_->recordLength());
    // In an empty table no record number fits 1..0, so eof_ must be set there.
    assert(eof_ || (recno_ >= 1 && recno_ <= dbf_->recordCount()));
    assert(controlling_ >= 0 && std::size_t(controlling_) <= orders_.size());
    for (const auto& o : orders_) assert(o.order && std::find(bags_.begin(), bags_.end(), o.bag) != bags_.end());
    // flushRecord() pairs oldKeys_ with orders_ by index, so a hot record needs one slot for each
    // open order.
    assert(!hot_ || (recno_ >= 1 && recno_ <= dbf_->recordCount() && oldKeys_.size() == orders_.size()));
    assert(!atValid_ || at_.rec == recno_);
#endif
}

// The pointers are borrowed: bags_ keeps the ownership, and closing a bag can leave them dangling.
std::vector<OrderBag*> WorkArea::bags() const {
    std::vector<OrderBag*> out;
    for (const auto& b : bags_) out.push_back(b.get());
    return out;
}

// ---- evaluation -------------------------------------------------------------------

Usual WorkArea::evaluate(const CodeblockPtr& block) {
    macro::EnvironmentScope scope(this);
    // Throwing ends the expression at its first error. A handler that returned a value would let
    // it carry on, and keyOf() could then encode a key from a substitute result.
    HandlerGuard guard([](const Error& e) -> Usual { throw Failure(e); });
    return block->eval({});
}

bool WorkArea::exact() { return settings().exact; }

macro::Lookup WorkArea::getField(std::string_view alias, std::string_view name, Usual& value) {
    if (!alias.empty() && !macro::sameName(alias, alias_)) {
        WorkArea* other = findAlias(alias);
        if (!other) return macro::Lookup::NoAlias;
        // The empty alias makes the other area look only among its own fields, so the search ends
        // after one hop.
        return other->getField({}, name, value);
    }
    int pos = fieldPos(name);
    if (pos == 0) return macro::Lookup::NoField;
    // readField() is used instead of fieldGet(), so a failure reaches the caller as an exception
    // and is not turned into NIL; value is set only when the field exists.
    value = readField(pos);
    return macro::Lookup::Found;
}

macro::Lookup WorkArea::putField(std::string_view alias, std::string_view name, const Usual& value) {
    if (!alias.empty() && !macro::sameName(alias, alias_)) {
        WorkArea* other = findAlias(alias);
        if (!other) return macro::Lookup::NoAlias;
        return other->putField({}, name, value);
    }
    int pos = fieldPos(name);
    if (pos == 0) return macro::Lookup::NoField;
    // Found means that the name was resolved: at the end of the table writeField() returns without
    // storing anything. Otherwise the value lands in the record buffer and reaches the file when
    // the record goes cold.
    writeField(pos, value);
    return macro::Lookup::Found;
}

}  // namespace kx::rdd
