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

struct Registry {
    std::mutex mutex;
    std::vector<const ProtectedFiles*> holders;
    ProtectedWriteObserver observer;
};

Registry& registry() {
    static Registry r;
    return r;
}

// The identity of the regular file a DOS path names, links followed.
std::optional<Identity> identity(const std::string& dos_path) {
    const auto host = to_host_path(dos_path);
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
    std::erase(r.holders, this);
}

void ProtectedFiles::add(const std::string& dos_path) {
    const auto id = identity(dos_path);
    if (!id) return;
    std::lock_guard lock(registry().mutex);
    files_.insert(*id);
}

void ProtectedFiles::add(const DirectoryEntry& entry) {
    if (entry.attributes.find('D') != std::string::npos) return;
    std::lock_guard lock(registry().mutex);
    files_.insert(Identity(entry.device, entry.inode));
}

void ProtectedFiles::add_listing(const std::string& dos_pattern) {
    const int error = last_file_error();
    for (const DirectoryEntry& entry : list_directory_names(full_dos_path(dos_pattern))) add(entry);
    set_last_file_error(error);
}

void ProtectedFiles::remove(const std::string& dos_path) {
    const auto id = identity(dos_path);
    if (!id) return;
    std::lock_guard lock(registry().mutex);
    files_.erase(*id);
}

bool ProtectedFiles::holds(const std::string& dos_path) const {
    const auto id = identity(dos_path);
    if (!id) return false;
    std::lock_guard lock(registry().mutex);
    return files_.count(*id) > 0;
}

bool is_protected(const std::string& dos_path) {
    Registry& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (r.holders.empty()) return false;  // no run under way: nothing to look up
    }
    const auto id = identity(dos_path);
    if (!id) return false;
    std::lock_guard lock(r.mutex);
    return std::any_of(r.holders.begin(), r.holders.end(),
                       [&](const ProtectedFiles* holder) { return holder->files_.count(*id) > 0; });
}

ProtectedWriteObserver set_protected_write_observer(ProtectedWriteObserver observer) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    return std::exchange(r.observer, std::move(observer));
}

namespace {

// Tells the observer and fails: the tail of both refuse_write().
bool refuse(const std::string& dos_path) {
    ProtectedWriteObserver observer;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        observer = r.observer;
    }
    set_last_file_error(error::access_denied);
    if (observer) observer(dos_path);
    set_last_file_error(error::access_denied);
    return true;
}

}  // namespace

bool refuse_write(const std::string& dos_path) { return is_protected(dos_path) && refuse(dos_path); }

bool refuse_write(const std::string& dos_path, std::uint64_t device, std::uint64_t inode) {
    bool held = false;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        const Identity id(device, inode);
        held = std::any_of(r.holders.begin(), r.holders.end(),
                           [&](const ProtectedFiles* holder) { return holder->files_.count(id) > 0; });
    }
    return held && refuse(dos_path);
}

}  // namespace kx::dos
