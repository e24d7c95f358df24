// The work area's orders: opening index files through their drivers,
// choosing the controlling order, building orders (INDEX ON, PACK) and
// removing CDX tags (see workarea.h).
#include "platform/dos/files.h"
#include "platform/rdd/cdx/cdx_bag.h"
#include "platform/rdd/field_codec.h"
#include "platform/rdd/host_file.h"
#include "platform/rdd/key_sorter.h"
#include "platform/rdd/ntx/ntx_bag.h"
#include "platform/rdd/page_sink.h"
#include "platform/rdd/workarea_parts.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <cstring>

namespace kx::rdd {

// A name without a directory is looked for beside the table, not in the current directory.
std::string WorkArea::resolveIndexPath(const std::string& file, const char* ext) const {
    std::string name = withDefaultExtension(RTrim(file), ext);
    if (directoryOf(name).empty()) name = directoryOf(path()) + name;
    return name;
}

// The type is learnt by evaluating the key on whatever record is in the buffer. Types not listed
// count as Character.
KeyType WorkArea::keyTypeOf(const OrderInfo& info) {
    auto value = evaluate(compileOrFail(info.keyExpr, "key"));
    switch (value.type()) {
    case Type::Number: return KeyType::Numeric;
    case Type::Date: return KeyType::Date;
    case Type::Logical: return KeyType::Logical;
    default: return KeyType::Character;
    }
}

WorkArea::OpenOrder WorkArea::makeOpenOrder(IndexOrder& order, std::shared_ptr<OrderBag> bag) {
    OpenOrder o;
    // A bare pointer to an order of the bag; the shared pointer beside it keeps that bag alive as
    // long as the entry exists.
    o.order = &order;
    o.bag = std::move(bag);
    const auto& info = order.info();
    o.format = info.format;
    o.keyBlock = compileOrFail(info.keyExpr, "key");
    if (!info.forExpr.empty()) o.forBlock = compileOrFail(info.forExpr, "FOR");
    // fieldPos counts from 1 and plainField from 0: a key that is just the third field gives 2. A
    // key such as UPPER(NAME) fails the identifier test because of its brackets and stays an
    // expression. Memo fields are left out as well.
    int pos = fieldPos(AllTrim(info.keyExpr));
    bool identifier = !info.keyExpr.empty() && std::all_of(info.keyExpr.begin(), info.keyExpr.end(), [](char c) {
        return std::isalnum(std::uint8_t(c)) || c == '_' || c == ' ';
    });
    if (identifier && pos > 0 && structure()[std::size_t(pos - 1)].type != 'M') o.plainField = pos - 1;
    return o;
}

std::shared_ptr<OrderBag> WorkArea::loadBag(const std::string& path) {
    // A .CDX or .NTX extension decides before the table's own driver does; the driver settles
    // other names. openBag then refuses a bag of the wrong kind.
    bool cdx = Upper(path).ends_with(".CDX") || (kind_ == IndexKind::Cdx && !Upper(path).ends_with(".NTX"));
    KeyTypeOf typeOf = [this](const OrderInfo& info) { return keyTypeOf(info); };
    if (cdx) return std::make_shared<CdxBag>(path, readOnly(), typeOf);
    return std::make_shared<NtxBag>(path, readOnly(), typeOf);
}

void WorkArea::openBag(std::shared_ptr<OrderBag> bag) {
    if (bag->kind() != kind_)
        fail(gencode::kUnsupported, "Index file does not belong to the table's driver", bag->path());
    // The new entries are prepared apart, so an expression that does not compile leaves orders_
    // and bags_ as they were.
    std::vector<OpenOrder> added;
    for (std::size_t i = 0; i < bag->orderCount(); ++i) added.push_back(makeOpenOrder(bag->order(i), bag));
    bool first = controlling_ == 0;
    std::size_t at = orders_.size();
    for (auto& o : added) orders_.push_back(std::move(o));
    bags_.push_back(bag);
    // With natural order in force, the first order of the new bag takes control: with two orders
    // already open, controlling_ becomes 3. An empty bag changes nothing here.
    if (first && orders_.size() > at) controlling_ = int(at + 1);
}

bool WorkArea::setIndex(const std::string& file) {
    return guarded(subsystemOf(kind_), false, [&] {
        std::string p = resolveIndexPath(file, kind_ == IndexKind::Cdx ? ".CDX" : ".NTX");
        // Opening a file twice would enter its orders twice; a repeated call succeeds without
        // moving the record pointer.
        for (const auto& b : bags_)
            if (samePath(b->path(), p)) return true;
        if (!fileExists(p)) fail(gencode::kOpen, "Open error: File not found", p, "DBSETINDEX", 2);
        flushRecord();
        openBag(loadBag(p));
        goTop();
        return true;
    });
}

bool WorkArea::clearIndex() {
    return guarded(subsystemOf(kind_), false, [&] {
        // Both flushes need the orders still in place, so they come before the lists are emptied.
        // The record pointer stays where it is.
        flushRecord();
        flushIndexes();
        orders_.clear();
        bags_.clear();
        controlling_ = 0;
        atValid_ = false;
        return true;
    });
}

int WorkArea::orderCount() const { return int(orders_.size()); }

// Order 0 selects natural order. A number out of range is refused with nothing changed, and
// otherwise the current record stays current.
bool WorkArea::setOrder(int n) {
    if (n < 0 || n > orderCount()) return false;
    guarded(subsystemOf(kind_), 0, [&] {
        flushRecord();
        return 0;
    });
    controlling_ = n;
    // at_ is an entry of the order just left and must not be used to step along the new one.
    atValid_ = false;
    return true;
}

// Compares with orderName, so an NTX order without a tag is found by its file name. The first
// match wins, and 0 means none.
int WorkArea::orderNumber(std::string_view tag) const {
    std::string want = upperTrim(tag);
    for (std::size_t i = 0; i < orders_.size(); ++i)
        if (upperTrim(orderName(int(i + 1))) == want) return int(i + 1);
    return 0;
}

bool WorkArea::setOrder(std::string_view tag) {
    int n = orderNumber(tag);
    // An unknown tag must not be passed on as 0, which would switch to natural order.
    return n > 0 && setOrder(n);
}

// The functions below rely on null for a number out of range, 0 included. The order belongs to its
// bag, so the pointer must not outlive it.
IndexOrder* WorkArea::order(int n) const {
    return n >= 1 && n <= orderCount() ? orders_[std::size_t(n - 1)].order : nullptr;
}

const OrderInfo* WorkArea::orderInfo(int n) const { return order(n) ? &order(n)->info() : nullptr; }

// Here 0 does not stand for the controlling order; it gives an empty text like other numbers
// without an order.
std::string WorkArea::indexKey(int n) const { return order(n) ? order(n)->info().keyExpr : std::string(); }
std::string WorkArea::orderFor(int n) const { return order(n) ? order(n)->info().forExpr : std::string(); }
bool WorkArea::orderUnique(int n) const { return order(n) && order(n)->info().unique; }
bool WorkArea::orderDescending(int n) const { return order(n) && order(n)->info().descending; }
std::string WorkArea::orderBag(int n) const {
    return order(n) ? orders_[std::size_t(n - 1)].bag->path() : std::string();
}

std::string WorkArea::orderName(int n) const {
    if (!order(n)) return {};
    const auto& tag = order(n)->info().tag;
    // an NTX file made without a tag is named after the file
    return tag.empty() ? Upper(baseName(orderBag(n))) : tag;
}

// ---- building ---------------------------------------------------------------------------

template <class F>
void WorkArea::forEachRecord(F&& visit) {
    // The visitor gets bytes from the table file, not from buffer_, so a pending change has to be
    // written first.
    flushRecord();
    std::uint32_t saved = recno_;
    std::uint32_t count = recCount();
    std::uint32_t length = dbf_->recordLength();
    // A block holds about a megabyte: records of 100 bytes go 10485 at a time. A record longer
    // than that still goes one at a time.
    std::uint32_t chunk = std::max<std::uint32_t>(1, (1u << 20) / length);
    std::string block;
    for (std::uint32_t first = 1; first <= count; first += chunk) {
        // The last block is shorter: of 25000 such records, the one starting at 20971 holds 4030.
        std::uint32_t n = std::min(chunk, count - first + 1);
        const char* records = dbf_->mappedRecords(first, n);
        // Records that cannot be had as a mapping are read into block, which is reused from one
        // round to the next.
        if (!records) {
            block.resize(std::size_t(n) * length);
            dbf_->readMany(first, n, block.data());
            records = block.data();
        }
        bool mapped = records != block.data();
        try {
            for (std::uint32_t i = 0; i < n; ++i) visit(first + i, records + std::size_t(i) * length);
        } catch (const Failure&) {
            // records read where the file was cut short are zeros: that is the error then
            if (mapped) dbf_->releaseRecords(first, n);
            throw;
        }
        if (mapped) dbf_->releaseRecords(first, n);
    }
    // The visitor may have overwritten buffer_ and recno_, as buildInto does, so the saved record
    // is loaded again.
    load(saved);
}

// Sorts the keys of every record (in a buffer of fixed size, runs merged
// from a scratch file when the table is large) and writes the order from
// them: a new NTX file, or a tag put into the CDX bag. A plain field's key
// is taken from the record bytes; an expression is evaluated on each record.
void WorkArea::buildInto(const std::string& bagPath, const OrderInfo& info, const OpenOrder& probe,
                         const OrderCondition* progress) {
    flushRecord();
    bool cdx = kind_ == IndexKind::Cdx;
    // CDX stores a descending tag ascending and walks it backwards
    KeySorter sorter(info.format.size, cdx ? false : info.descending, info.unique);
    // 0 means no progress block to call. Otherwise the interval is at least 1, which keeps the
    // remainders below defined.
    long every = progress && progress->evalBlock ? std::max(1L, progress->every) : 0;
    // The shortcut through the record bytes needs a key that is a bare field and no FOR condition,
    // since a condition has to be evaluated on the whole record.
    const FieldDef* field =
        probe.plainField >= 0 && !probe.forBlock ? &structure()[std::size_t(probe.plainField)] : nullptr;
    std::size_t length = dbf_->recordLength();
    std::string key;
    forEachRecord([&](std::uint32_t rec, const char* record) {
        // Copying the record is skipped when no expression will look at it. With an interval of
        // 100, a plain field key needs the copy only at records 100, 200 and so on.
        bool needBuffer = !field || (every && rec % std::uint32_t(every) == 0);
        if (needBuffer) {
            // Expressions read the work area's current record, so this record is made current
            // without load, which would read it from the file again.
            std::memcpy(buffer_.data(), record, length);
            recno_ = rec;
        }
        if (field) {
            std::string_view raw(record + field->offset, std::size_t(field->length));
            // When the bytes cannot be turned into a key directly, the field is decoded to a value
            // and encoded from that.
            if (!fieldKey(kind_, probe.format, field->type, field->decimals, raw, key))
                key = encodeKey(kind_, probe.format, decodeField(*field, raw));
            sorter.add(key, rec);
        } else if (auto k = entryOf(probe)) {
            // A record for which entryOf gives no key gets no entry.
            sorter.add(*k, rec);
        }
        if (every && rec % std::uint32_t(every) == 0) evaluate(progress->evalBlock);
    });

    if (!cdx) {
        std::uint32_t counter = 1;
        // The NTX file is written whole, and this function does not open it; the callers follow
        // with reopenNtx.
        writeFileThrough(bagPath, [&](PageSink& out) { buildNtx(info, counter, sorter.entries(), out); });
        return;
    }
    std::shared_ptr<OrderBag> bag;
    // A bag already open must take the tag itself, so that the orders in use and the file stay one
    // object.
    for (auto& b : bags_)
        if (samePath(b->path(), bagPath)) bag = b;
    if (!bag) {
        KeyTypeOf typeOf = [this](const OrderInfo& i) { return keyTypeOf(i); };
        // The last argument tells a bag to be made from one that exists. The tag goes in before
        // openBag, which lists the orders it finds at that moment.
        bag = fileExists(bagPath) ? std::make_shared<CdxBag>(bagPath, false, typeOf)
                                  : std::make_shared<CdxBag>(bagPath, false, typeOf, true);
        static_cast<CdxBag&>(*bag).putTag(info, sorter.entries(), recCount());
        openBag(bag);
        return;
    }
    // the bag is open: its orders follow the tags it now holds (the tag of
    // the same name was replaced, the others stay where they are)
    std::vector<std::pair<std::size_t, std::string>> names;
    // The names are noted before putTag because the order pointers are looked up anew afterwards,
    // by tag.
    for (std::size_t i = 0; i < orders_.size(); ++i)
        if (orders_[i].bag == bag) names.emplace_back(i, orders_[i].order->info().tag);
    static_cast<CdxBag&>(*bag).putTag(info, sorter.entries(), recCount());
    bool present = false;
    for (const auto& [i, name] : names)
        for (std::size_t t = 0; t < bag->orderCount(); ++t) {
            if (bag->order(t).info().tag != name) continue;
            if (name == info.tag) {
                // The replaced tag may have another key or condition, so its expressions are
                // compiled again; the others only need their pointer renewed. Positions do not
                // change, so controlling_ keeps its meaning.
                orders_[i] = makeOpenOrder(bag->order(t), bag);
                present = true;
            } else {
                orders_[i].order = &bag->order(t);
            }
        }
    // A tag new to the bag goes to the end of the list.
    if (!present)
        for (std::size_t t = 0; t < bag->orderCount(); ++t)
            if (bag->order(t).info().tag == info.tag) orders_.push_back(makeOpenOrder(bag->order(t), bag));
}

// An NTX file built anew takes the place of the one open under its name:
// the same position among the orders.
void WorkArea::reopenNtx(const std::string& bagPath) {
    // Loaded before the lists are touched: if the new file cannot be opened, the old entries
    // remain.
    auto fresh = loadBag(bagPath);
    for (auto& b : bags_) {
        if (!samePath(b->path(), bagPath)) continue;
        for (auto& o : orders_)
            if (o.bag == b) o = makeOpenOrder(fresh->order(0), fresh);
        b = fresh;
        return;
    }
    openBag(fresh);
}

bool WorkArea::ordCreate(const std::string& bagName, const std::string& tagName, const std::string& keyText,
                         CodeblockPtr keyBlock, bool unique) {
    return guarded(subsystemOf(kind_), false, [&] {
        flushRecord();
        // Taken and cleared before anything can fail, so a condition serves one ordCreate and does
        // not leak into the next.
        OrderCondition cond = std::move(condition_);
        condition_ = {};
        OrderInfo info;
        // The text is stored with the order and is what gets compiled when the index is opened
        // later, so a key given only as a block supplies its own.
        info.keyExpr = keyText.empty() && keyBlock ? keyBlock->text() : keyText;
        if (info.keyExpr.empty()) fail(gencode::kArg, "Index key expression is empty", path(), "ORDCREATE");
        if (!keyBlock) keyBlock = compileOrFail(info.keyExpr, "key");
        CodeblockPtr forBlock = cond.forBlock;
        info.forExpr = cond.forText;
        // Text and block complete each other: the block is needed to build the order, the text to
        // store it.
        if (!forBlock && !info.forExpr.empty()) forBlock = compileOrFail(info.forExpr, "FOR");
        if (forBlock && info.forExpr.empty()) info.forExpr = forBlock->text();
        info.unique = unique;
        info.descending = cond.descending;
        // Tags are cut to 10 characters: customername becomes CUSTOMERNA.
        info.tag = Upper(AllTrim(tagName)).substr(0, 10);
        // the key's type and size from the first record (the blank one when empty)
        std::uint32_t saved = recno_;
        // Record 0 leads to the phantom record, so an empty table still gives a blank value of the
        // right type.
        load(recCount() ? 1 : 0);
        Usual sample = evaluate(keyBlock);
        load(saved);
        info.format = keyFormatOf(kind_, sample);
        if (info.format.size == 0) fail(gencode::kDataType, "Invalid index key type or length", path(), info.keyExpr);

        std::string bagPath;
        if (kind_ == IndexKind::Ntx && AllTrim(bagName).empty() && info.tag.empty())
            fail(gencode::kArg, "Index file name missing", path(), "ORDCREATE");
        // An NTX order without a file name uses its tag as one. A CDX order falls back on the
        // table's name instead, and without a tag takes the name of its bag.
        if (kind_ == IndexKind::Ntx) bagPath = resolveIndexPath(bagName.empty() ? info.tag : bagName, ".NTX");
        else bagPath = resolveIndexPath(bagName.empty() ? baseName(path()) : bagName, ".CDX");
        if (kind_ == IndexKind::Cdx && info.tag.empty()) info.tag = Upper(baseName(bagPath)).substr(0, 10);

        // A stand-alone entry with no order or bag behind it, since the index does not exist yet;
        // entryOf and the plain field shortcut work from its blocks and format.
        OpenOrder probe;
        probe.format = info.format;
        probe.keyBlock = keyBlock;
        probe.forBlock = forBlock;
        int pos = fieldPos(AllTrim(info.keyExpr));
        bool identifier = std::all_of(info.keyExpr.begin(), info.keyExpr.end(),
                                      [](char c) { return std::isalnum(std::uint8_t(c)) || c == '_' || c == ' '; });
        if (identifier && pos > 0 && structure()[std::size_t(pos - 1)].type != 'M') probe.plainField = pos - 1;
        buildInto(bagPath, info, probe, &cond);
        // For CDX, buildInto has already brought the list of orders up to date.
        if (kind_ == IndexKind::Ntx) reopenNtx(bagPath);

        // The new order becomes the controlling one. Path and tag are both compared, since two
        // bags may hold the same tag.
        for (std::size_t i = 0; i < orders_.size(); ++i)
            if (samePath(orders_[i].bag->path(), bagPath) && orders_[i].order->info().tag == info.tag)
                controlling_ = int(i + 1);
        // A CDX bag with the table's base name sets the structural index flag in the table, which
        // a read-only table cannot take.
        if (kind_ == IndexKind::Cdx && Upper(baseName(bagPath)) == Upper(baseName(path())) && !dbf_->readOnly()) {
            dbf_->setStructuralIndexFlag(true);
            dbf_->flush();
        }
        atValid_ = false;
        goTop();
        return true;
    });
}

// PACK: every open order is built again over the records that are left.
void WorkArea::rebuildOrders() {
    // The loop below replaces entries of orders_ as it goes, so it works from copies. The copied
    // entries also keep their bags alive until the end.
    std::vector<std::pair<std::string, OrderInfo>> todo;
    std::vector<OpenOrder> probes;
    for (const auto& o : orders_) {
        todo.emplace_back(o.bag->path(), o.order->info());
        probes.push_back(o);
    }
    for (std::size_t i = 0; i < todo.size(); ++i) {
        // No condition is passed, so no progress block runs here; the FOR condition is part of the
        // probe.
        buildInto(todo[i].first, todo[i].second, probes[i], nullptr);
        if (kind_ == IndexKind::Ntx) reopenNtx(todo[i].first);
    }
    atValid_ = false;
}

bool WorkArea::ordDestroy(const std::string& tagName, const std::string& bagName) {
    return guarded(subsystemOf(kind_), false, [&] {
        std::string tag = upperTrim(tagName);
        if (kind_ != IndexKind::Cdx)
            fail(gencode::kUnsupported, "An NTX file holds one order: erase the file", path(), "ORDDESTROY");
        std::shared_ptr<OrderBag> bag;
        std::string want = bagName.empty() ? std::string() : resolveIndexPath(bagName, ".CDX");
        for (auto& b : bags_) {
            if (!want.empty() && !samePath(b->path(), want)) continue;
            for (std::size_t t = 0; t < b->orderCount(); ++t)
                if (b->order(t).info().tag == tag) bag = b;
        }
        bool open = bag != nullptr;
        // A tag in no open bag can still be removed, but only when its file is named and exists;
        // that bag is opened just for this call.
        if (!bag) {
            if (want.empty() || !fileExists(want)) return false;
            bag = loadBag(want);
        }
        flushRecord();
        // The controlling order is remembered by pointer, because the numbers shift once an entry
        // is erased.
        const IndexOrder* current = order(controlling_);
        IndexOrder* gone = nullptr;
        for (std::size_t t = 0; t < bag->orderCount(); ++t)
            if (bag->order(t).info().tag == tag) gone = &bag->order(t);
        if (!gone) return false;
        if (open) {
            // The entries go before the tag does, while the pointer still leads to a living order.
            std::erase_if(orders_, [&](const OpenOrder& o) { return o.order == gone; });
            if (current == gone) current = nullptr;
        }
        static_cast<CdxBag&>(*bag).removeTag(tag, recCount());
        if (open && bag->orderCount() == 0) std::erase(bags_, bag);
        // Looks up the new number: with orders A, B and C under control of C, removing A changes 3
        // to 2. If the controlling order itself was removed, nothing matches and natural order
        // remains.
        controlling_ = 0;
        for (std::size_t i = 0; i < orders_.size(); ++i)
            if (orders_[i].order == current) controlling_ = int(i + 1);
        atValid_ = false;
        return true;
    });
}

// Counts the entries in the index, so the filter and SET DELETED have no effect on it. Natural
// order gives 0.
long WorkArea::ordKeyCount() {
    return guarded(subsystemOf(kind_), 0L, [&] {
        flushRecord();
        return controlling_ ? long(controlling().keyCount()) : 0L;
    });
}

// The key is worked out from the current record, not read from the index. NIL comes back in
// natural order, at the end of the table, and when the record has no entry in the order.
Usual WorkArea::ordKeyVal() {
    return guarded(subsystemOf(kind_), Usual(), [&]() -> Usual {
        if (!controlling_ || eof_) return {};
        const OpenOrder& o = orders_[std::size_t(controlling_ - 1)];
        auto k = entryOf(o);
        if (!k) return {};
        return decodeKey(kind_, o.format, *k);
    });
}

}  // namespace kx::rdd
