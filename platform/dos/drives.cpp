// The drive map, the current drive and directories, and the two path
// translations (DOS text to host path, host path to DOS text).
#include "platform/dos/drives.h"

#include "platform/dos/ascii.h"
#include "platform/dos/dir_cache.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace kx::dos {
namespace {

using Components = std::vector<std::string>;

// Keeps one process-wide table of 26 drive slots plus a current letter, and translates paths in
// both directions through it. DOS text is first parsed into a letter and absolute components;
// toHostPath() then walks these down from the drive's root, matching each against the real
// directory entries. hostToDos() goes the other way: it tests which host components survive as
// upper-case DOS names, picks a mapped root above them, or maps a new letter. The table is read
// and changed under one mutex, while most directory lookups run on copies outside it.
struct Drive {
    std::string root;      // host directory
    Components directory;  // current directory below the root, DOS spelling
};

struct DriveState {
    // Indexed by letter minus 'A'; an empty slot is an unmapped drive.
    std::array<std::optional<Drive>, 26> drives;
    char current = 'C';
};

// Not recursive: a function that holds it must not call another that locks, such as toHostPath().
// Helpers ending in "Locked" expect the caller to hold it, and state() is called with it held.
std::mutex stateMutex;

// Walks a path's components (split at any of `separators`) onto `parts`:
// ".." takes the last one off, "." and empty components are passed over.
// With `dosBlanks`, trailing blanks of a component do not count, as on
// DOS ("C:\OUT  " is "C:\OUT").
void addComponents(Components& parts, std::string_view path, const char* separators, bool dosBlanks = false) {
    std::size_t i = 0;
    // The bound is <= so that an empty path or a trailing separator ends with one empty component,
    // which is then dropped; i = j + 1 passes the end after that.
    while (i <= path.size()) {
        std::size_t j = path.find_first_of(separators, i);
        if (j == std::string_view::npos) j = path.size();
        std::string_view part = path.substr(i, j - i);
        // For a part of blanks alone find_last_not_of() gives npos, and npos + 1 wraps to 0, so
        // the part becomes empty and is passed over.
        if (dosBlanks) part = part.substr(0, part.find_last_not_of(' ') + 1);
        if (part == "..") {
            // On an empty list ".." does nothing, which keeps a path from climbing above its root.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        i = j + 1;
    }
}

Components splitHost(std::string_view path) {
    Components parts;
    addComponents(parts, path, "/");
    return parts;
}

// Joins only the first `count` components, so callers can name any ancestor: of {srv, app, src},
// count 2 gives "/srv/app" and count 0 gives "/".
std::string joinHost(const Components& parts, std::size_t count) {
    if (count == 0) return "/";
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += "/" + parts[i];
    return out;
}

std::string workingDirectory() {
    std::string buffer(4096, '\0');
    if (!getcwd(buffer.data(), buffer.size())) return "/";
    buffer.resize(buffer.find('\0'));
    return buffer;
}

// An absolute, lexically tidy host path.
std::string absoluteHost(const std::string& path) {
    std::string full = (!path.empty() && path[0] == '/') ? path : workingDirectory() + "/" + path;
    Components parts = splitHost(full);
    return joinHost(parts, parts.size());
}

// The components of `path` below `root`, when root is a prefix of it.
std::optional<Components> belowRoot(const Components& path, const std::string& root) {
    // Compares whole components, not characters: "/srv/app" is no prefix of "/srv/application".
    // The root "/" splits into no components and so lies above every path.
    Components rootParts = splitHost(root);
    if (rootParts.size() > path.size()) return std::nullopt;
    for (std::size_t i = 0; i < rootParts.size(); ++i)
        if (rootParts[i] != path[i]) return std::nullopt;
    return Components(path.begin() + long(rootParts.size()), path.end());
}

// Works on the reference it is given and must not call state(), whose static initializer runs it.
void resetLocked(DriveState& s) {
    s = DriveState{};
    Drive c{"/", {}};
    // Because C: is rooted at "/", the working directory's components serve unchanged as its
    // current directory, in host spelling.
    c.directory = splitHost(workingDirectory());
    s.drives['C' - 'A'] = c;
    s.current = 'C';
}

DriveState& state() {
    static DriveState s = [] {
        DriveState fresh;
        resetLocked(fresh);
        return fresh;
    }();
    return s;
}

int driveIndex(char letter) {
    char up = upperAscii(letter);
    return (up >= 'A' && up <= 'Z') ? up - 'A' : -1;
}

// DOS path text taken apart: drive letter and absolute components.
struct DosParts {
    char drive = 0;
    Components parts;
};

// Relative text starts from the current directory of its own drive, not of the current drive: with
// D: in A\B, "D:..\X" gives D and {A, X}. An unmapped drive is no error here; its relative paths
// start at the root, and callers check the mapping themselves.
DosParts parseDosLocked(const DriveState& s, const std::string& text) {
    DosParts out;
    std::string_view rest = text;
    if (rest.size() >= 2 && rest[1] == ':' && driveIndex(rest[0]) >= 0) {
        out.drive = upperAscii(rest[0]);
        rest.remove_prefix(2);
    } else {
        out.drive = s.current;
    }
    bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    if (!absolute) {
        // The index stays within 0-25: the letter was either accepted by driveIndex() or comes
        // from `current`, which only takes A-Z.
        const auto& d = s.drives[std::size_t(out.drive - 'A')];
        if (d) out.parts = d->directory;
    }
    addComponents(out.parts, rest, "\\/", true);
    return out;
}

// The entry of `dir` that answers to `name`: the exact name when it
// exists, else the first case-insensitive match in byte order. For the
// last component of a path (`last`) a missing entry and the exact name
// come to the same: the path names the entry as given.
std::optional<std::string> findEntry(const std::string& dir, const std::string& name, bool last = false) {
    // An answer marked `known` is final and spares the lookups below.
    if (TrustedMatch match = trustedMatch(dir, name, !last); match.known) return match.entry;
    std::string exact = (dir == "/" ? "" : dir) + "/" + name;
    struct stat st;
    // lstat() does not follow links, so a dangling symbolic link still counts as an existing
    // entry.
    if (lstat(exact.c_str(), &st) == 0) return name;
    return cachedCaseMatch(dir, name);
}

bool isDosDirectoryName(const std::string& component) {
    return isDosName(component) && component.find('.') == std::string::npos;
}

bool isHostDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void resetDrives() {
    std::lock_guard lock(stateMutex);
    resetLocked(state());
}

// Does not check that the directory exists; applyDriveOption() does that before calling.
bool mapDrive(char letter, const std::string& hostDir) {
    int index = driveIndex(letter);
    if (index < 0 || hostDir.empty()) return false;
    std::lock_guard lock(stateMutex);
    state().drives[std::size_t(index)] = Drive{absoluteHost(hostDir), {}};
    return true;
}

// Leaves the current drive letter alone even when that drive loses its mapping; paths on it then
// have no host path until it is mapped again.
void unmapDrive(char letter) {
    int index = driveIndex(letter);
    if (index < 0) return;
    std::lock_guard lock(stateMutex);
    state().drives[std::size_t(index)].reset();
}

std::optional<std::string> driveRoot(char letter) {
    int index = driveIndex(letter);
    if (index < 0) return std::nullopt;
    std::lock_guard lock(stateMutex);
    const auto& d = state().drives[std::size_t(index)];
    if (!d) return std::nullopt;
    return d->root;
}

std::vector<DriveMapping> driveMappings() {
    std::lock_guard lock(stateMutex);
    std::vector<DriveMapping> out;
    for (std::size_t i = 0; i < 26; ++i)
        if (state().drives[i]) out.push_back({char('A' + i), state().drives[i]->root});
    return out;
}

bool applyDriveOption(const std::string& text, std::string* error) {
    // Returns false so that each check can report and leave in one statement.
    auto fail = [&](const std::string& why) {
        if (error) *error = "invalid drive mapping \"" + text + "\": " + why;
        return false;
    };
    if (text.size() < 3 || text[1] != '=') return fail("expected X=DIR");
    if (driveIndex(text[0]) < 0) return fail("the drive must be a letter A-Z");
    std::string dir = text.substr(2);
    // Must come before stat(), which would stop at the zero byte and test a shorter path than the
    // one mapped.
    if (dir.find('\0') != std::string::npos) return fail("the directory holds a zero byte");
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return fail("no such directory");
    return mapDrive(text[0], dir) || fail("the directory is empty");
}

// Entries apply one by one, so those before a malformed one stay mapped. Empty entries are
// skipped: "D=/a;;E=/b;" maps two drives.
bool applyDriveList(const std::string& text, std::string* error) {
    std::size_t i = 0;
    while (i <= text.size()) {
        std::size_t j = text.find(';', i);
        if (j == std::string::npos) j = text.size();
        std::string entry = text.substr(i, j - i);
        if (!entry.empty() && !applyDriveOption(entry, error)) return false;
        i = j + 1;
    }
    return true;
}

bool applyDriveEnvironment(std::string* error) {
    const char* value = std::getenv("KORVEX_DRIVES");
    if (!value) return true;
    if (!applyDriveList(value, error)) {
        if (error) *error = "KORVEX_DRIVES: " + *error;
        return false;
    }
    return true;
}

char currentDrive() {
    std::lock_guard lock(stateMutex);
    return state().current;
}

bool setCurrentDrive(char letter) {
    int index = driveIndex(letter);
    if (index < 0) return false;
    std::lock_guard lock(stateMutex);
    if (!state().drives[std::size_t(index)]) return false;
    state().current = char('A' + index);
    return true;
}

// An unmapped drive gives "" just as a drive at its root does, so the result cannot tell them
// apart.
std::string currentDirectory(char letter) {
    std::lock_guard lock(stateMutex);
    int index = letter == 0 ? state().current - 'A' : driveIndex(letter);
    if (index < 0 || !state().drives[std::size_t(index)]) return "";
    std::string out;
    for (const auto& part : state().drives[std::size_t(index)]->directory) {
        if (!out.empty()) out += '\\';
        out += part;
    }
    return out;
}

int changeDirectory(const std::string& dosPath) {
    DosParts parts;
    {
        // The lock ends with this block because toHostPath() takes it again. Checking the drive
        // here makes an unmapped one report 15 instead of 3.
        std::lock_guard lock(stateMutex);
        parts = parseDosLocked(state(), dosPath);
        if (!state().drives[std::size_t(parts.drive - 'A')]) return 15;
    }
    auto host = toHostPath(dosPath);
    if (!host || !isHostDirectory(*host)) return 3;
    std::lock_guard lock(stateMutex);
    auto& d = state().drives[std::size_t(parts.drive - 'A')];
    // Another thread may have unmapped the drive while the directory was looked up.
    if (!d) return 15;
    // Keeps the spelling of the caller, not that of the host entry; later lookups ignore case
    // anyway.
    d->directory = parts.parts;
    return 0;
}

// Purely textual: neither the mapping nor the disk is consulted, so "Q:\a\..\b" gives "Q:\b" even
// when Q: is unmapped.
std::string fullDosPath(const std::string& dosPath) {
    DosParts parts;
    {
        std::lock_guard lock(stateMutex);
        parts = parseDosLocked(state(), dosPath);
    }
    std::string out{parts.drive, ':'};
    if (parts.parts.empty()) return out + "\\";
    for (const auto& part : parts.parts) out += "\\" + part;
    return out;
}

std::optional<std::string> toHostPath(const std::string& dosPath) {
    if (dosPath.find('\0') != std::string::npos) return std::nullopt;
    DosParts parts;
    std::string root;
    {
        std::lock_guard lock(stateMutex);
        parts = parseDosLocked(state(), dosPath);
        const auto& d = state().drives[std::size_t(parts.drive - 'A')];
        if (!d) return std::nullopt;
        // Copied so that the directory searches below run without the lock.
        root = d->root;
    }
    std::string host = root;
    bool looking = true;  // once a component is missing, nothing below it exists
    for (std::size_t i = 0; i < parts.parts.size(); ++i) {
        const std::string& part = parts.parts[i];
        std::string name = part;
        if (looking) {
            // With "\SRV\New\a.txt" and only "/srv" on disk, the first step finds "srv", the
            // second finds nothing, and the rest is appended as typed: "/srv/New/a.txt". A missing
            // path thus still yields a result.
            if (auto found = findEntry(host, part, i + 1 == parts.parts.size())) name = *found;
            else looking = false;
        }
        host = (host == "/" ? "" : host) + "/" + name;
    }
    return host;
}

// Splits at the first dot; a second one lands in the extension and fails the character test, as in
// "A.B.C". "ABC." fails for its empty extension and ".." for its empty name.
bool isDosName(const std::string& component) {
    static constexpr std::string_view allowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$&%()_-@^{}~!#'";
    std::size_t dot = component.find('.');
    std::string_view name = std::string_view(component).substr(0, dot);
    std::string_view ext = dot == std::string::npos ? std::string_view() : std::string_view(component).substr(dot + 1);
    if (name.empty() || name.size() > 8) return false;
    if (dot != std::string::npos && (ext.empty() || ext.size() > 3)) return false;
    for (std::string_view part : {name, ext})
        for (char c : part)
            if (allowed.find(upperAscii(c)) == std::string_view::npos) return false;
    return true;
}

HostToDos hostToDos(const std::string& hostPath) {
    HostToDos out;
    if (hostPath.empty() || hostPath.find('\0') != std::string::npos) {
        out.error = "not a usable path: \"" + hostPath + "\"";
        return out;
    }
    std::string absolute = absoluteHost(hostPath);
    Components parts = splitHost(absolute);

    // A component is usable in DOS text when it is a valid name and its
    // upper-case spelling leads back to the same host entry.
    bool lastIsFile = !parts.empty() && !isHostDirectory(absolute);
    std::vector<bool> usable(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        bool file = lastIsFile && i + 1 == parts.size();
        bool valid = file ? isDosName(parts[i]) : isDosDirectoryName(parts[i]);
        if (valid) {
            // With both "abc" and "ABC" in a directory, looking up "ABC" finds the latter, so
            // "abc" is unusable: its DOS text would name the other entry. A missing entry passes.
            auto found = findEntry(joinHost(parts, i), upperAscii(parts[i]));
            valid = !found || *found == parts[i];
        }
        usable[i] = valid;
    }
    auto dosText = [&](char letter, std::size_t from) {
        std::string text{letter, ':'};
        if (from == parts.size()) return text + "\\";
        for (std::size_t i = from; i < parts.size(); ++i) text += "\\" + upperAscii(parts[i]);
        return text;
    };

    // Held from the search to the assignment below, so that no other thread can take the letter
    // found free.
    std::lock_guard lock(stateMutex);
    auto& s = state();
    // The mapping with the longest root under which every component is usable.
    int best = -1;
    std::size_t bestDepth = 0;
    for (int i = 0; i < 26; ++i) {
        if (!s.drives[std::size_t(i)]) continue;
        auto rest = belowRoot(parts, s.drives[std::size_t(i)]->root);
        if (!rest) continue;
        std::size_t depth = parts.size() - rest->size();
        bool all = true;
        for (std::size_t k = depth; k < parts.size(); ++k) all = all && usable[k];
        // `best < 0` admits a first match of depth 0, such as C: at "/". With D: at "/srv/app",
        // the path "/srv/app/src/main.prg" has depth 2 there and becomes "D:\SRC\MAIN.PRG". On
        // equal depth the lower letter stays.
        if (all && (best < 0 || depth > bestDepth)) {
            best = i;
            bestDepth = depth;
        }
    }
    if (best >= 0) {
        out.ok = true;
        out.dosPath = dosText(char('A' + best), bestDepth);
        return out;
    }
    // A new drive cannot help here, since its root is a directory and the file name would still
    // have to appear in the text.
    if (lastIsFile && !usable.back()) {
        out.error = "the file name \"" + parts.back() + "\" is not a DOS file name";
        return out;
    }
    // For "/srv/my.app/src/main.prg" only the second component is unusable, so depth is 2: D: maps
    // to "/srv/my.app" and the text is "D:\SRC\MAIN.PRG". If every component is usable but no
    // mapping covers the path, depth stays 0 and the root is "/".
    std::size_t depth = 0;  // the new drive's root: up to the last unusable component
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!usable[i]) depth = i + 1;
    // A: to C: are not given out even when free. The new mapping stays in the table, so later
    // calls for paths below it find it in the search above.
    for (int i = 'D' - 'A'; i < 26; ++i) {
        if (s.drives[std::size_t(i)]) continue;
        s.drives[std::size_t(i)] = Drive{joinHost(parts, depth), {}};
        out.ok = true;
        out.newDrive = char('A' + i);
        out.newDriveRoot = joinHost(parts, depth);
        out.dosPath = dosText(out.newDrive, depth);
        return out;
    }
    out.error = "no free drive letter for \"" + joinHost(parts, depth) + "\"";
    return out;
}

}  // namespace kx::dos
