// REPOSIMPORT and its helpers: the run's modules become a new application
// of the repository, with its search path, the Korvex Library and the
// user-defined-commands file.
#include "frame/run/repos.h"
#include "frame/run/repos_messages.h"
#include "frame/services/files.h"
#include "frame/services/modlist.h"
#include "frame/services/output.h"
#include "frame/services/paths.h"
#include "platform/dos/files.h"
#include "platform/error/error.h"
#include "platform/repos/adam.h"
#include "platform/value/clipper.h"

#include <algorithm>

namespace korvex::repos {
namespace {

namespace adam = kx::repos;
using namespace repostext;

// Closes the repository on a way out that the import's own frame does not
// catch (any other exception), so that its lock never outlives the call;
// what the import changed until then is dropped.
class AdamScope {
public:
    AdamScope() = default;
    ~AdamScope() {
        if (!open_) return;
        adam::discardChanges();
        adam::ADAMEXIT();
    }
    AdamScope(const AdamScope&) = delete;
    AdamScope& operator=(const AdamScope&) = delete;
    void closed() { open_ = false; }

private:
    bool open_ = true;
};

}  // namespace

void REPOSERRCHK(std::uint16_t code) {
    if (code == 0) return;
    PROCESSFATAL(std::string(kRepositoryError) + std::to_string(code) + ", \"" + kx::RTrim(adam::errorText(code)) +
                 "\")");
}

AppHandle REPOSGETKXLIBAPP() {
    AppHandle library = 0;
    adam::APPFIND(kLibraryName, library);
    return library;
}

std::string REPOSGETNEXTAPPNAME(std::string& exe_name) {
    // Handles are 16 bits, so a free number is found by 65536 at the latest.
    for (unsigned n = 1;; ++n) {
        const std::string name = kAppNamePrefix + std::to_string(n);
        AppHandle existing = 0;
        adam::APPFIND(name, existing);
        if (existing == 0) {
            exe_name = kExePrefix + std::to_string(n) + kExeSuffix;
            return name;
        }
    }
}

std::vector<AppHandle> REPOSGETLIBRARYLIST(AppHandle application) {
    std::vector<AppHandle> libraries;
    AppHandle library = 0;
    REPOSERRCHK(adam::APPSPATHGETFIRST(application, library));
    while (library != 0) {
        libraries.push_back(library);
        REPOSERRCHK(adam::APPSPATHGETNEXT(library));
    }
    return libraries;
}

bool REPOSADDLIBRARY(AppHandle application, const std::vector<AppHandle>& libraries, const std::string& name) {
    AppHandle library = 0;
    adam::APPFIND(name, library);
    if (library == 0) {
        PROGRESS2(name + kLibraryNotFound);
        return false;
    }
    if (std::find(libraries.begin(), libraries.end(), library) != libraries.end()) {
        PROGRESS2(name + kLibraryListed);
        return true;
    }
    PROGRESS2(kAdding + name + kAddingEnd);
    if (adam::Code failed = adam::APPADDSPATH(application, library); failed != 0) {
        PROGRESS2(kAddFailed + name + " (" + std::to_string(failed) + ")");
    }
    return true;
}

bool REPOSIMPORT(kx::gui::Window& owner, const std::string& output_directory, const std::string& base_file) {
    // What the import works with.
    const std::string udcFile = joinPath(kx::RTrim(output_directory), kUdcFile);
    const std::string base = REPOSAEFFILE(base_file);
    std::vector<ModListEntry>& modules = MODLIST();
    std::vector<AppHandle> libraries;

    // Not while another program holds the repository.
    if (ISVORUNNING()) {
        PROGRESS1(kInUse);
        PROGRESS1(kNotPossible);
        return false;
    }

    // Open the repository.
    PROGRESS1(kImporting);
    PROGRESS2(kInitialising);
    std::uint16_t repository = 0;
    const adam::Code init = adam::ADAMINIT(CAVODIR(kApplicationsPath), repository);
    AdamScope scope;

    AppHandle application = 0;
    AppHandle library = 0;
    // The import itself: a fatal stop anywhere in here ends the import,
    // not the run.
    const bool imported = kx::recover([&] {
        REPOSERRCHK(init);
        library = REPOSGETKXLIBAPP();
        std::string exe_name;
        const std::string name = REPOSGETNEXTAPPNAME(exe_name);

        if (!base.empty()) {
            PROGRESS2(kImportingAef + base + kAefTo + name + kEllipsis);
            REPOSERRCHK(adam::ADAMIMPORTAPP(base, name, 0, 0, application, repository));
            PROGRESS2(kGettingLibraries);
            libraries = REPOSGETLIBRARYLIST(application);
        } else {
            PROGRESS2(kCreatingApp + name + kCreatingAppEnd);
            REPOSERRCHK(adam::APPCREATE(name, application));
        }

        PROGRESS2(kOpening);
        REPOSERRCHK(adam::APPOPEN(application));
        PROGRESS2(kSettingDebug);
        REPOSERRCHK(adam::APPSETDEBUG(application, 1, 0));
        PROGRESS2(kSettingExe);
        REPOSERRCHK(adam::APPSETEXENAME(application, joinPath(CAVODIR(kExecutablePath), exe_name)));

        for (const char* standard : kStandardLibraries) REPOSADDLIBRARY(application, libraries, standard);

        if (library == 0) {
            PROGRESS2(kKxLibraryMissing);
            const std::string library_file = joinPath(EXEDIR(), kLibraryFile);
            if (kx::dos::fileExists(library_file)) {
                PROGRESS2(kImportingLibrary);
                const adam::Code imported = adam::ADAMIMPORTAPP(library_file, std::nullopt, 0, 1, library, repository);
                if (library != 0) {
                    for (const char* needed : kLibraryNeeds) REPOSADDLIBRARY(library, {}, needed);
                    PROGRESS2(kMakingLibrary);
                    REPOSERRCHK(adam::APPMAKE(library, 0, 0, nullptr, 0));
                } else {
                    // Not a stop: the new application then lacks the library.
                    PROGRESS2(kLibraryImportFailed + std::to_string(imported) + ")");
                }
            } else {
                PROGRESS2(kLibraryFileMissing);
            }
        }

        if (library != 0) {
            PROGRESS2(kAddingKxLibrary);
            REPOSERRCHK(adam::APPADDSPATH(application, library));
        }

        if (kx::dos::fileExists(udcFile)) {
            PROGRESS2(kAddingUdc);
            REPOSERRCHK(adam::APPADDUDC(application, udcFile));
        }

        // Every module first exists and is connected to its file; only
        // then is the source code of each file imported.
        std::uint16_t scratch = 0;
        for (ModListEntry& entry : modules) {
            PROGRESS2(kCreatingModule + entry.name + kCreatingAppEnd);
            adam::ModuleHandle module = 0;
            REPOSERRCHK(adam::MODCREATE(application, entry.name, module));
            PROGRESS2(kConnecting);
            REPOSERRCHK(adam::MODSETEXTERN(module, entry.path, scratch));
            entry.handle = module;
        }
        for (ModListEntry& entry : modules) {
            PROGRESS2(kImportingSource + entry.path + kEllipsis);
            REPOSERRCHK(
                adam::MODSETEXTERN(static_cast<adam::ModuleHandle>(entry.handle.value_or(0)), std::nullopt, scratch));
        }
        // The whole import is one change of the repository: stored here,
        // or after a stop anywhere above dropped whole (below), so a failed
        // import leaves nothing of itself behind.
        REPOSERRCHK(adam::commitChanges());
    });

    // The repository is always closed once it was opened.
    adam::Code closing = 0;
    if (application != 0) {
        PROGRESS2(kClosingApp);
        closing = adam::APPCLOSE(application);
    }
    if (!imported) adam::discardChanges();
    PROGRESS2(kClosingAdam);
    adam::ADAMEXIT();
    scope.closed();
    REPOSERRCHK(closing);
    PROGRESS1(kComplete);
    return true;
}

}  // namespace korvex::repos
