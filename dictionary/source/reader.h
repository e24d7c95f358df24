// What every dictionary reader does on its way through a source
// dictionary into the GDD: takes the open server of a table, closes the
// dictionary on every way out, opens it with its indexes, appends GDD rows
// (with or without a key of their own) and the two rows of a GDD field,
// copies source fields into them and reads a field as text.
#pragma once

#include "dbclass/s_database.h"
#include "dbclass/s_dbserver.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace korvex {

// The open server of a table of a dictionary being read. A table that is
// not in the description, or whose file did not open, stops the run:
// "Error (<open result>) opening <file>".
S_DBSERVER& gdReaderServer(S_DATABASE& database, const std::string& alias);

// Closes a dictionary's tables on every way out of a reader, the fatal
// stop included.
class GdReaderCloseGuard {
public:
    explicit GdReaderCloseGuard(S_DATABASE& database) : database_(database) {}
    ~GdReaderCloseGuard() { database_.CLOSE(); }
    GdReaderCloseGuard(const GdReaderCloseGuard&) = delete;
    GdReaderCloseGuard& operator=(const GdReaderCloseGuard&) = delete;

private:
    S_DATABASE& database_;
};

// Opens the dictionary ("Opening <name>..."), rebuilds its index files
// when `rebuild` answers true once the tables are open ("Creating <name>
// indexes..."), and opens them ("Opening <name> indexes..."). With
// `withOptional` the optional tables whose files are there are opened,
// rebuilt and indexed along with the others; a missing one is left shut.
void gdReaderOpen(S_DATABASE& dictionary, const std::string& name, const std::function<bool()>& rebuild,
                  bool withOptional = false);

// Appends a blank row to a GDD table and stands on it. Lock contention is
// retried and then put to the user; a row that cannot be added stops the
// run ("Cannot add record to <table>"), so nothing is written into
// another record.
void gdAppendRow(S_DBSERVER& server);

// Appends a row keyed with GDNEXTID on its key field and key order, taken
// just before; answers the key.
std::string gdAppendKeyed(S_DBSERVER& server, const char* idField, const char* order);

// Appends one field of a GDD table: its field specification (DDFSPECS,
// a new FIELD_ID and the database's DB_ID) and the data field that puts
// it in the table (DDFIELDS, a new DAFLD_ID, the table's TB_ID, the
// FIELD_ID and its place `order`). Both servers stand on their new rows,
// for the caller to fill the specification.
void gdAppendField(S_DBSERVER& fields, S_DBSERVER& fspecs, const std::string& tableId, const std::string& dbId,
                   const kx::Usual& order);

// A GDD field and the source field whose value it takes.
using GdFieldMap = std::pair<const char*, const char*>;

// Copies each source field of the current source row into its GDD field
// of the current GDD row.
void gdCopyFields(S_DBSERVER& gdd, S_DBSERVER& source, std::initializer_list<GdFieldMap> fields);

// The field as text (empty when it holds no text).
std::string gdFieldText(S_DBSERVER& server, const std::string& field);

}  // namespace korvex
