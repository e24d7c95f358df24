// S_TABLESPEC: one DBF table of a database, and S_TABLESPECCDX, its
// variant for the compound-index driver "DBFCDX"; S_STRUCTCOMPARE, the
// comparison of an expected field structure with a file's.
//
// A table specification says where the table's file lies (FILENAME, its
// own DRIVE and PATH, else the database's PATH), its alias and display
// name, its expected structure, its index orders and how it opens. Once
// opened, DATASERVER is its open table server. The schemas of the
// dictionaries make one per table through S_DATABASE::TABLESPEC; the
// database's bulk operations create, open, index and erase through it.
//
// Open modes (OPENMODE): 0 an ordinary table, -1 an optional table whose
// file may be missing, -2 a table no bulk operation touches; greater
// numbers are ordinary tables the existence checks do not count.
// Structure checks (STRUCTCHK): 0 none, 1 any difference is raised, 2 or
// more the fields may stand in another order.
//
// A name that the file specification refuses (a directory with a "." in
// it, characters outside the DOS set) gives no full file name: creating or
// opening the table then raises an error naming the table and the refused
// name, and does nothing. The file is never looked for elsewhere.
#pragma once

#include "dbclass/s_codeblock.h"
#include "dbclass/s_indexspec.h"
#include "dbclass/s_relation.h"
#include "platform/rdd/structure.h"
#include "platform/value/usual.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

class S_DATABASE;
class S_DBSERVER;
class S_TABLESPEC;
using TableSpecPtr = std::shared_ptr<S_TABLESPEC>;
using DbServerPtr = std::shared_ptr<S_DBSERVER>;

// Open modes and structure checks.
namespace openmode {
inline constexpr int ordinary = 0;
inline constexpr int optional = -1;
inline constexpr int excluded = -2;
}  // namespace openmode
namespace structchk {
inline constexpr int none = 0;
inline constexpr int strict = 1;
inline constexpr int any_order = 2;
}  // namespace structchk

// One field of a structure: {name, type letter, length, decimals, title}.
// Rows read from a file have no title.
struct FieldRow {
    FieldRow() = default;
    FieldRow(std::string n, std::string t, int len, int dec = 0, std::string ttl = {})
        : name(std::move(n)), type(std::move(t)), length(len), decimals(dec), title(std::move(ttl)) {}

    std::string name;  // upper case
    std::string type;  // "C", "N", "D", "L" or "M"
    int length = 0;
    int decimals = 0;
    std::string title;
};
using Structure = std::vector<FieldRow>;

// The rows of an engine structure, and the engine structure of rows.
Structure structOf(const kx::rdd::Structure& structure);
kx::rdd::Structure engineStruct(const Structure& rows);

// Answers of S_STRUCTCOMPARE.
namespace structcmp {
inline constexpr int equal = 0;
inline constexpr int names = -2;  // field count differs, or a field of the file is not expected
inline constexpr int type = -3;   // type, length or decimals differ
inline constexpr int order = -4;  // the same fields in another order
}  // namespace structcmp

// Compares the expected rows with the file's: -2 and -3 end the comparison
// at once; names compare exactly (no trimming, case kept); titles never.
int S_STRUCTCOMPARE(const Structure& expected, const Structure& actual);

class S_TABLESPEC : public kx::Object {
public:
    // INIT (file name, alias, driver name, database, structure rows). The
    // driver-name argument is not used (the driver comes from the
    // database). With a database the new table is added to it (TABLEADD),
    // which is why tables are made by create() and not by the constructor.
    static TableSpecPtr create(const kx::Usual& fileName = kx::Usual(), const kx::Usual& alias = kx::Usual(),
                               const kx::Usual& driver = kx::Usual(), S_DATABASE* database = nullptr,
                               const std::optional<Structure>& rows = std::nullopt);
    S_TABLESPEC();
    ~S_TABLESPEC() override;

    // ---- file-specification part ----
    std::string FILENAME;  // normally a bare name ("DDAPPS")
    std::string DRIVE;     // the table's own drive ("C:"), normally empty
    std::string PATH;      // the table's own directory ("\GDD\"), normally empty
    std::string FULLPATH;  // set to FULLFILENAME when the table is created

    // ---- instance variables ----
    std::string ALIAS;
    std::string NAME;
    int OPENMODE = openmode::ordinary;
    std::string FPREFIX;
    S_CODEBLOCK PKEY;
    int PREVENTDUPLICATES = 0;
    kx::Usual PRODUCTION;
    kx::Usual ORDDEFAULT;  // the tag to select once the indexes are open
    std::vector<IndexSpecPtr> INDEXLIST;
    Structure XSTRUCT;
    std::string DRIVER;
    S_DATABASE* DATABASE = nullptr;  // the owning database
    RelationTreeEntries RELATIONTREE;
    int REBUILDINDEXES = 0;
    int AUTODEFINEINDEXES = 1;
    int RDDASSIGNED = 0;
    kx::Usual CREATEINIT;
    kx::Usual SHARED;  // a logical: open the file shared
    bool READONLY = false;
    int STRUCTCHK = structchk::strict;
    int PRODUCTIONINDEX = 0;
    DbServerPtr DATASERVER;  // the last server opened (it may be closed)

    // ---- methods ----
    const Structure& STRUCTACCESS() const { return XSTRUCT; }
    S_TABLESPEC& STRUCTASSIGN(Structure rows);
    S_TABLESPEC& INDEXADD(IndexSpecPtr index);
    // Writes an empty DBF (and memo) file of XSTRUCT for DRIVER; the rows
    // and driver given replace them first. False when nothing was written.
    bool CREATE(const std::optional<Structure>& rows = std::nullopt, const kx::Usual& driver = kx::Usual());
    int CANEXIST() const { return 1; }
    // The DBF's full name; "" when a name is refused (*refusal says why).
    std::string FULLFILENAME(std::string* refusal = nullptr) const;
    int EXIST() const;
    S_TABLESPEC& TABLEERASE();
    // Opens the table; the new server, or nullptr when no server could be
    // made (refused name, missing optional table). A server whose open
    // failed is answered unopened and DATASERVER keeps its value.
    DbServerPtr USE(const kx::Usual& driver = kx::Usual(), const kx::Usual& fileName = kx::Usual(),
                    const kx::Usual& alias = kx::Usual(), const kx::Usual& shared = kx::Usual(),
                    const kx::Usual& readOnly = kx::Usual());
    // USE with the sharing !exclusive when that is a logical, else SHARED.
    DbServerPtr NETUSE(const kx::Usual& exclusive = kx::Usual());
    virtual S_TABLESPEC& INDEXERASE();
    int ICOUNT() const { return int(INDEXLIST.size()); }
    // By position or by tag (ORDNUMBER); nullptr when none.
    IndexSpecPtr INDEXGET(const kx::Usual& which) const;
    S_TABLESPEC& INDEXDEL(const kx::Usual& which);
    // The position of the first order whose TAG equals the tag, both upper
    // case, no trimming; NIL when none. A value that is no text comes back.
    kx::Usual ORDNUMBER(const kx::Usual& tag) const;
    // The TAG at a position; "" outside 1..ICOUNT. No number comes back.
    kx::Usual ORDNAME(const kx::Usual& position) const;
    virtual int INDEXEXIST(const kx::Usual& position = kx::Usual()) const;
    int MEMOEXIST() const;
    virtual std::string MEMOFILENAME() const;
    virtual std::string INDEXEXT() const { return ".NTX"; }
    // A new index specification of this table's kind (not added).
    virtual IndexSpecPtr INDEXSPEC(const kx::Usual& fileName = kx::Usual(), kx::CodeblockPtr keyBlock = nullptr,
                                   const kx::Usual& keyText = kx::Usual(), bool unique = false, int order = 0,
                                   bool descend = false, const kx::Usual& tag = kx::Usual(),
                                   kx::CodeblockPtr forBlock = nullptr, const kx::Usual& forText = kx::Usual()) const;

    // The open server; when the table has none open, raises an error that
    // names the table ("Table DDAPPS is not open") and answers nullptr.
    S_DBSERVER* server() const;
    // Whether DATASERVER is open.
    bool hasServer() const;
    // The drive and directory of the full file name ("" when refused).
    std::string directory() const;

    std::string className() const override { return "S_TABLESPEC"; }
    std::optional<kx::Usual> access(std::string_view name) override;
    bool assign(std::string_view name, const kx::Usual& value) override;

protected:
    void initialise(const kx::Usual& fileName, const kx::Usual& alias, S_DATABASE* database,
                    const std::optional<Structure>& rows, const TableSpecPtr& self);
    std::string withExtension(const std::string& ext) const;
    void checkStructure(const Structure& actual);
};

class S_TABLESPECCDX : public S_TABLESPEC {
public:
    static TableSpecPtr create(const kx::Usual& fileName = kx::Usual(), const kx::Usual& alias = kx::Usual(),
                               const kx::Usual& driver = kx::Usual(), S_DATABASE* database = nullptr,
                               const std::optional<Structure>& rows = std::nullopt);

    std::string MEMOFILENAME() const override;
    // With 0: 1 when the table has orders and its compound file exists.
    int INDEXEXIST(const kx::Usual& position = kx::Usual()) const override;
    std::string INDEXEXT() const override { return ".CDX"; }
    // Erases the one compound file (no file when the table has no orders).
    S_TABLESPEC& INDEXERASE() override;
    // "" without orders; with PRODUCTIONINDEX the DBF's name part, else the
    // first numbered index name ("DDFCONT1"); then ".CDX". No directory.
    std::string INDEXFILENAME() const;
    IndexSpecPtr INDEXSPEC(const kx::Usual& fileName = kx::Usual(), kx::CodeblockPtr keyBlock = nullptr,
                           const kx::Usual& keyText = kx::Usual(), bool unique = false, int order = 0,
                           bool descend = false, const kx::Usual& tag = kx::Usual(),
                           kx::CodeblockPtr forBlock = nullptr, const kx::Usual& forText = kx::Usual()) const override;

    std::string className() const override { return "S_TABLESPECCDX"; }
};

// The text of a structure mismatch: -2 "Incorrect fieldnames", -3 "Type or
// length mismatch", -4 "Field order mismatch", else "Structure error".
std::string structMessage(int comparison);

// Raises an error of the database layer (subsystem "KORVEX") with a
// generic code, a description and the table's alias as its argument.
kx::Usual tableError(int genCode, const std::string& description, const std::string& alias,
                     const std::string& operation = {});

}  // namespace korvex
