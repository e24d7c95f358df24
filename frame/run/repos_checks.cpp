// What the run controller asks of the repository before a run: is it in
// use, where is a base application export file, is a file an export file;
// and the directories CAVO.INI names.
#include "dbclass/s_filespec.h"
#include "frame/run/repos.h"
#include "frame/run/repos_messages.h"
#include "frame/services/files.h"
#include "frame/services/paths.h"
#include "platform/dos/drives.h"
#include "platform/dos/files.h"
#include "platform/dos/profile.h"
#include "platform/repos/adam.h"
#include "platform/repos/aef.h"
#include "platform/repos/settings.h"
#include "platform/value/clipper.h"

#include <optional>

namespace korvex::repos {
namespace {

// The full path of a file that exists, else nothing.
std::optional<std::string> found(const std::string& path) {
    if (!kx::dos::fileExists(path)) return std::nullopt;
    return kx::dos::fullDosPath(path);
}

}  // namespace

bool ISVORUNNING() { return kx::repos::repositoryInUse(CAVODIR(repostext::kApplicationsPath)); }

std::string CAVODIR(const std::string& key) {
    const std::string file = kx::repos::settingsFile();
    if (file.empty()) return {};
    // The whole value: a directory longer than the old 64-byte buffer must
    // not turn into some other directory.
    return kx::RTrim(kx::dos::getProfileString(repostext::kDirectoriesSection, key, "", file));
}

std::string REPOSAEFFILE(const std::string& base_file) {
    const std::string name = kx::RTrim(base_file);
    if (name.empty()) return {};
    S_FILESPEC spec(name);
    // A name the file specification refuses names no file.
    if (spec.SPECERR != specerr::ok || spec.NAME().empty()) return {};
    if (spec.EXTENSION().empty() || spec.EXTENSION() == ".") spec.EXTENSION(repostext::kDefaultExtension);
    const std::string file_name = spec.NAME() + spec.EXTENSION();

    // Where it was named, or found from the current directory: the full
    // path of the place it was found, so the import reads that very file.
    if (auto here = found(spec.FULLPATH())) return *here;
    if (auto in_program = found(joinPath(EXEDIR(), file_name))) return *in_program;
    // An empty AEFPath names no directory (not the root of the drive).
    const std::string aef_path = CAVODIR(repostext::kAefPath);
    if (!aef_path.empty()) {
        if (auto in_aef_path = found(joinPath(aef_path, file_name))) return *in_aef_path;
    }
    return {};
}

bool REPOSISAEF(const std::string& path) {
    kx::dos::Handle handle = kx::dos::fileOpen(path, kx::dos::open_mode::read);
    if (handle < 0) return false;
    const std::string head = kx::dos::fileRead(
        handle, static_cast<std::int64_t>(kx::repos::kSignatureOffset + kx::repos::kSignature.size()));
    kx::dos::fileClose(handle);
    return kx::repos::hasExportSignature(head);
}

}  // namespace korvex::repos
