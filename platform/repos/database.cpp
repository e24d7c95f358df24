// The SQLite connection, statements and transactions of the repository.
#include "platform/repos/database.h"

#include <dlfcn.h>
#include <sqlite3.h>

namespace kx::repos {
namespace {

// SQLite is loaded when the first connection opens, not when the program
// starts: a run that never opens the repository (a conversion without an
// import, --help) then spends nothing on loading the library and binding
// its symbols. The functions the repository calls, by name.
#define KX_SQLITE_FUNCTIONS(F)                                                                                  \
    F(sqlite3_open_v2)                                                                                          \
    F(sqlite3_close) F(sqlite3_errmsg) F(sqlite3_extended_result_codes) F(sqlite3_busy_timeout) F(sqlite3_exec) \
        F(sqlite3_last_insert_rowid) F(sqlite3_get_autocommit) F(sqlite3_prepare_v2) F(sqlite3_finalize)        \
            F(sqlite3_bind_blob64) F(sqlite3_bind_int64) F(sqlite3_bind_null) F(sqlite3_step) F(sqlite3_sql)    \
                F(sqlite3_column_int64) F(sqlite3_column_blob) F(sqlite3_column_bytes) F(sqlite3_column_type)

struct Sqlite {
#define KX_SQLITE_MEMBER(name) decltype(&::name) name = nullptr;
    KX_SQLITE_FUNCTIONS(KX_SQLITE_MEMBER)
#undef KX_SQLITE_MEMBER
};

// The shared library's name as the dynamic linker knows it.
constexpr const char* kSqliteLibrary = "libsqlite3.so.0";

Sqlite loadSqlite() {
    void* library = ::dlopen(kSqliteLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) throw DatabaseError(SQLITE_CANTOPEN, std::string("cannot load SQLite: ") + ::dlerror());
    Sqlite api;
#define KX_SQLITE_LOOKUP(name)                                                \
    api.name = reinterpret_cast<decltype(api.name)>(::dlsym(library, #name)); \
    if (!api.name) throw DatabaseError(SQLITE_CANTOPEN, std::string(kSqliteLibrary) + " lacks " #name);
    KX_SQLITE_FUNCTIONS(KX_SQLITE_LOOKUP)
#undef KX_SQLITE_LOOKUP
    return api;
}

// The loaded functions; loading the library again after a failure.
const Sqlite& sqlite() {
    static const Sqlite api = loadSqlite();
    return api;
}

}  // namespace

Database::Database(const std::string& hostPath, bool create) {
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite().sqlite3_open_v2(hostPath.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string what = db_ ? sqlite().sqlite3_errmsg(db_) : "out of memory";
        sqlite().sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(rc, "open " + hostPath + ": " + what);
    }
    sqlite().sqlite3_extended_result_codes(db_, 0);
    // Another process that reads the repository (a dump while a run waits
    // for its lock) may hold it for a moment.
    sqlite().sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA foreign_keys = ON");
}

Database::~Database() { sqlite().sqlite3_close(db_); }

void Database::fail(int sqliteCode, std::string_view doing) {
    throw DatabaseError(sqliteCode, std::string(doing) + ": " + sqlite().sqlite3_errmsg(db_));
}

void Database::exec(std::string_view sql) {
    std::string text(sql);
    int rc = sqlite().sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, text);
}

std::int64_t Database::lastInsertRowid() const { return sqlite().sqlite3_last_insert_rowid(db_); }

bool Database::inTransaction() const { return sqlite().sqlite3_get_autocommit(db_) == 0; }

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
    int rc = sqlite().sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) db.fail(rc, sql);
}

Statement::~Statement() { sqlite().sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, std::string_view bytes) {
    // A zero-length blob needs a non-null pointer, or SQLite binds NULL.
    static const char empty = 0;
    const char* data = bytes.empty() ? &empty : bytes.data();
    int rc = sqlite().sqlite3_bind_blob64(stmt_, index, data, bytes.size(), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) db_.fail(rc, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t number) {
    int rc = sqlite().sqlite3_bind_int64(stmt_, index, number);
    if (rc != SQLITE_OK) db_.fail(rc, "bind");
    return *this;
}

Statement& Statement::bindNull(int index) {
    int rc = sqlite().sqlite3_bind_null(stmt_, index);
    if (rc != SQLITE_OK) db_.fail(rc, "bind");
    return *this;
}

bool Statement::step() {
    int rc = sqlite().sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail(rc, sqlite().sqlite3_sql(stmt_));
}

void Statement::run() {
    while (step()) {}
}

std::int64_t Statement::integer(int column) const { return sqlite().sqlite3_column_int64(stmt_, column); }

std::string Statement::bytes(int column) const {
    const void* data = sqlite().sqlite3_column_blob(stmt_, column);
    int size = sqlite().sqlite3_column_bytes(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)) : std::string();
}

bool Statement::isNull(int column) const { return sqlite().sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Transaction::Transaction(Database& db) : db_(db), nested_(db.inTransaction()) {
    // The write lock is taken at once: a transaction that reads first and
    // asks for it later could find another writer in its way.
    db_.exec(nested_ ? "SAVEPOINT step" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        if (nested_) {
            // SQLite may have ended the outer transaction by itself; then
            // there is no savepoint left to go back to.
            if (db_.inTransaction()) db_.exec("ROLLBACK TO step; RELEASE step");
        } else {
            db_.exec("ROLLBACK");
        }
    } catch (const DatabaseError&) {
        // SQLite has rolled back by itself after some errors.
    }
}

void Transaction::commit() {
    db_.exec(nested_ ? "RELEASE step" : "COMMIT");
    done_ = true;
}

}  // namespace kx::repos
