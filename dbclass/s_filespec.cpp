// S_FILESPEC: part checks, the full-path split and the file operations
// over the files a specification matches.
#include "dbclass/s_filespec.h"

#include "frame/services/paths.h"
#include "platform/dos/ascii.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/files.h"
#include "platform/value/clipper.h"

#include <mutex>
#include <utility>

namespace korvex {

namespace {

// The DOS file character set; letters are compared in upper case.
constexpr std::string_view kFileChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$&%()_-@^{}~!#'";
// No set holds ":" or a blank, so a second colon or an inner blank in a path, name or extension is
// refused as an illegal character.
constexpr std::string_view kPathChars = "\\.";
constexpr std::string_view kWildChars = "*?";

// The run time's search settings as FIND sees them.
std::mutex gSearchMutex;
FileSearchSource gSearchSource;

FileSearch currentSearch() {
    FileSearchSource source;
    {
        std::lock_guard lock(gSearchMutex);
        source = gSearchSource;
    }
    return source ? source() : FileSearch{};
}

// The directories of a SET PATH text: separated by ";" or ",", blanks
// around each ignored.
std::vector<std::string> searchDirectories(const std::string& setPath) {
    std::vector<std::string> dirs;
    std::string current;
    auto flush = [&] {
        std::string dir = kx::AllTrim(current);
        if (!dir.empty()) dirs.push_back(std::move(dir));
        current.clear();
    };
    for (char c : setPath) {
        if (c == ';' || c == ',') flush();
        else current += c;
    }
    flush();
    return dirs;
}

// Whether two DOS paths name the same file: the host paths they resolve
// to, or (unmapped drives) the tidy DOS texts without regard to case.
bool sameFile(const std::string& a, const std::string& b) {
    auto hostA = kx::dos::toHostPath(a);
    auto hostB = kx::dos::toHostPath(b);
    if (hostA && hostB) return *hostA == *hostB;
    return kx::dos::equalIgnoringCase(kx::dos::fullDosPath(a), kx::dos::fullDosPath(b));
}

bool endsWith(const std::string& text, char c) { return !text.empty() && text.back() == c; }

}  // namespace

bool S_VALIDFILECHARS(std::string_view text, int mode) {
    for (char c : text) {
        const char u = kx::dos::upperAscii(c);
        if (kFileChars.find(u) != std::string_view::npos) continue;
        if (mode == 0 && kPathChars.find(u) != std::string_view::npos) continue;
        if (mode == 2 && kWildChars.find(u) != std::string_view::npos) continue;
        return false;
    }
    return true;
}

bool S_VALIDPATHDOTS(std::string_view path) {
    const auto p = path.find('.');
    if (p == std::string_view::npos) return false;                // no "." at all
    if (p + 1 >= path.size() || path[p + 1] != '.') return true;  // a lone "."
    if (p + 2 == path.size()) return false;                       // ".." at the end
    if (path[p + 2] != '\\') return true;                         // "..X"
    return p + 3 == path.size();                                  // "..\" needs more after it
}

FileSearchSource setFileSearchSource(FileSearchSource source) {
    std::lock_guard lock(gSearchMutex);
    return std::exchange(gSearchSource, std::move(source));
}

S_FILESPEC::S_FILESPEC(const kx::Usual& fullPath, int allowWild) : ALLOWWILD(allowWild) { FULLPATH(fullPath); }

// ---- Parts -------------------------------------------------------------

S_FILESPEC& S_FILESPEC::REBUILD() {
    fullPath_ = drive_ + path_ + name_;
    // The extension may be stored as a bare "."; leaving it out here makes name README give
    // "README" and not "README.".
    if (!extension_.empty() && extension_ != ".") fullPath_ += extension_;
    return *this;
}

// Writes the parts directly, past the setters' checks, since they were held before. SPECERR is
// left alone, so the caller decides which code remains.
void S_FILESPEC::restore(const Parts& p) {
    drive_ = p.drive;
    path_ = p.path;
    name_ = p.name;
    extension_ = p.extension;
    REBUILD();
}

void S_FILESPEC::DRIVE(const kx::Usual& drive) {
    if (!drive.isText()) {
        SPECERR = specerr::argument;
        return;
    }
    std::string text = drive.text();
    // Only one colon is dropped: "C:" becomes "C" and is stored as "C:", ":" clears the drive, and
    // "C::" still holds a colon and is refused.
    if (endsWith(text, ':')) text.pop_back();
    if (!S_VALIDFILECHARS(text, 1)) {
        SPECERR = specerr::character;
        return;
    }
    SPECERR = specerr::ok;
    // Fields change only after the last check, which is what keeps the object intact on a refusal.
    // The other part setters follow the same order.
    drive_ = text.empty() ? std::string() : text + ":";
    REBUILD();
}

void S_FILESPEC::PATH(const kx::Usual& path) {
    if (!path.isText()) {
        SPECERR = specerr::argument;
        return;
    }
    const std::string& text = path.text();
    if (!S_VALIDFILECHARS(text, 0)) {
        SPECERR = specerr::character;
        return;
    }
    // The doubled backslash test also refuses network names such as "\\SERVER\DATA\".
    if (text.find("\\\\") != std::string::npos || S_VALIDPATHDOTS(text)) {
        SPECERR = specerr::path_length;
        return;
    }
    SPECERR = specerr::ok;
    path_ = text;
    // Other code joins path_ and a file name with nothing between them, so a path that is not
    // empty must end in a backslash. "SRC" is stored as "SRC\" and stays relative.
    if (!path_.empty() && !endsWith(path_, '\\')) path_ += '\\';
    REBUILD();
}

void S_FILESPEC::APPENDTOPATH(const kx::Usual& directory) {
    if (!directory.isText()) {
        SPECERR = specerr::argument;
        return;
    }
    std::string_view text = directory.text();
    // path_ already ends in a backslash, so a second one would make PATH refuse the joined text.
    // "\SRC\" plus "\LIB" becomes "\SRC\LIB\".
    if (!text.empty() && text.front() == '\\') text.remove_prefix(1);
    PATH(path_ + std::string(text));
}

void S_FILESPEC::PATHUP() {
    if (path_.size() <= 1 || !endsWith(path_, '\\')) return;
    // For "\A\B\" the last backslash is cut off, RAt finds the one at position 3 of "\A\B", and
    // Left keeps "\A\". For "SRC\" RAt answers 0 and the path becomes empty.
    const int cut = kx::RAt("\\", kx::Left(path_, int(path_.size()) - 1));
    PATH(kx::Left(path_, cut));
}

void S_FILESPEC::NAME(const kx::Usual& name) {
    if (!name.isText()) {
        SPECERR = specerr::argument;
        return;
    }
    const std::string& text = name.text();
    // Neither mode allows a ".", so "A.B.C" given to FULLPATH splits into name "A.B" and is
    // refused with -2.
    if (!S_VALIDFILECHARS(text, ALLOWWILD == 1 ? 2 : 1)) {
        SPECERR = specerr::character;
        return;
    }
    if (text.empty()) {
        SPECERR = specerr::empty_name;
        return;
    }
    SPECERR = specerr::ok;
    name_ = text;
    REBUILD();
}

void S_FILESPEC::EXTENSION(const kx::Usual& extension) {
    if (!extension.isText()) {
        SPECERR = specerr::argument;
        return;
    }
    std::string_view text = extension.text();
    if (!text.empty() && text.front() == '.') text.remove_prefix(1);
    if (!S_VALIDFILECHARS(text, ALLOWWILD == 1 ? 2 : 1)) {
        SPECERR = specerr::character;
        return;
    }
    // The length is counted without the dot, so ".PRG" passes and ".JSON" gives -7. A bad
    // character is reported first, even when the text is also too long.
    if (text.size() > 3) {
        SPECERR = specerr::extension_length;
        return;
    }
    SPECERR = specerr::ok;
    // An empty text is stored as ".", so after a successful FULLPATH without an extension
    // EXTENSION() answers "." and not "".
    extension_ = "." + std::string(text);
    REBUILD();
}

void S_FILESPEC::FULLPATH(const kx::Usual& fullPath) {
    if (!fullPath.isText()) {
        SPECERR = specerr::argument;
        return;
    }
    // The parts are assigned one at a time below; without this copy, a refused extension would
    // leave a new drive, path and name beside the old extension.
    const Parts before = parts();
    std::string rest = kx::AllTrim(fullPath.text());

    std::string drive, path, name, extension;
    if (const auto colon = rest.find(':'); colon != std::string::npos) {
        drive = rest.substr(0, colon + 1);
        rest.erase(0, colon + 1);
    }
    if (const auto slash = rest.rfind('\\'); slash != std::string::npos) {
        path = rest.substr(0, slash + 1);
        rest.erase(0, slash + 1);
    }
    // Drive and path are already cut off, so a dot in a directory name cannot be taken for the
    // extension. "C:\SRC\MAIN.PRG" gives "C:", "\SRC\", "MAIN" and ".PRG".
    if (const auto dot = rest.rfind('.'); dot != std::string::npos) {
        extension = rest.substr(dot);
        name = rest.substr(0, dot);
    } else {
        name = rest;
    }

    // Empty parts are assigned too, which clears those of the former full path. The name must not
    // be empty, so a bare directory such as "C:\SRC\" ends with -6 and is put back.
    DRIVE(drive);
    if (SPECERR == specerr::ok) PATH(path);
    if (SPECERR == specerr::ok) NAME(name);
    if (SPECERR == specerr::ok) EXTENSION(extension);
    if (SPECERR != specerr::ok) {
        const int code = SPECERR;
        restore(before);
        SPECERR = code;
    }
}

void S_FILESPEC::FILENAME(const kx::Usual& fullPath) { FULLPATH(fullPath); }

std::optional<std::string> S_FILESPEC::SPECERRMSG() const {
    switch (SPECERR) {
    case specerr::ok: return std::string();
    case specerr::argument: return std::string("Argument error");
    case specerr::character: return std::string("Illegal character");
    case specerr::drive_length: return std::string("Illegal drive length");
    case specerr::path_length: return std::string("Illegal path length");
    case specerr::name_length: return std::string("Illegal name length");
    case specerr::extension_length: return std::string("Illegal extension length");
    default: return std::nullopt;  // -6 and unknown codes have no text
    }
}

std::string fileSpecRefusal(const S_FILESPEC& spec, std::string_view what, std::string_view text) {
    std::string reason;
    if (spec.SPECERR == specerr::empty_name) reason = "no file name";
    else reason = spec.SPECERRMSG().value_or("error " + kx::LTrim(kx::Str(double(spec.SPECERR), 10)));
    return "Illegal " + std::string(what) + " " + std::string(text) + " (" + reason + ")";
}

// ---- Files -------------------------------------------------------------

std::vector<std::string> S_FILESPEC::matchingFiles() const {
    std::vector<std::string> files;
    if (name_.empty()) return files;  // nothing was ever assigned
    for (const auto& entry : kx::dos::listDirectory(fullPath_)) files.push_back(drive_ + path_ + entry.name);
    return files;
}

// Lists the directory anew at each call, so the count can change between two calls.
int S_FILESPEC::EXIST() const { return int(matchingFiles().size()); }

bool S_FILESPEC::FIND() {
    if (name_.empty()) return false;
    if (EXIST() > 0) return true;

    std::string tail = name_;
    if (!extension_.empty() && extension_ != ".") tail += extension_;
    const FileSearch search = currentSearch();

    std::vector<std::string> dirs = searchDirectories(search.path);
    if (!kx::AllTrim(search.defaultDir).empty()) dirs.push_back(kx::AllTrim(search.defaultDir));
    for (const auto& dir : dirs) {
        const std::string candidate = joinPath(dir, tail);
        if (kx::dos::listDirectory(candidate).empty()) continue;
        const Parts before = parts();
        FULLPATH(candidate);
        if (SPECERR == specerr::ok) return true;
        restore(before);  // a directory the specification refuses is passed over
    }
    return false;
}

bool S_FILESPEC::copyInto(const std::string& directory, std::vector<std::string>* copied) {
    if (name_.empty()) return true;  // nothing was ever assigned: nothing matches
    bool ok = true;
    for (const auto& entry : kx::dos::listDirectory(fullPath_)) {
        const std::string source = drive_ + path_ + entry.name;
        const std::string target = directory + entry.name;
        // A copy onto the file itself would only put its bytes at risk, and
        // a MOVE would then erase the one copy there is.
        if (sameFile(source, target) || !kx::dos::fileCopy(source, target)) {
            ok = false;
            continue;
        }
        if (copied) copied->push_back(source);
    }
    return ok;
}

namespace {

// The directory (ending in "\" or ":", or empty for the current one) that
// a COPY or MOVE target names, or nothing when the target is unusable: an
// empty or non-text value, or a file specification whose last assignment
// was refused (its parts would not be the place the caller meant).
std::optional<std::string> targetDirectory(const kx::Usual& target) {
    if (target.isText()) {
        const std::string text = target.text();
        if (kx::AllTrim(text).empty()) return std::nullopt;
        return joinPath(text, "");
    }
    if (target.isObject()) {
        if (auto spec = std::dynamic_pointer_cast<S_FILESPEC>(target.object()))
            if (spec->SPECERR == specerr::ok && !spec->FULLPATH().empty()) return spec->DRIVE() + spec->PATH();
    }
    return std::nullopt;
}

// An empty text is a valid answer here: a target of just "MAIN.PRG" has no drive or path and means
// the current directory.
std::optional<std::string> targetDirectory(const S_FILESPEC& target) {
    if (target.SPECERR != specerr::ok || target.FULLPATH().empty()) return std::nullopt;
    return target.DRIVE() + target.PATH();
}

}  // namespace

bool S_FILESPEC::COPY(const kx::Usual& target) {
    // Tests whether a directory was found, not whether its text is empty, so the current directory
    // is accepted.
    const auto dir = targetDirectory(target);
    return dir && copyInto(*dir, nullptr);
}

bool S_FILESPEC::COPY(const S_FILESPEC& target) {
    const auto dir = targetDirectory(target);
    return dir && copyInto(*dir, nullptr);
}

bool S_FILESPEC::DELETE() {
    bool ok = true;
    for (const auto& file : matchingFiles())
        if (!kx::dos::fileErase(file)) ok = false;
    return ok;
}

bool S_FILESPEC::moveInto(const std::string& directory) {
    std::vector<std::string> copied;
    bool ok = copyInto(directory, &copied);
    for (const auto& source : copied)
        if (!kx::dos::fileErase(source)) ok = false;
    return ok;
}

bool S_FILESPEC::MOVE(const kx::Usual& target) {
    const auto dir = targetDirectory(target);
    return dir && moveInto(*dir);
}

bool S_FILESPEC::MOVE(const S_FILESPEC& target) {
    const auto dir = targetDirectory(target);
    return dir && moveInto(*dir);
}

bool S_FILESPEC::RENAME(const kx::Usual& target) {
    std::string to;
    if (target.isText()) {
        to = target.text();
    } else if (target.isObject()) {
        auto spec = std::dynamic_pointer_cast<S_FILESPEC>(target.object());
        if (!spec) return false;
        to = spec->FULLPATH();
    }
    if (fullPath_.empty() || kx::AllTrim(to).empty()) return false;
    return kx::dos::fileRename(fullPath_, to);
}

bool S_FILESPEC::RENAME(const S_FILESPEC& target) { return RENAME(kx::Usual(target.FULLPATH())); }

std::optional<kx::Date> S_FILESPEC::DATECHANGED() const {
    if (name_.empty()) return std::nullopt;
    const auto entries = kx::dos::listDirectory(fullPath_);
    if (entries.size() != 1) return std::nullopt;
    return entries.front().date;
}

std::optional<std::int64_t> S_FILESPEC::SIZE() const {
    if (name_.empty()) return std::nullopt;
    const auto entries = kx::dos::listDirectory(fullPath_);
    if (entries.size() != 1) return std::nullopt;
    return entries.front().size;
}

std::optional<std::string> S_FILESPEC::TIMECHANGED() const {
    if (name_.empty()) return std::nullopt;
    const auto entries = kx::dos::listDirectory(fullPath_);
    if (entries.size() != 1) return std::nullopt;
    return entries.front().time;
}

// ---- Late-bound access ---------------------------------------------------

std::optional<kx::Usual> S_FILESPEC::access(std::string_view name) {
    const std::string key = kx::Upper(name);
    if (key == "FULLPATH") return kx::Usual(fullPath_);
    if (key == "DRIVE") return kx::Usual(drive_);
    if (key == "PATH") return kx::Usual(path_);
    // Reading and writing FILENAME differ: assigning "C:\SRC\MAIN.PRG" sets the whole full path,
    // and reading it back gives "MAIN".
    if (key == "NAME" || key == "FILENAME") return kx::Usual(name_);
    if (key == "EXTENSION") return kx::Usual(extension_);
    if (key == "SPECERR") return kx::Usual(SPECERR);
    if (key == "ALLOWWILD") return kx::Usual(ALLOWWILD);
    return std::nullopt;
}

bool S_FILESPEC::assign(std::string_view name, const kx::Usual& value) {
    const std::string key = kx::Upper(name);
    if (key == "FULLPATH" || key == "FILENAME") FULLPATH(value);
    else if (key == "DRIVE") DRIVE(value);
    else if (key == "PATH") PATH(value);
    else if (key == "NAME") NAME(value);
    else if (key == "EXTENSION") EXTENSION(value);
    else if (key == "SPECERR") SPECERR = value.isNumber() ? int(value.num()) : SPECERR;
    else if (key == "ALLOWWILD") ALLOWWILD = value.isNumber() ? int(value.num()) : 0;
    else return false;
    // True says only that the name is known; whether a part was accepted must be read from
    // SPECERR.
    return true;
}

}  // namespace korvex
