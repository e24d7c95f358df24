// S_DBSERVER: the open table server of the database layer.
//
// It holds the platform's DBF server (platform/rdd/server.h: navigation,
// fields, filters, orders, locks, on a work area of its own), which its
// users reach through server(), and adds what the layer needs: it knows the table specification it was opened
// for, opens the table's index files from that specification (creating
// missing ones, or finding numbered files on disk), rebuilds them, retries
// appends and locks and then asks the user whether to go on, copies
// records to and from a record buffer, and saves and restores the state of
// its work area.
//
// Lock contention is no error here: ADDREC, FILLOCK and RECLOCK try a
// number of times (setting P_DBLOCKSHORT, default 5; 0 means until it
// works) and then, when asked to, put the question through S_YESNO. Yes
// starts the tries again, No gives up. APPEND, FLOCK and RLOCK are the
// single attempts; a derived server may replace them.
//
// Every operation works on the server's own work area (by its handle,
// never by its alias, which another area may bear too). Index
// specifications act on the current work area, so the server makes its
// area current before it hands them work.
#pragma once

#include "dbclass/s_record.h"
#include "dbclass/s_relation.h"
#include "platform/rdd/server.h"
#include "platform/value/usual.h"

#include <memory>
#include <string>
#include <vector>

namespace korvex {

class S_TABLESPEC;

// Positions of the work-area state that STATUS gives and takes back.
namespace wastate {
inline constexpr int area = 1;    // the work area current when taken; made current last
inline constexpr int status = 2;  // 0 when taken by STATUS (PUSH pushes states of 0 or more)
inline constexpr int recno = 4;
inline constexpr int order = 5;
inline constexpr int relations = 6;  // a copy of RELATIONLIST
inline constexpr int filter = 7;     // {filter text, filter block} when restored
inline constexpr int size = 9;
}  // namespace wastate

// The questions of the retry loops.
std::string appendLockQuestion(const std::string& name);
std::string fileLockQuestion(const std::string& name);
std::string recordLockQuestion(const std::string& name);

class S_DBSERVER : public kx::Object {
    // Declared first: the table stays open while the layer's state goes.
    kx::rdd::DbServer server_;

public:
    // INIT (file, shared, read-only, driver): opens the table in a work
    // area of its own. A failed open leaves it unused (USED() false,
    // NETERR() true); the failure went to the error handler in force.
    S_DBSERVER(const std::string& file, bool shared = false, bool readOnly = false, const std::string& driver = {});
    ~S_DBSERVER() override;

    // The platform's server of the table, for the operations the layer
    // does not carry under its own names.
    kx::rdd::DbServer& server() { return server_; }
    const kx::rdd::DbServer& server() const { return server_; }

    // ---- layer state ----
    std::vector<kx::Usual> STACK;      // saved work-area states
    RelationTreeEntries RELATIONTREE;  // the table's tree, copied by TABLESPEC(...)
    std::shared_ptr<S_RECORD> RECORD;  // the buffer of the last SCATTER
    kx::Usual RELATIONLIST = kx::Usual::array();

    S_TABLESPEC* TABLESPEC() const { return tablespec_; }
    void TABLESPEC(S_TABLESPEC* table);

    // ---- the platform's answers under the layer's names ----
    bool USED() const { return server_.used(); }
    std::string ALIAS() const { return server_.alias(); }
    std::string NAME() const { return server_.name(); }
    bool NETERR() const;
    int FCOUNT() const { return server_.fCount(); }
    bool ISRLOCKED() const;
    bool ISFLOCKED() const;

    // The single attempts of the retry loops.
    virtual bool APPEND(const kx::Usual& releaseLocks = kx::Usual());
    virtual bool FLOCK();
    virtual bool RLOCK(const kx::Usual& recno = kx::Usual());

    // Selects an order by number or by tag. A tag that no open order bears
    // by its own name is looked up among the table's index specifications:
    // the NTX order opened from the specification of that TAG (its file),
    // else the NTX order whose file is named like the tag. So orders of
    // NTX files that carry no name in their header are found by tag too.
    bool SETORDER(const kx::Usual& order);
    // The name of order n: its own, else for an NTX order the TAG of the
    // specification it was opened from, else its file's name part.
    std::string orderName(int n) const;

    // ---- opening and rebuilding the indexes ----
    // Opens the table's index files: the given names, or with none the
    // index specifications' files, or numbered files found on disk.
    S_DBSERVER& SETINDEX(const std::vector<std::string>& files = {});
    S_DBSERVER& REINDEX();
    bool INDEXCLOSE();

    // ---- work-area state ----
    kx::Usual STATUS(const kx::Usual& restore = kx::Usual(), const kx::Usual& excluded = kx::Usual());
    int PUSH(const kx::Usual& excluded = kx::Usual());
    S_DBSERVER& POP(const kx::Usual& position = kx::Usual());

    // ---- appends and locks with retries ----
    bool ADDREC(const kx::Usual& tries = kx::Usual(), const kx::Usual& ask = kx::Usual(),
                const kx::Usual& releaseLocks = kx::Usual());
    bool FILLOCK(const kx::Usual& tries = kx::Usual(), const kx::Usual& ask = kx::Usual());
    bool RECLOCK(const kx::Usual& tries = kx::Usual(), const kx::Usual& ask = kx::Usual(),
                 const kx::Usual& recno = kx::Usual());
    S_DBSERVER& INSERT(const std::shared_ptr<S_RECORD>& buffer, const kx::Usual& releaseLocks = kx::Usual());
    bool INSREC(const std::shared_ptr<S_RECORD>& buffer, const kx::Usual& tries = kx::Usual());

    // ---- record buffer ----
    // Mode 0: the current record; any other mode: a blank record from the
    // specification's structure. The buffer carries the field names.
    std::shared_ptr<S_RECORD> SCATTER(const kx::Usual& mode = kx::Usual());
    // Writes the buffer (nullptr: RECORD) into the current record, by field
    // name when the buffer carries names, else by position.
    S_DBSERVER& GATHER(const std::shared_ptr<S_RECORD>& buffer = nullptr);
    // The veto hook of inserts (event 7) and gathers (event 6): 1 goes ahead.
    virtual int TRIGGEROK(int event, const kx::Usual& value, const std::shared_ptr<S_RECORD>& buffer);

    std::string className() const override { return "S_DBSERVER"; }
    // The fields as properties, and the layer's state by name.
    std::optional<kx::Usual> access(std::string_view name) override;
    bool assign(std::string_view name, const kx::Usual& value) override;

private:
    // Makes the server's area current.
    void selectOwn() const;
    // The loop shared by ADDREC, FILLOCK and RECLOCK.
    template <class Attempt>
    bool retry(const kx::Usual& tries, const kx::Usual& ask, double step, const std::string& question, Attempt attempt);
    int tagOrder(const std::string& tag) const;

    S_TABLESPEC* tablespec_ = nullptr;
    bool appendFailed_ = false;
};

// The empty value of a field type: blanks for "C" and "M", 0, .F., the
// empty date, an empty array, a block that yields .F.; NIL otherwise.
kx::Usual S_X2EMPTY(const kx::Usual& type, const kx::Usual& length = kx::Usual());

// The keyboard wait between two tries: does nothing, at once.
void S_INKEY(double seconds);

}  // namespace korvex
