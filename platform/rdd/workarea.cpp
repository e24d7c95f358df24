// The work area (see workarea.h).
#include "platform/rdd/workarea.h"

#include "platform/dos/drives.h"
#include "platform/dos/files.h"
#include "platform/rdd/cdx.h"
#include "platform/rdd/errors.h"
#include "platform/rdd/field_codec.h"
#include "platform/rdd/host_file.h"
#include "platform/rdd/ntx.h"
#include "platform/rdd/settings.h"
#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <sys/stat.h>

namespace kx::rdd {

// One index file open in the area: an NTX file (one order) or a CDX bag.
struct WorkArea::Bag {
    std::string path;
    IndexKind kind;
    // The OpenOrder entries of the area point to these same Order objects, so a key changed
    // through an open order is also changed in the bag that gets written.
    std::vector<OrderPtr> tags;
    // The file as last read or written (device, inode, size, change time):
    // a shared table's index rewritten by another area or program shows up
    // as a different stamp, since every write replaces the file.
    std::array<std::int64_t, 5> stamp{};
};

namespace {

std::array<std::int64_t, 5> stampOf(const std::string& dosPath) {
    // An unmappable path or a failed stat gives all zeros. The inode and the nanoseconds tell
    // apart two files of equal size written within the same second.
    struct stat st {};
    auto host = dos::to_host_path(dosPath);
    if (!host || ::stat(host->c_str(), &st) != 0) return {};
    return {std::int64_t(st.st_dev), std::int64_t(st.st_ino), std::int64_t(st.st_size), std::int64_t(st.st_mtim.tv_sec),
            std::int64_t(st.st_mtim.tv_nsec)};
}

}  // namespace

// An order in use: the key data, the bag it is saved with, and its expressions compiled for this
// area. An order's number is its place in orders_ plus one, and controlling_ holds such a number,
// or 0 for record order.
struct WorkArea::OpenOrder {
    OrderPtr order;
    std::shared_ptr<Bag> bag;
    CodeblockPtr keyBlock;
    // Null when the order has no FOR condition; it then takes in every record.
    CodeblockPtr forBlock;
    int plainField = -1;  // the key is this field as it is (no expression to evaluate)
};

namespace {

const char* subsystemOf(IndexKind kind) { return kind == IndexKind::Cdx ? kSubsystemCdx : kSubsystemNtx; }

// A compile error ends in a syntax failure that carries the expression text, so callers can use
// the returned block without a null check.
CodeblockPtr compileOrFail(const std::string& text, const char* what) {
    std::string error;
    auto block = macro::tryCompile(text, &error);
    if (!block) fail(gencode::kSyntax, std::string("Invalid ") + what + " expression: " + error, {}, text);
    return block;
}

std::string upperTrim(std::string_view s) { return Upper(AllTrim(s)); }

bool samePath(const std::string& a, const std::string& b) {
    // Both names are expanded to full paths and compared without case, so a relative and an
    // absolute spelling of one file count as the same bag.
    return Upper(dos::full_dos_path(a)) == Upper(dos::full_dos_path(b));
}

}  // namespace

// ---- opening and closing ------------------------------------------------------

WorkArea::WorkArea(int handle, const std::string& dosPath, const OpenOptions& options)
    : handle_(handle), shared_(options.shared) {
    driver_ = canonicalDriver(options.driver.empty() ? settings().driver : options.driver);
    if (driver_.empty()) fail(gencode::kArg, "Unknown database driver: " + options.driver);
    kind_ = driver_ == kDriverCdx ? IndexKind::Cdx : IndexKind::Ntx;
    std::string path = withDefaultExtension(dosPath, ".DBF");
    dbf_ = std::make_unique<DbfFile>(path, options.readOnly);
    fileId_ = dbf_->file().identity();
    // The open is registered under the file's identity, so two paths to one file still meet. An
    // exclusive open and another open of that file exclude each other, and the refusal carries
    // system code 32.
    if (!locks::registerOpen(fileId_, handle_, !shared_))
        fail(gencode::kOpen, "Open error: Sharing violation", path, {}, 32);
    // A constructor that throws does not run the destructor, so the registration above has to be
    // undone here or the file would stay marked as open.
    try {
        if (dbf_->hasMemo()) {
            auto v = dbf_->version();
            // The version byte decides the memo format before the driver does: a table with 0x83
            // uses a DBT file even under the DBFCDX driver. The driver settles the remaining
            // versions.
            MemoKind mk = (v == 0xF5 || v == 0x30 || v == 0x31) ? MemoKind::Fpt
                          : (v == 0x83 || v == 0x8B)            ? MemoKind::Dbt
                          : kind_ == IndexKind::Cdx             ? MemoKind::Fpt
                                                                : MemoKind::Dbt;
            std::string mp = memoPath(path, mk);
            if (!fileExists(mp)) fail(gencode::kOpen, "Open error: memo file not found", mp, {}, 2);
            memo_ = openMemo(mp, mk, options.readOnly);
        }
        alias_ = options.alias.empty() ? Upper(baseName(path)) : upperTrim(options.alias);
        // The buffer must have the full record length before the first goTop, because records are
        // read straight into it.
        buffer_ = dbf_->blankRecord();
        // Loading a bag evaluates its key expressions on the current record, so the area needs a
        // position before the structural bag is opened.
        goTop();
        if (kind_ == IndexKind::Cdx && dbf_->structuralIndexFlag()) {
            std::string production = withExtension(path, ".CDX");
            // A table whose flag is set but whose bag file is absent opens without orders.
            if (fileExists(production)) openBag(production, loadBag(production));
            // The bag's first order may control the area now, so the top is looked up again in key
            // order.
            goTop();
        }
    } catch (...) {
        locks::registerClose(fileId_, handle_);
        throw;
    }
}

WorkArea::~WorkArea() { close(); }

void WorkArea::close() {
    // dbf_ doubles as the open flag. A second close, or the destructor after an explicit close,
    // does nothing.
    if (!dbf_) return;
    try {
        flushRecord();
        if (!dbf_->readOnly()) dbf_->flush();
        flushIndexes();
    } catch (const Failure& failure) {
        // A failed write is reported and not thrown on, so the registration, the locks and the
        // files are still released, also when called from the destructor.
        report(failure, subsystemOf(kind_));
    }
    locks::registerClose(fileId_, handle_);
    orders_.clear();
    bags_.clear();
    memo_.reset();
    dbf_.reset();
}

// Writes the buffered record first, then the table, then the changed indexes. A failure on the way
// is reported and gives false; locks are left as they are.
bool WorkArea::commit() {
    return guarded(subsystemOf(kind_), false, [&] {
        flushRecord();
        if (!dbf_->readOnly()) dbf_->flush();
        flushIndexes();
        return true;
    });
}

// A shared table may have changed through another area or program: its
// record count is read again, and index files rewritten since we read them
// are read again (unless we hold changes of our own), before the pointer
// moves or a lock is taken.
void WorkArea::syncShared() {
    // With an unsaved record in the buffer nothing is refreshed, so callers that want fresh data
    // flush the record first.
    if (!shared_ || dirty_) return;
    dbf_->refreshCount();
    for (auto& bag : bags_) {
        // A bag holding unsaved keys keeps its own version, since loading the file would throw
        // those keys away.
        if (std::any_of(bag->tags.begin(), bag->tags.end(), [](const OrderPtr& t) { return t->dirty(); })) continue;
        if (stampOf(bag->path) == bag->stamp) continue;
        auto fresh = loadBag(bag->path);
        // Open orders are moved to the fresh objects by tag name. Their compiled blocks, numbers
        // and the controlling order stay valid, because the entries of orders_ keep their places.
        for (auto& o : orders_) {
            if (o.bag != bag) continue;
            for (auto& t : fresh->tags)
                if (t->info().tag == o.order->info().tag) o.order = t;
        }
        bag->tags = fresh->tags;
        // Taking over the new stamp keeps the next move from loading the same file again.
        bag->stamp = fresh->stamp;
        // The hint is a position in the old entries and may now point to a different record.
        hintPos_ = Order::npos;
    }
}

void WorkArea::flushRecord() {
    // The range test keeps the phantom record, one past the end of the table, from being written.
    if (dirty_ && recno_ >= 1 && recno_ <= dbf_->recordCount()) dbf_->write(recno_, buffer_.data());
    dirty_ = false;
}

void WorkArea::flushIndexes() {
    for (auto& bag : bags_) {
        bool changed = false;
        for (auto& t : bag->tags) changed |= t->dirty();
        if (!changed) continue;
        // The version goes up by one for the changed tags alone, although the bag is then written
        // with all its tags.
        for (auto& t : bag->tags)
            if (t->dirty()) t->setVersion(t->version() + 1);
        writeBag(*bag);
        // The marks are cleared after the write, so a write that fails leaves the tags marked for
        // the next flush.
        for (auto& t : bag->tags) t->setDirty(false);
    }
}

// Index files are written whole, through a temporary name.
void WorkArea::writeBag(Bag& bag) {
    writeFileThrough(bag.path, [&](PageSink& out) {
        if (bag.kind == IndexKind::Ntx) writeNtx(*bag.tags.front(), out);
        else writeCdx(CdxBag{bag.tags}, out);
    });
    // The stamp is taken after the write. With the old one, syncShared would take our own change
    // for a foreign one and load the file again.
    bag.stamp = stampOf(bag.path);
}

// ---- evaluation -------------------------------------------------------------------

Usual WorkArea::evaluate(const CodeblockPtr& block) {
    // The scope makes this area the place where the block looks up its fields, whichever area is
    // current.
    macro::EnvironmentScope scope(this);
    // An error inside an expression becomes a Failure that unwinds to the enclosing guarded call.
    // Without this handler the expression could carry on with a substitute value and put a wrong
    // key into an index.
    HandlerGuard guard([](const Error& e) -> Usual { throw Failure(e); });
    return block->eval({});
}

bool WorkArea::exact() { return settings().exact; }

// Called by expressions being evaluated. Another alias is passed on with the alias emptied, so the
// other area looks in its own fields. An unknown alias or field is returned as a result and raises
// no error here.
macro::Lookup WorkArea::getField(std::string_view alias, std::string_view name, Usual& value) {
    if (!alias.empty() && !macro::sameName(alias, alias_)) {
        WorkArea* other = findAlias(alias);
        if (!other) return macro::Lookup::NoAlias;
        return other->getField({}, name, value);
    }
    int pos = fieldPos(name);
    if (pos == 0) return macro::Lookup::NoField;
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
    // Unlike an unknown name, a read-only table or a missing lock ends in a failure thrown from
    // here.
    writeField(pos, value);
    return macro::Lookup::Found;
}

bool WorkArea::passesFor(const OpenOrder& o) {
    if (!o.forBlock) return true;
    return evaluate(o.forBlock).logicalOr(false);
}

// Builds the key from buffer_, so it reflects unsaved changes. A key that is just a field skips
// the expression, and a character field even skips decoding.
std::string WorkArea::keyOf(const OpenOrder& o) {
    const auto& fmt = o.order->info().format;
    if (o.plainField >= 0) {
        const auto& f = structure()[std::size_t(o.plainField)];
        std::string_view raw(buffer_.data() + f.offset, std::size_t(f.length));
        if (f.type == 'C' && fmt.type == KeyType::Character) {
            std::string k(raw.substr(0, std::size_t(fmt.size)));
            // The key is cut or padded to the order's key size: "AB" from a two-character field
            // becomes "AB" and three spaces for a size of 5.
            k.resize(std::size_t(fmt.size), ' ');
            return k;
        }
        return encodeKey(kind_, fmt, decodeField(f, raw));
    }
    return encodeKey(kind_, fmt, evaluate(o.keyBlock));
}

// No value means that the FOR condition keeps the record out of the order, which differs from a
// blank key.
std::optional<std::string> WorkArea::entryOf(const OpenOrder& o) {
    if (!passesFor(o)) return std::nullopt;
    return keyOf(o);
}

// ---- fields -------------------------------------------------------------------------

Usual WorkArea::readField(int pos) {
    if (pos < 1 || pos > fieldCount()) fail(gencode::kBound, "Field position out of range", path());
    const auto& f = structure()[std::size_t(pos - 1)];
    std::string_view raw(buffer_.data() + f.offset, std::size_t(f.length));
    // The field's raw bytes name a block in the memo file. Without a memo file the value is empty
    // text.
    if (f.type == 'M') return memo_ ? Usual(memo_->read(memoBlock(raw))) : Usual(std::string());
    return decodeField(f, raw);
}

void WorkArea::requireWritable() {
    if (dbf_->readOnly()) fail(gencode::kReadOnly, "Table is read-only", path());
}

void WorkArea::requireLock() {
    // A table opened exclusively needs no lock. In a shared one a lock on the record or on the
    // whole file will do.
    if (shared_ && !isRLocked(recno_)) fail(gencode::kUnlocked, "Record not locked", path());
}

void WorkArea::writeField(int pos, const Usual& value) {
    if (pos < 1 || pos > fieldCount()) fail(gencode::kBound, "Field position out of range", path());
    requireWritable();
    // The write is dropped without an error, so fieldPut still returns true on the phantom record.
    if (eof_ || recno_ > recCount()) return;  // nothing to write at the end of the table
    requireLock();
    const auto& f = structure()[std::size_t(pos - 1)];
    std::string raw;
    if (f.type == 'M') {
        if (!value.isText()) fail(gencode::kDataType, "Data type error", path(), f.name);
        std::uint32_t old = memoBlock(std::string_view(buffer_.data() + f.offset, std::size_t(f.length)));
        // The old block number goes along with the new text, and the field then stores the block
        // number that the memo file returns.
        raw = memoBlockField(f, memo_->write(value.text(), old));
    } else {
        // The value is encoded before anything changes, so one that cannot be encoded leaves the
        // buffer and the orders as they were.
        raw = encodeField(f, value);
    }
    std::vector<std::optional<std::string>> before;
    before.reserve(orders_.size());
    // The old entries must be computed before the buffer changes, as they are derived from it and
    // are needed to find the keys to erase.
    for (const auto& o : orders_) before.push_back(entryOf(o));
    buffer_.replace(std::size_t(f.offset), std::size_t(f.length), raw);
    dirty_ = true;
    // Comparing the entry before and after covers the FOR condition too. With FOR "N > 0",
    // changing N from 0 to 5 goes from no entry to a key and inserts; changing it back erases.
    for (std::size_t i = 0; i < orders_.size(); ++i) {
        auto after = entryOf(orders_[i]);
        if (after == before[i]) continue;
        if (before[i]) orders_[i].order->erase(*before[i], recno_);
        if (after) orders_[i].order->insert(*after, recno_);
    }
}

Usual WorkArea::fieldGet(int pos) {
    return guarded(subsystemOf(kind_), Usual(), [&] { return readField(pos); });
}

bool WorkArea::fieldPut(int pos, const Usual& value) {
    return guarded(subsystemOf(kind_), false, [&] {
        writeField(pos, value);
        return true;
    });
}

Usual WorkArea::fieldGet(std::string_view name) {
    return guarded(subsystemOf(kind_), Usual(), [&] {
        int pos = fieldPos(name);
        // An unknown name is an error here, while getField returns NoField and leaves the decision
        // to the expression.
        if (pos == 0) fail(gencode::kNoVar, "Variable does not exist", path(), std::string(name));
        return readField(pos);
    });
}

bool WorkArea::fieldPut(std::string_view name, const Usual& value) {
    return guarded(subsystemOf(kind_), false, [&] {
        int pos = fieldPos(name);
        if (pos == 0) fail(gencode::kNoVar, "Variable does not exist", path(), std::string(name));
        writeField(pos, value);
        return true;
    });
}

// ---- navigation ---------------------------------------------------------------------

void WorkArea::load(std::uint32_t recno) {
    // The pending record must be written before the buffer is filled with another one.
    flushRecord();
    // Numbers outside the table, 0 included, lead to the phantom record; ordCreate uses load(0) to
    // get a blank one.
    if (recno >= 1 && recno <= recCount()) {
        dbf_->read(recno, buffer_.data());
        recno_ = recno;
        eof_ = false;
    } else {
        toPhantom();
    }
}

void WorkArea::toPhantom() {
    flushRecord();
    // The phantom stands one past the last record, with a blank buffer so that field reads give
    // blank values.
    recno_ = recCount() + 1;
    buffer_ = dbf_->blankRecord();
    eof_ = true;
}

// Judges the record in the buffer, so the caller loads it first. The deletion mark is tested first
// and saves evaluating the filter.
bool WorkArea::visible() {
    if (settings().deleted && isDeleted()) return false;
    if (filter_ && !evaluate(filter_).logicalOr(false)) return false;
    return true;
}

// Finds the entry of the current record in the controlling order, which must exist. On the phantom
// it returns the size, so a step back from there reaches the last entry.
std::size_t WorkArea::orderPosition() {
    const OpenOrder& o = orders_[std::size_t(controlling_ - 1)];
    const Order& ord = *o.order;
    if (recno_ > recCount() || recno_ == 0) return ord.size();
    // The hint saves computing the key. It is used only when the entry there still names the
    // current record, since inserts and erases shift positions.
    if (hintPos_ < ord.size() && ord.rec(hintPos_) == recno_) return hintPos_;
    return ord.positionOf(keyOf(o), recno_);
}

// Walks the controlling order from pos and stops on the first record that is visible, remembering
// its position in hintPos_. When the entries run out, the area ends on the phantom record.
void WorkArea::stepToVisible(std::size_t pos, int direction) {
    const Order& ord = *orders_[std::size_t(controlling_ - 1)].order;
    // A direction of -1 turns into the largest size_t, and adding it steps down by wrapping: 5
    // becomes 4. Position 0 ends a backward walk below.
    for (std::size_t i = pos; i < ord.size(); i += std::size_t(direction)) {
        std::uint32_t r = ord.rec(i);
        // Tested before load, which would turn such a number into the phantom record and make a
        // damaged index look like the end of the table.
        if (r == 0 || r > recCount())
            corrupt(orders_[std::size_t(controlling_ - 1)].bag->path, "index entry points to record " + std::to_string(r) + " beyond the table");
        load(r);
        if (visible()) {
            hintPos_ = i;
            return;
        }
        if (direction < 0 && i == 0) break;
    }
    toPhantom();
}

void WorkArea::naturalToVisible(std::uint32_t recno, int direction) {
    // A backward walk that passes record 1 reaches 0 and fails the first test; a forward walk
    // stops past recCount().
    for (std::uint32_t r = recno; r >= 1 && r <= recCount(); r += std::uint32_t(direction)) {
        load(r);
        if (visible()) return;
    }
    toPhantom();
}

void WorkArea::goTop() {
    guarded(subsystemOf(kind_), 0, [&] {
        flushRecord();
        // Comes after flushRecord, because a dirty buffer makes syncShared return at once.
        syncShared();
        found_ = false;
        if (controlling_) stepToVisible(0, 1);
        else naturalToVisible(1, 1);
        // With no visible record the area is at its beginning and its end together.
        bof_ = eof_;
        return 0;
    });
}

void WorkArea::goBottom() {
    guarded(subsystemOf(kind_), 0, [&] {
        flushRecord();
        syncShared();
        found_ = false;
        if (controlling_) {
            std::size_t n = orders_[std::size_t(controlling_ - 1)].order->size();
            // An empty order is handled apart, since n - 1 would wrap around to a huge position.
            if (n == 0) toPhantom();
            else stepToVisible(n - 1, -1);
        } else {
            naturalToVisible(recCount(), -1);
        }
        bof_ = eof_;
        return 0;
    });
}

void WorkArea::skip(long count) {
    guarded(subsystemOf(kind_), 0, [&] {
        flushRecord();
        syncShared();
        found_ = false;
        if (count == 0) {
            // Skipping 0 reads the current record again, which picks up what another area has
            // written to it.
            if (!eof_) load(recno_);
            return 0;
        }
        bof_ = false;
        for (long step = 0; step < std::labs(count); ++step) {
            if (count > 0) {
                if (eof_) break;
                if (controlling_) {
                    std::size_t pos = orderPosition();
                    const Order& ord = *orders_[std::size_t(controlling_ - 1)].order;
                    // Step past the entry only if it belongs to this record. For a record the
                    // order does not hold, the position found is already the place to go on from.
                    if (pos < ord.size() && ord.rec(pos) == recno_) ++pos;
                    stepToVisible(pos, 1);
                } else {
                    naturalToVisible(recno_ + 1, 1);
                }
                if (eof_) break;
            } else {
                std::uint32_t from = recno_;
                // Remembered because the step below may set eof_ again, and then the two cases
                // must be told apart.
                bool wasEof = eof_;
                if (controlling_) {
                    std::size_t pos = orderPosition();
                    if (pos == 0) toPhantom();
                    else stepToVisible(pos - 1, -1);
                } else {
                    // From the phantom of a five-record table, from is 6 and the walk starts at
                    // record 5. The minimum keeps the start inside the table.
                    if (from <= 1) toPhantom();
                    else naturalToVisible(std::min(from - 1, recCount()), -1);
                }
                if (eof_) {
                    // ran off the top: BOF on the first visible record
                    if (wasEof) { bof_ = true; break; }
                    // goTop clears bof_ when it finds a record, so the flag is set after it.
                    goTop();
                    bof_ = true;
                    break;
                }
            }
        }
        return 0;
    });
}

void WorkArea::goTo(std::uint32_t recno) {
    guarded(subsystemOf(kind_), 0, [&] {
        found_ = false;
        bof_ = false;
        flushRecord();
        syncShared();
        // Goes to the record by number even if it is deleted or filtered out, as visible() is not
        // asked.
        load(recno);
        hintPos_ = Order::npos;
        return 0;
    });
}

void WorkArea::seekScan(const std::string& key, bool soft, bool last) {
    const Order& ord = *orders_[std::size_t(controlling_ - 1)].order;
    auto matches = [&] {
        // Compares the length of the search key only, so "AB" matches an entry "ABC". It relies on
        // hintPos_, which stepToVisible has just set to the entry it stopped on.
        return !eof_ && hintPos_ < ord.size() && ord.key(hintPos_).substr(0, key.size()) == key;
    };
    std::size_t pos = ord.lowerBound(key);
    if (last) {
        // Finds the end of the run of matching keys and walks back from it. For matches at 4 to 6,
        // pos is 4, end is 7 and the walk starts at 6.
        std::size_t end = pos;
        while (end < ord.size() && ord.key(end).substr(0, key.size()) == key) ++end;
        if (end > pos) {
            stepToVisible(end - 1, -1);
            if (matches()) {
                found_ = true;
                return;
            }
        }
    }
    // Reached for a normal seek, and for a last seek whose matches are absent or hidden. The walk
    // may stop on a larger key: a soft seek stays there with found_ false, a hard one goes to the
    // phantom.
    stepToVisible(pos, 1);
    found_ = matches();
    if (!found_ && !soft) toPhantom();
}

bool WorkArea::seek(const Usual& value, bool soft, bool last) {
    return guarded(subsystemOf(kind_), false, [&] {
        flushRecord();
        syncShared();
        found_ = false;
        // Cleared before the test for an order, so a seek without one fails with both flags off.
        bof_ = false;
        if (controlling_ == 0) fail(gencode::kNoOrder, "No controlling order", path(), "DBSEEK");
        const auto& fmt = orders_[std::size_t(controlling_ - 1)].order->info().format;
        seekScan(seekKey(kind_, fmt, value, settings().exact), soft, last);
        return found_;
    });
}

bool WorkArea::locate(CodeblockPtr forBlock) {
    // Kept for continueLocate, which goes on with the same condition.
    locateFor_ = std::move(forBlock);
    goTop();
    return guarded(subsystemOf(kind_), false, [&] {
        while (!eof_) {
            // found_ is set at the moment of returning because goTop and skip clear it.
            if (evaluate(locateFor_).logicalOr(false)) return found_ = true;
            skip(1);
        }
        return found_ = false;
    });
}

bool WorkArea::continueLocate() {
    if (!locateFor_) return found_ = false;
    // Moves off the current record first, or the last match would be found again.
    skip(1);
    return guarded(subsystemOf(kind_), false, [&] {
        while (!eof_) {
            if (evaluate(locateFor_).logicalOr(false)) return found_ = true;
            skip(1);
        }
        return found_ = false;
    });
}

// A null block removes the filter and its text. The pointer does not move, so a hidden current
// record stays current until the next move.
void WorkArea::setFilter(CodeblockPtr block, std::string text) {
    filter_ = std::move(block);
    filterText_ = filter_ ? (text.empty() ? filter_->text() : std::move(text)) : std::string();
}

// ---- records --------------------------------------------------------------------------

bool WorkArea::append(bool releaseLocks) {
    return guarded(subsystemOf(kind_), false, [&] {
        requireWritable();
        flushRecord();
        netErr_ = false;
        if (shared_) {
            // A file lock is kept, as it covers the new record too. Otherwise the area's record
            // locks are given up before the new one is taken.
            if (releaseLocks && !locks::holdsFile(fileId_, handle_)) locks::unlockAll(fileId_, handle_);
            // the new record is locked before it exists; another area's file lock refuses it
            if (!locks::lockRecord(fileId_, handle_, recCount() + 1)) {
                netErr_ = true;
                return false;
            }
        }
        syncShared();
        std::uint32_t rec = dbf_->append(dbf_->blankRecord().data());
        if (shared_) dbf_->flush();  // others see the new record at once
        recno_ = rec;
        buffer_ = dbf_->blankRecord();
        eof_ = bof_ = found_ = false;
        // The buffer and recno_ must already describe the new record, because entryOf takes the
        // key and the FOR condition from the buffer. The blank record is indexed at once and its
        // keys change with later field writes.
        for (auto& o : orders_)
            if (auto k = entryOf(o)) o.order->insert(*k, rec);
        hintPos_ = Order::npos;
        return true;
    });
}

bool WorkArea::deleteRecord() {
    return guarded(subsystemOf(kind_), false, [&] {
        requireWritable();
        if (eof_) return false;
        requireLock();
        // The first byte of a record is its deletion mark. The change stays in the buffer until
        // the next flush, and the record keeps its number and index entries until pack.
        buffer_[0] = '*';
        dirty_ = true;
        return true;
    });
}

bool WorkArea::recall() {
    return guarded(subsystemOf(kind_), false, [&] {
        requireWritable();
        if (eof_) return false;
        requireLock();
        buffer_[0] = ' ';
        dirty_ = true;
        return true;
    });
}

bool WorkArea::zap() {
    return guarded(subsystemOf(kind_), false, [&] {
        requireWritable();
        if (shared_) fail(gencode::kShared, "ZAP needs the table opened exclusively", path());
        // A pending change belongs to a record that is about to vanish, so it is dropped and not
        // written.
        dirty_ = false;
        dbf_->zap();
        if (memo_) memo_->zap();
        // The emptied orders are written to their files at once, so the indexes on disk match the
        // empty table.
        for (auto& o : orders_) o.order->clear();
        flushIndexes();
        goTop();
        return true;
    });
}

// Visits the records in number order, deleted and filtered ones included. Each is copied into
// buffer_ and recno_ is set, so expressions and keyOf see it as the current record. The visitor
// must not move the area.
template <class F>
void WorkArea::forEachRecord(F&& visit) {
    flushRecord();
    std::uint32_t saved = recno_;
    std::uint32_t count = recCount();
    // Records are read in blocks of about one megabyte: a length of 18 gives 1048576 / 18 = 58254
    // records a block. A record longer than that still gives 1, so the loop advances.
    std::uint32_t chunk = std::max<std::uint32_t>(1, (1u << 20) / dbf_->recordLength());
    std::string block;
    for (std::uint32_t first = 1; first <= count; first += chunk) {
        std::uint32_t n = std::min(chunk, count - first + 1);
        block.resize(std::size_t(n) * dbf_->recordLength());
        dbf_->readMany(first, n, block.data());
        for (std::uint32_t i = 0; i < n; ++i) {
            std::memcpy(buffer_.data(), block.data() + std::size_t(i) * dbf_->recordLength(), dbf_->recordLength());
            recno_ = first + i;
            visit(recno_);
        }
    }
    // Puts the old record back into the buffer; a saved phantom number is out of range and leads
    // to the phantom again.
    load(saved);
}

void WorkArea::buildOrder(Order& order, const CodeblockPtr& key, const CodeblockPtr& forBlock, int plainField,
                          const OrderCondition* progress) {
    // entryOf needs an OpenOrder, so the order is wrapped in a pointer whose deleter does nothing;
    // the caller keeps ownership.
    OpenOrder o{std::shared_ptr<Order>(&order, [](Order*) {}), nullptr, key, forBlock, plainField};
    order.clear();
    order.reserve(recCount());
    const FieldDef* raw = nullptr;  // a character field taken as it is
    if (plainField >= 0 && !forBlock && structure()[std::size_t(plainField)].type == 'C' &&
        order.info().format.type == KeyType::Character)
        raw = &structure()[std::size_t(plainField)];
    // 0 means no progress calls. An interval below 1 counts as 1, which also keeps the remainder
    // below from dividing by 0.
    long every = progress && progress->evalBlock ? std::max(1L, progress->every) : 0;
    forEachRecord([&](std::uint32_t rec) {
        if (raw) order.pushBack(std::string_view(buffer_.data() + raw->offset, std::size_t(raw->length)), rec);
        else if (auto k = entryOf(o)) order.pushBack(*k, rec);
        if (every && rec % std::uint32_t(every) == 0) evaluate(progress->evalBlock);
    });
    // Entries were added in record order and are brought into key order once, at the end.
    order.sortBuilt();
}

bool WorkArea::pack() {
    return guarded(subsystemOf(kind_), false, [&] {
        requireWritable();
        if (shared_) fail(gencode::kShared, "PACK needs the table opened exclusively", path());
        flushRecord();
        dbf_->pack();
        // The identity is taken again after packing, and the registration follows it, so that
        // later opens of the file still meet this exclusive one.
        locks::registerClose(fileId_, handle_);
        fileId_ = dbf_->file().identity();
        locks::registerOpen(fileId_, handle_, true);
        // Dropping the deleted records renumbers those behind them, so the old entries are useless
        // and the orders are built anew from their stored expressions.
        for (auto& o : orders_) buildOrder(*o.order, o.keyBlock, o.forBlock, o.plainField);
        flushIndexes();
        goTop();
        return true;
    });
}

// ---- orders ---------------------------------------------------------------------------

std::string WorkArea::resolveIndexPath(const std::string& file, const char* ext) const {
    std::string name = withDefaultExtension(RTrim(file), ext);
    // A name without a directory is looked for beside the table, not in the current directory.
    if (directoryOf(name).empty()) name = directoryOf(path()) + name;
    return name;
}

// Finds the type by evaluating the key on the record in the buffer, which is why the constructor
// positions the area before it loads a bag.
KeyType WorkArea::keyTypeOf(const OrderInfo& info) {
    auto value = evaluate(compileOrFail(info.keyExpr, "key"));
    switch (value.type()) {
    case Type::Number: return KeyType::Numeric;
    case Type::Date: return KeyType::Date;
    case Type::Logical: return KeyType::Logical;
    default: return KeyType::Character;
    }
}

WorkArea::OpenOrder WorkArea::makeOpenOrder(OrderPtr order, std::shared_ptr<Bag> bag) {
    OpenOrder o;
    o.order = std::move(order);
    o.bag = std::move(bag);
    const auto& info = o.order->info();
    o.keyBlock = compileOrFail(info.keyExpr, "key");
    if (!info.forExpr.empty()) o.forBlock = compileOrFail(info.forExpr, "FOR");
    int pos = fieldPos(AllTrim(info.keyExpr));
    // The key counts as a plain field when it is made of name characters and names a field: "ID"
    // does, "upper(ID)" does not because of its brackets. Memo fields are left out, as their bytes
    // are a block number.
    bool identifier = !info.keyExpr.empty() && std::all_of(info.keyExpr.begin(), info.keyExpr.end(), [](char c) {
        return std::isalnum(std::uint8_t(c)) || c == '_' || c == ' ';
    });
    if (identifier && pos > 0 && structure()[std::size_t(pos - 1)].type != 'M') o.plainField = pos - 1;
    return o;
}

std::shared_ptr<WorkArea::Bag> WorkArea::loadBag(const std::string& path) {
    auto bag = std::make_shared<Bag>();
    // Taken before reading: if the file is replaced in between, the older stamp no longer matches
    // and the next sync loads it again.
    bag->stamp = stampOf(path);
    std::string bytes = readWholeFile(path);
    bag->path = path;
    // The extension decides the format, and other extensions go by the area's driver.
    bool cdx = Upper(path).ends_with(".CDX") || (kind_ == IndexKind::Cdx && !Upper(path).ends_with(".NTX"));
    bag->kind = cdx ? IndexKind::Cdx : IndexKind::Ntx;
    if (bag->kind == IndexKind::Ntx) {
        auto order = readNtx(bytes, path);
        order->info().format.type = keyTypeOf(order->info());
        bag->tags.push_back(order);
    } else {
        bag->tags = readCdx(bytes, path, [&](const OrderInfo& info) { return keyTypeOf(info); }).tags;
    }
    return bag;
}

void WorkArea::openBag(const std::string& path, std::shared_ptr<Bag> bag) {
    if (bag->kind != kind_)
        fail(gencode::kUnsupported, "Index file does not belong to the table's driver", path);
    // The orders are prepared in a separate list, so an expression that does not compile leaves
    // the area's orders untouched.
    std::vector<OpenOrder> added;
    for (auto& t : bag->tags) added.push_back(makeOpenOrder(t, bag));
    bool first = controlling_ == 0;
    std::size_t at = orders_.size();
    for (auto& o : added) orders_.push_back(std::move(o));
    bags_.push_back(bag);
    // Opening a further bag does not change the controlling order; the first order added takes
    // control when there was none.
    if (first && orders_.size() > at) controlling_ = int(at + 1);
}

bool WorkArea::setIndex(const std::string& file) {
    return guarded(subsystemOf(kind_), false, [&] {
        std::string p = resolveIndexPath(file, kind_ == IndexKind::Cdx ? ".CDX" : ".NTX");
        // A bag that is already open, such as the structural one, counts as success and the
        // pointer stays where it is.
        for (const auto& b : bags_)
            if (samePath(b->path, p)) return true;
        if (!fileExists(p)) fail(gencode::kOpen, "Open error: File not found", p, "DBSETINDEX", 2);
        flushRecord();
        openBag(p, loadBag(p));
        goTop();
        return true;
    });
}

bool WorkArea::clearIndex() {
    return guarded(subsystemOf(kind_), false, [&] {
        flushRecord();
        // Changed keys must reach the files before the bags that hold them are dropped.
        flushIndexes();
        orders_.clear();
        bags_.clear();
        controlling_ = 0;
        return true;
    });
}

int WorkArea::orderCount() const { return int(orders_.size()); }

bool WorkArea::setOrder(int n) {
    // 0 selects record order. A number out of range is refused and the present order stays.
    if (n < 0 || n > orderCount()) return false;
    flushRecord();
    controlling_ = n;
    // The hint was a position in the order just left.
    hintPos_ = Order::npos;
    return true;
}

// Compares without case or surrounding spaces and returns the first match, or 0, which the caller
// must not take as a request for record order.
int WorkArea::orderNumber(std::string_view tag) const {
    std::string want = upperTrim(tag);
    for (std::size_t i = 0; i < orders_.size(); ++i)
        if (upperTrim(orderName(int(i + 1))) == want) return int(i + 1);
    return 0;
}

bool WorkArea::setOrder(std::string_view tag) {
    int n = orderNumber(tag);
    return n > 0 && setOrder(n);
}

// Gives null for 0 and for numbers past the end; the accessors below turn that into an empty text
// or false.
const Order* WorkArea::order(int n) const {
    return n >= 1 && n <= orderCount() ? orders_[std::size_t(n - 1)].order.get() : nullptr;
}

std::string WorkArea::indexKey(int n) const { return order(n) ? order(n)->info().keyExpr : std::string(); }
std::string WorkArea::orderFor(int n) const { return order(n) ? order(n)->info().forExpr : std::string(); }
bool WorkArea::orderUnique(int n) const { return order(n) && order(n)->info().unique; }
bool WorkArea::orderDescending(int n) const { return order(n) && order(n)->info().descending; }
std::string WorkArea::orderBag(int n) const { return order(n) ? orders_[std::size_t(n - 1)].bag->path : std::string(); }

std::string WorkArea::orderName(int n) const {
    if (!order(n)) return {};
    const auto& tag = order(n)->info().tag;
    // an NTX file made without a tag is named after the file
    return tag.empty() ? Upper(baseName(orderBag(n))) : tag;
}

// Works in steps: find the key's format from a sample, build the entries, place the order in its
// bag, write the file, and then connect the order to the area. A bad key fails before a file is
// written.
bool WorkArea::ordCreate(const std::string& bagName, const std::string& tagName, const std::string& keyText,
                         CodeblockPtr keyBlock, bool unique) {
    return guarded(subsystemOf(kind_), false, [&] {
        flushRecord();
        // The condition is taken and cleared before anything can fail, so it cannot carry over to
        // the next order.
        OrderCondition cond = std::move(condition_);
        condition_ = {};
        OrderInfo info;
        info.keyExpr = keyText.empty() && keyBlock ? keyBlock->text() : keyText;
        if (info.keyExpr.empty()) fail(gencode::kArg, "Index key expression is empty", path(), "ORDCREATE");
        if (!keyBlock) keyBlock = compileOrFail(info.keyExpr, "key");
        CodeblockPtr forBlock = cond.forBlock;
        info.forExpr = cond.forText;
        if (!forBlock && !info.forExpr.empty()) forBlock = compileOrFail(info.forExpr, "FOR");
        if (forBlock && info.forExpr.empty()) info.forExpr = forBlock->text();
        info.unique = unique;
        info.descending = cond.descending;
        // Tags are upper case and at most ten characters: "CustomerNumber" becomes "CUSTOMERNU".
        info.tag = Upper(AllTrim(tagName)).substr(0, 10);
        // the key's type and size from the first record (the blank one when empty)
        std::uint32_t saved = recno_;
        load(recCount() ? 1 : 0);
        Usual sample = evaluate(keyBlock);
        load(saved);
        info.format = keyFormatOf(kind_, sample);
        if (info.format.size == 0) fail(gencode::kDataType, "Invalid index key type or length", path(), info.keyExpr);

        std::string bagPath;
        if (kind_ == IndexKind::Ntx && AllTrim(bagName).empty() && info.tag.empty())
            fail(gencode::kArg, "Index file name missing", path(), "ORDCREATE");
        if (kind_ == IndexKind::Ntx) bagPath = resolveIndexPath(bagName.empty() ? info.tag : bagName, ".NTX");
        else bagPath = resolveIndexPath(bagName.empty() ? baseName(path()) : bagName, ".CDX");
        if (kind_ == IndexKind::Cdx && info.tag.empty()) info.tag = Upper(baseName(bagPath)).substr(0, 10);

        auto order = std::make_shared<Order>(kind_, info);
        // Made to learn whether the key is a plain field, which lets buildOrder skip the
        // expression.
        OpenOrder probe = makeOpenOrder(order, nullptr);
        buildOrder(*order, keyBlock, forBlock, probe.plainField, &cond);

        std::shared_ptr<Bag> bag;
        for (auto& b : bags_)
            if (samePath(b->path, bagPath)) bag = b;
        bool wasOpen = bag != nullptr;
        if (kind_ == IndexKind::Ntx) {
            if (wasOpen) {
                // Building over an open NTX file replaces its order, so the old one is removed and
                // the new one is added like that of a new bag.
                std::erase_if(orders_, [&](const OpenOrder& o) { return o.bag == bag; });
                std::erase(bags_, bag);
                controlling_ = 0;
                wasOpen = false;
            }
            bag = std::make_shared<Bag>(Bag{bagPath, IndexKind::Ntx, {order}});
        } else {
            // An existing bag that is not open is loaded first, because the file is written whole
            // and its other tags would be lost.
            if (!bag) bag = fileExists(bagPath) ? loadBag(bagPath) : std::make_shared<Bag>(Bag{bagPath, IndexKind::Cdx, {}});
            auto same = std::find_if(bag->tags.begin(), bag->tags.end(), [&](const OrderPtr& t) { return t->info().tag == info.tag; });
            if (same != bag->tags.end()) {
                // The new order carries on with the version number of the tag it replaces.
                order->setVersion((*same)->version());
                *same = order;
            } else {
                bag->tags.push_back(order);
            }
        }
        order->setDirty(true);
        order->setVersion(order->version());
        // write the new file (through a temporary name) before using it
        for (auto& t : bag->tags) t->setDirty(t == order);
        writeBag(*bag);
        order->setDirty(false);

        // An open bag has its other tags in orders_ already, so just this order is replaced or
        // added. For a bag not yet open, the tags are all added.
        if (wasOpen) {
            for (auto& o : orders_)
                if (o.bag == bag && o.order->info().tag == info.tag && o.order != order) o = makeOpenOrder(order, bag);
            if (std::none_of(orders_.begin(), orders_.end(), [&](const OpenOrder& o) { return o.order == order; }))
                orders_.push_back(makeOpenOrder(order, bag));
        } else {
            for (auto& t : bag->tags) orders_.push_back(makeOpenOrder(t, bag));
            bags_.push_back(bag);
        }
        // The new order becomes the controlling one, wherever it landed in the list.
        for (std::size_t i = 0; i < orders_.size(); ++i)
            if (orders_[i].order == order) controlling_ = int(i + 1);
        // A bag with the table's own base name is its structural index. The flag in the table
        // header makes the constructor open it the next time.
        if (kind_ == IndexKind::Cdx && Upper(baseName(bagPath)) == Upper(baseName(path())) && !dbf_->readOnly()) {
            dbf_->setStructuralIndexFlag(true);
            dbf_->flush();
        }
        hintPos_ = Order::npos;
        goTop();
        return true;
    });
}

bool WorkArea::ordDestroy(const std::string& tagName, const std::string& bagName) {
    return guarded(subsystemOf(kind_), false, [&] {
        std::string tag = upperTrim(tagName);
        if (kind_ != IndexKind::Cdx) fail(gencode::kUnsupported, "An NTX file holds one order: erase the file", path(), "ORDDESTROY");
        std::shared_ptr<Bag> bag;
        std::string want = bagName.empty() ? std::string() : resolveIndexPath(bagName, ".CDX");
        // Without a bag name the tag is looked for in the open bags; with one, other bags are
        // passed over.
        for (auto& b : bags_) {
            if (!want.empty() && !samePath(b->path, want)) continue;
            for (auto& t : b->tags)
                if (t->info().tag == tag) bag = b;
        }
        bool open = bag != nullptr;
        if (!bag) {
            if (want.empty() || !fileExists(want)) return false;
            // A closed bag can be changed as well: it is loaded, written without the tag and not
            // added to the area.
            bag = loadBag(want);
        }
        auto it = std::find_if(bag->tags.begin(), bag->tags.end(), [&](const OrderPtr& t) { return t->info().tag == tag; });
        if (it == bag->tags.end()) return false;
        // This reference keeps the removed order alive, so the address compared below cannot be
        // reused by another object.
        OrderPtr gone = *it;
        bag->tags.erase(it);
        // Removing the last tag erases the file.
        if (bag->tags.empty()) dos::file_erase(bag->path);
        else writeBag(*bag);
        if (open) {
            const Order* current = order(controlling_);
            std::erase_if(orders_, [&](const OpenOrder& o) { return o.order == gone; });
            if (bag->tags.empty()) std::erase(bags_, bag);
            controlling_ = 0;
            // Removing an entry shifts the numbers behind it, so the controlling order is found
            // again by address. If it was the one destroyed, 0 remains and the area goes back to
            // record order.
            for (std::size_t i = 0; i < orders_.size(); ++i)
                if (orders_[i].order.get() == current) controlling_ = int(i + 1);
        }
        return true;
    });
}

// Counts the entries in the order, so deleted and filtered records are included and those outside
// the FOR condition are not.
long WorkArea::ordKeyCount() { return controlling_ ? long(order(controlling_)->size()) : 0; }

Usual WorkArea::ordKeyVal() {
    return guarded(subsystemOf(kind_), Usual(), [&]() -> Usual {
        if (!controlling_ || eof_) return {};
        const OpenOrder& o = orders_[std::size_t(controlling_ - 1)];
        // The key is computed from the current record. NIL comes back without an order, at the end
        // of the table, and for a record outside the FOR condition.
        auto k = entryOf(o);
        if (!k) return {};
        return decodeKey(kind_, o.order->info().format, *k);
    });
}

// ---- locks ----------------------------------------------------------------------------

bool WorkArea::flock() {
    if (!shared_) return true;
    return guarded(subsystemOf(kind_), false, [&] {
        flushRecord();
        // The area's own locks go first, so a refused file lock leaves it with none.
        locks::unlockAll(fileId_, handle_);
        if (!locks::lockFile(fileId_, handle_)) return false;
        syncShared();
        // Another area may have changed the record before the lock was granted, so it is read
        // again.
        if (!eof_) load(recno_);
        return true;
    });
}

bool WorkArea::rlock(std::uint32_t recno) {
    if (!shared_) return true;
    if (recno == 0) {
        // Record 0 means the current record in place of the locks held. Changes are written before
        // those locks go, so the next holder sees them. A given number is added to the locks held.
        commit();
        locks::unlockAll(fileId_, handle_);
        recno = recno_;
    }
    return guarded(subsystemOf(kind_), false, [&] {
        syncShared();
        // Tested after the sync, so a record just appended by another area can be locked, while
        // the phantom cannot.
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
    // Writes the record and the index changes while the locks still hold, so another area that
    // gets the lock next reads finished data.
    commit();
    locks::unlockAll(fileId_, handle_);
}

bool WorkArea::isFLocked() const { return !shared_ || locks::holdsFile(fileId_, handle_); }

bool WorkArea::isRLocked(std::uint32_t recno) const {
    // Holding the file lock counts as holding a lock on each of its records, and an exclusive
    // table counts as locked throughout.
    return !shared_ || locks::holdsFile(fileId_, handle_) || locks::holdsRecord(fileId_, handle_, recno);
}

std::vector<std::uint32_t> WorkArea::lockList() const { return locks::recordLocks(fileId_, handle_); }

}  // namespace kx::rdd
