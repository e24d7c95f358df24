// S_RDD and S_RDDNTX: what a driver can do, and the work area read back.
#include "dbclass/s_rdd.h"

#include "dbclass/s_codeblock.h"
#include "dbclass/s_fpath.h"
#include "platform/error/error.h"
#include "platform/macro/compile.h"
#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <mutex>

namespace korvex {

namespace {

// The xBase engine's work-area functions: what the hooks do unless a
// caller (a test) installs others.
RddPlatform engineFunctions() {
    // VERSION is not filled in here; S_VERSION tests for it before calling.
    RddPlatform p;
    p.INDEXKEY = [](int n) { return kx::rdd::IndexKey(n); };
    p.ORDNAME = [](int n) { return kx::rdd::OrdName(n); };
    p.ALIAS = [] { return kx::rdd::Alias(); };
    p.DBSTRUCT = [] { return kx::rdd::DBStruct(); };
    p.DBSETDRIVER = [](const kx::Usual& value) {
        // Only a text selects a driver; any other value just asks for the current one.
        return value.isText() ? kx::rdd::DBSetDriver(value.text()) : kx::rdd::DBSetDriver();
    };
    return p;
}

// The mutex guards hooks, which can be swapped while other threads read them.
struct PlatformState {
    std::mutex mutex;
    RddPlatform hooks = engineFunctions();
};

PlatformState& platform() {
    // Built on first use, so code that runs during static initialisation can already call it.
    static PlatformState p;
    return p;
}

RddPlatform hooks() {
    auto& p = platform();
    std::lock_guard lock(p.mutex);
    // Returns a copy so that a hook runs after the lock is released; a hook may then call back
    // into these functions without blocking on the mutex.
    return p.hooks;
}

constexpr std::string_view kNtxDescription = "CA-Clipper DBF / DBT / NTX Driver";
constexpr std::string_view kNtxTableClass = "S_TABLESPEC()";

}  // namespace

RddPlatform setRddPlatform(RddPlatform platformHooks) {
    auto& p = platform();
    std::lock_guard lock(p.mutex);
    // After the swap the parameter holds the former hooks. The caller gets them back and can
    // install them again when done.
    std::swap(p.hooks, platformHooks);
    return platformHooks;
}

std::string rddSetDriver(const kx::Usual& value) {
    if (auto h = hooks(); h.DBSETDRIVER) return h.DBSETDRIVER(value);
    return "DBFNTX";
}

std::string S_VERSION() {
    if (auto h = hooks(); h.VERSION) return h.VERSION();
    return "Korvex run time";
}

bool S_ISBLOCK(const kx::Usual& value) { return value.isCodeblock(); }

// Nil counts as No. Numbers other than 0 and 1 show their value: 3 gives "Yes (3)" and -1 gives
// "No (-1)".
kx::Usual S_RDDYESNO(const kx::Usual& value) {
    if (value.isNil()) return kx::Usual("No");
    if (value.isLogical()) return kx::Usual(value.logical() ? "Yes" : "No");
    if (!value.isNumber()) return {};
    const double n = value.num();
    if (n == 1) return kx::Usual("Yes");
    if (n == 0) return kx::Usual("No");
    const std::string count = kx::LTrim(kx::Str(n, 4));
    if (n < 0) return kx::Usual("No (" + count + ")");
    if (n > 1) return kx::Usual("Yes (" + count + ")");
    // Reached by a fraction between 0 and 1, such as 0.5, which gives nil.
    return {};
}

// ---- S_RDD ----------------------------------------------------------------

S_RDD::S_RDD(const kx::Usual& driver, const kx::Usual& description, const kx::Usual& tableClass,
             const kx::Usual& version)
    : DRIVER(driver.textOr("")), VERSION(version.textOr("")), DESCRIPTION(description.textOr("")) {
    TABLECLASS(tableClass);
}

int S_RDD::ORDERSMAX() const {
    if (INDEXTYPES.empty()) return 0;
    const int perBag = INDEXTYPES.front()->ORDERSPERBAG;
    // With one order per bag the number of bags is the limit, so a BAGSMAX of 15 allows 15 orders.
    // Otherwise the count per bag is the limit. Only the first index type is asked.
    return perBag == 1 ? BAGSMAX : perBag;
}

kx::Usual S_RDD::WORKAREA2STRUCT() const {
    if (auto h = hooks(); h.DBSTRUCT) return h.DBSTRUCT();
    return kx::Usual::array();
}

std::vector<IndexSpecPtr> S_RDD::WORKAREA2INDEXES() const { return {}; }

std::vector<std::string> S_RDD::WORKAREA2TAGLIST() const {
    std::vector<std::string> tags;
    // The call is virtual, so a driver that overrides WORKAREA2INDEXES gets its tag list from
    // here. S_INDEXSPECCDX::EXIST relies on this list.
    for (const IndexSpecPtr& spec : WORKAREA2INDEXES()) tags.push_back(spec->TAG);
    return tags;
}

RddIndexPtr S_RDD::INDEXPRIMARY() const { return INDEXTYPES.empty() ? nullptr : INDEXTYPES.front(); }

RddIndexPtr S_RDD::INDEXSECONDARY() const {
    if (INDEXTYPES.empty()) return nullptr;
    // A driver with a single index type answers it as the secondary one too.
    return INDEXTYPES.size() >= 2 ? INDEXTYPES[1] : INDEXTYPES.front();
}

std::optional<int> S_RDD::TYPESYMBOLIC(std::string_view letter) const {
    for (const auto& type : DATATYPES())
        if (type->TYPE == letter) return type->SYMBOLIC;
    return std::nullopt;
}

kx::Usual S_RDD::SETINHERIT(const kx::Usual& value) const {
    if (!INHERITBLOCK) return {};
    const kx::Usual args[] = {value};
    return INHERITBLOCK->eval(args);
}

std::string S_RDD::SETDRIVER(const kx::Usual& value) const { return rddSetDriver(value); }

void S_RDD::TABLECLASS(const kx::Usual& value) {
    // The class is kept as macro text: an S_TABLESPEC object is stored as "S_TABLESPEC()". Any
    // value that is neither text nor object leaves the former text standing.
    if (value.isText()) tableClass_ = value.text();
    else if (value.isObject() && value.object()) tableClass_ = value.object()->className() + "()";
}

kx::Usual S_RDD::TABLECLASS() const {
    if (tableClass_.empty()) return {};
    // The text is evaluated anew on each call; no result is kept.
    return kx::macro::evaluate(tableClass_);
}

std::vector<RddFieldTypePtr> S_RDD::DATATYPES() const { return rddStandardTypes(); }

RddPtr S_RDD::clone() const { return std::make_shared<S_RDD>(*this); }

RddPtr S_RDD::ADDITIVE(const RddPtr& host) const {
    if (!host) return clone();
    // The host's clone is the base, so the result has the host's class and overrides, and the host
    // itself stays unchanged.
    RddPtr r = host->clone();
    r->DRIVER = DRIVER;
    if (!DESCRIPTION.empty()) r->DESCRIPTION = DESCRIPTION;
    // The nearest parent comes first: a host B with parent A gives the list B, A. Each capability
    // below then takes the higher of the two values, so a 0 here does not remove a 1 of the host.
    r->PARENTDRIVERS.insert(r->PARENTDRIVERS.begin(), host->DRIVER);
    // clang-format off
    static constexpr int S_RDD::*kCapabilities[] = {
        &S_RDD::CANREADWRITE, &S_RDD::CANREADONLY,  &S_RDD::CANSHARE,
        &S_RDD::CANDELETE,    &S_RDD::CANRECYCLE,   &S_RDD::CANAPPEND,
        &S_RDD::CANFLOCK,     &S_RDD::CANFILTEROPTIMIZE, &S_RDD::MULTIRECLOCKS,
        &S_RDD::LOGRECSUPPORT, &S_RDD::RANGESUPPORT, &S_RDD::MEMOSUPPORT,
        &S_RDD::TXSUPPORT,
    };
    // clang-format on
    for (const auto capability : kCapabilities) (*r).*capability = std::max((*r).*capability, this->*capability);
    return r;
}

// ---- S_RDDNTX ---------------------------------------------------------------

S_RDDNTX::S_RDDNTX(const kx::Usual& driver, const kx::Usual& description, const kx::Usual& tableClass)
    : S_RDD(kx::Usual(driver.textOr("DBFNTX")), kx::Usual(description.textOr(kNtxDescription)),
            kx::Usual(kNtxTableClass), kx::Usual(S_VERSION())) {
    // The base constructor has already stored the default class, so a nil argument keeps it and a
    // text or an object replaces it.
    TABLECLASS(tableClass);
    EXTENSION = "DBF";
    CANRECYCLE = 1;
    MEMOSUPPORT = 1;
    MEMOEXTENSION = "DBT";
    MULTIRECLOCKS = 1;
    LOGRECSUPPORT = 1;
    BAGSMAX = 15;
    INDEXTYPES = {ntxIndexType()};
}

std::vector<IndexSpecPtr> S_RDDNTX::WORKAREA2INDEXES() const {
    // One copy serves the whole loop, so keys and order names come from the same set of hooks.
    const RddPlatform h = hooks();
    std::vector<IndexSpecPtr> specs;
    if (!h.INDEXKEY) return specs;
    const std::string alias = h.ALIAS ? h.ALIAS() : std::string();
    for (int n = 1;; ++n) {
        const std::string key = h.INDEXKEY(n);
        // Orders count from 1, and the first empty key ends the list.
        if (key.empty()) break;
        auto spec = std::make_shared<S_INDEXSPEC>();
        // The file name is derived from the alias, not read from the engine: INVOICES with order 3
        // gives INVOICE3.
        spec->FILENAME(S_NTXFILE(alias, kx::Usual(n)));
        spec->KEY = S_CODEBLOCK(S_C2BLOCK(key), kx::Usual(key));
        spec->ORDER = n;
        spec->TAG = h.ORDNAME ? h.ORDNAME(n) : std::string();
        specs.push_back(std::move(spec));
    }
    return specs;
}

std::vector<RddFieldTypePtr> S_RDDNTX::DATATYPES() const { return rddNtxTypes(); }

// Without this override the base version would copy only the S_RDD part, and the copy would lose
// the NTX index list and field types.
RddPtr S_RDDNTX::clone() const { return std::make_shared<S_RDDNTX>(*this); }

}  // namespace korvex
