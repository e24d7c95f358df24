// A work area: one open table with its memo file and its open orders, the
// record pointer, the filter, the locks of this area, and the environment
// that key, FOR and filter expressions evaluate against. Its parts live in
// their own files: fields and records (workarea_fields.cpp), navigation
// (workarea_navigation.cpp), orders (workarea_orders.cpp) and locks
// (workarea_locks.cpp); opening, closing and evaluation here.
//
// Every public operation reports its failures through the error handler in
// force (errors.h) and then gives up: navigation stays where it was, a
// read answers NIL, a write writes nothing.
//
// The record under the pointer is held in a buffer; writes change the
// buffer, and the record goes "cold" when the pointer moves, on commit()
// and on close: its keys are then changed in every open order where they
// changed, and the record is written. Records past the last (the pointer
// after the bottom) read as the blank record.
//
// Orders live in their index files, reached through the order-bag
// interface (order_bag.h) of the format's driver; changed pages are
// written on commit(), unlock() and close. A shared table writes its
// index changes through as each record goes cold, and reads its record
// count, and drops cached index pages that another area or program
// changed, before each move, seek and lock.
//
// Invariants (checked after every public operation in debug builds):
//  1. buffer_ holds one record; unless eof_ (the phantom record after the
//     last), recno_ names a record of the table.
//  2. controlling_ is 0 or names an entry of orders_; every open order
//     belongs to a bag of bags_.
//  3. hot_ (the record differs from the file, or is new) only on a record
//     of the table; then oldKeys_ holds, for every open order, the entry
//     the record has in it (none for a new record or one the FOR
//     condition leaves out).
//  4. at_ is the controlling order's entry of the current record only
//     while atValid_ holds and at_.rec is recno_.
//  5. A shared area leaves no index change unwritten between operations.
#pragma once

#include "platform/macro/compile.h"
#include "platform/macro/environment.h"
#include "platform/rdd/dbf.h"
#include "platform/rdd/key.h"
#include "platform/rdd/locks.h"
#include "platform/rdd/memo.h"
#include "platform/rdd/order_bag.h"
#include "platform/value/usual.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kx::rdd {

struct OpenOptions {
    std::string driver;  // "DBFNTX" or "DBFCDX"; "" for the default driver
    std::string alias;   // "" for the file's name
    bool shared = false;
    bool readOnly = false;
};

// What OrdCondSet() sets for the next OrdCreate() of the area.
struct OrderCondition {
    std::string forText;
    CodeblockPtr forBlock;
    bool descending = false;
    // Progress: evalBlock is evaluated after every `every` records while the
    // order is built (its answer does not stop the build, so an order is
    // never left half made).
    CodeblockPtr evalBlock;
    long every = 1;
};

class WorkArea : public macro::Environment {
public:
    // Opens the table (".DBF" added when the name has none). Raises and
    // throws Failure when it cannot; use WorkAreas::open() for the
    // reporting form.
    WorkArea(int handle, const std::string& dosPath, const OpenOptions& options);
    ~WorkArea() override;
    WorkArea(const WorkArea&) = delete;
    WorkArea& operator=(const WorkArea&) = delete;

    // ---- identity ----
    int handle() const { return handle_; }
    const std::string& alias() const { return alias_; }
    const std::string& path() const { return dbf_->path(); }
    const std::string& driver() const { return driver_; }
    IndexKind indexKind() const { return kind_; }
    bool shared() const { return shared_; }
    bool readOnly() const { return dbf_->readOnly(); }

    // ---- structure ----
    const Structure& structure() const { return dbf_->structure(); }
    int fieldCount() const { return int(structure().size()); }
    // 1-based position of a field (any case, first 10 characters), 0 when none.
    int fieldPos(std::string_view name) const { return dbf_->fieldIndex(name) + 1; }

    // ---- navigation ----
    void goTop();
    void goBottom();
    void skip(long count = 1);
    void goTo(std::uint32_t recno);
    // SEEK in the controlling order: a character value matches over its
    // length (the whole key with SET EXACT ON); deleted and filtered
    // records are passed over. Not found: EOF, or with soft the next key.
    bool seek(const Usual& value, bool soft = false, bool last = false);
    // LOCATE FOR from the top / CONTINUE from the next record.
    bool locate(CodeblockPtr forBlock);
    bool continueLocate();

    // RECNO(): the record under the pointer (recCount() + 1 at the end).
    std::uint32_t currentRecord() const { return recno_; }
    std::uint32_t recCount() const { return dbf_->recordCount(); }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool found() const { return found_; }
    bool isDeleted() const { return buffer_[0] == '*'; }

    // ---- fields ----
    Usual fieldGet(int pos);
    bool fieldPut(int pos, const Usual& value);
    Usual fieldGet(std::string_view name);
    bool fieldPut(std::string_view name, const Usual& value);

    // ---- records ----
    // APPEND BLANK: a new blank record, positioned on it. Shared: the other
    // locks are released and the new record locked; false (NetErr) when the
    // lock cannot be had.
    bool append(bool releaseLocks = true);
    bool deleteRecord();
    bool recall();
    bool zap();
    bool pack();
    // Writes the record buffer, the appended records, the header and the
    // changed index files.
    bool commit();
    bool netErr() const { return netErr_; }

    // ---- filter ----
    void setFilter(CodeblockPtr block, std::string text);
    void clearFilter() { setFilter(nullptr, {}); }
    const std::string& filterText() const { return filterText_; }

    // ---- orders ----
    // Opens an index file (NTX, or a CDX bag with all its tags); the first
    // order opened in an area without one becomes controlling. A file that
    // is open already is not opened twice.
    bool setIndex(const std::string& file);
    // Closes every order (writing the changed ones).
    bool clearIndex();
    int orderCount() const;
    // 0 when the records are in natural order.
    int indexOrd() const { return controlling_; }
    bool setOrder(int n);
    // By tag name (trimmed, any case); false when no order bears it.
    bool setOrder(std::string_view tag);
    int orderNumber(std::string_view tag) const;
    std::string indexKey(int n) const;  // "" for a number without order
    std::string orderName(int n) const;
    std::string orderFor(int n) const;
    std::string orderBag(int n) const;  // the index file's path
    bool orderUnique(int n) const;
    bool orderDescending(int n) const;
    // The order's description, nullptr for a number without order.
    const OrderInfo* orderInfo(int n) const;
    IndexOrder* order(int n) const;
    void ordCondSet(OrderCondition condition) { condition_ = std::move(condition); }
    // INDEX ON: builds the order over every record and writes it (NTX: the
    // file `bag`, default the tag; CDX: tag `tag` in the bag, default the
    // table's production bag), opens it and makes it controlling.
    bool ordCreate(const std::string& bag, const std::string& tag, const std::string& keyText, CodeblockPtr keyBlock,
                   bool unique);
    // Removes a tag from a CDX bag (the open one when bag is "").
    bool ordDestroy(const std::string& tag, const std::string& bag);
    long ordKeyCount();
    Usual ordKeyVal();
    // The index files open in the area (the tests' view of the drivers).
    std::vector<OrderBag*> bags() const;

    // ---- locks ----
    bool flock();
    // Locks the record (0: the current one, releasing the other locks first).
    bool rlock(std::uint32_t recno = 0);
    // Releases one record lock (recno) or all locks (0).
    void unlock(std::uint32_t recno = 0);
    bool isFLocked() const;
    bool isRLocked(std::uint32_t recno) const;
    std::vector<std::uint32_t> lockList() const;

    // ---- expression environment ----
    macro::Lookup getField(std::string_view alias, std::string_view name, Usual& value) override;
    macro::Lookup putField(std::string_view alias, std::string_view name, const Usual& value) override;
    long recNo() override { return long(recno_); }
    bool deleted() override { return isDeleted(); }
    bool exact() override;

    // Evaluates a block against this area's current record; an error
    // inside becomes a Failure.
    Usual evaluate(const CodeblockPtr& block);

private:
    struct OpenOrder;

    void close();
    void syncShared();
    void checkInvariants() const;
    Usual readField(int pos);
    void writeField(int pos, const Usual& value);
    // Makes the record hot before its first change (its entries kept).
    void heat();
    // The record goes cold: orders, then the record itself.
    void flushRecord();
    void flushIndexes();
    void markBags();
    template <class F>
    void forEachRecord(F&& visit);
    void load(std::uint32_t recno);
    void toPhantom();
    bool visible();
    bool passesFor(const OpenOrder& o);
    std::string keyOf(const OpenOrder& o);
    std::optional<std::string> entryOf(const OpenOrder& o);  // nullopt: not in the order (FOR)
    IndexOrder& controlling() const;
    KeyEntry currentEntry();
    void walkToVisible(bool have, KeyEntry e, int direction);  // ordered walk from e
    void naturalToVisible(std::uint32_t recno, int direction);
    void goEdge(bool bottom);
    void seekIn(const std::string& key, bool soft, bool last);
    void openBag(std::shared_ptr<OrderBag> bag);
    std::shared_ptr<OrderBag> loadBag(const std::string& path);
    OpenOrder makeOpenOrder(IndexOrder& order, std::shared_ptr<OrderBag> bag);
    void buildInto(const std::string& bagPath, const OrderInfo& info, const OpenOrder& probe,
                   const OrderCondition* progress);
    void rebuildOrders();
    void reopenNtx(const std::string& bagPath);
    KeyType keyTypeOf(const OrderInfo& info);
    void requireWritable();
    void requireLock();
    std::string resolveIndexPath(const std::string& file, const char* ext) const;

    int handle_;
    std::string alias_;
    std::string driver_;
    IndexKind kind_;
    bool shared_;
    std::unique_ptr<DbfFile> dbf_;
    std::unique_ptr<MemoFile> memo_;
    locks::FileId fileId_;
    std::vector<OpenOrder> orders_;
    std::vector<std::shared_ptr<OrderBag>> bags_;
    int controlling_ = 0;
    OrderCondition condition_;

    std::string buffer_;
    std::uint32_t recno_ = 0;
    bool hot_ = false;
    std::vector<std::optional<std::string>> oldKeys_;
    KeyEntry at_;
    bool atValid_ = false;
    bool eof_ = true, bof_ = true, found_ = false, netErr_ = false;

    CodeblockPtr filter_;
    std::string filterText_;
    CodeblockPtr locateFor_;
};

}  // namespace kx::rdd
