// The listing cache behind case-insensitive name lookup.
#include "platform/dos/dir_cache.h"

#include "platform/dos/ascii.h"
#include "platform/dos/host_io.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace kx::dos {
namespace {

// Beyond this many directories the cache starts afresh: a run touches a
// handful, a tool that walks a tree must not make it grow without end.
constexpr std::size_t kMaxDirectories = 256;

// One directory's names together with the identity and modification time they belong to; the names
// count as current only while same_state() holds.
struct Listing {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    // Every spelling present, by its upper-case form.
    std::unordered_map<std::string, std::vector<std::string>> byUpper;
};

std::mutex cacheMutex;
std::unordered_map<std::string, Listing> cache;
int scopes = 0;  // LookupScopes alive

bool sameState(const Listing& l, const struct stat& st) {
    return l.dev == st.st_dev && l.ino == st.st_ino && l.mtime.tv_sec == st.st_mtim.tv_sec &&
           l.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

void takeState(Listing& l, const struct stat& st) {
    l.dev = st.st_dev;
    l.ino = st.st_ino;
    l.mtime = st.st_mtim;
}

std::optional<Listing> readListing(const std::string& dir, const struct stat& st) {
    DIR* d = opendir(dir.c_str());
    if (!d) return std::nullopt;
    Listing l;
    takeState(l, st);
    while (dirent* e = readdir(d)) {
        std::string_view entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        l.byUpper[upperAscii(entry)].emplace_back(entry);
    }
    closedir(d);
    return l;
}

std::pair<std::string, std::string> split(const std::string& hostPath) {
    std::string dir = hostParent(hostPath);
    std::size_t slash = hostPath.rfind('/');
    return {dir, slash == std::string::npos ? hostPath : hostPath.substr(slash + 1)};
}

// Brings the listing of the entry's directory up to date after this
// process changed it; a directory that can no longer be read is dropped.
// Inside a run the listing is trusted without its directory's state, so
// the directory is not looked at again.
template <typename Change>
void update(const std::string& hostPath, Change change) {
    auto [dir, name] = split(hostPath);
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto it = cache.find(dir);
    if (it == cache.end()) return;
    struct stat st;
    const bool trusted = scopes > 0;
    if (name.empty() || (!trusted && stat(dir.c_str(), &st) != 0)) {
        cache.erase(it);
        return;
    }
    change(it->second.byUpper[upperAscii(name)], name);
    if (it->second.byUpper[upperAscii(name)].empty()) it->second.byUpper.erase(upperAscii(name));
    if (trusted) {
        it->second.mtime = timespec{-1, -1};  // to be read again when it is next checked
    } else {
        takeState(it->second, st);
    }
}

// The listing of a directory as it is now, entered into the cache.
Listing* freshListing(const std::string& dir) {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    std::optional<Listing> fresh = readListing(dir, st);
    if (!fresh) return nullptr;
    if (cache.find(dir) == cache.end() && cache.size() >= kMaxDirectories) cache.clear();
    return &cache.insert_or_assign(dir, std::move(*fresh)).first->second;
}

}  // namespace

std::optional<std::string> cachedCaseMatch(const std::string& dir, const std::string& name) {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto it = cache.find(dir);
    Listing* listing = it != cache.end() && sameState(it->second, st) ? &it->second : freshListing(dir);
    if (!listing) return std::nullopt;
    auto found = listing->byUpper.find(upperAscii(name));
    if (found == listing->byUpper.end() || found->second.empty()) return std::nullopt;
    return *std::min_element(found->second.begin(), found->second.end());
}

LookupScope::LookupScope() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    ++scopes;
}

LookupScope::~LookupScope() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    --scopes;
}

TrustedMatch trustedMatch(const std::string& dir, const std::string& name, bool lookOnDisk) {
    TrustedMatch match;
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        if (scopes == 0) return match;
        auto it = cache.find(dir);
        Listing* listing = it != cache.end() ? &it->second : freshListing(dir);
        if (!listing) return match;
        auto found = listing->byUpper.find(upperAscii(name));
        if (found != listing->byUpper.end() && !found->second.empty()) {
            match.known = true;
            const auto& names = found->second;
            match.entry = std::find(names.begin(), names.end(), name) != names.end()
                              ? name
                              : *std::min_element(names.begin(), names.end());
            return match;
        }
    }
    // Not in the listing: made since by a writer that did not say so, or
    // not there at all.
    match.known = true;
    if (!lookOnDisk) return match;
    const std::string exact = (dir == "/" ? "" : dir) + "/" + name;
    struct stat st;
    if (lstat(exact.c_str(), &st) == 0) match.entry = name;
    return match;
}

void noteEntryAdded(const std::string& hostPath) {
    update(hostPath, [](std::vector<std::string>& names, const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    });
}

void noteEntryRemoved(const std::string& hostPath) {
    update(hostPath, [](std::vector<std::string>& names, const std::string& name) {
        names.erase(std::remove(names.begin(), names.end(), name), names.end());
    });
}

void forgetDirectoryListings() {
    std::lock_guard<std::mutex> lock(cacheMutex);
    cache.clear();
}

}  // namespace kx::dos
