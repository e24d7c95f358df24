// The handle table and the low-level file functions over DOS paths.
#include "platform/dos/files.h"

#include "platform/dos/ascii.h"
#include "platform/dos/dir_cache.h"
#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/dos/host_io.h"
#include "platform/dos/protect.h"
#include "platform/dos/temp_names.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace kx::dos {
namespace {

// Implements DOS file handles on top of host descriptors. An open turns DOS path text into a host
// path, opens a descriptor and passes it to enter(), which checks the handle limit and the sharing
// rules before giving out a number. Reads, writes and seeks look that number up in a process-wide
// table; its mutex is held for the lookup, not for the transfer. Erasing, renaming and writing a
// whole file work on the path without taking a handle. Failures show in the return value, with the
// reason in the per-thread last file error, which later calls overwrite.
constexpr Handle first_handle = 5;  // 0-4 are the DOS standard handles

// The pair dev and ino identifies the file itself, so the share check recognises it under another
// spelling or through a hard link. Copying this struct copies only the descriptor number; the
// descriptor stays open until the table entry is closed.
struct OpenFile {
    int fd = -1;
    int access = 0;  // open_mode::read, write or read_write
    int share = 0;   // open_mode::exclusive ... deny_none
    bool device = false;
    dev_t dev = 0;
    ino_t ino = 0;
};

struct HandleTable {
    std::mutex mutex;
    std::map<Handle, OpenFile> open;
    int limit = 255;
};

// The table is built on first use, so it is ready even for a call made during static
// initialisation.
HandleTable& table() {
    static HandleTable t;
    return t;
}

// Both tests work by exclusion, so read_write counts as reading and as writing.
bool reads(int access) { return access != open_mode::write; }
bool writes(int access) { return access != open_mode::read; }

// DOS sharing: may a file open as `a` be opened again as `b`?
bool compatible(const OpenFile& a, int access, int share) {
    auto denies = [](int s, int acc) {
        if (s == open_mode::exclusive) return true;
        if (s == open_mode::deny_write) return writes(acc);
        if (s == open_mode::deny_read) return reads(acc);
        return false;
    };
    // The check runs both ways: the earlier open's share mode against the new access, and the new
    // share mode against the access already held. With a file open for reading as deny_write, a
    // second read as deny_none passes, a write is refused, and so is a second open as deny_read,
    // because the first one reads.
    return !denies(a.share, access) && !denies(share, a.access);
}

// "NUL", "nul.txt", "C:\ANY\NUL": the null device, as DOS sees it in
// every directory.
bool isNullDevice(const std::string& dosPath) {
    std::size_t start = dosPath.find_last_of("\\/:");
    std::string last = dosPath.substr(start == std::string::npos ? 0 : start + 1);
    return equalIgnoringCase(last.substr(0, last.find('.')), "NUL");
}

std::optional<std::string> hostOrFail(const std::string& dosPath) {
    auto host = toHostPath(dosPath);
    if (!host)
        setLastFileError(dosPath.find('\0') != std::string::npos ? error::file_not_found : error::path_not_found);
    return host;
}

int fail(int code) {
    setLastFileError(code);
    return -1;
}

// Enters an opened descriptor into the table after the share check;
// closes it on failure. `known` is the descriptor's fstat, when the
// caller has it already.
Handle enter(int fd, int access, int share, bool device, const struct stat* known = nullptr) {
    OpenFile f{fd, access, share == open_mode::compatible ? open_mode::deny_none : share, device};
    struct stat st;
    if (known) {
        st = *known;
    } else if (fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return fail(dosErrorFromErrno(err));
    }
    f.dev = st.st_dev;
    f.ino = st.st_ino;
    auto& t = table();
    std::lock_guard lock(t.mutex);
    auto refuse = [&](int code) {
        ::close(fd);
        return fail(code);
    };
    if (int(t.open.size()) >= t.limit) return refuse(error::too_many_open_files);
    if (!device) {
        for (const auto& [h, other] : t.open)
            if (!other.device && other.dev == f.dev && other.ino == f.ino && !compatible(other, access, f.share))
                return refuse(error::sharing_violation);
        // Towards other processes: an exclusive open holds the file alone.
        int lockKind = f.share == open_mode::exclusive ? LOCK_EX : LOCK_SH;
        if (flock(fd, lockKind | LOCK_NB) != 0 && errno == EWOULDBLOCK) return refuse(error::sharing_violation);
    }
    Handle h = first_handle;
    while (t.open.count(h)) ++h;
    t.open[h] = f;
    setLastFileError(0);
    return h;
}

int openFlags(int access) {
    int flags = O_CLOEXEC;
    if (access == open_mode::read) flags |= O_RDONLY;
    else if (access == open_mode::write) flags |= O_WRONLY;
    else flags |= O_RDWR;
    return flags;
}

// Returns a copy so that the mutex is free again before any host I/O; a slow read on one handle
// does not hold up the others.
std::optional<OpenFile> lookup(Handle handle) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.open.find(handle);
    if (it == t.open.end()) return std::nullopt;
    return it->second;
}

// Closes descriptors on a thread of its own: the last close of a file that
// a rename replaced frees its old contents, which the writer need not wait
// for. What is still queued when the program ends is closed then.
class LateCloser {
public:
    ~LateCloser() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
        for (const Closing& closing : queue_) closing.finish();
    }
    // Closes the descriptor, after removing the name when there is one.
    // The thread is woken for several at once.
    void close(int fd, std::string name = std::string()) {
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
            queue_.push_back({fd, std::move(name)});
            wake = idle_ && queue_.size() >= kCloseBatch;
        }
        if (wake) wake_.notify_one();
    }

    // Returns once everything handed over so far is closed.
    void drain() {
        std::unique_lock lock(mutex_);
        ++draining_;
        wake_.notify_one();
        drained_.wait(lock, [&] { return queue_.empty() && !busy_; });
        --draining_;
    }

private:
    struct Closing {
        int fd = -1;
        std::string name;
        void finish() const {
            if (!name.empty()) unlink(name.c_str());
            ::close(fd);
        }
    };

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            idle_ = true;
            wake_.wait(lock,
                       [&] { return stop_ || (draining_ > 0 && !queue_.empty()) || queue_.size() >= kCloseBatch; });
            idle_ = false;
            while (!queue_.empty()) {
                const Closing closing = std::move(queue_.front());
                queue_.pop_front();
                busy_ = true;
                lock.unlock();
                closing.finish();
                lock.lock();
                busy_ = false;
            }
            drained_.notify_all();
            if (stop_) return;
        }
    }

    static constexpr std::size_t kCloseBatch = 8;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<Closing> queue_;
    bool idle_ = false;  // waiting to be woken
    bool busy_ = false;  // a closing under way
    int draining_ = 0;   // callers of drain() waiting
    bool stop_ = false;
    std::thread thread_;
};

LateCloser& lateCloser() {
    static LateCloser closer;
    return closer;
}

// The new file that takes an old one's place: a descriptor open on it and
// its identity.
struct NewFile {
    int fd = -1;
    struct stat st {};
};

// The new file on `fd` takes the permission bits and owner of `old`
// (the owner where this process may give it) and a shared lock, like
// every file of ours; its identity in `made`. False when it cannot.
bool likeTheOldFile(int fd, const struct stat& old, struct stat& made) {
    static const uid_t uid = geteuid();
    static const gid_t gid = getegid();
    if (old.st_uid != uid || old.st_gid != gid) (void)!fchown(fd, old.st_uid, old.st_gid);
    return fchmod(fd, old.st_mode & 07777) == 0 && fstat(fd, &made) == 0 && flock(fd, LOCK_SH | LOCK_NB) == 0;
}

// An empty new file in the directory of `host`, like the old one; its
// temporary name in `temp`.
std::optional<NewFile> makeNewFile(const std::string& host, const struct stat& old, std::string& temp) {
    NewFile made;
    for (int attempt = 0; attempt < 8 && made.fd < 0; ++attempt) {
        temp = temporaryName(hostParent(host));
        made.fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (made.fd < 0 && errno != EEXIST) break;
    }
    if (made.fd < 0) return std::nullopt;
    if (!likeTheOldFile(made.fd, old, made.st)) {
        unlink(temp.c_str());
        ::close(made.fd);
        return std::nullopt;
    }
    return made;
}

// The room a file system keeps free besides prepared contents.
constexpr std::uint64_t kPreparedRoom = std::uint64_t(256) << 20;

// An empty new file without a name in the directory of `host` (nothing is
// left of it if the program ends before it is given one), like the old
// one.
std::optional<NewFile> makeUnnamedFile(const std::string& host, const struct stat& old) {
    NewFile made;
    made.fd = ::open(hostParent(host).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (made.fd < 0) return std::nullopt;
    if (!likeTheOldFile(made.fd, old, made.st)) {
        ::close(made.fd);
        return std::nullopt;
    }
    return made;
}

// Gives the unnamed file a temporary name beside `host`, in `temp`.
bool nameUnnamed(int fd, const std::string& host, std::string& temp) {
    const std::string source = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 8; ++attempt) {
        temp = temporaryName(hostParent(host));
        if (linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) == 0 ||
            (errno != EEXIST && linkat(AT_FDCWD, source.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0))
            return true;
        if (errno != EEXIST) break;
    }
    temp.clear();
    return false;
}

// Prepared contents as fileCreate sees them.
struct PreparedView {
    int fd = -1;
    const std::string& target;
    struct stat st;  // the prepared file's identity, permission bits and owner
};

// Whether fileCreate makes the file of this fstat anew: a plain file of
// one name with contents.
bool madeAnew(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_size > 0; }

// A file that fileCreate finds with contents is made afresh rather than
// truncated: a new, empty file with the old one's permission bits and
// owner is renamed over it, and the handle moves to it. Freeing the old
// contents then waits for no writes of the new ones (and happens on the
// closing thread), and the file system need not take the rewrite for a
// replacement by truncation (which ext4 answers by writing the file out at
// its close). A symbolic link, a file of several names, a file this
// process has open on another handle, and one whose directory refuses the
// new file keep the old way: the file itself is truncated (the caller does
// not ask for a link). With prepared contents for the file, the prepared
// file is the new one: it is exchanged with the old one, whose name is
// then removed, so that the rename does not have the file system write the
// new contents out at once. True when the handle has its new file.
bool remake(Handle h, const std::string& host, const struct stat& st, const PreparedView* prepared,
            bool& took_prepared) {
    took_prepared = false;
    if (!madeAnew(st)) return false;
    auto& t = table();
    {
        std::lock_guard lock(t.mutex);
        for (const auto& [other, f] : t.open)
            if (other != h && !f.device && f.dev == st.st_dev && f.ino == st.st_ino) return false;
    }
    NewFile made;
    std::string old_name;
    if (prepared && prepared->fd >= 0 && prepared->target == host &&
        (prepared->st.st_mode & 07777) == (st.st_mode & 07777) && prepared->st.st_uid == st.st_uid &&
        prepared->st.st_gid == st.st_gid && nameUnnamed(prepared->fd, host, old_name)) {
        if (renameat2(AT_FDCWD, old_name.c_str(), AT_FDCWD, host.c_str(), RENAME_EXCHANGE) == 0) {
            made.fd = prepared->fd;
            made.st = prepared->st;
            took_prepared = true;
            // The old file now has the temporary name; name and contents
            // go on the closing thread (or, if a signal ends the program
            // first, with the process's other temporary names).
        } else {
            unlink(old_name.c_str());
            old_name.clear();
        }
    }
    if (!took_prepared) {
        std::string temp;
        auto fresh = makeNewFile(host, st, temp);
        if (!fresh) return false;
        if (rename(temp.c_str(), host.c_str()) != 0) {
            unlink(temp.c_str());
            ::close(fresh->fd);
            return false;
        }
        made = *fresh;
    }
    int old = -1;
    {
        std::lock_guard lock(t.mutex);
        OpenFile& f = t.open[h];
        old = f.fd;
        f.fd = made.fd;
        f.dev = made.st.st_dev;
        f.ino = made.st.st_ino;
    }
    lateCloser().close(old, std::move(old_name));
    return true;
}

Handle createFile(const std::string& dosPath, const PreparedView* prepared, bool& took_prepared) {
    took_prepared = false;
    if (isNullDevice(dosPath)) return enter(::open("/dev/null", O_RDWR | O_CLOEXEC), open_mode::read_write, 0, true);
    auto host = hostOrFail(dosPath);
    if (!host) return -1;
    // Opened without truncation first, so that a protected file, or one
    // another handle holds exclusively, is refused before its contents are
    // lost. A symbolic link fails the first open and is followed by the
    // second.
    bool link = false;
    int fd = ::open(host->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == ELOOP) {
        link = true;
        fd = ::open(host->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    }
    if (fd < 0) {
        int err = errno;
        return fail(err == ENOENT ? error::path_not_found : dosErrorForPath(err, *host));
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return fail(dosErrorFromErrno(err));
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(error::access_denied);
    }
    // The observer of a refused write may end what is under way by
    // throwing: the descriptor is closed either way.
    bool refused = false;
    try {
        refused = refuseWrite(dosPath, st.st_dev, st.st_ino);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (refused) {
        ::close(fd);
        return -1;
    }
    noteEntryAdded(*host);
    Handle h = enter(fd, open_mode::read_write, open_mode::compatible, false, &st);
    if (h < 0) return h;
    if (st.st_size == 0) return h;  // new, or empty already
    if (!link && remake(h, *host, st, prepared, took_prepared)) return h;
    if (ftruncate(fd, 0) != 0) {
        int err = errno;
        fileClose(h);
        return fail(dosErrorFromErrno(err));
    }
    return h;
}

}  // namespace

Handle fileCreate(const std::string& dosPath) {
    bool took = false;
    return createFile(dosPath, nullptr, took);
}

void finishLateCloses() { lateCloser().drain(); }

Handle fileCreate(const std::string& dosPath, PreparedFile& prepared) {
    bool took = false;
    PreparedView view{prepared.fd_, prepared.target_, {}};
    view.st.st_dev = dev_t(prepared.device_);
    view.st.st_ino = ino_t(prepared.inode_);
    view.st.st_mode = mode_t(prepared.mode_);
    view.st.st_uid = uid_t(prepared.owner_);
    view.st.st_gid = gid_t(prepared.group_);
    const Handle h = createFile(dosPath, &view, took);
    if (took) {
        // The descriptor is the handle's now.
        prepared.fd_ = -1;
        prepared.taken_ = true;
    } else {
        prepared.discard();
    }
    return h;
}

PreparedFile::~PreparedFile() { discard(); }

PreparedFile::PreparedFile(PreparedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), taken_(other.taken_), target_(std::move(other.target_)),
      device_(other.device_), inode_(other.inode_), mode_(other.mode_), owner_(other.owner_), group_(other.group_) {}

PreparedFile& PreparedFile::operator=(PreparedFile&& other) noexcept {
    if (this != &other) {
        discard();
        fd_ = std::exchange(other.fd_, -1);
        taken_ = other.taken_;
        target_ = std::move(other.target_);
        device_ = other.device_;
        inode_ = other.inode_;
        mode_ = other.mode_;
        owner_ = other.owner_;
        group_ = other.group_;
    }
    return *this;
}

void PreparedFile::discard() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

PreparedFile prepareFile(const std::string& dosPath, std::string_view contents) {
    PreparedFile prepared;
    if (isNullDevice(dosPath)) return prepared;
    const int error = lastFileError();
    const auto host = toHostPath(dosPath);
    setLastFileError(error);
    if (!host) return prepared;
    struct stat st;
    if (lstat(host->c_str(), &st) != 0 || !madeAnew(st) || isProtectedFile(st.st_dev, st.st_ino)) return prepared;
    auto made = makeUnnamedFile(*host, st);
    if (!made) return prepared;
    // Prepared contents take room on the disk before the old contents go:
    // on a file system near its end they are not prepared, so that the
    // writer needs no more room than writing the file in its turn does.
    struct statvfs fs;
    if (fstatvfs(made->fd, &fs) != 0 ||
        std::uint64_t(fs.f_bavail) * fs.f_frsize < kPreparedRoom + std::uint64_t(contents.size())) {
        ::close(made->fd);
        return prepared;
    }
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(made->fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(made->fd);
            return prepared;
        }
        done += std::size_t(n);
    }
    prepared.fd_ = made->fd;
    prepared.target_ = *host;
    prepared.device_ = std::uint64_t(made->st.st_dev);
    prepared.inode_ = std::uint64_t(made->st.st_ino);
    prepared.mode_ = unsigned(made->st.st_mode);
    prepared.owner_ = unsigned(made->st.st_uid);
    prepared.group_ = unsigned(made->st.st_gid);
    return prepared;
}

Handle fileOpen(const std::string& dosPath, int mode) {
    int access = mode & 0x0F;
    int share = mode & 0x70;
    if (access > open_mode::read_write || (mode & ~0xFF) != 0 || share > open_mode::deny_none)
        return fail(error::invalid_access_code);
    if (isNullDevice(dosPath)) return enter(::open("/dev/null", openFlags(access)), access, share, true);
    if (writes(access) && refuseWrite(dosPath)) return -1;
    auto host = hostOrFail(dosPath);
    if (!host) return -1;
    int fd = ::open(host->c_str(), openFlags(access));
    if (fd < 0) return fail(dosErrorForPath(errno, *host));
    struct stat st;
    if (fstat(fd, &st) != 0) return enter(fd, access, share, false);  // which reports the failure
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(error::access_denied);
    }
    return enter(fd, access, share, false, &st);
}

std::int64_t fileRead(Handle handle, char* buffer, std::int64_t count) {
    auto f = lookup(handle);
    if (!f) return withFileError(error::invalid_handle, std::int64_t(0));
    if (!reads(f->access)) return withFileError(error::access_denied, std::int64_t(0));
    std::int64_t done = 0;
    while (done < count) {
        ssize_t n = ::read(f->fd, buffer + done, std::size_t(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return withFileError(error::read_fault, done);
        if (n == 0) break;
        done += n;
    }
    setLastFileError(0);
    return done;
}

std::string fileRead(Handle handle, std::int64_t count) {
    // A count taken from a damaged header may be huge: never hold more
    // than the file has left.
    if (auto f = lookup(handle)) {
        struct stat st;
        off_t pos = lseek(f->fd, 0, SEEK_CUR);
        if (fstat(f->fd, &st) == 0 && S_ISREG(st.st_mode) && pos >= 0 && count > st.st_size - pos)
            count = st.st_size - pos;
    }
    std::string out(std::size_t(count > 0 ? count : 0), '\0');
    out.resize(std::size_t(fileRead(handle, out.data(), std::int64_t(out.size()))));
    return out;
}

std::int64_t fileWrite(Handle handle, std::string_view bytes) {
    if (handle == 0 || handle == -1) return withFileError(0, std::int64_t(0));
    auto f = lookup(handle);
    if (!f) return withFileError(error::invalid_handle, std::int64_t(0));
    if (!writes(f->access)) return withFileError(error::access_denied, std::int64_t(0));
    std::int64_t done = 0;
    while (done < std::int64_t(bytes.size())) {
        ssize_t n = ::write(f->fd, bytes.data() + done, bytes.size() - std::size_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A full device writes nothing more: DOS's short write, reported.
            setLastFileError(n < 0 && errno != ENOSPC && errno != EDQUOT ? dosErrorFromErrno(errno) : error::disk_full);
            return done;
        }
        done += n;
    }
    setLastFileError(0);
    return done;
}

std::int64_t fileSeek(Handle handle, std::int64_t offset, int origin) {
    auto f = lookup(handle);
    if (!f) return fail(error::invalid_handle);
    int whence = origin == seek_from::current ? SEEK_CUR : origin == seek_from::end ? SEEK_END : SEEK_SET;
    if (origin < seek_from::start || origin > seek_from::end) return fail(error::invalid_function);
    off_t pos = lseek(f->fd, off_t(offset), whence);
    if (pos < 0) return fail(errno == EINVAL ? error::seek_error : dosErrorFromErrno(errno));
    setLastFileError(0);
    return pos;
}

std::int64_t fileSize(Handle handle) {
    auto f = lookup(handle);
    if (!f) return fail(error::invalid_handle);
    struct stat st;
    if (fstat(f->fd, &st) != 0) return fail(dosErrorFromErrno(errno));
    setLastFileError(0);
    return st.st_size;
}

bool fileClose(Handle handle) {
    OpenFile f;
    {
        auto& t = table();
        std::lock_guard lock(t.mutex);
        auto it = t.open.find(handle);
        if (it == t.open.end()) return withFileError(error::invalid_handle, false);
        f = it->second;
        t.open.erase(it);
    }
    if (::close(f.fd) != 0 && errno != EINTR) return withFileError(dosErrorFromErrno(errno), false);
    setLastFileError(0);
    return true;
}

bool fileErase(const std::string& dosPath) {
    auto host = hostOrFail(dosPath);
    if (!host) return false;
    struct stat st;
    if (lstat(host->c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return withFileError(error::access_denied, false);
    if (unlink(host->c_str()) != 0) return withFileError(dosErrorForPath(errno, *host), false);
    noteEntryRemoved(*host);
    setLastFileError(0);
    return true;
}

bool fileRename(const std::string& fromDosPath, const std::string& toDosPath) {
    auto from = hostOrFail(fromDosPath);
    if (!from) return false;
    auto to = hostOrFail(toDosPath);
    if (!to) return false;
    struct stat fromSt, toSt;
    if (lstat(from->c_str(), &fromSt) != 0) return withFileError(dosErrorForPath(errno, *from), false);
    std::string target = *to;
    if (lstat(to->c_str(), &toSt) == 0) {
        bool same = toSt.st_dev == fromSt.st_dev && toSt.st_ino == fromSt.st_ino;
        if (!same) return withFileError(error::access_denied, false);  // DOS never renames onto another file
        // A change of case only: the found entry is the file itself, so
        // take the last component as the caller spelled it.
        std::string dosTo = fullDosPath(toDosPath);
        target = hostParent(*to) + "/" + dosTo.substr(dosTo.rfind('\\') + 1);
        if (target == *from) return withFileError(0, true);
    }
    // The target was free a moment ago; RENAME_NOREPLACE keeps it so
    // should another process create it meanwhile.
    int flags = target == *to ? RENAME_NOREPLACE : 0;
    int result = renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, target.c_str(), flags);
    if (result != 0 && flags != 0 && errno == EINVAL) result = rename(from->c_str(), target.c_str());
    if (result != 0) {
        int code = errno == EEXIST ? error::access_denied : dosErrorForPath(errno, target);
        return withFileError(code, false);
    }
    noteEntryRemoved(*from);
    noteEntryAdded(target);
    setLastFileError(0);
    return true;
}

bool fileReplace(const std::string& fromDosPath, const std::string& toDosPath) {
    auto from = hostOrFail(fromDosPath);
    if (!from) return false;
    auto to = hostOrFail(toDosPath);
    if (!to) return false;
    struct stat st;
    if (stat(to->c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return withFileError(error::access_denied, false);
        ::chmod(from->c_str(), st.st_mode & 07777);
    }
    if (::rename(from->c_str(), to->c_str()) != 0) return withFileError(dosErrorForPath(errno, *to), false);
    noteEntryRemoved(*from);
    noteEntryAdded(*to);
    return withFileError(0, true);
}

bool fileCopy(const std::string& fromDosPath, const std::string& toDosPath) {
    if (refuseWrite(toDosPath)) return false;
    auto bytes = readWholeFile(fromDosPath);
    if (!bytes) return false;
    auto from = toHostPath(fromDosPath);
    auto to = hostOrFail(toDosPath);
    if (!to) return false;
    struct stat st;
    unsigned mode = (from && stat(from->c_str(), &st) == 0) ? unsigned(st.st_mode & 0777) : 0666;
    int code = replaceFileContents(*to, *bytes, mode);
    setLastFileError(code);
    return code == 0;
}

bool fileExists(const std::string& dosPath) {
    auto host = toHostPath(dosPath);
    struct stat st;
    return host && stat(host->c_str(), &st) == 0;
}

std::optional<std::string> readWholeFile(const std::string& dosPath) {
    Handle h = fileOpen(dosPath, open_mode::read | open_mode::shared);
    if (h < 0) return std::nullopt;
    std::string out;
    char chunk[65536];
    for (;;) {
        std::int64_t n = fileRead(h, chunk, sizeof chunk);
        if (lastFileError() != 0) {
            int code = lastFileError();
            fileClose(h);
            setLastFileError(code);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(chunk, std::size_t(n));
    }
    fileClose(h);
    return out;
}

bool writeWholeFile(const std::string& dosPath, std::string_view bytes) {
    if (refuseWrite(dosPath)) return false;
    auto host = hostOrFail(dosPath);
    if (!host) return false;
    int code = replaceFileContents(*host, bytes);
    setLastFileError(code == 2 ? error::path_not_found : code);
    return code == 0;
}

int openHandleCount() {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    return int(t.open.size());
}

void setFileHandleLimit(int limit) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    t.limit = limit;
}

int fileHandleLimit() {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    return t.limit;
}

}  // namespace kx::dos
