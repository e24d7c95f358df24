// Directory listings with DOS wildcards, and make, remove and test
// directories.
#include "platform/dos/directory.h"

#include "platform/dos/ascii.h"
#include "platform/dos/dir_cache.h"
#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/dos/host_io.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace kx::dos {
namespace {

// Name and extension of a name or pattern, split at the last ".";
// "." and ".." are names without extension.
std::pair<std::string_view, std::string_view> splitName(std::string_view text) {
    if (text == "." || text == "..") return {text, {}};
    std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {text, {}};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

bool matchesPart(std::string_view name, std::string_view pattern) {
    std::size_t i = 0;
    for (char p : pattern) {
        if (p == '*') return true;
        if (i < name.size()) {
            if (p != '?' && upperAscii(p) != upperAscii(name[i])) return false;
            ++i;
        } else if (p != '?') {
            return false;  // "?" also matches the end of the part
        }
    }
    return i == name.size();
}

// The entry's row. Its details are asked of the directory it lies in
// (`dir`, an open descriptor): a name looked up there costs no walk along
// the whole path.
// Without `details` the date, the time and "R" are left out.
DirectoryEntry makeEntry(const std::string& name, const struct stat& st, int dir, bool details) {
    DirectoryEntry e;
    e.name = name;
    bool dirEntry = S_ISDIR(st.st_mode);
    e.size = dirEntry ? 0 : std::int64_t(st.st_size);
    e.device = std::uint64_t(st.st_dev);
    e.inode = std::uint64_t(st.st_ino);
    if (!details) {
        if (name[0] == '.' && name != "." && name != "..") e.attributes += 'H';
        e.attributes += dirEntry ? 'D' : 'A';
        return e;
    }
    struct tm local {};
    time_t t = st.st_mtime;
    localtime_r(&t, &local);
    e.date = kx::Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    char hms[16];
    std::snprintf(hms, sizeof hms, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    e.time = hms;
    if (name != "." && name != ".." && faccessat(dir, name.c_str(), W_OK, 0) != 0) e.attributes += 'R';
    if (name[0] == '.' && name != "." && name != "..") e.attributes += 'H';
    e.attributes += dirEntry ? 'D' : 'A';
    return e;
}

// One listing's pattern and wanted kinds of entry.
struct ListingRequest {
    std::string dir;      // "X:\...\", the directory's full DOS path
    std::string pattern;  // the last component
    bool atRoot = false;
    bool wantDirs = false;
    bool wantHidden = false;
};

ListingRequest listingRequest(const std::string& dosPattern, const std::string& attributes) {
    std::string text = dosPattern.empty() ? std::string("*.*") : dosPattern;
    char last = text.back();
    if (last == '\\' || last == '/' || last == ':') text += "*.*";
    std::string full = fullDosPath(text);
    std::size_t slash = full.rfind('\\');
    ListingRequest r;
    r.pattern = full.substr(slash + 1);
    r.dir = full.substr(0, slash + 1);
    r.atRoot = r.dir.size() == 3;  // "X:\"
    std::string upperAttributes = upperAscii(attributes);
    r.wantDirs = upperAttributes.find('D') != std::string::npos;
    r.wantHidden = upperAttributes.find('H') != std::string::npos;
    return r;
}

// Calls `row(name, st, dir)` for each entry of the listing, in the host's
// order, until it answers false; false (with the last file error set) when
// the directory cannot be read.
template <class Row>
bool walkListing(const ListingRequest& r, Row row) {
    auto hostDir = toHostPath(r.dir);
    DIR* d = hostDir ? opendir(hostDir->c_str()) : nullptr;
    if (!d) {
        // A directory that is missing is path not found; one that is there
        // but cannot be read says why (5, access denied).
        const int err = hostDir ? errno : ENOENT;
        setLastFileError(err == ENOENT || err == ENOTDIR ? error::path_not_found : dosErrorFromErrno(err));
        return false;
    }
    const int fd = dirfd(d);
    while (dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        bool dotEntry = name == "." || name == "..";
        if (dotEntry && (r.atRoot || !r.wantDirs)) continue;
        if (!matchesDosPattern(name, r.pattern)) continue;
        if (!dotEntry && name[0] == '.' && !r.wantHidden) continue;
        struct stat st;
        if (fstatat(fd, name.c_str(), &st, 0) != 0) continue;  // a dangling link
        if (S_ISDIR(st.st_mode) ? !r.wantDirs : !S_ISREG(st.st_mode)) continue;
        if (!row(name, st, fd)) break;
    }
    closedir(d);
    return true;
}

}  // namespace

bool matchesDosPattern(const std::string& name, const std::string& pattern) {
    auto [name_part, name_ext] = splitName(name);
    auto [pattern_part, pattern_ext] = splitName(pattern);
    return matchesPart(name_part, pattern_part) && matchesPart(name_ext, pattern_ext);
}

namespace {

std::vector<DirectoryEntry> listing(const std::string& dosPattern, const std::string& attributes, bool details) {
    const ListingRequest request = listingRequest(dosPattern, attributes);
    // Each row with its upper-case name, the sort key, made once.
    std::vector<std::pair<std::string, DirectoryEntry>> keyed;
    const bool listed = walkListing(request, [&](const std::string& name, const struct stat& st, int dir) {
        keyed.emplace_back(upperAscii(name), makeEntry(name, st, dir, details));
        return true;
    });
    std::vector<DirectoryEntry> rows;
    if (!listed) return rows;
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
    });
    rows.reserve(keyed.size());
    for (auto& [key, row] : keyed) rows.push_back(std::move(row));
    // A name without wildcards names one entry, as on DOS: the one a path
    // of that name leads to (the exact spelling when the host has it, else
    // the first case-insensitive match, which sorts first).
    const std::string& pattern = request.pattern;
    if (pattern.find_first_of("*?") == std::string::npos && rows.size() > 1) {
        auto exact = std::find_if(rows.begin(), rows.end(), [&](const DirectoryEntry& e) { return e.name == pattern; });
        rows = {exact != rows.end() ? *exact : rows.front()};
    }
    setLastFileError(0);
    return rows;
}

}  // namespace

std::vector<DirectoryEntry> listDirectory(const std::string& dosPattern, const std::string& attributes) {
    return listing(dosPattern, attributes, true);
}

std::vector<DirectoryEntry> listDirectoryNames(const std::string& dosPattern, const std::string& attributes) {
    return listing(dosPattern, attributes, false);
}

bool directoryHasMatch(const std::string& dosPattern, const std::string& attributes) {
    bool found = false;
    if (!walkListing(listingRequest(dosPattern, attributes), [&](const std::string&, const struct stat&, int) {
            found = true;
            return false;
        })) {
        return false;
    }
    setLastFileError(0);
    return found;
}

int makeDirectory(const std::string& dosPath) {
    auto host = toHostPath(dosPath);
    int code = 0;
    if (!host) code = error::path_not_found;
    else if (mkdir(host->c_str(), 0777) != 0)
        code = errno == ENOENT   ? error::path_not_found
               : errno == EEXIST ? error::access_denied
                                 : dosErrorForPath(errno, *host);
    if (code == 0) noteEntryAdded(*host);
    setLastFileError(code);
    return code;
}

int removeDirectory(const std::string& dosPath) {
    auto host = toHostPath(dosPath);
    int code = 0;
    if (!host) code = error::path_not_found;
    else if (rmdir(host->c_str()) != 0)
        code = errno == ENOENT || errno == ENOTDIR ? error::path_not_found : dosErrorFromErrno(errno);
    if (code == 0) noteEntryRemoved(*host);
    setLastFileError(code);
    return code;
}

bool isDirectory(const std::string& dosPath) {
    auto host = toHostPath(dosPath);
    struct stat st;
    return host && stat(host->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kx::dos
