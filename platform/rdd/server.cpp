// The data server (see server.h).
#include "platform/rdd/server.h"

#include "platform/rdd/errors.h"
#include "platform/rdd/field_codec.h"
#include "platform/rdd/workareas.h"

namespace kx::rdd {

// Ties one work area to an object: the constructor opens a table and keeps the area's handle, and
// the methods forward to that area. Methods that begin with KX_AREA go through live(), which
// reports an error when there is no area; the others ask workArea() and answer with a neutral
// value instead. Opening can change the globally selected area, so the caller's selection is read
// before and put back after. A handle of 0 means the open failed, which netErr_ records.
DbServer::DbServer(const std::string& file, bool shared, bool readOnly, const std::string& driver) {
    int previous = Select();
    OpenOptions options;
    options.driver = driver;
    options.shared = shared;
    options.readOnly = readOnly;
    handle_ = DBUseArea(file, options);
    netErr_ = handle_ == 0;
    Select(previous);
}

DbServer::~DbServer() { close(); }

// The area is looked up by handle on every call and no pointer is kept, so callers must test the
// result for null each time.
WorkArea* DbServer::workArea() const { return handle_ ? area(handle_) : nullptr; }

// Raises the error inside guarded(). Should that call come back, the null pointer is still
// returned, which is why KX_AREA tests it again.
WorkArea* DbServer::live() const {
    WorkArea* a = workArea();
    if (!a)
        guarded(kSubsystemNtx, 0, [] {
            fail(gencode::kNoTable, "Work area not in use");
            return 0;
        });
    return a;
}

bool DbServer::used() const { return workArea() != nullptr; }
std::string DbServer::alias() const { return used() ? workArea()->alias() : std::string(); }

// Zeroing the handle makes a second call return false without closing anything, so the destructor
// can follow an explicit close().
bool DbServer::close() {
    if (!used()) return false;
    closeArea(handle_);
    handle_ = 0;
    return true;
}

// Declares the local variable a in the calling method and may return from it, so it has to stand
// as a statement of its own at the top of the body, once per method. The fallback must fit the
// method's return type.
#define KX_AREA(fallback) \
    WorkArea* a = live(); \
    if (!a) return fallback

bool DbServer::goTop() {
    KX_AREA(false);
    a->goTop();
    return true;
}
bool DbServer::goBottom() {
    KX_AREA(false);
    a->goBottom();
    return true;
}
// True says only that the move was carried out on an open area, not that it reached a record;
// callers learn that from eof() and bof().
bool DbServer::skip(long count) {
    KX_AREA(false);
    a->skip(count);
    return true;
}
bool DbServer::goTo(long recno) {
    KX_AREA(false);
    // A negative number would wrap in the cast (-1 would become 4294967295), so it is turned into
    // 0 first.
    a->goTo(recno < 0 ? 0 : std::uint32_t(recno));
    return true;
}
bool DbServer::seek(const Usual& value, bool soft, bool last) {
    KX_AREA(false);
    return a->seek(value, soft, last);
}
bool DbServer::found() const {
    WorkArea* a = workArea();
    return a && a->found();
}
// With no area both eof() and bof() are true, so a loop that runs until either end stops at once.
bool DbServer::eof() const {
    WorkArea* a = workArea();
    return !a || a->eof();
}
bool DbServer::bof() const {
    WorkArea* a = workArea();
    return !a || a->bof();
}
long DbServer::recNo() const {
    WorkArea* a = workArea();
    return a ? long(a->currentRecord()) : 0;
}
long DbServer::recCount() const {
    WorkArea* a = workArea();
    return a ? long(a->recCount()) : 0;
}
bool DbServer::locate(CodeblockPtr forBlock) {
    KX_AREA(false);
    return a->locate(std::move(forBlock));
}
bool DbServer::continueLocate() {
    KX_AREA(false);
    return a->continueLocate();
}

int DbServer::fCount() const {
    WorkArea* a = workArea();
    return a ? a->fieldCount() : 0;
}
int DbServer::fieldPos(std::string_view name) const {
    WorkArea* a = workArea();
    return a ? a->fieldPos(name) : 0;
}
std::string DbServer::fieldName(int pos) const {
    WorkArea* a = workArea();
    // Field positions count from 1 and the structure from 0: position 1 reads element 0. Position
    // 0, or one past the field count, gives an empty name.
    return a && pos >= 1 && pos <= a->fieldCount() ? a->structure()[std::size_t(pos - 1)].name : std::string();
}
Usual DbServer::fieldGet(int pos) {
    KX_AREA(Usual());
    return a->fieldGet(pos);
}
Usual DbServer::fieldGet(std::string_view name) {
    KX_AREA(Usual());
    return a->fieldGet(name);
}
bool DbServer::fieldPut(int pos, const Usual& value) {
    KX_AREA(false);
    return a->fieldPut(pos, value);
}
bool DbServer::fieldPut(std::string_view name, const Usual& value) {
    KX_AREA(false);
    return a->fieldPut(name, value);
}
// Without an area the result is an empty array rather than an empty value, so a caller can still
// take its length.
Usual DbServer::dbStruct() const {
    WorkArea* a = workArea();
    return a ? structureArray(a->structure()) : Usual::array();
}

bool DbServer::append(bool releaseLocks) {
    KX_AREA(false);
    bool ok = a->append(releaseLocks);
    // A failed append raises the same flag as a failed open, and a later append that succeeds
    // clears it.
    netErr_ = !ok;
    return ok;
}
bool DbServer::deleteRecord() {
    KX_AREA(false);
    return a->deleteRecord();
}
bool DbServer::recall() {
    KX_AREA(false);
    return a->recall();
}
bool DbServer::deleted() const {
    WorkArea* a = workArea();
    return a && a->isDeleted();
}
bool DbServer::zap() {
    KX_AREA(false);
    return a->zap();
}
bool DbServer::pack() {
    KX_AREA(false);
    return a->pack();
}
bool DbServer::commit() {
    KX_AREA(false);
    return a->commit();
}

bool DbServer::setFilter(CodeblockPtr block, const std::string& text) {
    KX_AREA(false);
    a->setFilter(std::move(block), text);
    return true;
}
bool DbServer::clearFilter() {
    KX_AREA(false);
    a->clearFilter();
    return true;
}
std::string DbServer::filterText() const {
    WorkArea* a = workArea();
    return a ? a->filterText() : std::string();
}

bool DbServer::setIndex(const std::string& file) {
    KX_AREA(false);
    return a->setIndex(file);
}
bool DbServer::clearIndex() {
    KX_AREA(false);
    return a->clearIndex();
}
// A number selects by position, its fraction dropped by the cast, and a text selects by name. Any
// other type returns false and leaves the current order alone.
bool DbServer::setOrder(const Usual& order) {
    KX_AREA(false);
    if (order.isNumber()) return a->setOrder(int(order.num()));
    if (order.isText()) return a->setOrder(std::string_view(order.text()));
    return false;
}
int DbServer::indexOrd() const {
    WorkArea* a = workArea();
    return a ? a->indexOrd() : 0;
}
std::string DbServer::indexKey(int n) const {
    WorkArea* a = workArea();
    // 0 stands for the current order, so its number is fetched first; orderName() follows the same
    // rule.
    return a ? a->indexKey(n ? n : a->indexOrd()) : std::string();
}
std::string DbServer::orderName(int n) const {
    WorkArea* a = workArea();
    return a ? a->orderName(n ? n : a->indexOrd()) : std::string();
}
int DbServer::orderCount() const {
    WorkArea* a = workArea();
    return a ? a->orderCount() : 0;
}

// Builds a fresh condition from the arguments: a wrong type counts as not given, leaving a null
// block, an empty text or an interval of 1. The unnamed parameters hold their places in the
// argument list and have no effect.
bool DbServer::setOrderCondition(const Usual& forText, const Usual& forBlock, const Usual&, const Usual&,
                                 const Usual& evalBlock, const Usual& every, const Usual&, const Usual&, const Usual&,
                                 const Usual&, const Usual& descend) {
    KX_AREA(false);
    OrderCondition c;
    c.evalBlock = evalBlock.isCodeblock() ? evalBlock.codeblock() : nullptr;
    c.every = every.isNumber() ? long(every.num()) : 1;
    c.forText = forText.isText() ? forText.text() : std::string();
    c.forBlock = forBlock.isCodeblock() ? forBlock.codeblock() : nullptr;
    c.descending = descend.logicalOr(false);
    a->ordCondSet(std::move(c));
    return true;
}

bool DbServer::createOrder(const std::string& bag, const std::string& tag, const std::string& keyText,
                           CodeblockPtr keyBlock, bool unique) {
    KX_AREA(false);
    return a->ordCreate(bag, tag, keyText, std::move(keyBlock), unique);
}
bool DbServer::destroyOrder(const std::string& tag, const std::string& bag) {
    KX_AREA(false);
    return a->ordDestroy(tag, bag);
}
long DbServer::ordKeyCount() {
    KX_AREA(0);
    return a->ordKeyCount();
}
Usual DbServer::ordKeyVal() {
    KX_AREA(Usual());
    return a->ordKeyVal();
}

bool DbServer::fLock() {
    KX_AREA(false);
    return a->flock();
}
bool DbServer::rLock(long recno) {
    KX_AREA(false);
    // Zero and negative numbers both reach the area as 0, so a negative one cannot wrap into a
    // large record number; unlock() does the same.
    return a->rlock(recno <= 0 ? 0 : std::uint32_t(recno));
}
bool DbServer::unlock(long recno) {
    KX_AREA(false);
    a->unlock(recno <= 0 ? 0 : std::uint32_t(recno));
    return true;
}
bool DbServer::isFLocked() const {
    WorkArea* a = workArea();
    return a && a->isFLocked();
}
bool DbServer::isRLocked() const {
    // Asks about the record the area stands on now, so the answer can change after a move although
    // no lock did.
    WorkArea* a = workArea();
    return a && a->isRLocked(a->currentRecord());
}

// Answers two codes, 8 with an array of the locked record numbers and 20 with the state of the
// file lock. Any other code, or no open area, gives an empty value without an error.
Usual DbServer::info(int what) const {
    WorkArea* a = workArea();
    if (!a) return {};
    if (what == 8) {
        std::vector<Usual> recs;
        for (auto r : a->lockList()) recs.push_back(Usual(long(r)));
        return Usual::array(std::move(recs));
    }
    if (what == 20) return a->isFLocked();
    return {};
}

#undef KX_AREA

}  // namespace kx::rdd
