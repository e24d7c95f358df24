// korvex-repos commands over the repository store.
#include "tools/korvex-repos/commands.h"

#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/dos/host_io.h"
#include "platform/dos/profile.h"
#include "platform/repos/aef.h"
#include "platform/repos/dump.h"
#include "platform/repos/lock.h"
#include "platform/repos/repository.h"
#include "platform/repos/settings.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace korvex_repos {
namespace {

using kx::repos::Code;
namespace code = kx::repos::code;

// Gives back the exit code as well, so a command can print its message and end with "return
// failed(...)". `what` is the directory or the application's name the code is about.
int failed(std::ostream& err, const std::string& what, Code c) {
    err << "korvex-repos: " << what << ": " << kx::repos::errorText(c) << " (" << c << ")\n";
    return 1;
}

// A null result means the message is already on `err`; the caller just returns 1 and prints
// nothing more.
std::unique_ptr<kx::repos::Repository> openOrSay(const std::string& dir, std::ostream& err) {
    Code result = code::ok;
    auto repository = kx::repos::Repository::open(dir, result);
    if (!repository) failed(err, dir, result);
    return repository;
}

// An empty file gives an empty string and one that cannot be opened gives nullopt, so pack accepts
// an empty source but refuses a missing one. Binary mode keeps the bytes as they are.
std::optional<std::string> readHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Says itself what went wrong, like openOrSay; false only tells the caller to return 1.
bool writeHostFile(const std::string& path, const std::string& bytes, std::ostream& err) {
    int error = kx::dos::replaceFileContents(path, bytes);
    if (error == 0) return true;
    err << "korvex-repos: " << path << ": " << kx::dos::dosErrorText(error) << "\n";
    return false;
}

}  // namespace

int init(const std::string& dir, const std::string& windows_dir, std::ostream& out, std::ostream& err) {
    // The repository's path as korvex will read it from CAVO.INI: on C: or
    // a drive of KORVEX_DRIVES, never a drive letter given out only here.
    std::string settings, repository_dos;
    if (!windows_dir.empty()) {
        kx::dos::HostToDos repository = kx::dos::hostToDos(dir);
        // `ok` alone is not enough: the conversion can also succeed by giving out a new letter,
        // which shows as a nonzero newDrive.
        if (!repository.ok || repository.newDrive != 0) {
            err << "korvex-repos: " << dir << " has no DOS path on the drives korvex knows (C: is /); map a "
                << "drive for it in KORVEX_DRIVES\n";
            return 1;
        }
        repository_dos = repository.dosPath;
        settings = kx::repos::settingsFileIn(windows_dir);
        if (settings.empty()) {
            err << "korvex-repos: " << windows_dir << ": no DOS path for its " << kx::repos::kSettingsFile << "\n";
            return 1;
        }
    }
    // Both refusals above come before this call, so they leave no repository behind. A failure to
    // write the settings further down also answers 1, but by then the repository exists and stays.
    Code result = kx::repos::Repository::create(dir);
    if (result != code::ok) return failed(err, dir, result);
    out << "A new repository in " << dir << "\n";
    // Still a success: the repository is made, and the message on `err` only tells that no
    // settings name it yet.
    if (windows_dir.empty()) {
        err << "korvex-repos: no " << kx::repos::kSettingsFile << " written: name the Windows directory with "
            << "--windows-dir or " << kx::repos::kWindowsDirVariable << "\n";
        return 0;
    }
    const char* section = kx::repos::kDirectoriesSection;
    // `written` drives both the writing and the closing report. With neither key set, both get the
    // new path; a second init for another directory then changes ApplicationsPath alone, since
    // ExecutablePath is no longer empty.
    std::vector<std::pair<std::string, std::string>> written = {{"ApplicationsPath", repository_dos}};
    if (kx::dos::getProfileString(section, "ExecutablePath", "", settings).empty())
        written.emplace_back("ExecutablePath", repository_dos);
    for (const auto& [key, value] : written) {
        // Stops at the first key that fails; one written before it keeps its new value.
        if (!kx::dos::writeProfileString(section, key, value, settings)) {
            err << "korvex-repos: " << windows_dir << "/" << kx::repos::kSettingsFile << ": "
                << kx::dos::dosErrorText(kx::dos::lastFileError()) << "\n";
            return 1;
        }
    }
    out << "Wrote " << windows_dir << "/" << kx::repos::kSettingsFile << ", section [" << section << "]:";
    for (const auto& [key, value] : written) out << " " << key << "=" << value;
    out << "\n";
    return 0;
}

int dump(const std::string& dir, std::ostream& out, std::ostream& err) {
    auto repository = openOrSay(dir, err);
    if (!repository) return 1;
    std::vector<kx::repos::ApplicationView> views;
    // All views are gathered before anything is printed, so a failure leaves `out` empty.
    Code result = repository->viewAll(views);
    if (result != code::ok) return failed(err, dir, result);
    out << kx::repos::dumpText(views);
    return 0;
}

int exportApplication(const std::string& dir, const std::string& application, const std::string& file,
                      std::ostream& out, std::ostream& err) {
    auto repository = openOrSay(dir, err);
    if (!repository) return 1;
    kx::repos::AppHandle handle = 0;
    Code result = repository->find(application, handle);
    if (result != code::ok) return failed(err, application, result);
    kx::repos::ExportFile exported;
    result = repository->exportApplication(handle, exported);
    if (result != code::ok) return failed(err, application, result);
    // `file` is touched only once the application was found and exported; until then an older
    // export of that name stays as it was.
    if (!writeHostFile(file, kx::repos::writeExport(exported), err)) return 1;
    out << "Exported " << application << " to " << file << "\n";
    return 0;
}

int lock(const std::string& dir, std::ostream& out, std::ostream& err) {
    // A directory that locate refuses is reported before the lock is tried.
    Code result = kx::repos::Repository::locate(dir);
    if (result != code::ok) return failed(err, dir, result);
    // `held` is not used after the test, but it must stay in scope: it stands for the lock during
    // the endless wait below.
    auto held = kx::repos::RepositoryLock::acquire(dir, result);
    if (!held) return failed(err, dir, result);
    // endl flushes, which matters here: the loop below never returns, so with output to a pipe a
    // plain "\n" could stay in the buffer and a waiting process would never see the line.
    out << "Holding the lock of the repository in " << dir << std::endl;
    // pause returns after a signal that has a handler, hence the loop.
    for (;;) pause();  // until a signal ends the process, which releases the lock
}

// Needs no repository: the export is built from the arguments and the source files alone, with
// libraries and modules in the order given.
int pack(const std::string& file, const std::string& application, const std::vector<std::string>& libraries,
         const std::vector<std::pair<std::string, std::string>>& modules, std::ostream& out, std::ostream& err) {
    kx::repos::ExportFile exported;
    exported.application = application;
    exported.libraries = libraries;
    for (const auto& [name, sourceFile] : modules) {
        auto source = readHostFile(sourceFile);
        if (!source) {
            err << "korvex-repos: " << sourceFile << ": cannot be read\n";
            return 1;
        }
        exported.modules.push_back({name, *source});
    }
    // Whatever is written must read back the same.
    std::string bytes = kx::repos::writeExport(exported);
    kx::repos::ParsedExport check = kx::repos::parseExport(bytes);
    // The test is whether parseExport accepts the bytes. If it refuses, its reason becomes the
    // message and `file` is not written.
    if (check.code != code::ok) {
        err << "korvex-repos: " << file << ": " << check.reason << "\n";
        return 1;
    }
    if (!writeHostFile(file, bytes, err)) return 1;
    out << "Packed " << application << " into " << file << "\n";
    return 0;
}

}  // namespace korvex_repos
