// S_DATABASE: a named set of table specifications and of relations between
// them, with one driver and one directory.
//
// Every dictionary the system reads or writes is described by one
// database, built by a schema function; all file work on a whole
// dictionary goes through it in bulk: which files exist, create, open,
// rebuild and open the indexes, empty, close, erase. The database knows no
// records; callers reach a table by alias (TABLEGET) and work on its open
// server.
//
// Which tables a bulk operation touches depends on their open mode:
//
//   open mode     NETUSE, SETINDEX, USE        CREATE, REINDEX   existence checks
//   0             always                       yes               counted
//   > 0           always                       yes               not counted
//   -1 optional   only when the call's mode    yes               counted
//                 argument is 0
//   -2 excluded   never                        never             not counted
//
// The mode argument defaults to -1, so by default only tables of mode 0
// or more take part. Existence answers are 1 (all), 0 (none), -1 (some).
//
// A table whose open failed has no open server: bulk operations skip it,
// it is never counted as opened, and S_TABLESPEC::SERVER raises an error
// naming it.
#pragma once

#include "dbclass/s_rdd.h"
#include "dbclass/s_relation.h"
#include "dbclass/s_tablespec.h"
#include "platform/value/usual.h"

#include <optional>
#include <string>
#include <vector>

namespace korvex {

// One row of the existence counts: {open mode, tables, can exist, exist}.
struct ExistRow {
    int mode = 0;
    int tables = 0;
    int canExist = 0;
    int exist = 0;
    bool operator==(const ExistRow&) const = default;
};

// The run time's SET DEFAULT directory ("" when none is set).
std::string defaultDir();

class S_DATABASE : public kx::Object {
public:
    // INIT (tables, relations, name, ignored, description, driver,
    // directory). A driver text goes through DRIVER; a descriptor object
    // becomes RDD and its DRIVER the name; anything else the default
    // driver's name. A directory text (trailing blanks removed) goes
    // through PATH.
    explicit S_DATABASE(std::vector<TableSpecPtr> tables = {}, std::vector<RelationPtr> relations = {},
                        const kx::Usual& name = kx::Usual(), const kx::Usual& ignored = kx::Usual(),
                        const kx::Usual& description = kx::Usual(), const kx::Usual& driver = kx::Usual(),
                        const kx::Usual& directory = kx::Usual());

    std::vector<TableSpecPtr> TABLES;
    std::vector<RelationPtr> RELATIONS;
    std::string NAME;
    std::string DESCRIPTION;
    kx::Usual CARGO;
    RddPtr RDD;             // the driver's descriptor (never empty)
    kx::Usual TRIGGER;      // reserved
    kx::Usual CREATEBLOCK;  // reserved

    // A new NTX table specification (not added unless a database is given).
    TableSpecPtr TABLENEW(const kx::Usual& fileName = kx::Usual(), const kx::Usual& alias = kx::Usual(),
                          const kx::Usual& driver = kx::Usual(), S_DATABASE* database = nullptr,
                          const std::optional<Structure>& rows = std::nullopt);
    // The table specification that honours the driver: compound for
    // "DBFCDX" exactly, else NTX.
    TableSpecPtr TABLESPEC(const kx::Usual& fileName = kx::Usual(), const kx::Usual& alias = kx::Usual(),
                           const kx::Usual& driver = kx::Usual(), S_DATABASE* database = nullptr,
                           const std::optional<Structure>& rows = std::nullopt);
    // Every table's files in table order: its DBF, its memo file and its
    // index files (full names; a table whose names are refused adds none).
    std::vector<std::string> FILELIST(const kx::Usual& request = kx::Usual()) const;

    int CHECKTABLEEXIST() const;
    int CHECKINDEXEXIST(int countingMode = 0) const;
    // One row for the mode given, or one per mode met (in order met).
    std::vector<ExistRow> TABLEEXIST(const kx::Usual& mode = kx::Usual()) const;
    std::vector<ExistRow> INDEXEXIST(const kx::Usual& mode = kx::Usual(), int countingMode = 1) const;

    // Opens every selected table anew: the count, 0 when none was selected,
    // -1 an index was missing and rebuilt, -2 an index is missing, -3 a
    // table failed to open (later tables untouched).
    int USE(int mode = -1, bool rebuild = false, const kx::Usual& driver = kx::Usual());
    // Opens every selected table; the number that opened.
    int NETUSE(int mode = -1, const kx::Usual& exclusive = kx::Usual());
    S_DATABASE& SETINDEX(int mode = -1, bool rebuild = false);
    S_DATABASE& TABLEADD(const TableSpecPtr& table);
    // By position (1..count) or by alias (trailing blanks removed, any case).
    TableSpecPtr TABLEGET(const kx::Usual& which) const;
    S_DATABASE& TABLEDEL(const kx::Usual& which);
    S_DATABASE& CREATE();
    S_DATABASE& REINDEX(bool pack = false);
    S_DATABASE& CLOSE();
    S_DATABASE& ERASE();
    S_DATABASE& TABLEERASE();
    S_DATABASE& INDEXERASE();
    S_DATABASE& COMMIT();
    S_DATABASE& UNLOCK();
    // Evaluates the block with each table specification as its argument.
    S_DATABASE& EVAL(const kx::CodeblockPtr& block);
    S_DATABASE& ZAP();

    // Relations.
    S_DATABASE& ADDRELATION(const RelationPtr& relation);
    RelationPtr RELATIONGET(const kx::Usual& position) const;
    S_DATABASE& RELATIONDEL(const kx::Usual& position);
    // Resolves the relations' aliases ("Unknown table in relationship" for
    // one no table bears) and builds every table's relation tree.
    S_DATABASE& INITRELATIONS();

    // Transactions: forwarded to RDD, where they do nothing.
    void TXBEGIN();
    void TXROLLBACK();
    void TXEND();

    const std::string& DRIVER() const { return driver_; }
    // A text becomes the driver name and RDD the descriptor the driver
    // registry answers for it (S_RDD2OBJECT); anything else changes nothing. Answers the driver name.
    const std::string& DRIVER(const kx::Usual& driver);
    // The directory, or SET DEFAULT when the directory is no text.
    std::string PATH() const;
    // NIL or a text is stored; anything else changes nothing.
    std::string PATH(const kx::Usual& directory);

    std::string className() const override { return "S_DATABASE"; }
    std::optional<kx::Usual> access(std::string_view name) override;
    bool assign(std::string_view name, const kx::Usual& value) override;

private:
    // The selection rule of NETUSE, SETINDEX and USE.
    static bool selected(const S_TABLESPEC& table, int mode);
    template <class Row>
    std::vector<ExistRow> counts(const kx::Usual& mode, Row add) const;
    int check(const std::vector<ExistRow>& zero, const std::vector<ExistRow>& optional) const;

    std::string driver_;
    kx::Usual path_;  // NIL or a text
};

}  // namespace korvex
