// A small RAII layer over SQLite for the repository: one connection, and
// statements whose values are always bound, never spliced into the SQL
// text (names come from users' files).
//
// Failures throw DatabaseError; the repository turns them into its result
// codes at its public boundary.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kx::repos {

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int sqliteCode, const std::string& what) : std::runtime_error(what), sqliteCode_(sqliteCode) {}
    // The primary SQLite result code (SQLITE_NOTADB, SQLITE_CORRUPT, ...).
    int sqliteCode() const { return sqliteCode_; }

private:
    int sqliteCode_;
};

class Database;

// One prepared statement. Parameters count from 1, columns from 0.
class Statement {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Texts are bound as blobs: they are bytes in the DOS code page, not
    // UTF-8, and compare byte for byte.
    Statement& bind(int index, std::string_view bytes);
    Statement& bind(int index, std::int64_t number);
    Statement& bindNull(int index);

    // True while a row is there; false when the statement is done.
    bool step();
    // Runs a statement that gives no rows.
    void run();

    std::int64_t integer(int column) const;
    std::string bytes(int column) const;
    bool isNull(int column) const;

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    // Opens an existing database file (create == false) or makes a new one.
    Database(const std::string& hostPath, bool create);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL text that has no parameters (the schema, transaction control).
    void exec(std::string_view sql);
    std::int64_t lastInsertRowid() const;
    // True while a transaction is open (SQLite ends one by itself after
    // some errors: a full disk, a lock it could not get).
    bool inTransaction() const;

    sqlite3* handle() { return db_; }
    [[noreturn]] void fail(int sqliteCode, std::string_view doing);

private:
    sqlite3* db_ = nullptr;
};

// A transaction for the scope: committed by commit(), rolled back when the
// scope is left without it (an error, an exception). Inside a transaction
// that is already open it is a savepoint of that transaction: commit()
// keeps its changes as part of the outer one, leaving the scope without it
// takes back its changes only.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool nested_;
    bool done_ = false;
};

}  // namespace kx::repos
