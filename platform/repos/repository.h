// The repository database of one directory: applications with their
// search paths, user-defined-commands files and modules.
//
// This is the store under the repository functions (adam.h) and the
// korvex-repos tool. It works on host paths and on bytes; reading the
// files that go into it is the caller's business. Every operation answers
// a result code (errors.h) and changes nothing when it fails: operations
// of several steps run in one transaction.
//
// A batch holds the changes of many operations in one transaction, so
// that they are stored together (one write to the disk, not one an
// operation) or not at all. Inside a batch each operation still changes
// nothing when it fails; when the database itself gives up the batch (a
// full disk, another program's lock), every later operation fails too, and
// so does the commit.
#pragma once

#include "platform/repos/aef.h"
#include "platform/repos/errors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kx::repos {

class Database;

using AppHandle = std::uint16_t;     // applications, libraries among them
using ModuleHandle = std::uint32_t;  // modules

// Everything the repository knows of one application, for views and
// exports.
struct ApplicationView {
    AppHandle handle = 0;
    std::string name;
    bool library = false;
    bool debug = false;
    bool made = false;
    std::optional<std::string> executable;
    std::vector<std::string> libraries;  // the search path by name, in order
    struct Udc {
        std::string path;
        std::string content;
    };
    std::vector<Udc> udcs;
    struct Module {
        ModuleHandle handle = 0;
        std::string name;
        std::optional<std::string> sourcePath;  // the connected file
        std::optional<std::string> source;      // the imported source code
    };
    std::vector<Module> modules;
};

class Repository {
public:
    // The database file of a repository directory.
    static std::string databasePath(const std::string& hostDir);

    // Whether a directory holds a repository, without opening it:
    // no_directory, no_repository or ok.
    static Code locate(const std::string& hostDir);
    // A new repository in an existing directory, holding the standard
    // library applications (schema.h). exists_already when the directory
    // has a repository, no_directory when it is no directory.
    static Code create(const std::string& hostDir);
    // Opens the repository of a directory: no_directory, no_repository,
    // damaged (not a repository database of this format) or ok.
    static std::unique_ptr<Repository> open(const std::string& hostDir, Code& result);

    ~Repository();
    Repository(const Repository&) = delete;
    Repository& operator=(const Repository&) = delete;

    // Starts a batch (nothing when one is open): inUse when another
    // program holds the database.
    Code beginBatch();
    // Stores the batch's changes; when that fails (disk_full, inUse, ...)
    // they are dropped. ok when no batch is open.
    Code commitBatch();
    // Drops the batch's changes; the end of the Repository does too.
    void discardBatch();

    // The handle of the application of that name (names compare byte for
    // byte); 0 and no_application when there is none.
    Code find(const std::string& name, AppHandle& handle);
    // A new, empty application.
    Code createApplication(const std::string& name, bool library, AppHandle& handle);
    // A new application from an export file's content: under `name`, or
    // under the file's own name when none is given. Every library of the
    // file's search path must exist. handle is 0 when it fails.
    Code importApplication(const ExportFile& file, const std::optional<std::string>& name, bool library,
                           AppHandle& handle);
    // ok when the handle names an application.
    Code checkApplication(AppHandle handle);

    Code setDebug(AppHandle handle, bool debug);
    Code setExecutable(AppHandle handle, const std::string& path);
    // The library handles of the search path, in order.
    Code searchPath(AppHandle handle, std::vector<AppHandle>& libraries);
    // Appends a library application to the search path. A library that is
    // already there stays where it is and the answer is ok.
    Code addToSearchPath(AppHandle handle, AppHandle library);
    // Builds the application: every module must have its source code.
    Code make(AppHandle handle);
    Code addUdc(AppHandle handle, const std::string& path, const std::string& content);

    Code createModule(AppHandle handle, const std::string& name, ModuleHandle& module);
    Code connectModule(ModuleHandle module, const std::string& sourcePath);
    // The connected file's path: not_connected when there is none.
    Code connectedPath(ModuleHandle module, std::string& sourcePath);
    Code setModuleSource(ModuleHandle module, const std::string& source);

    // One application, or every application in handle order.
    Code view(AppHandle handle, ApplicationView& view);
    Code viewAll(std::vector<ApplicationView>& views);
    // The export-file content of an application (its modules' source
    // code, not their connections). A module without source code goes
    // with an empty text.
    Code exportApplication(AppHandle handle, ExportFile& file);

private:
    explicit Repository(std::unique_ptr<Database> db);
    // Runs one operation (see the free guarded() in repository.cpp) and
    // keeps track of a batch that the database ended.
    Code guarded(const std::function<Code()>& body);

    std::unique_ptr<Database> db_;
    bool batch_ = false;
    Code batchLost_ = code::ok;  // why the database ended the batch
};

}  // namespace kx::repos
