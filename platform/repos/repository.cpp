// The repository database: every operation with bound parameters, each
// in one statement or one transaction.
#include "platform/repos/repository.h"

#include "platform/repos/database.h"
#include "platform/repos/schema.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <limits>

namespace kx::repos {
namespace {

// An empty path is refused here, before databasePath would turn it into a file in the root
// directory. stat follows symbolic links, so a link to a directory counts as one.
bool isDirectory(const std::string& hostDir) {
    struct stat st {};
    return !hostDir.empty() && ::stat(hostDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file and one that cannot be examined both give false.
bool isFile(const std::string& hostPath) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The result code of a database failure.
Code codeOf(const DatabaseError& e) {
    // The cases are primary result codes, so an extended code would fall through to the general
    // database error.
    switch (e.sqliteCode()) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return code::damaged;
    case SQLITE_FULL: return code::disk_full;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return code::inUse;
    default: return code::database;
    }
}

// Runs one operation; a database failure becomes a result code (the
// transaction of the operation, if any, rolls back on the way out).
Code guarded(const std::function<Code()>& body) {
    // Only DatabaseError is turned into a code; other exceptions pass through. By the time the
    // handler runs, the body's local statements and transaction have been destroyed, so the
    // rollback comes before the code is returned.
    try {
        return body();
    } catch (const DatabaseError& e) {
        return codeOf(e);
    }
}

// A name as an application, module or library has it: not empty, and
// able to stand on a line of an export file.
bool validName(const std::string& name) { return isRecordName(name); }

// The SQL must have one parameter, the id. Only the presence of a row counts; its columns are not
// read.
bool exists(Database& db, std::string_view sql, std::int64_t id) {
    Statement s(db, sql);
    s.bind(1, id);
    return s.step();
}

bool applicationExists(Database& db, AppHandle handle) {
    // Handle 0 means no application and is answered without a query.
    return handle != 0 && exists(db, "SELECT 1 FROM applications WHERE id = ?", handle);
}

// The caller must hold a transaction, because the full case is found only after the row has been
// inserted. The handle stays 0 on every failure.
Code insertApplication(Database& db, const std::string& name, bool library, AppHandle& handle) {
    handle = 0;
    if (!validName(name)) return code::bad_name;
    {
        // Looking first gives a duplicate its own code instead of a general database failure. The
        // inner scope ends the lookup statement before the insert starts.
        Statement find(db, "SELECT 1 FROM applications WHERE name = ?");
        find.bind(1, name);
        if (find.step()) return code::name_taken;
    }
    Statement insert(db, "INSERT INTO applications (name, library) VALUES (?, ?)");
    insert.bind(1, name).bind(2, std::int64_t(library ? 1 : 0)).run();
    std::int64_t id = db.lastInsertRowid();
    // SQLite's rowid is a 64-bit number; one beyond the range of AppHandle would be cut by the
    // cast below into a handle for some other row.
    if (id <= 0 || id > std::numeric_limits<AppHandle>::max()) return code::full;  // the caller rolls back
    handle = static_cast<AppHandle>(id);
    return code::ok;
}

// The order of the checks decides the code: an ordinary application given as its own library
// answers not_a_library, and own_library is reached only when it is a library application.
Code appendLibrary(Database& db, AppHandle handle, AppHandle library) {
    Statement kind(db, "SELECT library FROM applications WHERE id = ?");
    kind.bind(1, std::int64_t(library));
    if (library == 0 || !kind.step()) return code::no_library;
    if (kind.integer(0) != 1) return code::not_a_library;
    if (library == handle) return code::own_library;
    {
        // Already in the search path: it stays where it is.
        Statement there(db, "SELECT 1 FROM search_paths WHERE application = ? AND library = ?");
        there.bind(1, std::int64_t(handle)).bind(2, std::int64_t(library));
        if (there.step()) return code::ok;
    }
    // The new position is one past the highest: after 1 and 2 comes 3. For an empty path MAX gives
    // NULL, which COALESCE makes 0, so the first library gets 1. An aggregate without GROUP BY
    // gives one row even when nothing matches, so that first insert happens too. ?1 is bound once
    // and used twice.
    Statement add(db,
                  "INSERT INTO search_paths (application, position, library) "
                  "SELECT ?1, COALESCE(MAX(position), 0) + 1, ?2 FROM search_paths WHERE application = ?1");
    add.bind(1, std::int64_t(handle)).bind(2, std::int64_t(library)).run();
    return code::ok;
}

// Module names are looked up within one application, so two applications may each have a MAIN.PRG.
// As with insertApplication, the caller's transaction takes back a row whose id is out of range.
Code insertModule(Database& db, AppHandle handle, const std::string& name, const std::optional<std::string>& source,
                  ModuleHandle& module) {
    module = 0;
    if (!validName(name)) return code::bad_name;
    {
        Statement find(db, "SELECT 1 FROM modules WHERE application = ? AND name = ?");
        find.bind(1, std::int64_t(handle)).bind(2, name);
        if (find.step()) return code::module_taken;
    }
    Statement insert(db, "INSERT INTO modules (application, name, source) VALUES (?, ?, ?)");
    insert.bind(1, std::int64_t(handle)).bind(2, name);
    // NULL and an empty source are different states: make() refuses a module whose source is NULL
    // and accepts an empty one.
    if (source) {
        insert.bind(3, *source);
    } else {
        insert.bindNull(3);
    }
    insert.run();
    std::int64_t id = db.lastInsertRowid();
    if (id <= 0 || id > std::int64_t(std::numeric_limits<ModuleHandle>::max())) return code::full;
    module = static_cast<ModuleHandle>(id);
    return code::ok;
}

// A database failure leaves as an exception, so the returned code is always ok and
// importApplication need not look at it.
Code insertUdc(Database& db, AppHandle handle, const std::string& path, const std::string& content) {
    Statement add(db, "INSERT INTO udc_files (application, path, content) VALUES (?, ?, ?)");
    add.bind(1, std::int64_t(handle)).bind(2, path).bind(3, content).run();
    return code::ok;
}

}  // namespace

std::string Repository::databasePath(const std::string& hostDir) {
    std::string path = hostDir;
    if (path.empty() || path.back() != '/') path += '/';
    return path + std::string(kDatabaseFile);
}

// Schema, format row and standard libraries go into one transaction, and the file is removed on
// any failure code, so a later open() does not meet a half-filled repository.
Code Repository::create(const std::string& hostDir) {
    if (!isDirectory(hostDir)) return code::no_directory;
    const std::string file = databasePath(hostDir);
    struct stat st {};
    // lstat does not follow links, so even a symbolic link that leads nowhere counts as existing.
    // This check is also what entitles the unlink below to remove the file: it was made by this
    // call.
    if (::lstat(file.c_str(), &st) == 0) return code::exists_already;
    // The qualified name picks the free function. Inside the class the plain name means the
    // member, which needs an open Repository.
    Code result = kx::repos::guarded([&] {
        Database db(file, true);
        Transaction t(db);
        for (std::string_view statement : kSchema) db.exec(statement);
        Statement format(db, "INSERT INTO repository (format) VALUES (?)");
        format.bind(1, kSchemaFormat).run();
        for (std::string_view library : kStandardLibraries) {
            AppHandle handle = 0;
            Code r = insertApplication(db, std::string(library), true, handle);
            // Leaving without commit destroys t and then db, so the rollback and the closing of
            // the file are done before the unlink.
            if (r != code::ok) return r;
            Statement made(db, "UPDATE applications SET made = 1 WHERE id = ?");
            made.bind(1, std::int64_t(handle)).run();
        }
        t.commit();
        return code::ok;
    });
    // The file did not exist before: a repository half made goes again.
    if (result != code::ok) ::unlink(file.c_str());
    return result;
}

// Looks at the file system only; whether the file really is a repository database is found out by
// open().
Code Repository::locate(const std::string& hostDir) {
    if (!isDirectory(hostDir)) return code::no_directory;
    if (!isFile(databasePath(hostDir))) return code::no_repository;
    return code::ok;
}

// Returns null with the reason in result, or a repository with result ok.
std::unique_ptr<Repository> Repository::open(const std::string& hostDir, Code& result) {
    result = locate(hostDir);
    if (result != code::ok) return nullptr;
    const std::string file = databasePath(hostDir);
    std::unique_ptr<Repository> repository;
    result = kx::repos::guarded([&] {
        auto db = std::make_unique<Database>(file, false);
        Statement format(*db, "SELECT format FROM repository");
        // The format row doubles as the test of identity: a table without a row and a row with
        // another number both answer damaged.
        if (!format.step() || format.integer(0) != kSchemaFormat) return code::damaged;
        repository.reset(new Repository(std::move(db)));
        return code::ok;
    });
    // Only the general code is changed; inUse and disk_full keep their meaning, so a busy
    // repository is not reported as damaged.
    if (result == code::database) result = code::damaged;  // no such table: not our database
    return result == code::ok ? std::move(repository) : nullptr;
}

Repository::Repository(std::unique_ptr<Database> db) : db_(std::move(db)) {}

// A batch that was never committed is dropped. This runs in the destructor's body, while db_ is
// still open.
Repository::~Repository() { discardBatch(); }

// The free guarded with the state of the batch around it: refuse when the batch is already lost,
// run the body, then note whether the body's error ended the batch. Operations that change or read
// the database must go through here, or they could work outside a batch the caller believes open.
Code Repository::guarded(const std::function<Code()>& body) {
    // A batch that SQLite ended by itself after an error must not let the
    // operations after it store their changes one by one.
    if (batch_ && !db_->inTransaction()) return batchLost_ ? batchLost_ : code::database;
    Code result = kx::repos::guarded(body);
    // Keeps the first error that ended the batch. If a full disk makes SQLite roll back during the
    // third operation, that one answers disk_full, and so do the following ones and commitBatch.
    if (batch_ && !db_->inTransaction() && !batchLost_) batchLost_ = result != code::ok ? result : code::database;
    return result;
}

// Batches do not nest: a second call while one is open changes nothing, and a single commitBatch
// or discardBatch ends it.
Code Repository::beginBatch() {
    if (batch_) return code::ok;
    Code result = kx::repos::guarded([&] {
        // IMMEDIATE asks for the write lock at once, so another writer shows up here as inUse and
        // not at the first change in the middle of the batch.
        db_->exec("BEGIN IMMEDIATE");
        return code::ok;
    });
    if (result == code::ok) {
        batch_ = true;
        batchLost_ = code::ok;
    }
    return result;
}

Code Repository::commitBatch() {
    if (!batch_) return code::ok;
    // A lost batch reports the error that ended it, and COMMIT is not tried.
    Code result = batchLost_;
    if (result == code::ok && !db_->inTransaction()) result = code::database;
    if (result == code::ok) {
        result = kx::repos::guarded([&] {
            db_->exec("COMMIT");
            return code::ok;
        });
    }
    // A commit that failed takes the changes back: the batch is stored
    // whole or not at all.
    if (result != code::ok) discardBatch();
    batch_ = false;
    return result;
}

void Repository::discardBatch() {
    if (!batch_) return;
    // Cleared before the rollback, so the batch is over however the rollback ends.
    batch_ = false;
    // ROLLBACK without an open transaction is an error in SQLite, so a batch that has already
    // ended needs no more than the cleared flag.
    if (!db_->inTransaction()) return;
    try {
        db_->exec("ROLLBACK");
    } catch (const DatabaseError&) {
        // SQLite has rolled back by itself.
    }
}

// The name is bound as a blob, so the match is byte for byte and case counts.
Code Repository::find(const std::string& name, AppHandle& handle) {
    handle = 0;
    return guarded([&] {
        Statement s(*db_, "SELECT id FROM applications WHERE name = ?");
        s.bind(1, name);
        if (!s.step()) return code::no_application;
        handle = static_cast<AppHandle>(s.integer(0));
        return code::ok;
    });
}

Code Repository::createApplication(const std::string& name, bool library, AppHandle& handle) {
    handle = 0;
    return guarded([&] {
        // Within a batch this is a savepoint: a name already taken undoes this call only, and the
        // batch's earlier changes stay.
        Transaction t(*db_);
        Code result = insertApplication(*db_, name, library, handle);
        if (result != code::ok) {
            handle = 0;
            return result;
        }
        t.commit();
        return code::ok;
    });
}

// Stores the whole export file or nothing, since each early return leaves the transaction
// uncommitted. The file holds no library flag, so the caller supplies it.
Code Repository::importApplication(const ExportFile& file, const std::optional<std::string>& name, bool library,
                                   AppHandle& handle) {
    handle = 0;
    Code result = guarded([&] {
        Transaction t(*db_);
        // The new handle stays in a local until the commit has succeeded, so the caller never gets
        // the handle of a row that was rolled back.
        AppHandle created = 0;
        // A given name replaces the one in the file, which allows importing beside an application
        // that already has that name.
        Code r = insertApplication(*db_, name ? *name : file.application, library, created);
        if (r != code::ok) return r;
        Statement debug(*db_, "UPDATE applications SET debug = ?, exe_name = ? WHERE id = ?");
        debug.bind(1, std::int64_t(file.debug ? 1 : 0));
        if (file.executable) {
            debug.bind(2, *file.executable);
        } else {
            debug.bindNull(2);
        }
        debug.bind(3, std::int64_t(created)).run();
        for (const std::string& libraryName : file.libraries) {
            Statement find(*db_, "SELECT id FROM applications WHERE name = ?");
            find.bind(1, libraryName);
            // Libraries are matched by name and must be in this repository already. They are added
            // in file order, and a name listed twice keeps its first place. The new application's
            // own name is found too, as its row exists by now, and appendLibrary then refuses it.
            if (!find.step()) return code::no_library;
            r = appendLibrary(*db_, created, static_cast<AppHandle>(find.integer(0)));
            if (r != code::ok) return r;
        }
        for (const auto& udc : file.udcs) insertUdc(*db_, created, udc.name, udc.content);
        for (const auto& module : file.modules) {
            ModuleHandle m = 0;
            r = insertModule(*db_, created, module.name, module.source, m);
            if (r != code::ok) return r;
        }
        t.commit();
        handle = created;
        return code::ok;
    });
    if (result != code::ok) handle = 0;
    return result;
}

Code Repository::checkApplication(AppHandle handle) {
    return guarded([&] { return applicationExists(*db_, handle) ? code::ok : code::no_application; });
}

Code Repository::setDebug(AppHandle handle, bool debug) {
    return guarded([&] {
        // An UPDATE that matches no row is a success in SQLite, so an unknown handle has to be
        // found before it. The other setters check first for the same reason.
        if (!applicationExists(*db_, handle)) return code::no_application;
        Statement s(*db_, "UPDATE applications SET debug = ? WHERE id = ?");
        s.bind(1, std::int64_t(debug ? 1 : 0)).bind(2, std::int64_t(handle)).run();
        return code::ok;
    });
}

Code Repository::setExecutable(AppHandle handle, const std::string& path) {
    return guarded([&] {
        if (!applicationExists(*db_, handle)) return code::no_application;
        // The handle is checked before the path, so a wrong handle answers no_application even
        // with an empty path.
        if (!validName(path)) return code::bad_exe_name;
        Statement s(*db_, "UPDATE applications SET exe_name = ? WHERE id = ?");
        s.bind(1, path).bind(2, std::int64_t(handle)).run();
        return code::ok;
    });
}

Code Repository::searchPath(AppHandle handle, std::vector<AppHandle>& libraries) {
    libraries.clear();
    return guarded([&] {
        if (!applicationExists(*db_, handle)) return code::no_application;
        Statement s(*db_, "SELECT library FROM search_paths WHERE application = ? ORDER BY position");
        s.bind(1, std::int64_t(handle));
        while (s.step()) libraries.push_back(static_cast<AppHandle>(s.integer(0)));
        return code::ok;
    });
}

// The transaction covers both the lookups in appendLibrary and its insert. A library already in
// the path also answers ok, with its position unchanged.
Code Repository::addToSearchPath(AppHandle handle, AppHandle library) {
    return guarded([&] {
        if (!applicationExists(*db_, handle)) return code::no_application;
        Transaction t(*db_);
        Code r = appendLibrary(*db_, handle, library);
        if (r == code::ok) t.commit();
        return r;
    });
}

// Nothing is built here: the call checks the modules and sets the made flag.
Code Repository::make(AppHandle handle) {
    return guarded([&] {
        if (!applicationExists(*db_, handle)) return code::no_application;
        // One module with a NULL source is enough to refuse. An application without modules has no
        // such row and passes.
        if (exists(*db_, "SELECT 1 FROM modules WHERE application = ? AND source IS NULL", handle)) {
            return code::no_source_to_make;
        }
        Statement s(*db_, "UPDATE applications SET made = 1 WHERE id = ?");
        s.bind(1, std::int64_t(handle)).run();
        return code::ok;
    });
}

Code Repository::addUdc(AppHandle handle, const std::string& path, const std::string& content) {
    return guarded([&] {
        if (!applicationExists(*db_, handle)) return code::no_application;
        if (!validName(path)) return code::bad_name;
        return insertUdc(*db_, handle, path, content);
    });
}

Code Repository::createModule(AppHandle handle, const std::string& name, ModuleHandle& module) {
    module = 0;
    return guarded([&] {
        if (!applicationExists(*db_, handle)) return code::no_application;
        Transaction t(*db_);
        // A new module starts with a NULL source, so make() refuses its application until
        // setModuleSource has stored one.
        Code r = insertModule(*db_, handle, name, std::nullopt, module);
        if (r != code::ok) {
            module = 0;
            return r;
        }
        t.commit();
        return code::ok;
    });
}

Code Repository::connectModule(ModuleHandle module, const std::string& sourcePath) {
    return guarded([&] {
        if (module == 0 || !exists(*db_, "SELECT 1 FROM modules WHERE id = ?", module)) return code::no_module;
        // The file itself is not looked for here; only a path that cannot stand as a record name
        // gives source_missing.
        if (!validName(sourcePath)) return code::source_missing;
        Statement s(*db_, "UPDATE modules SET source_path = ? WHERE id = ?");
        s.bind(1, sourcePath).bind(2, std::int64_t(module)).run();
        return code::ok;
    });
}

Code Repository::connectedPath(ModuleHandle module, std::string& sourcePath) {
    sourcePath.clear();
    return guarded([&] {
        Statement s(*db_, "SELECT source_path FROM modules WHERE id = ?");
        s.bind(1, std::int64_t(module));
        // Telling the cases apart takes two steps: no row means no such module, while a row with a
        // NULL path means a module not yet connected.
        if (module == 0 || !s.step()) return code::no_module;
        if (s.isNull(0)) return code::not_connected;
        sourcePath = s.bytes(0);
        return code::ok;
    });
}

// The caller passes the text, and the connected file is not read here. The old source is replaced
// whole, and an empty text is stored as an empty source, not as NULL.
Code Repository::setModuleSource(ModuleHandle module, const std::string& source) {
    return guarded([&] {
        if (module == 0 || !exists(*db_, "SELECT 1 FROM modules WHERE id = ?", module)) return code::no_module;
        Statement s(*db_, "UPDATE modules SET source = ? WHERE id = ?");
        s.bind(1, source).bind(2, std::int64_t(module)).run();
        return code::ok;
    });
}

// Collects the application from four queries: its own row, then libraries, files and modules. v is
// reset first, so nothing from an earlier view remains in it.
Code Repository::view(AppHandle handle, ApplicationView& v) {
    v = ApplicationView{};
    return guarded([&] {
        Statement app(*db_, "SELECT name, library, debug, made, exe_name FROM applications WHERE id = ?");
        app.bind(1, std::int64_t(handle));
        if (handle == 0 || !app.step()) return code::no_application;
        v.handle = handle;
        v.name = app.bytes(0);
        v.library = app.integer(1) == 1;
        v.debug = app.integer(2) == 1;
        v.made = app.integer(3) == 1;
        if (!app.isNull(4)) v.executable = app.bytes(4);

        // The join turns library handles into names, which exportApplication needs because handles
        // have meaning only within one repository.
        Statement path(*db_,
                       "SELECT a.name FROM search_paths p JOIN applications a ON a.id = p.library "
                       "WHERE p.application = ? ORDER BY p.position");
        path.bind(1, std::int64_t(handle));
        while (path.step()) v.libraries.push_back(path.bytes(0));

        Statement udcs(*db_, "SELECT path, content FROM udc_files WHERE application = ? ORDER BY id");
        udcs.bind(1, std::int64_t(handle));
        while (udcs.step()) v.udcs.push_back({udcs.bytes(0), udcs.bytes(1)});

        Statement modules(*db_, "SELECT id, name, source_path, source FROM modules WHERE application = ? ORDER BY id");
        modules.bind(1, std::int64_t(handle));
        while (modules.step()) {
            ApplicationView::Module m;
            m.handle = static_cast<ModuleHandle>(modules.integer(0));
            m.name = modules.bytes(1);
            // A NULL column leaves the optional unset, which is how dumpText knows to leave out
            // "connected" or to write "no source".
            if (!modules.isNull(2)) m.sourcePath = modules.bytes(2);
            if (!modules.isNull(3)) m.source = modules.bytes(3);
            v.modules.push_back(std::move(m));
        }
        return code::ok;
    });
}

Code Repository::viewAll(std::vector<ApplicationView>& views) {
    views.clear();
    // The handles are gathered first, so the listing statement is finished before view() runs its
    // own queries. On an error, views keeps the applications read before it.
    std::vector<AppHandle> handles;
    Code r = guarded([&] {
        Statement s(*db_, "SELECT id FROM applications ORDER BY id");
        while (s.step()) handles.push_back(static_cast<AppHandle>(s.integer(0)));
        return code::ok;
    });
    if (r != code::ok) return r;
    for (AppHandle h : handles) {
        ApplicationView v;
        r = view(h, v);
        if (r != code::ok) return r;
        views.push_back(std::move(v));
    }
    return code::ok;
}

// Built on view(), so libraries come in search order and files and modules by id. The library and
// made flags and the connected paths are not carried over.
Code Repository::exportApplication(AppHandle handle, ExportFile& file) {
    file = ExportFile{};
    ApplicationView v;
    Code r = view(handle, v);
    if (r != code::ok) return r;
    file.application = v.name;
    file.debug = v.debug;
    file.executable = v.executable;
    file.libraries = v.libraries;
    for (const auto& udc : v.udcs) file.udcs.push_back({udc.path, udc.content});
    // A module without source goes out with an empty one, so importing the file stores an empty
    // source where this repository has NULL.
    for (const auto& m : v.modules) file.modules.push_back({m.name, m.source.value_or(std::string())});
    return code::ok;
}

}  // namespace kx::repos
