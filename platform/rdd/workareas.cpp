// The work areas of the process and the work-area functions (see workareas.h).
#include "platform/rdd/workareas.h"

#include "platform/rdd/dbf.h"
#include "platform/rdd/errors.h"
#include "platform/rdd/field_codec.h"
#include "platform/rdd/memo.h"
#include "platform/rdd/settings.h"
#include "platform/value/clipper.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace kx::rdd {

namespace {

// The map owns the areas, so erasing an entry destroys its WorkArea. current is a bare number that
// may name no open area; lookups go through area(), which then gives null. Handles given out start
// at 1, which leaves 0 free to mean none.
struct Registry {
    std::map<int, std::unique_ptr<WorkArea>> areas;
    int current = 0;
    bool netErr = false;
    OrderCondition pending;  // OrdCondSet() before any area is selected
};

// The registry lives as long as the process, so that a server object that
// outlives the static objects of this file still finds its area gone
// rather than freed memory. The areas still open when the program ends are
// closed, their files written, before the static objects that were made
// before the first area are destroyed.
Registry& registry() {
    static Registry* const r = [] {
        auto* made = new Registry;
        // By the time this runs r has long been set, so calling registry() again just returns it.
        // The areas are cleared but the Registry itself is not deleted.
        std::atexit([] { registry().areas.clear(); });
        return made;
    }();
    return *r;
}

// With no area selected, errors are reported under the NTX subsystem.
const char* currentSubsystem() {
    WorkArea* a = currentArea();
    return a && a->indexKind() == IndexKind::Cdx ? kSubsystemCdx : kSubsystemNtx;
}

}  // namespace

int DBUseArea(const std::string& dosPath, const OpenOptions& options) {
    auto& r = registry();
    // The lowest free handle is taken: with 1 and 3 in use the new area gets 2.
    int handle = 1;
    while (r.areas.count(handle)) ++handle;
    try {
        // The area is built before the registry is touched, so a failed open leaves the selected
        // area and the other open ones as they were.
        auto a = std::make_unique<WorkArea>(handle, dosPath, options);
        r.areas[handle] = std::move(a);
        r.current = handle;
        r.netErr = false;
        return handle;
    } catch (const Failure& failure) {
        // Recorded before the failure is reported, so NetErr() already answers true by then. The
        // next successful open clears it.
        r.netErr = true;
        report(failure, canonicalDriver(options.driver) == kDriverCdx ? kSubsystemCdx : kSubsystemNtx);
        return 0;
    }
}

// An unknown handle does nothing. Closing an area other than the selected one keeps the selection.
void closeArea(int handle) {
    auto& r = registry();
    r.areas.erase(handle);
    if (r.current == handle) r.current = 0;
}

void DBCloseArea() { closeArea(registry().current); }

void DBCloseAll() {
    auto& r = registry();
    r.areas.clear();
    r.current = 0;
}

bool DBCreate(const std::string& dosPath, const Structure& structure, const std::string& driver) {
    // An unknown driver gives an empty name here; the error is raised inside guarded, so it is
    // handled like the other failures of this function.
    std::string d = canonicalDriver(driver.empty() ? settings().driver : driver);
    return guarded(d == kDriverCdx ? kSubsystemCdx : kSubsystemNtx, false, [&] {
        if (d.empty()) fail(gencode::kArg, "Unknown database driver: " + driver);
        MemoKind memo = d == kDriverCdx ? MemoKind::Fpt : MemoKind::Dbt;
        std::string path = withDefaultExtension(dosPath, ".DBF");
        // The structure is checked before create, so a refused one does not touch the disk.
        auto fields = DbfFile::validated(structure);
        DbfFile::create(path, fields, memo);
        bool hasMemo = false;
        // One memo field is enough to need the memo file; its kind follows the driver. The new
        // table is not opened.
        for (const auto& f : fields) hasMemo |= f.type == 'M';
        if (hasMemo) createMemo(memoPath(path, memo), memo);
        return true;
    });
}

WorkArea* area(int handle) {
    auto& r = registry();
    auto it = r.areas.find(handle);
    return it == r.areas.end() ? nullptr : it->second.get();
}

WorkArea* currentArea() { return area(registry().current); }

// Only the sought name is trimmed and put in upper case; the area's alias is compared as it
// stands. The map is walked by rising handle, so the lowest one wins.
WorkArea* findAlias(std::string_view alias) {
    std::string want = Upper(AllTrim(alias));
    for (auto& [h, a] : registry().areas)
        if (a->alias() == want) return a.get();
    return nullptr;
}

// A selected number without an open area reads as 0.
int Select() { return currentArea() ? registry().current : 0; }

// The number is not checked: selecting one without an area is allowed, and the functions below
// then behave as with no table in use.
int Select(int handle) {
    int previous = Select();
    registry().current = handle;
    return previous;
}

// Only looks the handle up; the selection does not change.
int selectAlias(std::string_view alias) {
    WorkArea* a = findAlias(alias);
    return a ? a->handle() : 0;
}

// True after a failed DBUseArea even if the area still selected has no error of its own.
bool NetErr() {
    WorkArea* a = currentArea();
    return registry().netErr || (a && a->netErr());
}

std::string DBSetDriver() { return settings().driver; }

std::string DBSetDriver(const std::string& driver) {
    std::string previous = settings().driver;
    std::string d = canonicalDriver(driver);
    // An unknown name leaves the setting alone, and the caller still gets the previous driver
    // back.
    if (!d.empty()) settings().driver = d;
    return previous;
}

bool DBSetIndex(const std::string& file) {
    WorkArea* a = currentArea();
    if (!a) {
        // Failing inside guarded sends the missing table through the same error handling as a
        // failure in an area. DBClearIndex, by contrast, just returns false.
        guarded(kSubsystemNtx, 0, [] {
            fail(gencode::kNoTable, "Work area not in use", {}, "DBSETINDEX");
            return 0;
        });
        return false;
    }
    return a->setIndex(file);
}

bool DBClearIndex() {
    WorkArea* a = currentArea();
    return a && a->clearIndex();
}

Usual DBStruct() {
    WorkArea* a = currentArea();
    return a ? structureArray(a->structure()) : Usual::array();
}

std::string IndexKey(int n) {
    WorkArea* a = currentArea();
    return a ? a->indexKey(n) : std::string();
}

std::string IndexExt() {
    WorkArea* a = currentArea();
    // With no table in use, the default driver decides.
    IndexKind kind = a ? a->indexKind() : (settings().driver == kDriverCdx ? IndexKind::Cdx : IndexKind::Ntx);
    return kind == IndexKind::Cdx ? ".CDX" : ".NTX";
}

std::string OrdName(int n) {
    WorkArea* a = currentArea();
    return a ? a->orderName(n) : std::string();
}

// The unnamed arguments are accepted and ignored. The condition is left with the current area,
// where the next ordCreate uses it up.
void OrdCondSet(const Usual& forText, const Usual& forBlock, const Usual&, const Usual&, const Usual& evalBlock,
                const Usual& every, const Usual&, const Usual&, const Usual&, const Usual&, const Usual& descend) {
    OrderCondition c;
    c.evalBlock = evalBlock.isCodeblock() ? evalBlock.codeblock() : nullptr;
    // Without a number the progress block runs for each record; buildInto raises values below 1 to
    // 1.
    c.every = every.isNumber() ? long(every.num()) : 1;
    c.forText = forText.isText() ? AllTrim(forText.text()) : std::string();
    c.forBlock = forBlock.isCodeblock() ? forBlock.codeblock() : nullptr;
    c.descending = descend.logicalOr(false);
    if (WorkArea* a = currentArea()) a->ordCondSet(std::move(c));
}

bool OrdCreate(const std::string& bag, const std::string& tag, const std::string& keyText, const Usual& keyBlock,
               bool unique) {
    WorkArea* a = currentArea();
    if (!a) {
        guarded(currentSubsystem(), 0, [] {
            fail(gencode::kNoTable, "Work area not in use", {}, "ORDCREATE");
            return 0;
        });
        return false;
    }
    // Anything but a codeblock becomes null, and ordCreate then compiles the key text itself.
    return a->ordCreate(bag, tag, keyText, keyBlock.isCodeblock() ? keyBlock.codeblock() : nullptr, unique);
}

bool OrdDestroy(const std::string& tag, const std::string& bag) {
    WorkArea* a = currentArea();
    return a && a->ordDestroy(tag, bag);
}

// Handle 0 means the current area, and a handle without an area gives an empty text.
std::string Alias(int handle) {
    WorkArea* a = handle == 0 ? currentArea() : area(handle);
    return a ? a->alias() : std::string();
}

// 0 means no table in use; an empty table gives 1, the number of its phantom record.
long RecNo() {
    WorkArea* a = currentArea();
    return a ? long(a->currentRecord()) : 0;
}

}  // namespace kx::rdd
