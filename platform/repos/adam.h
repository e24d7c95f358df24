// The repository functions the system calls, under the names it calls
// them by: open and close the repository, find, create, import, open,
// build and close applications, their search paths, user-defined-commands
// files and modules.
//
// Each answers a 16-bit result code (errors.h), 0 on success; handles are
// set through references as the original took their addresses. Paths and
// names are DOS text; the functions read the files they are given through
// the DOS view. One repository is open per process at a time, between
// ADAMINIT and ADAMEXIT; ADAMINIT takes the repository's lock, so no other
// process can use it meanwhile, and ADAMEXIT releases it (so does the end
// of the process).
//
// Whatever the arguments, a call never changes the repository halfway:
// it works, or it answers a code and leaves everything as it was.
//
// The changes of a session are held in one transaction: commitChanges()
// and ADAMEXIT store everything changed since ADAMINIT (or since the last
// commit) at once, discardChanges() drops it. A session's work, such as a
// whole import, thus lands whole or leaves nothing behind, and costs one
// write to the disk instead of one a call.
#pragma once

#include "platform/repos/errors.h"
#include "platform/repos/repository.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kx::repos {

// Opens the repository of the directory and fills in the repository
// identifier that ADAMIMPORTAPP is given later. inUse when another
// process holds it; already_initialised when this process has one open.
Code ADAMINIT(const std::string& directory, std::uint16_t& repository);
// Stores the session's changes as commitChanges() does, closes the
// repository (applications still open with it) and releases its lock;
// the answer is the commit's. Harmless when none is open.
Code ADAMEXIT();

// Stores the session's changes. When that fails (disk_full, inUse when
// another program holds the database, database) nothing of them is
// stored. not_initialised without a session.
Code commitChanges();
// Drops the session's changes since ADAMINIT or the last commit; nothing
// without a session.
void discardChanges();

// An application from an export file under `name`, or under the file's
// own name when none is given. `reserved` must be 0; `library` 1 makes it
// a library application, 0 an ordinary one. The handle is 0 unless it
// worked.
Code ADAMIMPORTAPP(const std::string& exportFile, const std::optional<std::string>& name, std::uint16_t reserved,
                   std::uint16_t library, AppHandle& application, std::uint16_t& repository);

// The application of that name; the handle 0 (and no_application) when
// there is none.
Code APPFIND(const std::string& name, AppHandle& application);
Code APPCREATE(const std::string& name, AppHandle& application);
// Opening and closing only mark the application in use by this session.
// Closing an application that is not open does nothing.
Code APPOPEN(AppHandle application);
Code APPCLOSE(AppHandle application);
// on: 1 or 0; reserved: 0.
Code APPSETDEBUG(AppHandle application, std::uint16_t on, std::uint16_t reserved);
Code APPSETEXENAME(AppHandle application, const std::string& executable);
// Appends a library application to the search path; one that is already
// there stays where it is, and the answer is 0.
Code APPADDSPATH(AppHandle application, AppHandle library);
// The search path, one library at a time: the first, then each next one
// after the library handle given, 0 after the last.
Code APPSPATHGETFIRST(AppHandle application, AppHandle& library);
Code APPSPATHGETNEXT(AppHandle& library);
// Builds the application. The options, the target (nullptr) and the
// flags are reserved and must be 0.
Code APPMAKE(AppHandle application, std::uint16_t options, std::uint16_t mode, const char* target, std::uint16_t flags);
// Attaches a user-defined-commands file: its name and its bytes as they
// are now.
Code APPADDUDC(AppHandle application, const std::string& udcFile);
Code MODCREATE(AppHandle application, const std::string& name, ModuleHandle& module);
// With a path, connects the module to that source file (which must
// exist); with none, imports the connected file's source code into the
// module. The scratch value is set to 0.
Code MODSETEXTERN(ModuleHandle module, const std::optional<std::string>& sourceFile, std::uint16_t& scratch);

// True when another process holds the lock of the repository directory.
// This process's own open repository does not count; a directory without
// a repository is not in use.
bool repositoryInUse(const std::string& directory);

}  // namespace kx::repos
