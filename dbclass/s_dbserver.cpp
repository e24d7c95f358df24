// S_DBSERVER: indexes from the table specification, retries, record
// buffers and work-area states over the platform's data server.
#include "dbclass/s_dbserver.h"

#include "dbclass/s_eset.h"
#include "dbclass/s_fpath.h"
#include "dbclass/s_indexspec.h"
#include "dbclass/s_rdd.h"
#include "dbclass/s_tablespec.h"
#include "frame/services/boxes.h"
#include "platform/dos/drives.h"
#include "platform/dos/files.h"
#include "platform/macro/compile.h"
#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

#include <algorithm>

namespace korvex {

namespace {

// The numbered index files looked for on disk: 1 to 15, as many as one
// work area can hold.
constexpr int kNumberedIndexMax = 15;
// Tries when neither the caller nor P_DBLOCKSHORT says how many.
constexpr int kDefaultTries = 5;

std::string upperTrimmed(const std::string& text) { return kx::Upper(kx::AllTrim(text)); }

bool samePath(const std::string& a, const std::string& b) {
    return kx::Upper(kx::dos::fullDosPath(a)) == kx::Upper(kx::dos::fullDosPath(b));
}

// The exclusion may be one position or an array of them, so 4 and {4, 5} both exclude the record
// number. Elements that are not numbers are passed over, and any other argument, NIL included,
// excludes nothing.
bool excludedPosition(const kx::Usual& excluded, int position) {
    if (excluded.isNumber()) return int(excluded.num()) == position;
    if (!excluded.isArray()) return false;
    for (const kx::Usual& e : excluded.elements())
        if (e.isNumber() && int(e.num()) == position) return true;
    return false;
}

kx::Usual copyOf(const kx::Usual& array) { return array.isArray() ? kx::Usual::array(array.elements()) : array; }

}  // namespace

std::string appendLockQuestion(const std::string& name) { return "Cannot add record to " + name + " - retry ?"; }
std::string fileLockQuestion(const std::string& name) { return "Cannot obtain control of " + name + " file - retry ?"; }
std::string recordLockQuestion(const std::string& name) {
    return "Cannot obtain control of " + name + " record - retry ?";
}

S_DBSERVER::S_DBSERVER(const std::string& file, bool shared, bool readOnly, const std::string& driver)
    : server_(file, shared, readOnly, driver) {}

S_DBSERVER::~S_DBSERVER() = default;

void S_DBSERVER::TABLESPEC(S_TABLESPEC* table) {
    tablespec_ = table;
    RELATIONTREE = table ? table->RELATIONTREE : RelationTreeEntries{};
}

void S_DBSERVER::selectOwn() const {
    if (server_.handle()) kx::rdd::Select(server_.handle());
}

bool S_DBSERVER::NETERR() const {
    const kx::rdd::WorkArea* a = server_.workArea();
    return server_.netErr() || (a && a->netErr());
}

bool S_DBSERVER::ISRLOCKED() const {
    const kx::Usual locked = server_.info(8);
    if (!locked.isArray()) return false;
    const long current = server_.recNo();
    for (const kx::Usual& r : locked.elements())
        if (r.isNumber() && long(r.num()) == current) return true;
    return false;
}

bool S_DBSERVER::ISFLOCKED() const { return server_.info(20).logicalOr(false); }

bool S_DBSERVER::APPEND(const kx::Usual& releaseLocks) { return server_.append(releaseLocks.logicalOr(true)); }
bool S_DBSERVER::FLOCK() { return server_.fLock(); }
bool S_DBSERVER::RLOCK(const kx::Usual& recno) { return server_.rLock(recno.isNumber() ? long(recno.num()) : 0); }

// ---- orders by tag -------------------------------------------------------------

std::string S_DBSERVER::orderName(int n) const {
    const kx::rdd::WorkArea* a = server_.workArea();
    const kx::rdd::IndexOrder* order = a ? a->order(n) : nullptr;
    if (!order) return {};
    if (!order->info().tag.empty() || order->kind() != kx::rdd::IndexKind::Ntx) return a->orderName(n);
    // An NTX file without a name in its header: the specification it was
    // opened from names it, else the file does (the engine's own answer).
    if (tablespec_)
        for (const IndexSpecPtr& spec : tablespec_->INDEXLIST) {
            const std::string file = spec->FULLFILENAME();
            if (!spec->TAG.empty() && !file.empty() && samePath(file, a->orderBag(n))) return kx::Upper(spec->TAG);
        }
    return a->orderName(n);
}

int S_DBSERVER::tagOrder(const std::string& tag) const {
    const std::string wanted = upperTrimmed(tag);
    for (int n = 1; n <= server_.orderCount(); ++n)
        if (upperTrimmed(orderName(n)) == wanted) return n;
    return 0;
}

bool S_DBSERVER::SETORDER(const kx::Usual& order) {
    if (order.isText()) {
        const int n = tagOrder(order.text());
        if (n > 0) return server_.setOrder(kx::Usual(n));
    }
    return server_.setOrder(order);  // the platform reports what it cannot select
}

// ---- indexes ----------------------------------------------------------------------

bool S_DBSERVER::INDEXCLOSE() { return server_.clearIndex(); }

S_DBSERVER& S_DBSERVER::SETINDEX(const std::vector<std::string>& files) {
    std::vector<std::string> names;
    for (const std::string& f : files)
        if (!f.empty()) names.push_back(f);
    selectOwn();
    S_TABLESPEC* table = tablespec_;
    if (!names.empty() || !table || table->INDEXLIST.empty()) {
        if (names.empty() && table && table->AUTODEFINEINDEXES >= 1) {
            const std::string full = table->FULLFILENAME();
            const std::string directory = table->directory();
            for (int n = 1; n <= kNumberedIndexMax && !full.empty(); ++n) {
                const std::string name = S_NTXFILE(full, kx::Usual(n));
                const std::string candidate = name.empty()
                                                  ? std::string()
                                                  : S_FPATHEXTENSION(kx::Usual(name), kx::Usual(directory), kx::Usual(),
                                                                     kx::Usual(kx::rdd::IndexExt()), kx::Usual());
                if (candidate.empty() || !kx::dos::fileExists(candidate)) break;
                names.push_back(candidate);
            }
        }
        server_.clearIndex();
        for (const std::string& name : names) server_.setIndex(name);
        if (table) {
            selectOwn();
            for (IndexSpecPtr& spec : S_RDDNTX().WORKAREA2INDEXES()) table->INDEXADD(std::move(spec));
        }
    } else {
        server_.clearIndex();
        for (const IndexSpecPtr& spec : table->INDEXLIST) {
            selectOwn();
            if (table->REBUILDINDEXES >= 1 && spec->EXIST() < 1) spec->CREATE();
            else spec->SETINDEX();
        }
    }
    if (table && !table->ORDDEFAULT.isNil() && !(table->ORDDEFAULT.isText() && table->ORDDEFAULT.text().empty()))
        SETORDER(table->ORDDEFAULT);
    return *this;
}

S_DBSERVER& S_DBSERVER::REINDEX() {
    INDEXCLOSE();
    if (!tablespec_) return *this;
    tablespec_->INDEXERASE();
    for (const IndexSpecPtr& spec : tablespec_->INDEXLIST) {
        selectOwn();
        spec->CREATE();
    }
    if (tablespec_->ICOUNT() > 1) SETINDEX();
    return *this;
}

// ---- work-area state ---------------------------------------------------------------

kx::Usual S_DBSERVER::STATUS(const kx::Usual& restore, const kx::Usual& excluded) {
    kx::Usual state = kx::Usual::array(std::size_t(wastate::size));
    auto& s = state.elements();
    s[wastate::area - 1] = kx::Usual(kx::rdd::Select());
    s[wastate::status - 1] = kx::Usual(0);
    if (USED()) {
        if (!excludedPosition(excluded, wastate::recno)) s[wastate::recno - 1] = kx::Usual(server_.recNo());
        if (!excludedPosition(excluded, wastate::order)) s[wastate::order - 1] = kx::Usual(server_.indexOrd());
        if (!excludedPosition(excluded, wastate::relations)) s[wastate::relations - 1] = copyOf(RELATIONLIST);
    }
    if (restore.isArray() && restore.elements().size() >= std::size_t(wastate::size)) {
        const auto& r = restore.elements();
        if (const kx::Usual& v = r[wastate::order - 1]; !v.isNil()) server_.setOrder(v);
        if (const kx::Usual& v = r[wastate::relations - 1]; !v.isNil()) RELATIONLIST = v;
        if (const kx::Usual& v = r[wastate::filter - 1]; v.isArray() && v.elements().size() >= 2) {
            const auto& f = v.elements();
            server_.setFilter(f[1].isCodeblock() ? f[1].codeblock() : nullptr, f[0].textOr(""));
        }
        if (const kx::Usual& v = r[wastate::recno - 1]; v.isNumber()) server_.goTo(long(v.num()));
        if (const kx::Usual& v = r[wastate::area - 1]; v.isNumber()) kx::rdd::Select(int(v.num()));
    }
    return state;
}

// The answer is the new depth of the stack, which can be given to POP later to unwind to this very
// state. A negative status is returned instead and nothing is pushed.
int S_DBSERVER::PUSH(const kx::Usual& excluded) {
    kx::Usual state = STATUS({}, excluded);
    const kx::Usual status = state.elements()[wastate::status - 1];
    if (status.isNumber() && status.num() >= 0) {
        STACK.push_back(std::move(state));
        return int(STACK.size());
    }
    return int(status.numOr(-1));
}

// States are restored from the top down to the given position, that one included. With three
// saved, POP(2) restores the third, then the second, and leaves one. Without a number only the top
// is taken. An empty stack or a position outside it changes nothing.
S_DBSERVER& S_DBSERVER::POP(const kx::Usual& position) {
    const int depth = int(STACK.size());
    const int to = position.isNumber() ? int(position.num()) : depth;
    if (to < 1 || to > depth) return *this;
    for (int i = depth; i >= to; --i) {
        STATUS(STACK.back());
        STACK.pop_back();
    }
    return *this;
}

// ---- retries ---------------------------------------------------------------------------

template <class Attempt>
bool S_DBSERVER::retry(const kx::Usual& tries, const kx::Usual& ask, double step, const std::string& question,
                       Attempt attempt) {
    double n = kDefaultTries;
    // A number from the caller wins over the setting, even when it is 0.
    if (tries.isNumber()) n = tries.num();
    else if (const kx::Usual setting = S_ESET(kx::Usual(eset::P_DBLOCKSHORT)); setting.isNumber()) n = setting.num();
    const bool asking = ask.logicalOr(false);
    for (;;) {
        // The step decides how many attempts a count buys: a count of 5 gives ten with step 0.5
        // and five with step 1. A count of 0 never ends the loop except by success, and a negative
        // one makes no attempt.
        for (double remaining = n; n == 0 || remaining > 0; remaining -= step) {
            if (attempt()) return true;
            S_INKEY(0.5);
        }
        // Without the ask flag the question is not shown and the failure is final. After a Yes the
        // next round starts with the full count again.
        if (!asking || !S_YESNO(nullptr, "", question)) return false;
    }
}

bool S_DBSERVER::ADDREC(const kx::Usual& tries, const kx::Usual& ask, const kx::Usual& releaseLocks) {
    return retry(tries, ask, 0.5, appendLockQuestion(NAME()), [&] { return APPEND(releaseLocks) && !NETERR(); });
}

bool S_DBSERVER::FILLOCK(const kx::Usual& tries, const kx::Usual& ask) {
    return retry(tries, ask, 1, fileLockQuestion(NAME()), [&] { return FLOCK(); });
}

bool S_DBSERVER::RECLOCK(const kx::Usual& tries, const kx::Usual& ask, const kx::Usual& recno) {
    return retry(tries, ask, 1, recordLockQuestion(NAME()), [&] { return RLOCK(recno); });
}

// The insert event is asked before the append, so a veto leaves no empty record behind. GATHER
// then raises its own event 6, whose veto leaves the new record without the buffer's values.
S_DBSERVER& S_DBSERVER::INSERT(const std::shared_ptr<S_RECORD>& buffer, const kx::Usual& releaseLocks) {
    // The buffer goes into the new record only: after a failed append the
    // pointer still stands on a record that belongs to someone else.
    if (TRIGGEROK(7, {}, buffer) >= 1 && APPEND(releaseLocks) && !NETERR()) GATHER(buffer);
    return *this;
}

// Unlike INSERT this retries the append and tells the caller the outcome, but it does not ask the
// user. True means that the record was added, even if event 6 kept GATHER from filling it.
bool S_DBSERVER::INSREC(const std::shared_ptr<S_RECORD>& buffer, const kx::Usual& tries) {
    if (TRIGGEROK(7, {}, buffer) < 1 || !ADDREC(tries)) return false;
    GATHER(buffer);
    return true;
}

// A derived server overrides this to refuse, and any answer below 1 is a veto.
int S_DBSERVER::TRIGGEROK(int, const kx::Usual&, const std::shared_ptr<S_RECORD>&) { return 1; }

// ---- record buffer ---------------------------------------------------------------------

std::shared_ptr<S_RECORD> S_DBSERVER::SCATTER(const kx::Usual& mode) {
    const int m = mode.isNumber() ? int(mode.num()) : 0;
    std::vector<std::string> names;
    for (int pos = 1; pos <= FCOUNT(); ++pos) names.push_back(server_.fieldName(pos));
    auto buffer = std::make_shared<S_RECORD>(names);
    for (int pos = 1; pos <= FCOUNT(); ++pos) {
        if (m == 0) {
            buffer->FIELDPUT(pos, server_.fieldGet(pos));
            continue;
        }
        // The blank value follows the specification's row of the field,
        // found by name (the file's fields may stand in another order).
        const FieldRow* row = nullptr;
        if (tablespec_)
            for (const FieldRow& r : tablespec_->XSTRUCT)
                if (upperTrimmed(r.name) == upperTrimmed(names[std::size_t(pos - 1)])) row = &r;
        if (row) {
            buffer->FIELDPUT(pos, S_X2EMPTY(kx::Usual(row->type), kx::Usual(row->length)));
        } else {
            const kx::rdd::FieldDef& f = server_.workArea()->structure()[std::size_t(pos - 1)];
            buffer->FIELDPUT(pos, S_X2EMPTY(kx::Usual(std::string(1, f.type)), kx::Usual(f.length)));
        }
    }
    RECORD = buffer;
    return buffer;
}

S_DBSERVER& S_DBSERVER::GATHER(const std::shared_ptr<S_RECORD>& given) {
    const std::shared_ptr<S_RECORD> buffer = given ? given : RECORD;
    if (!buffer || TRIGGEROK(6, {}, buffer) < 1) return *this;
    for (int pos = 1; pos <= FCOUNT(); ++pos) {
        const int from = buffer->hasNames() ? buffer->fieldPos(server_.fieldName(pos)) : pos;
        if (from < 1 || from > buffer->FCOUNT()) continue;
        // A position the buffer never got a value for leaves the field alone.
        const kx::Usual value = buffer->FIELDGET(from);
        if (!value.isNil()) server_.fieldPut(pos, value);
    }
    return *this;
}

// ---- late-bound access -------------------------------------------------------------------

std::optional<kx::Usual> S_DBSERVER::access(std::string_view name) {
    if (USED() && server_.fieldPos(name) > 0) return server_.fieldGet(name);
    const std::string n = kx::Upper(name);
    if (n == "USED") return kx::Usual(USED());
    if (n == "ALIAS") return kx::Usual(ALIAS());
    if (n == "NAME") return kx::Usual(NAME());
    if (n == "RECNO") return kx::Usual(server_.recNo());
    if (n == "EOF") return kx::Usual(server_.eof());
    if (n == "BOF") return kx::Usual(server_.bof());
    if (n == "FOUND") return kx::Usual(server_.found());
    if (n == "RECCOUNT") return kx::Usual(server_.recCount());
    if (n == "FCOUNT") return kx::Usual(FCOUNT());
    if (n == "RELATIONLIST") return RELATIONLIST;
    if (n == "RECORD") return RECORD ? kx::Usual(kx::ObjectPtr(RECORD)) : kx::Usual();
    return std::nullopt;
}

bool S_DBSERVER::assign(std::string_view name, const kx::Usual& value) {
    if (USED() && server_.fieldPos(name) > 0) return server_.fieldPut(name, value);
    if (kx::Upper(name) == "RELATIONLIST") {
        RELATIONLIST = value;
        return true;
    }
    return false;
}

// ---- plain functions ----------------------------------------------------------------------

kx::Usual S_X2EMPTY(const kx::Usual& type, const kx::Usual& length) {
    if (!type.isText() || type.text().empty()) return {};
    switch (type.text()[0]) {
    case 'C':
    case 'M': return kx::Usual(kx::Space(length.isNumber() ? int(length.num()) : 0));
    case 'N': return kx::Usual(0);
    case 'L': return kx::Usual(false);
    case 'D': return kx::Usual(kx::Date());
    case 'A': return kx::Usual::array();
    case 'B': return kx::Usual(kx::CodeblockPtr(kx::macro::compile("{||.F.}")));
    default: return {};
    }
}

void S_INKEY(double) {}

}  // namespace korvex
