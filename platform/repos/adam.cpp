// The repository functions over the repository of one directory: the
// session between ADAMINIT and ADAMEXIT, and the files they read through
// the DOS view.
#include "platform/repos/adam.h"

#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/files.h"
#include "platform/repos/aef.h"
#include "platform/repos/lock.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

namespace kx::repos {
namespace {

struct Session {
    // Members are destroyed in reverse order of declaration, so the lock must stand before
    // `repository`: the repository is then closed while the lock is still held, and only
    // afterwards can another process take it.
    std::unique_ptr<RepositoryLock> lock;
    std::unique_ptr<Repository> repository;
    std::uint16_t id = 0;
    // A set, not a counter: opening an application twice leaves one entry, and a single APPCLOSE
    // removes it.
    std::set<AppHandle> openApplications;
    // The search path walk of APPSPATHGETFIRST / APPSPATHGETNEXT.
    bool walking = false;
    // The handles as they stood when APPSPATHGETFIRST ran. A library appended during the walk does
    // not appear until the walk is started again.
    std::vector<AppHandle> walk;
    std::size_t walked = 0;  // how many of `walk` were handed out
};

std::unique_ptr<Session> session;
// Outlives the sessions, so a later session gets a different identifier and ADAMIMPORTAPP can
// refuse one kept from an earlier session.
std::uint16_t lastId = 0;

// A host directory named by DOS text; empty for an empty text or an
// unmapped drive (an empty ApplicationsPath must not mean "here").
std::string hostDirectory(const std::string& dosDir) {
    if (dosDir.find_first_not_of(' ') == std::string::npos) return {};
    return kx::dos::toHostPath(dosDir).value_or(std::string());
}

// The same directory, however it is spelled.
std::string canonical(const std::string& hostDir) {
    char resolved[PATH_MAX];
    // When the path cannot be resolved, for example because it does not exist, the spelling given
    // is used, so the comparison in repositoryInUse() still has a text to work with.
    return ::realpath(hostDir.c_str(), resolved) ? std::string(resolved) : hostDir;
}

}  // namespace

Code ADAMINIT(const std::string& directory, std::uint16_t& repository) {
    if (session) return code::already_initialised;
    const std::string host = hostDirectory(directory);
    if (host.empty()) return code::no_directory;
    // Asked before the lock is taken, so a directory where no repository is found is answered with
    // that code and no lock is tried.
    Code result = Repository::locate(host);
    if (result != code::ok) return result;
    // The session is built in a local and moved into `session` only after every step has worked.
    // An early return destroys what was acquired so far, leaves `repository` untouched, and lets
    // ADAMINIT be called again.
    auto next = std::make_unique<Session>();
    next->lock = RepositoryLock::acquire(host, result);
    if (!next->lock) return result;
    next->repository = Repository::open(host, result);
    if (!next->repository) return result;  // the lock goes with `next`
    result = next->repository->beginBatch();
    if (result != code::ok) return result;
    // Identifiers run from 1 to 65535: after 65535 the increment wraps to 0 and the second one
    // makes it 1, so 0 is never given out.
    if (++lastId == 0) ++lastId;
    next->id = lastId;
    repository = next->id;
    session = std::move(next);
    return code::ok;
}

Code ADAMEXIT() {
    if (!session) return code::ok;
    const Code stored = session->repository->commitBatch();
    // The session ends whether or not the commit worked, so a caller that gets an error code here
    // has nothing left to retry on.
    session.reset();
    return stored;
}

Code commitChanges() {
    if (!session) return code::not_initialised;
    Code result = session->repository->commitBatch();
    // The session goes on in a batch of its own again.
    Code next = session->repository->beginBatch();
    // The commit's failure takes precedence. The code of beginBatch() is answered only when the
    // commit itself went well.
    return result != code::ok ? result : next;
}

void discardChanges() {
    if (!session) return;
    session->repository->discardBatch();
    session->repository->beginBatch();
}

Code ADAMIMPORTAPP(const std::string& exportFile, const std::optional<std::string>& name, std::uint16_t reserved,
                   std::uint16_t library, AppHandle& application, std::uint16_t& repository) {
    application = 0;
    // The identifier is only compared here, never set, although it is passed by reference.
    if (!session || repository != session->id) return code::not_initialised;
    if (reserved != 0 || library > 1) return code::bad_argument;
    // The file is read and parsed completely before the repository is touched, so an unreadable or
    // damaged export changes nothing.
    std::optional<std::string> bytes = kx::dos::readWholeFile(exportFile);
    if (!bytes) return code::aef_unreadable;
    ParsedExport parsed = parseExport(*bytes);
    if (parsed.code != code::ok) return parsed.code;
    return session->repository->importApplication(parsed.file, name, library == 1, application);
}

Code APPFIND(const std::string& name, AppHandle& application) {
    application = 0;
    if (!session) return code::not_initialised;
    return session->repository->find(name, application);
}

Code APPCREATE(const std::string& name, AppHandle& application) {
    application = 0;
    if (!session) return code::not_initialised;
    return session->repository->createApplication(name, false, application);
}

Code APPOPEN(AppHandle application) {
    if (!session) return code::not_initialised;
    Code result = session->repository->checkApplication(application);
    // Only an application the repository knows is marked open, which is what lets APPCLOSE trust
    // the mark later.
    if (result == code::ok) session->openApplications.insert(application);
    return result;
}

Code APPCLOSE(AppHandle application) {
    if (!session) return code::not_initialised;
    // An application this session opened is closed without asking the
    // database, which may have dropped the session's changes (and the
    // application with them) after a failure.
    if (session->openApplications.erase(application) == 1) return code::ok;
    return session->repository->checkApplication(application);
}

Code APPSETDEBUG(AppHandle application, std::uint16_t on, std::uint16_t reserved) {
    if (!session) return code::not_initialised;
    if (on > 1 || reserved != 0) return code::bad_argument;
    return session->repository->setDebug(application, on == 1);
}

Code APPSETEXENAME(AppHandle application, const std::string& executable) {
    if (!session) return code::not_initialised;
    return session->repository->setExecutable(application, executable);
}

Code APPADDSPATH(AppHandle application, AppHandle library) {
    if (!session) return code::not_initialised;
    return session->repository->addToSearchPath(application, library);
}

Code APPSPATHGETFIRST(AppHandle application, AppHandle& library) {
    library = 0;
    if (!session) return code::not_initialised;
    // Cleared before the lookup: if searchPath() fails, an earlier walk is over too and
    // APPSPATHGETNEXT answers no_search.
    session->walking = false;
    Code result = session->repository->searchPath(application, session->walk);
    if (result != code::ok) return result;
    session->walking = true;
    // The first library is handed out by this call, so it counts as walked. With a path of 7 and
    // 9, this call gives 7, the next call gives 9, and the one after gives 0. An empty path gives
    // 0 at once, still with ok.
    session->walked = session->walk.empty() ? 0 : 1;
    if (!session->walk.empty()) library = session->walk.front();
    return code::ok;
}

Code APPSPATHGETNEXT(AppHandle& library) {
    if (!session) {
        library = 0;
        return code::not_initialised;
    }
    if (!session->walking) {
        library = 0;
        return code::no_search;
    }
    // The place in the walk comes from `walked`, not from the handle passed in, which is only
    // overwritten. Past the end each call gives 0 and ok again.
    if (session->walked < session->walk.size()) {
        library = session->walk[session->walked++];
    } else {
        library = 0;
    }
    return code::ok;
}

Code APPMAKE(AppHandle application, std::uint16_t options, std::uint16_t mode, const char* target,
             std::uint16_t flags) {
    if (!session) return code::not_initialised;
    if (options != 0 || mode != 0 || target != nullptr || flags != 0) return code::bad_argument;
    return session->repository->make(application);
}

Code APPADDUDC(AppHandle application, const std::string& udcFile) {
    if (!session) return code::not_initialised;
    // The handle is checked before the file, so an unknown application is reported as such even
    // when the file is unreadable too.
    Code result = session->repository->checkApplication(application);
    if (result != code::ok) return result;
    if (kx::dos::isDirectory(udcFile)) return code::udc_unreadable;
    std::optional<std::string> bytes = kx::dos::readWholeFile(udcFile);
    if (!bytes) return code::udc_unreadable;
    return session->repository->addUdc(application, udcFile, *bytes);
}

Code MODCREATE(AppHandle application, const std::string& name, ModuleHandle& module) {
    module = 0;
    if (!session) return code::not_initialised;
    return session->repository->createModule(application, name, module);
}

Code MODSETEXTERN(ModuleHandle module, const std::optional<std::string>& sourceFile, std::uint16_t& scratch) {
    scratch = 0;
    if (!session) return code::not_initialised;
    Repository& repository = *session->repository;
    if (sourceFile) {
        if (!kx::dos::fileExists(*sourceFile) || kx::dos::isDirectory(*sourceFile)) {
            std::string ignored;
            // The path is not wanted here, only whether the module exists: no_module goes before
            // source_missing, and any other answer, even ok, becomes source_missing.
            Code known = repository.connectedPath(module, ignored);
            return known == code::no_module ? known : code::source_missing;
        }
        // This stores the connection only. The source is read by a later call without a path.
        return repository.connectModule(module, *sourceFile);
    }
    std::string path;
    Code result = repository.connectedPath(module, path);
    if (result != code::ok) return result;
    std::optional<std::string> bytes = kx::dos::readWholeFile(path);
    if (!bytes) return code::source_unreadable;
    return repository.setModuleSource(module, *bytes);
}

bool repositoryInUse(const std::string& directory) {
    const std::string host = hostDirectory(directory);
    if (host.empty()) return false;
    // Both sides are resolved, so the session's own directory is recognised through a symbolic
    // link or a different spelling, and lockHeld() is not asked about this process's own lock.
    if (session && canonical(session->lock->directory()) == canonical(host)) return false;
    return lockHeld(host);
}

}  // namespace kx::repos
