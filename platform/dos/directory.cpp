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
std::pair<std::string_view, std::string_view> split_name(std::string_view text) {
    if (text == "." || text == "..") return {text, {}};
    std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return {text, {}};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

bool matches_part(std::string_view name, std::string_view pattern) {
    std::size_t i = 0;
    for (char p : pattern) {
        if (p == '*') return true;
        if (i < name.size()) {
            if (p != '?' && upper_ascii(p) != upper_ascii(name[i])) return false;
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
DirectoryEntry make_entry(const std::string& name, const struct stat& st, int dir, bool details) {
    DirectoryEntry e;
    e.name = name;
    bool dir_entry = S_ISDIR(st.st_mode);
    e.size = dir_entry ? 0 : std::int64_t(st.st_size);
    e.device = std::uint64_t(st.st_dev);
    e.inode = std::uint64_t(st.st_ino);
    if (!details) {
        if (name[0] == '.' && name != "." && name != "..") e.attributes += 'H';
        e.attributes += dir_entry ? 'D' : 'A';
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
    e.attributes += dir_entry ? 'D' : 'A';
    return e;
}

// One listing's pattern and wanted kinds of entry.
struct ListingRequest {
    std::string dir;      // "X:\...\", the directory's full DOS path
    std::string pattern;  // the last component
    bool at_root = false;
    bool want_dirs = false;
    bool want_hidden = false;
};

ListingRequest listing_request(const std::string& dos_pattern, const std::string& attributes) {
    std::string text = dos_pattern.empty() ? std::string("*.*") : dos_pattern;
    char last = text.back();
    if (last == '\\' || last == '/' || last == ':') text += "*.*";
    std::string full = full_dos_path(text);
    std::size_t slash = full.rfind('\\');
    ListingRequest r;
    r.pattern = full.substr(slash + 1);
    r.dir = full.substr(0, slash + 1);
    r.at_root = r.dir.size() == 3;  // "X:\"
    std::string upper_attributes = upper_ascii(attributes);
    r.want_dirs = upper_attributes.find('D') != std::string::npos;
    r.want_hidden = upper_attributes.find('H') != std::string::npos;
    return r;
}

// Calls `row(name, st, dir)` for each entry of the listing, in the host's
// order, until it answers false; false (with the last file error set) when
// the directory cannot be read.
template <class Row>
bool walk_listing(const ListingRequest& r, Row row) {
    auto host_dir = to_host_path(r.dir);
    DIR* d = host_dir ? opendir(host_dir->c_str()) : nullptr;
    if (!d) {
        // A directory that is missing is path not found; one that is there
        // but cannot be read says why (5, access denied).
        const int err = host_dir ? errno : ENOENT;
        set_last_file_error(err == ENOENT || err == ENOTDIR ? error::path_not_found : dos_error_from_errno(err));
        return false;
    }
    const int fd = dirfd(d);
    while (dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        bool dot_entry = name == "." || name == "..";
        if (dot_entry && (r.at_root || !r.want_dirs)) continue;
        if (!matches_dos_pattern(name, r.pattern)) continue;
        if (!dot_entry && name[0] == '.' && !r.want_hidden) continue;
        struct stat st;
        if (fstatat(fd, name.c_str(), &st, 0) != 0) continue;  // a dangling link
        if (S_ISDIR(st.st_mode) ? !r.want_dirs : !S_ISREG(st.st_mode)) continue;
        if (!row(name, st, fd)) break;
    }
    closedir(d);
    return true;
}

}  // namespace

bool matches_dos_pattern(const std::string& name, const std::string& pattern) {
    auto [name_part, name_ext] = split_name(name);
    auto [pattern_part, pattern_ext] = split_name(pattern);
    return matches_part(name_part, pattern_part) && matches_part(name_ext, pattern_ext);
}

namespace {

std::vector<DirectoryEntry> listing(const std::string& dos_pattern, const std::string& attributes, bool details) {
    const ListingRequest request = listing_request(dos_pattern, attributes);
    // Each row with its upper-case name, the sort key, made once.
    std::vector<std::pair<std::string, DirectoryEntry>> keyed;
    const bool listed = walk_listing(request, [&](const std::string& name, const struct stat& st, int dir) {
        keyed.emplace_back(upper_ascii(name), make_entry(name, st, dir, details));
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
    set_last_file_error(0);
    return rows;
}

}  // namespace

std::vector<DirectoryEntry> list_directory(const std::string& dos_pattern, const std::string& attributes) {
    return listing(dos_pattern, attributes, true);
}

std::vector<DirectoryEntry> list_directory_names(const std::string& dos_pattern, const std::string& attributes) {
    return listing(dos_pattern, attributes, false);
}

bool directory_has_match(const std::string& dos_pattern, const std::string& attributes) {
    bool found = false;
    if (!walk_listing(listing_request(dos_pattern, attributes), [&](const std::string&, const struct stat&, int) {
            found = true;
            return false;
        })) {
        return false;
    }
    set_last_file_error(0);
    return found;
}

int make_directory(const std::string& dos_path) {
    auto host = to_host_path(dos_path);
    int code = 0;
    if (!host) code = error::path_not_found;
    else if (mkdir(host->c_str(), 0777) != 0) code = errno == ENOENT ? error::path_not_found
                                                    : errno == EEXIST ? error::access_denied
                                                                      : dos_error_for_path(errno, *host);
    if (code == 0) note_entry_added(*host);
    set_last_file_error(code);
    return code;
}

int remove_directory(const std::string& dos_path) {
    auto host = to_host_path(dos_path);
    int code = 0;
    if (!host) code = error::path_not_found;
    else if (rmdir(host->c_str()) != 0) code = errno == ENOENT || errno == ENOTDIR ? error::path_not_found
                                                                                    : dos_error_from_errno(errno);
    if (code == 0) note_entry_removed(*host);
    set_last_file_error(code);
    return code;
}

bool is_directory(const std::string& dos_path) {
    auto host = to_host_path(dos_path);
    struct stat st;
    return host && stat(host->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kx::dos
