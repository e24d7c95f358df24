// S_TABLESPEC, S_TABLESPECCDX and the structure comparison.
#include "dbclass/s_tablespec.h"

#include "dbclass/s_assert.h"
#include "dbclass/s_database.h"
#include "dbclass/s_dbserver.h"
#include "dbclass/s_filespec.h"
#include "dbclass/s_fpath.h"
#include "dbclass/s_rdd.h"
#include "platform/dos/files.h"
#include "platform/error/error.h"
#include "platform/rdd/settings.h"
#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

namespace korvex {

// ---- structures --------------------------------------------------------------

Structure structOf(const kx::rdd::Structure& structure) {
    Structure rows;
    for (const kx::rdd::FieldDef& f : structure)
        rows.push_back({f.name, std::string(1, f.type), f.length, f.decimals, {}});
    return rows;
}

kx::rdd::Structure engineStruct(const Structure& rows) {
    kx::rdd::Structure structure;
    for (const FieldRow& r : rows) {
        kx::rdd::FieldDef f;
        f.name = kx::Upper(r.name);
        f.type = r.type.empty() ? 'C' : char(kx::Upper(r.type.substr(0, 1))[0]);
        f.length = r.length;
        f.decimals = r.decimals;
        structure.push_back(f);
    }
    return structure;
}

int S_STRUCTCOMPARE(const Structure& expected, const Structure& actual) {
    if (expected.size() != actual.size()) return structcmp::names;
    int result = structcmp::equal;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        std::size_t found = expected.size();
        for (std::size_t j = 0; j < expected.size(); ++j)
            if (expected[j].name == actual[i].name) {
                found = j;
                break;
            }
        if (found == expected.size()) return structcmp::names;
        if (found != i) result = structcmp::order;
        const FieldRow& e = expected[found];
        if (e.type != actual[i].type || e.length != actual[i].length || e.decimals != actual[i].decimals)
            return structcmp::type;
    }
    return result;
}

std::string structMessage(int comparison) {
    switch (comparison) {
    case structcmp::names: return "Incorrect fieldnames";
    case structcmp::type: return "Type or length mismatch";
    case structcmp::order: return "Field order mismatch";
    default: return "Structure error";
    }
}

kx::Usual tableError(int genCode, const std::string& description, const std::string& alias,
                     const std::string& operation) {
    kx::Error e;
    e.genCode = genCode;
    e.subSystem = "KORVEX";
    e.description = description;
    e.operation = operation;
    e.args = kx::Usual::array({kx::Usual(alias)});
    return kx::raise(e);
}

// ---- S_TABLESPEC ---------------------------------------------------------------

S_TABLESPEC::S_TABLESPEC() : SHARED(!kx::rdd::settings().exclusive) {}
S_TABLESPEC::~S_TABLESPEC() = default;

TableSpecPtr S_TABLESPEC::create(const kx::Usual& fileName, const kx::Usual& alias, const kx::Usual&,
                                 S_DATABASE* database, const std::optional<Structure>& rows) {
    auto table = std::make_shared<S_TABLESPEC>();
    table->initialise(fileName, alias, database, rows, table);
    return table;
}

void S_TABLESPEC::initialise(const kx::Usual& fileName, const kx::Usual& alias, S_DATABASE* database,
                             const std::optional<Structure>& rows, const TableSpecPtr& self) {
    FILENAME = fileName.textOr("");
    ALIAS = alias.textOr("");
    if (rows) STRUCTASSIGN(*rows);
    if (database) database->TABLEADD(self);
    PRODUCTIONINDEX = 0;
    STRUCTCHK = structchk::strict;
    READONLY = false;
    OPENMODE = openmode::ordinary;
    SHARED = kx::Usual(!kx::rdd::settings().exclusive);
}

S_TABLESPEC& S_TABLESPEC::STRUCTASSIGN(Structure rows) {
    XSTRUCT = std::move(rows);
    return *this;
}

S_TABLESPEC& S_TABLESPEC::INDEXADD(IndexSpecPtr index) {
    if (!index) return *this;
    index->TABLE = this;
    INDEXLIST.push_back(std::move(index));
    INDEXLIST.back()->ORDER = ICOUNT();
    return *this;
}

// DRIVE and PATH are simply joined: "C:" and "\GDD\" give "C:\GDD\". The database's directory
// comes in only when both are empty, so a table with just a drive does not inherit it.
std::string S_TABLESPEC::FULLFILENAME(std::string* refusal) const {
    std::string directory;
    if (!DRIVE.empty()) directory = DRIVE;
    if (!PATH.empty()) directory += PATH;
    if (directory.empty() && DATABASE) directory = DATABASE->PATH();
    return S_FPATHEXTENSION(kx::Usual(FILENAME), kx::Usual(directory), kx::Usual(), kx::Usual("DBF"), kx::Usual(),
                            refusal);
}

std::string S_TABLESPEC::directory() const {
    const std::string full = FULLFILENAME();
    if (full.empty()) return {};
    const S_FILESPEC spec{kx::Usual(full)};
    return spec.DRIVE() + spec.PATH();
}

std::string S_TABLESPEC::withExtension(const std::string& ext) const {
    const std::string full = FULLFILENAME();
    if (full.empty()) return {};
    return S_FPATHEXTENSION(kx::Usual(full), kx::Usual(), kx::Usual(), kx::Usual(ext), kx::Usual(fpathmode::always));
}

bool S_TABLESPEC::CREATE(const std::optional<Structure>& rows, const kx::Usual& driver) {
    if (rows) STRUCTASSIGN(*rows);
    if (driver.isText()) DRIVER = driver.text();
    std::string refusal;
    FULLPATH = FULLFILENAME(&refusal);
    if (FULLPATH.empty()) {
        tableError(kx::gencode::kCreate, refusal.empty() ? "Table has no file name" : refusal, ALIAS, "CREATE");
        return false;
    }
    return kx::rdd::DBCreate(FULLPATH, engineStruct(XSTRUCT), DRIVER);
}

int S_TABLESPEC::EXIST() const {
    const std::string full = FULLFILENAME();
    return !full.empty() && kx::dos::fileExists(full) ? 1 : 0;
}

int S_TABLESPEC::MEMOEXIST() const {
    const std::string memo = MEMOFILENAME();
    return !memo.empty() && kx::dos::fileExists(memo) ? 1 : 0;
}

std::string S_TABLESPEC::MEMOFILENAME() const { return withExtension("DBT"); }
std::string S_TABLESPECCDX::MEMOFILENAME() const { return withExtension("FPT"); }

S_TABLESPEC& S_TABLESPEC::TABLEERASE() {
    for (const std::string& file : {FULLFILENAME(), MEMOFILENAME()})
        if (!file.empty() && kx::dos::fileExists(file)) kx::dos::fileErase(file);
    return *this;
}

void S_TABLESPEC::checkStructure(const Structure& actual) {
    if (XSTRUCT.empty()) {
        XSTRUCT = actual;
        return;
    }
    if (STRUCTCHK < structchk::strict) return;
    const int r = S_STRUCTCOMPARE(XSTRUCT, actual);
    if (r == structcmp::equal) return;
    if (STRUCTCHK == structchk::strict || r != structcmp::order)
        S_ASSERT(kx::Usual(false), kx::Usual(assertcode::special), kx::Usual::array({kx::Usual(ALIAS)}),
                 kx::Usual(structMessage(r)));
}

DbServerPtr S_TABLESPEC::USE(const kx::Usual& driver, const kx::Usual& fileName, const kx::Usual& alias,
                             const kx::Usual& shared, const kx::Usual& readOnly) {
    if (fileName.isText()) FILENAME = fileName.text();
    if (alias.isText()) ALIAS = alias.text();
    if (readOnly.isLogical()) READONLY = readOnly.logical();
    if (driver.isText()) DRIVER = driver.text();
    else if (DRIVER.empty()) DRIVER = DATABASE ? DATABASE->DRIVER() : kx::rdd::DBSetDriver();
    if (shared.isLogical()) SHARED = shared;
    else if (!SHARED.isLogical()) SHARED = kx::Usual(!kx::rdd::settings().exclusive);

    std::string refusal;
    const std::string full = FULLFILENAME(&refusal);
    if (full.empty()) {
        tableError(kx::gencode::kOpen, refusal.empty() ? "Table has no file name" : refusal, ALIAS, "USE");
        return nullptr;
    }
    // An optional table may lack its file: that is no fault to report.
    if (OPENMODE == openmode::optional && !kx::dos::fileExists(full)) return nullptr;

    auto server = std::make_shared<S_DBSERVER>(full, SHARED.logical(), READONLY, DRIVER);
    if (!server->USED()) return server;
    server->TABLESPEC(this);
    DATASERVER = server;

    checkStructure(structOf(server->server().workArea()->structure()));

    if (PRODUCTIONINDEX >= 1) {
        const int previous = kx::rdd::Select(server->server().handle());
        if (INDEXLIST.empty())
            for (IndexSpecPtr& spec : S_RDDNTX().WORKAREA2INDEXES()) INDEXADD(std::move(spec));
        kx::rdd::Select(previous);
        if (!ORDDEFAULT.isNil() && !(ORDDEFAULT.isText() && ORDDEFAULT.text().empty())) server->SETORDER(ORDDEFAULT);
    }
    return server;
}

DbServerPtr S_TABLESPEC::NETUSE(const kx::Usual& exclusive) {
    if (exclusive.isLogical()) return USE({}, {}, {}, kx::Usual(!exclusive.logical()));
    return USE();
}

S_TABLESPEC& S_TABLESPEC::INDEXERASE() {
    for (const IndexSpecPtr& spec : INDEXLIST) spec->ERASE();
    return *this;
}

kx::Usual S_TABLESPEC::ORDNUMBER(const kx::Usual& tag) const {
    if (!tag.isText()) return tag;
    const std::string wanted = kx::Upper(tag.text());
    for (std::size_t i = 0; i < INDEXLIST.size(); ++i)
        if (kx::Upper(INDEXLIST[i]->TAG) == wanted) return kx::Usual(int(i) + 1);
    return {};
}

kx::Usual S_TABLESPEC::ORDNAME(const kx::Usual& position) const {
    if (!position.isNumber()) return position;
    // A fraction is cut off, so 2.9 addresses the second order; INDEXGET does the same.
    const int n = int(position.num());
    if (n < 1 || n > ICOUNT()) return kx::Usual("");
    return kx::Usual(INDEXLIST[std::size_t(n - 1)]->TAG);
}

IndexSpecPtr S_TABLESPEC::INDEXGET(const kx::Usual& which) const {
    const kx::Usual position = which.isText() ? ORDNUMBER(which) : which;
    if (!position.isNumber()) return nullptr;
    const int n = int(position.num());
    if (n < 1 || n > ICOUNT()) return nullptr;
    return INDEXLIST[std::size_t(n - 1)];
}

S_TABLESPEC& S_TABLESPEC::INDEXDEL(const kx::Usual& which) {
    const IndexSpecPtr spec = INDEXGET(which);
    if (spec) std::erase(INDEXLIST, spec);
    return *this;
}

int S_TABLESPEC::INDEXEXIST(const kx::Usual& position) const {
    if (position.isNumber() && position.num() > 0) {
        const IndexSpecPtr spec = INDEXGET(position);
        return spec && spec->CANEXIST() == 1 && spec->EXIST() == 1 ? 1 : 0;
    }
    int count = 0;
    for (const IndexSpecPtr& spec : INDEXLIST) {
        if (spec->CANEXIST() == 0) continue;
        if (spec->EXIST() != 1) return -1;
        ++count;
    }
    return count;
}

IndexSpecPtr S_TABLESPEC::INDEXSPEC(const kx::Usual& fileName, kx::CodeblockPtr keyBlock, const kx::Usual& keyText,
                                    bool unique, int order, bool descend, const kx::Usual& tag,
                                    kx::CodeblockPtr forBlock, const kx::Usual& forText) const {
    return std::make_shared<S_INDEXSPEC>(fileName, std::move(keyBlock), keyText, unique, order, descend, tag,
                                         std::move(forBlock), forText);
}

bool S_TABLESPEC::hasServer() const { return DATASERVER && DATASERVER->USED(); }

S_DBSERVER* S_TABLESPEC::server() const {
    if (hasServer()) return DATASERVER.get();
    const std::string name = ALIAS.empty() ? FILENAME : ALIAS;
    tableError(kx::gencode::kNoTable, "Table " + name + " is not open", ALIAS, "DATASERVER");
    return nullptr;
}

std::optional<kx::Usual> S_TABLESPEC::access(std::string_view name) {
    const std::string n = kx::Upper(name);
    if (n == "ALIAS") return kx::Usual(ALIAS);
    if (n == "NAME") return kx::Usual(NAME);
    if (n == "FILENAME") return kx::Usual(FILENAME);
    if (n == "FULLFILENAME") return kx::Usual(FULLFILENAME());
    if (n == "OPENMODE") return kx::Usual(OPENMODE);
    if (n == "FPREFIX") return kx::Usual(FPREFIX);
    if (n == "ORDDEFAULT") return ORDDEFAULT;
    if (n == "DRIVER") return kx::Usual(DRIVER);
    if (n == "STRUCTCHK") return kx::Usual(STRUCTCHK);
    if (n == "SHARED") return SHARED;
    if (n == "READONLY") return kx::Usual(READONLY);
    if (n == "ICOUNT") return kx::Usual(ICOUNT());
    // Unlike SERVER, this raises nothing: it answers a closed server as it is, and NIL when there
    // is none.
    if (n == "DATASERVER") return DATASERVER ? kx::Usual(kx::ObjectPtr(DATASERVER)) : kx::Usual();
    return std::nullopt;
}

bool S_TABLESPEC::assign(std::string_view name, const kx::Usual& value) {
    // FULLFILENAME, ICOUNT and DATASERVER can be read by name but not assigned, so they end in
    // false here. SHARED takes any value; one that is no logical is replaced by the global setting
    // at the next USE.
    const std::string n = kx::Upper(name);
    if (n == "ALIAS") ALIAS = value.textOr("");
    else if (n == "NAME") NAME = value.textOr("");
    else if (n == "FILENAME") FILENAME = value.textOr("");
    else if (n == "OPENMODE") OPENMODE = int(value.numOr(0));
    else if (n == "FPREFIX") FPREFIX = value.textOr("");
    else if (n == "ORDDEFAULT") ORDDEFAULT = value;
    else if (n == "DRIVER") DRIVER = value.textOr("");
    else if (n == "STRUCTCHK") STRUCTCHK = int(value.numOr(0));
    else if (n == "SHARED") SHARED = value;
    else if (n == "READONLY") READONLY = value.logicalOr(false);
    else return false;
    return true;
}

// ---- S_TABLESPECCDX -------------------------------------------------------------

TableSpecPtr S_TABLESPECCDX::create(const kx::Usual& fileName, const kx::Usual& alias, const kx::Usual&,
                                    S_DATABASE* database, const std::optional<Structure>& rows) {
    auto table = std::make_shared<S_TABLESPECCDX>();
    table->initialise(fileName, alias, database, rows, table);
    return table;
}

std::string S_TABLESPECCDX::INDEXFILENAME() const {
    if (INDEXLIST.empty()) return {};
    const std::string full = FULLFILENAME();
    if (full.empty()) return {};
    const std::string name = PRODUCTIONINDEX >= 1 ? S_NTXFILE(full) : S_NTXFILE(full, kx::Usual(1));
    return name.empty() ? std::string() : name + INDEXEXT();
}

int S_TABLESPECCDX::INDEXEXIST(const kx::Usual& position) const {
    if (position.isNumber() && position.num() == 0) {
        const std::string bag = INDEXFILENAME();
        if (bag.empty()) return 0;
        const std::string file = S_FPATHEXTENSION(kx::Usual(bag), kx::Usual(directory()));
        return !file.empty() && kx::dos::fileExists(file) ? 1 : 0;
    }
    return S_TABLESPEC::INDEXEXIST(position);
}

S_TABLESPEC& S_TABLESPECCDX::INDEXERASE() {
    const std::string bag = INDEXFILENAME();
    if (bag.empty()) return *this;
    const std::string file = S_FPATHEXTENSION(kx::Usual(bag), kx::Usual(directory()));
    if (!file.empty() && kx::dos::fileExists(file)) kx::dos::fileErase(file);
    return *this;
}

IndexSpecPtr S_TABLESPECCDX::INDEXSPEC(const kx::Usual& fileName, kx::CodeblockPtr keyBlock, const kx::Usual& keyText,
                                       bool unique, int order, bool descend, const kx::Usual& tag,
                                       kx::CodeblockPtr forBlock, const kx::Usual& forText) const {
    return std::make_shared<S_INDEXSPECCDX>(fileName, std::move(keyBlock), keyText, unique, order, descend, tag,
                                            std::move(forBlock), forText);
}

}  // namespace korvex
