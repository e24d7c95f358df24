// S_INDEXSPEC and S_INDEXSPECCDX: index orders on the current work area.
#include "dbclass/s_indexspec.h"

#include "dbclass/s_assert.h"
#include "dbclass/s_database.h"
#include "dbclass/s_dbserver.h"
#include "dbclass/s_eset.h"
#include "dbclass/s_filespec.h"
#include "dbclass/s_fpath.h"
#include "dbclass/s_ntxkey.h"
#include "dbclass/s_rdd.h"
#include "dbclass/s_tablespec.h"
#include "platform/dos/files.h"
#include "platform/error/error.h"
#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

namespace korvex {

// Turns one index order into file operations of the xBase engine: building, opening, testing and
// removing it. Every operation first asks FULLFILENAME, which joins the name, the table's
// directory and EXTENSION. CREATE and SETINDEX ask through fullNameOrRaise, so that a missing name
// becomes an error, while EXIST and ERASE take an empty name as nothing to act on. The compound
// variant overrides FILENAME, and the shared path code then yields the table's one file. The
// kx::rdd calls name no work area, so the right one must be current beforehand.
S_INDEXSPEC::S_INDEXSPEC(const kx::Usual& fileName, kx::CodeblockPtr keyBlock, const kx::Usual& keyText, bool unique,
                         int order, bool descend, const kx::Usual& tag, kx::CodeblockPtr forBlock,
                         const kx::Usual& forText)
    : ORDER(order), KEY(std::move(keyBlock), keyText), UNIQUE(unique), DESCEND(descend), TAG(tag.textOr("")),
      FORCONDITION(std::move(forBlock), forText), fileName_(fileName.textOr("")) {}

std::string S_INDEXSPEC::FULLFILENAME(std::string* refusal) const {
    kx::Usual directory;
    if (TABLE) {
        const std::string table = TABLE->FULLFILENAME(refusal);
        // Going on without the table's directory would leave a bare index name, which means a file
        // in the current directory.
        if (table.empty()) return {};
        const S_FILESPEC spec{kx::Usual(table)};
        // A table C:\GDD\CUSTOMER.DBF gives the directory C:\GDD\, so an index named CUST1 becomes
        // C:\GDD\CUST1.NTX.
        directory = spec.DRIVE() + spec.PATH();
    }
    // With when_missing, a name that has a drive or a path of its own keeps it. FILENAME() is
    // virtual, so this same call serves the compound variant.
    return S_FPATHEXTENSION(kx::Usual(FILENAME()), directory, kx::Usual(fpathmode::when_missing), kx::Usual(EXTENSION),
                            kx::Usual(fpathmode::when_missing), refusal);
}

std::string S_INDEXSPEC::fullNameOrRaise(const char* operation) const {
    std::string refusal;
    std::string name = FULLFILENAME(&refusal);
    if (name.empty()) {
        kx::Error e;
        e.genCode = kx::gencode::kOpen;
        e.subSystem = "KORVEX";
        // An empty file name fails without a refusal text, so the tag has to identify the index in
        // the message.
        e.description = refusal.empty() ? "Index " + TAG + " has no file name" : refusal;
        e.operation = operation;
        e.args = kx::Usual::array({kx::Usual(TAG)});
        kx::raise(e);
    }
    // Still empty if kx::raise returns, which is why callers test the name again before they touch
    // a file.
    return name;
}

// Gives the block only when P_NTXBAR is logical true and a block is set; otherwise nil, and the
// index is built without progress calls.
kx::Usual S_INDEXSPEC::progressBlock() {
    const kx::Usual bar = S_ESET(kx::Usual(eset::P_NTXBAR));
    const kx::Usual block = S_ESET(kx::Usual(eset::P_NTXBARBLOCK));
    if (bar.isLogical() && bar.logical() && !block.isNil()) return block;
    return {};
}

void S_INDEXSPEC::CONDSET(const kx::Usual& progress) {
    S_DBSERVER* server = TABLE ? TABLE->server() : nullptr;
    if (!server) return;
    // An absent FOR condition is passed as nil, not as an empty text or a null block.
    const kx::Usual forText = FORCONDITION.EXPR.empty() ? kx::Usual() : kx::Usual(FORCONDITION.EXPR);
    const kx::Usual forBlock = FORCONDITION.BLOCK ? kx::Usual(FORCONDITION.BLOCK) : kx::Usual();
    server->server().setOrderCondition(forText, forBlock, {}, {}, progress, {}, {}, {}, {}, kx::Usual(false),
                                       kx::Usual(DESCEND));
}

S_INDEXSPEC& S_INDEXSPEC::CREATE() {
    S_ASSERT(kx::Usual(TABLE != nullptr), kx::Usual(assertcode::special), kx::Usual::array({kx::Usual()}),
             kx::Usual("Index has no table object"));
    // Without a table there is neither a server to take the condition nor
    // a directory to put the file in: nothing is created.
    if (!TABLE) return *this;
    const std::string file = fullNameOrRaise("ORDCREATE");
    if (file.empty()) return *this;
    // The condition has to be in place before OrdCreate, which takes the key and UNIQUE but has no
    // argument for FOR, descending or progress. The name is resolved earlier still, so a refused
    // one stops before any condition is set.
    CONDSET(progressBlock());
    kx::rdd::OrdCreate(file, TAG, KEY.EXPR, KEY.BLOCK ? kx::Usual(KEY.BLOCK) : kx::Usual(), UNIQUE);
    return *this;
}

S_INDEXSPEC& S_INDEXSPEC::SETINDEX() {
    const std::string file = fullNameOrRaise("DBSETINDEX");
    if (file.empty()) return *this;
    // The header must be right before the engine opens the file and reads the key.
    // ADDRESS_LINE1+CITY is rewritten as ADDRESS_LI+CITY; a key without long names causes no
    // write. An unreadable header gives an empty text, which needs no conversion either.
    const std::string stored = S_NTXKEY(file);
    if (S_NTXCONVERSIONREQUIRED(stored)) S_NTXKEY(file, kx::Usual(S_NTXCONVERT(stored)));
    kx::rdd::DBSetIndex(file);
    return *this;
}

int S_INDEXSPEC::EXIST() const {
    const std::string file = FULLFILENAME();
    return !file.empty() && kx::dos::fileExists(file) ? 1 : 0;
}

S_INDEXSPEC& S_INDEXSPEC::ERASE() {
    const std::string file = FULLFILENAME();
    if (!file.empty()) kx::dos::fileErase(file);
    return *this;
}

// Names match in any case, and an unknown one gives nullopt. FULLFILENAME read this way is empty
// for a refused name and raises nothing.
std::optional<kx::Usual> S_INDEXSPEC::access(std::string_view name) {
    const std::string n = kx::Upper(name);
    if (n == "ORDER") return kx::Usual(ORDER);
    if (n == "EXTENSION") return kx::Usual(EXTENSION);
    if (n == "UNIQUE") return kx::Usual(UNIQUE);
    if (n == "DESCEND") return kx::Usual(DESCEND);
    if (n == "TAG") return kx::Usual(TAG);
    if (n == "FILENAME") return kx::Usual(FILENAME());
    if (n == "FULLFILENAME") return kx::Usual(FULLFILENAME());
    if (n == "REINDEXTEXT") return REINDEXTEXT;
    if (n == "REINDEXROW") return REINDEXROW;
    return std::nullopt;
}

// EXTENSION and FULLFILENAME can be read by name but not assigned; they answer false like an
// unknown name. A value of the wrong type becomes 0, false or an empty text.
bool S_INDEXSPEC::assign(std::string_view name, const kx::Usual& value) {
    const std::string n = kx::Upper(name);
    if (n == "ORDER") ORDER = int(value.numOr(0));
    else if (n == "UNIQUE") UNIQUE = value.logicalOr(false);
    else if (n == "DESCEND") DESCEND = value.logicalOr(false);
    else if (n == "TAG") TAG = value.textOr("");
    else if (n == "FILENAME") FILENAME(value.textOr(""));
    else if (n == "REINDEXTEXT") REINDEXTEXT = value;
    else if (n == "REINDEXROW") REINDEXROW = value;
    else return false;
    return true;
}

// ---- compound variant ------------------------------------------------------

S_INDEXSPECCDX::S_INDEXSPECCDX(const kx::Usual& fileName, kx::CodeblockPtr keyBlock, const kx::Usual& keyText,
                               bool unique, int order, bool descend, const kx::Usual& tag, kx::CodeblockPtr forBlock,
                               const kx::Usual& forText)
    : S_INDEXSPEC(fileName, std::move(keyBlock), keyText, unique, order, descend, tag, std::move(forBlock), forText) {
    // Set in the body because the base class initialises this member to .NTX, and a derived class
    // cannot name it in its own initialiser list.
    EXTENSION = ".CDX";
}

std::string S_INDEXSPECCDX::FILENAME() const {
    // No table, or one that is not an S_TABLESPECCDX, gives an empty name: CREATE and SETINDEX
    // then raise, and EXIST answers 0.
    const auto* table = dynamic_cast<const S_TABLESPECCDX*>(TABLE);
    return table ? table->INDEXFILENAME() : std::string();
}

S_INDEXSPEC& S_INDEXSPECCDX::CREATE() {
    const std::string file = fullNameOrRaise("ORDCREATE");
    if (file.empty()) return *this;
    const kx::Usual forText = FORCONDITION.EXPR.empty() ? kx::Usual() : kx::Usual(FORCONDITION.EXPR);
    const kx::Usual forBlock = FORCONDITION.BLOCK ? kx::Usual(FORCONDITION.BLOCK) : kx::Usual();
    // No start record: a tag covers every record of the table, wherever
    // the record pointer stands.
    kx::rdd::OrdCondSet(forText, forBlock, {}, {}, progressBlock(), {}, {}, {}, {}, kx::Usual(false),
                        kx::Usual(DESCEND));
    // All orders of the table pass the same file here, so TAG alone tells them apart.
    kx::rdd::OrdCreate(file, TAG, KEY.EXPR, KEY.BLOCK ? kx::Usual(KEY.BLOCK) : kx::Usual(), UNIQUE);
    return *this;
}

S_INDEXSPEC& S_INDEXSPECCDX::SETINDEX() {
    // Every tag of the table lives in this one file; the work area opens a
    // bag once, so the second and later tags find it open and change nothing.
    const std::string file = fullNameOrRaise("DBSETINDEX");
    if (!file.empty()) kx::rdd::DBSetIndex(file);
    return *this;
}

int S_INDEXSPECCDX::EXIST() const {
    const std::string file = FULLFILENAME();
    if (file.empty() || !kx::dos::fileExists(file)) return 0;
    const std::string wanted = kx::Upper(kx::AllTrim(TAG));
    // Without a database driver the NTX descriptor reads the tags. Either way they come from the
    // current work area, so a tag in a file that is not open there counts as absent.
    const RddPtr rdd =
        TABLE && TABLE->DATABASE && TABLE->DATABASE->RDD ? TABLE->DATABASE->RDD : std::make_shared<S_RDDNTX>();
    for (const std::string& tag : rdd->WORKAREA2TAGLIST())
        if (kx::Upper(kx::AllTrim(tag)) == wanted) return 1;
    return 0;
}

S_INDEXSPEC& S_INDEXSPECCDX::ERASE() {
    // Removes this one tag and not the file, which may hold other orders of the table.
    if (EXIST() >= 1) kx::rdd::OrdDestroy(TAG, FULLFILENAME());
    return *this;
}

}  // namespace korvex
