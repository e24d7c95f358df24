// The registry of protected files and the check every writer makes.
#include "platform/dos/protect.h"

#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/errors.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace kx::dos {
namespace {

using Identity = std::pair<std::uint64_t, std::uint64_t>;

// One mutex guards the holder list, the observer and the files_ set of each holder. The holders
// are not owned: each enters itself in its constructor and leaves in its destructor.
struct Registry {
    std::mutex mutex;
    std::vector<const ProtectedFiles*> holders;
    ProtectedWriteObserver observer;
};

Registry& registry() {
    // Built on first use. A ProtectedFiles with static lifetime calls this in its constructor, so
    // the registry is complete before the holder and is destroyed after it.
    static Registry r;
    return r;
}

// The identity of the regular file a DOS path names, links followed.
std::optional<Identity> identity(const std::string& dosPath) {
    const auto host = toHostPath(dosPath);
    if (!host) return std::nullopt;
    struct stat st {};
    if (::stat(host->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Identity(std::uint64_t(st.st_dev), std::uint64_t(st.st_ino));
}

}  // namespace

ProtectedFiles::ProtectedFiles() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.holders.push_back(this);
}

ProtectedFiles::~ProtectedFiles() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // This runs before files_ is destroyed, so no check on another thread can reach a holder whose
    // set is gone.
    std::erase(r.holders, this);
}

void ProtectedFiles::add(const std::string& dosPath) {
    // The disk lookup comes before the lock, so a slow drive does not hold up other threads'
    // checks.
    const auto id = identity(dosPath);
    if (!id) return;
    std::lock_guard lock(registry().mutex);
    files_.insert(*id);
}

void ProtectedFiles::add(const DirectoryEntry& entry) {
    if (entry.attributes.find('D') != std::string::npos) return;
    std::lock_guard lock(registry().mutex);
    files_.insert(Identity(entry.device, entry.inode));
}

void ProtectedFiles::addListing(const std::string& dosPattern) {
    // The listing may change the last file error; the caller's value is put back afterwards.
    const int error = lastFileError();
    for (const DirectoryEntry& entry : listDirectoryNames(fullDosPath(dosPattern))) add(entry);
    setLastFileError(error);
}

void ProtectedFiles::remove(const std::string& dosPath) {
    const auto id = identity(dosPath);
    if (!id) return;
    std::lock_guard lock(registry().mutex);
    // The set keeps no count, so one removal undoes any number of additions of the same file.
    files_.erase(*id);
}

bool ProtectedFiles::holds(const std::string& dosPath) const {
    const auto id = identity(dosPath);
    if (!id) return false;
    std::lock_guard lock(registry().mutex);
    return files_.count(*id) > 0;
}

bool isProtected(const std::string& dosPath) {
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (r.holders.empty()) return false;  // no run under way: nothing to look up
    }
    const auto id = identity(dosPath);
    if (!id) return false;
    // The lock was released during the disk lookup, so holders may have come or gone; the answer
    // uses the list as it is now.
    std::lock_guard lock(r.mutex);
    return std::any_of(r.holders.begin(), r.holders.end(),
                       [&](const ProtectedFiles* holder) { return holder->files_.count(*id) > 0; });
}

ProtectedWriteObserver setProtectedWriteObserver(ProtectedWriteObserver observer) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Handing back the old observer lets a caller install its own for a while and restore the
    // previous one.
    return std::exchange(r.observer, std::move(observer));
}

namespace {

// Tells the observer and fails: the tail of both refuseWrite().
bool refuse(const std::string& dosPath) {
    // Called from a copy outside the lock, so the observer may use the registry itself, and may
    // throw.
    ProtectedWriteObserver observer;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        observer = r.observer;
    }
    // Set before the call so that the code is in place even if the observer throws, and again
    // afterwards because file work inside the observer may have changed it.
    setLastFileError(error::access_denied);
    if (observer) observer(dosPath);
    setLastFileError(error::access_denied);
    return true;
}

}  // namespace

bool refuseWrite(const std::string& dosPath) { return isProtected(dosPath) && refuse(dosPath); }

bool isProtectedFile(std::uint64_t device, std::uint64_t inode) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const Identity id(device, inode);
    return std::any_of(r.holders.begin(), r.holders.end(),
                       [&](const ProtectedFiles* holder) { return holder->files_.count(id) > 0; });
}

// The check rests on device and inode alone; the path serves only to tell the observer which file
// was meant.
bool refuseWrite(const std::string& dosPath, std::uint64_t device, std::uint64_t inode) {
    return isProtectedFile(device, inode) && refuse(dosPath);
}

}  // namespace kx::dos
