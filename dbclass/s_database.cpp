// S_DATABASE: bulk file work over the tables of one database.
#include "dbclass/s_database.h"

#include "dbclass/s_assert.h"
#include "dbclass/s_dbserver.h"
#include "dbclass/s_filespec.h"
#include "dbclass/s_fpath.h"
#include "dbclass/s_rddregistry.h"
#include "platform/rdd/settings.h"
#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

#include <algorithm>

namespace korvex {

namespace {

// Keeps the tables and relations of one database and applies file operations to them in list
// order. TABLEADD ties a table to the database, USE or NETUSE opens it, and most later bulk calls
// act through its DATASERVER, passing over tables that have no server. Existence checks tally
// tables or indexes into rows by open mode and then reduce them to one answer. INITRELATIONS
// belongs after the tables and relations are in place, since it resolves aliases against the
// current list.
bool inRange(const kx::Usual& position, std::size_t count) {
    return position.isNumber() && position.num() >= 1 && position.num() <= double(count);
}

}  // namespace

std::string defaultDir() {
    // The file search source is the one holder of SET DEFAULT; reading it
    // means taking it out and putting it back.
    FileSearchSource source = setFileSearchSource(nullptr);
    // Put back before it is called below, so the source is in force again while it runs, and stays
    // so if it throws.
    setFileSearchSource(source);
    return source ? source().defaultDir : std::string();
}

// Tables passed here are stored as they are; the back pointer and the default driver are set by
// TABLEADD alone. The unnamed fourth argument is ignored. A driver that is neither text nor an
// S_RDD object falls through to the current default driver.
S_DATABASE::S_DATABASE(std::vector<TableSpecPtr> tables, std::vector<RelationPtr> relations, const kx::Usual& name,
                       const kx::Usual&, const kx::Usual& description, const kx::Usual& driver,
                       const kx::Usual& directory)
    : TABLES(std::move(tables)), RELATIONS(std::move(relations)), NAME(name.textOr("")),
      DESCRIPTION(description.textOr("")) {
    if (driver.isText()) {
        DRIVER(driver);
    } else if (auto rdd = driver.isObject() ? std::dynamic_pointer_cast<S_RDD>(driver.object()) : nullptr) {
        // A descriptor is taken as it is, without asking the registry.
        RDD = std::move(rdd);
        driver_ = RDD->DRIVER;
    } else {
        DRIVER(kx::Usual(kx::rdd::DBSetDriver()));
    }
    if (directory.isText()) PATH(kx::Usual(kx::RTrim(directory.text())));
}

// ---- driver and directory ---------------------------------------------------------

const std::string& S_DATABASE::DRIVER(const kx::Usual& driver) {
    // Name and descriptor change together, so they stay in step. Anything but text changes nothing
    // and just reads the name.
    if (driver.isText()) {
        driver_ = driver.text();
        RDD = S_RDD2OBJECT(kx::Usual(driver_));
    }
    return driver_;
}

// The fallback is looked up at every call, so a later change of SET DEFAULT shows while no
// directory is stored.
std::string S_DATABASE::PATH() const { return path_.isText() ? path_.text() : defaultDir(); }

std::string S_DATABASE::PATH(const kx::Usual& directory) {
    // NIL clears the stored directory and other types are ignored. The answer is the stored text,
    // thus "" after NIL, where the reading form would give the default directory.
    if (directory.isNil() || directory.isText()) path_ = directory;
    return path_.textOr("");
}

// ---- tables ---------------------------------------------------------------------------

TableSpecPtr S_DATABASE::TABLENEW(const kx::Usual& fileName, const kx::Usual& alias, const kx::Usual& driver,
                                  S_DATABASE* database, const std::optional<Structure>& rows) {
    return S_TABLESPEC::create(fileName, alias, driver, database, rows);
}

TableSpecPtr S_DATABASE::TABLESPEC(const kx::Usual& fileName, const kx::Usual& alias, const kx::Usual& driver,
                                   S_DATABASE* database, const std::optional<Structure>& rows) {
    // The kind of table follows the driver of this database, not the driver argument, which is
    // only handed on.
    if (driver_ == kx::rdd::kDriverCdx) return S_TABLESPECCDX::create(fileName, alias, driver, database, rows);
    return S_TABLESPEC::create(fileName, alias, driver, database, rows);
}

S_DATABASE& S_DATABASE::TABLEADD(const TableSpecPtr& table) {
    if (!table) return *this;
    TABLES.push_back(table);
    table->DATABASE = this;
    // A table that was assigned a driver of its own keeps it; the others take the database's.
    if (table->RDDASSIGNED <= 0) table->DRIVER = driver_;
    return *this;
}

TableSpecPtr S_DATABASE::TABLEGET(const kx::Usual& which) const {
    // Positions count from 1 and fractions are cut: 2.7 finds the second table. With three tables,
    // 3.5 is out of range and gives null.
    if (which.isNumber()) return inRange(which, TABLES.size()) ? TABLES[std::size_t(which.num()) - 1] : nullptr;
    if (!which.isText()) return nullptr;
    // Case and trailing blanks of the request do not matter. With duplicate aliases the first
    // table in the list wins.
    const std::string alias = kx::Upper(kx::RTrim(which.text()));
    for (const TableSpecPtr& t : TABLES)
        if (kx::Upper(t->ALIAS) == alias) return t;
    return nullptr;
}

S_DATABASE& S_DATABASE::TABLEDEL(const kx::Usual& which) {
    // t is a copy of the pointer, so it stays valid while the vector shifts. A table entered twice
    // loses both entries.
    if (const TableSpecPtr t = TABLEGET(which)) std::erase(TABLES, t);
    return *this;
}

std::vector<std::string> S_DATABASE::FILELIST(const kx::Usual&) const {
    std::vector<std::string> files;
    for (const TableSpecPtr& t : TABLES) {
        const std::string dbf = t->FULLFILENAME();
        if (dbf.empty()) continue;
        files.push_back(dbf);
        // Added without a test for empty, unlike the table and index names, so a caller must be
        // ready for an empty entry.
        files.push_back(t->MEMOFILENAME());
        // A CDX table contributes one index file for the whole table, the others one for each
        // entry of INDEXLIST.
        if (const auto* cdx = dynamic_cast<const S_TABLESPECCDX*>(t.get())) {
            const std::string bag = cdx->INDEXFILENAME();
            if (!bag.empty()) files.push_back(S_FPATHEXTENSION(kx::Usual(bag), kx::Usual(t->directory())));
        } else {
            for (const IndexSpecPtr& i : t->INDEXLIST)
                if (const std::string f = i->FULLFILENAME(); !f.empty()) files.push_back(f);
        }
    }
    return files;
}

// ---- existence ----------------------------------------------------------------------------

template <class Row>
std::vector<ExistRow> S_DATABASE::counts(const kx::Usual& mode, Row add) const {
    std::vector<ExistRow> rows;
    // A numeric mode gets its row in advance, so the caller receives one row of zeros even when no
    // table matches. Otherwise rows appear in the order modes are first met: tables of modes 0, 1,
    // 0 give two rows, the first counting two tables.
    if (mode.isNumber()) rows.push_back({int(mode.num()), 0, 0, 0});
    for (const TableSpecPtr& t : TABLES) {
        if (mode.isNumber() && double(t->OPENMODE) != mode.num()) continue;
        auto row = std::find_if(rows.begin(), rows.end(), [&](const ExistRow& r) { return r.mode == t->OPENMODE; });
        if (row == rows.end()) {
            rows.push_back({t->OPENMODE, 0, 0, 0});
            // Taken anew because push_back may have moved the rows and invalidated the iterator.
            row = rows.end() - 1;
        }
        add(*t, *row);
    }
    return rows;
}

std::vector<ExistRow> S_DATABASE::TABLEEXIST(const kx::Usual& mode) const {
    return counts(mode, [](const S_TABLESPEC& t, ExistRow& row) {
        ++row.tables;
        // The table is already counted, so tables may exceed canExist. exist rises only after
        // canExist, which keeps it from ever being the larger.
        if (t.CANEXIST() != 1) return;
        ++row.canExist;
        if (t.EXIST() == 1) ++row.exist;
    });
}

std::vector<ExistRow> S_DATABASE::INDEXEXIST(const kx::Usual& mode, int countingMode) const {
    return counts(mode, [countingMode](const S_TABLESPEC& t, ExistRow& row) {
        row.tables += t.ICOUNT();
        if (t.CANEXIST() != 1) return;
        // Mode 0 counts each table with indexes once, other modes count each index. If two of
        // three indexes are found one by one, the other modes add 3 to canExist and 2 to exist.
        if (countingMode == 0) {
            // A table without indexes must not raise canExist, or check() would report something
            // as absent.
            if (t.ICOUNT() < 1) return;
            ++row.canExist;
            if (t.INDEXEXIST(kx::Usual(0)) > 0) ++row.exist;
        } else {
            for (int n = 1; n <= t.ICOUNT(); ++n) {
                ++row.canExist;
                if (t.INDEXEXIST(kx::Usual(n)) == 1) ++row.exist;
            }
        }
    });
}

int S_DATABASE::check(const std::vector<ExistRow>& zero, const std::vector<ExistRow>& optional) const {
    int exist = 0, canExist = 0;
    for (const auto* rows : {&zero, &optional})
        for (const ExistRow& r : *rows) {
            exist += r.exist;
            canExist += r.canExist;
        }
    // Three of five present gives -1, none of five gives 0, five of five gives 1. Nothing to count
    // also gives 1, as both sums are 0.
    if (exist > 0 && exist != canExist) return -1;
    if (exist != canExist) return 0;
    return 1;
}

int S_DATABASE::CHECKTABLEEXIST() const {
    return check(TABLEEXIST(kx::Usual(openmode::ordinary)), TABLEEXIST(kx::Usual(openmode::optional)));
}

int S_DATABASE::CHECKINDEXEXIST(int countingMode) const {
    return check(INDEXEXIST(kx::Usual(openmode::ordinary), countingMode),
                 INDEXEXIST(kx::Usual(openmode::optional), countingMode));
}

// ---- opening ----------------------------------------------------------------------------------

bool S_DATABASE::selected(const S_TABLESPEC& table, int mode) {
    // A mode of zero or more on the table is enough by itself. A negative one is taken only when
    // the caller passes mode 0, and not if it marks the table as excluded.
    return table.OPENMODE >= 0 || (mode == 0 && table.OPENMODE != openmode::excluded);
}

int S_DATABASE::USE(int mode, bool rebuild, const kx::Usual& driver) {
    int result = 0, count = 0;
    for (const TableSpecPtr& t : TABLES) {
        // Runs before the selection, so a table left out of this opening is closed as well.
        if (t->hasServer()) t->DATASERVER->server().close();
        if (!selected(*t, mode)) continue;
        t->USE(driver);
        if (!t->hasServer()) {
            // A table that fails to open ends the loop: those before it stay open and those after
            // it are not touched.
            result = -3;
            break;
        }
        ++count;
        if (t->INDEXEXIST() < 0) {
            // An index fault does not stop the loop, but it replaces the count in the answer: with
            // three tables opened and one lacking an index, the result is -2, or -1 after the
            // rebuild.
            result = -2;
            if (rebuild) {
                t->DATASERVER->REINDEX();
                result = -1;
            }
        }
    }
    if (result == 0 && count > 0) result = count;
    return result;
}

// Unlike USE, it goes on after a failure, so the caller has to compare the answer with the number
// of tables expected.
int S_DATABASE::NETUSE(int mode, const kx::Usual& exclusive) {
    int opened = 0;
    for (const TableSpecPtr& t : TABLES) {
        if (!selected(*t, mode)) continue;
        const DbServerPtr server = t->NETUSE(exclusive);
        // Only a table that ended up with this open server counts.
        if (server && server->USED() && t->DATASERVER == server) ++opened;
    }
    return opened;
}

S_DATABASE& S_DATABASE::SETINDEX(int mode, bool rebuild) {
    for (const TableSpecPtr& t : TABLES) {
        if (!selected(*t, mode) || !t->hasServer()) continue;
        if (rebuild) {
            // SETINDEX takes no argument here, so the wish to rebuild travels through the table's
            // own flag, which is put back for later openings.
            const int remembered = t->REBUILDINDEXES;
            t->REBUILDINDEXES = 1;
            t->DATASERVER->SETINDEX();
            t->REBUILDINDEXES = remembered;
        } else {
            t->DATASERVER->SETINDEX();
        }
    }
    return *this;
}

S_DATABASE& S_DATABASE::CREATE() {
    // Does not use selected(): every table that can exist is created unless excluded, whatever
    // other mode it has.
    for (const TableSpecPtr& t : TABLES)
        if (t->CANEXIST() == 1 && t->OPENMODE != openmode::excluded) t->CREATE();
    return *this;
}

S_DATABASE& S_DATABASE::REINDEX(bool pack) {
    for (const TableSpecPtr& t : TABLES) {
        if (t->CANEXIST() != 1 || t->OPENMODE == openmode::excluded || !t->hasServer()) continue;
        // Packing takes the place of the REINDEX call; the two are not run one after the other.
        if (pack) t->DATASERVER->server().pack();
        else t->DATASERVER->REINDEX();
    }
    return *this;
}

S_DATABASE& S_DATABASE::CLOSE() {
    for (const TableSpecPtr& t : TABLES)
        if (t->hasServer()) t->DATASERVER->server().close();
    return *this;
}

S_DATABASE& S_DATABASE::ERASE() { return TABLEERASE().INDEXERASE(); }

// Neither the open mode nor CANEXIST is looked at here, so excluded tables are passed on for
// erasing too.
S_DATABASE& S_DATABASE::TABLEERASE() {
    for (const TableSpecPtr& t : TABLES) t->TABLEERASE();
    return *this;
}

S_DATABASE& S_DATABASE::INDEXERASE() {
    for (const TableSpecPtr& t : TABLES) t->INDEXERASE();
    return *this;
}

S_DATABASE& S_DATABASE::COMMIT() {
    for (const TableSpecPtr& t : TABLES)
        if (t->hasServer()) t->DATASERVER->server().commit();
    return *this;
}

S_DATABASE& S_DATABASE::UNLOCK() {
    for (const TableSpecPtr& t : TABLES)
        if (t->hasServer()) t->DATASERVER->server().unlock();
    return *this;
}

// Empties every table that has a server, with no selection by open mode.
S_DATABASE& S_DATABASE::ZAP() {
    for (const TableSpecPtr& t : TABLES)
        if (t->hasServer()) t->DATASERVER->server().zap();
    return *this;
}

S_DATABASE& S_DATABASE::EVAL(const kx::CodeblockPtr& block) {
    if (!block) return *this;
    // Walks a copy of the list, so the block may add or delete tables without upsetting the loop.
    // It still sees the tables listed at the start.
    for (const TableSpecPtr& t : std::vector<TableSpecPtr>(TABLES)) {
        const kx::Usual arg{kx::ObjectPtr(t)};
        block->eval(std::span<const kx::Usual>(&arg, 1));
    }
    return *this;
}

// ---- relations ---------------------------------------------------------------------------------

S_DATABASE& S_DATABASE::ADDRELATION(const RelationPtr& relation) {
    RELATIONS.push_back(relation);
    return *this;
}

RelationPtr S_DATABASE::RELATIONGET(const kx::Usual& position) const {
    return inRange(position, RELATIONS.size()) ? RELATIONS[std::size_t(position.num()) - 1] : nullptr;
}

S_DATABASE& S_DATABASE::RELATIONDEL(const kx::Usual& position) {
    // Later relations move down one position, so several are best deleted from the highest
    // position first.
    if (inRange(position, RELATIONS.size())) RELATIONS.erase(RELATIONS.begin() + std::ptrdiff_t(position.num()) - 1);
    return *this;
}

S_DATABASE& S_DATABASE::INITRELATIONS() {
    for (const RelationPtr& r : RELATIONS) {
        if (!r) continue;
        for (const std::string* alias : {&r->PARENT, &r->CHILD}) {
            // Both ends are stored as plain pointers that do not keep the table alive, so run this
            // again after deleting tables. If the error handler returns from an unknown alias,
            // that end stays null and the loop goes on.
            const TableSpecPtr table = TABLEGET(kx::Usual(*alias));
            S_ASSERT(kx::Usual(table != nullptr), kx::Usual(assertcode::special), kx::Usual::array({kx::Usual(*alias)}),
                     kx::Usual("Unknown table in relationship"));
            (alias == &r->PARENT ? r->PARENTTABLE : r->CHILDTABLE) = table.get();
        }
    }
    for (const TableSpecPtr& t : TABLES) t->RELATIONTREE = S_DDRA2TREE(t->ALIAS, RELATIONS);
    return *this;
}

// ---- transactions ---------------------------------------------------------------------------------

void S_DATABASE::TXBEGIN() { RDD->TXBEGIN(); }
void S_DATABASE::TXROLLBACK() { RDD->TXROLLBACK(); }
void S_DATABASE::TXEND() { RDD->TXEND(); }

// ---- late-bound access ---------------------------------------------------------------------------

std::optional<kx::Usual> S_DATABASE::access(std::string_view name) {
    const std::string n = kx::Upper(name);
    if (n == "NAME") return kx::Usual(NAME);
    if (n == "DESCRIPTION") return kx::Usual(DESCRIPTION);
    if (n == "DRIVER") return kx::Usual(driver_);
    if (n == "PATH") return kx::Usual(PATH());
    if (n == "CARGO") return CARGO;
    if (n == "RDD") return kx::Usual(kx::ObjectPtr(RDD));
    // No value at all means an unknown name, which differs from a known member that holds NIL.
    return std::nullopt;
}

// DRIVER and PATH go through their setters, so their type rules hold here too: a number for DRIVER
// changes nothing, yet the answer is true because the name is known. RDD can be read by name but
// not assigned.
bool S_DATABASE::assign(std::string_view name, const kx::Usual& value) {
    const std::string n = kx::Upper(name);
    if (n == "NAME") NAME = value.textOr("");
    else if (n == "DESCRIPTION") DESCRIPTION = value.textOr("");
    else if (n == "DRIVER") DRIVER(value);
    else if (n == "PATH") PATH(value);
    else if (n == "CARGO") CARGO = value;
    else return false;
    return true;
}

}  // namespace korvex
