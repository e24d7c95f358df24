// DOS path resolution and host file I/O of the engine (see host_file.h).
#include "platform/rdd/host_file.h"

#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/dos/host_io.h"
#include "platform/rdd/errors.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

namespace kx::rdd {

namespace {

// Resolves DOS paths, does positioned I/O on host descriptors and maps files into memory. I/O
// faults leave as Failures carrying the DOS path and a DOS error code. FileMap takes size and
// descriptor from a HostFile and enters each mapping in a slot table shared with the SIGBUS
// handler. When a file shrinks, the handler puts in zero pages and sets the slot's lost flag,
// which verify() turns into a corruption error. Bytes used in place through at() therefore need a
// verify() afterwards.
std::size_t lastSeparator(const std::string& path) {
    auto p = path.find_last_of("\\/:");
    return p == std::string::npos ? 0 : p + 1;
}

[[noreturn]] void ioFailure(int genCode, const std::string& what, const std::string& file, int err) {
    int dosCode = dos::dosErrorFromErrno(err);
    fail(genCode, what + ": " + dos::dosErrorText(dosCode), file, {}, dosCode);
}

}  // namespace

std::string hostPath(const std::string& dosPath) {
    auto host = dos::toHostPath(dosPath);
    if (!host) fail(gencode::kOpen, "Drive not mapped", dosPath, {}, dos::error::invalid_drive);
    return *host;
}

bool fileExists(const std::string& dosPath) {
    auto host = dos::toHostPath(dosPath);
    struct stat st;
    return host && ::stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withDefaultExtension(const std::string& path, std::string_view ext) {
    auto name = path.substr(lastSeparator(path));
    // Any dot in the last component counts as an extension, so a name ending in a bare dot is kept
    // as it is.
    if (name.find('.') != std::string::npos) return path;
    return path + std::string(ext);
}

std::string withExtension(const std::string& path, std::string_view ext) {
    auto start = lastSeparator(path);
    // Cuts at the first dot of the name, so A.B.C with .DBT becomes A.DBT; starting after the
    // separator keeps dots in directory names out of it.
    auto dot = path.find('.', start);
    return (dot == std::string::npos ? path : path.substr(0, dot)) + std::string(ext);
}

std::string baseName(const std::string& path) {
    auto name = path.substr(lastSeparator(path));
    return name.substr(0, name.find('.'));
}

std::string directoryOf(const std::string& path) { return path.substr(0, lastSeparator(path)); }

std::string readWholeFile(const std::string& dosPath) { return HostFile(dosPath, HostFile::Mode::ReadOnly).readAll(); }

HostFile::HostFile(const std::string& dosPath, Mode mode) : dosPath_(dosPath), host_(hostPath(dosPath)) {
    int flags = mode == Mode::ReadOnly ? O_RDONLY : mode == Mode::ReadWrite ? O_RDWR : (O_RDWR | O_CREAT | O_TRUNC);
    fd_ = ::open(host_.c_str(), flags | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        int dosCode = dos::dosErrorForPath(errno, host_);
        fail(mode == Mode::Create ? gencode::kCreate : gencode::kOpen,
             std::string(mode == Mode::Create ? "Create error: " : "Open error: ") + dos::dosErrorText(dosCode),
             dosPath, {}, dosCode);
    }
    struct stat st;
    // Opening a directory read-only succeeds on the host, hence the check of the type. A
    // constructor that throws gets no destructor call, so the descriptor is closed by hand.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        fail(gencode::kOpen, "Open error: not a file", dosPath, {}, dos::error::access_denied);
    }
}

HostFile::~HostFile() { close(); }

HostFile::HostFile(HostFile&& o) noexcept : fd_(o.fd_), dosPath_(std::move(o.dosPath_)), host_(std::move(o.host_)) {
    // The source gives up the descriptor; otherwise its destructor would close it under the new
    // owner.
    o.fd_ = -1;
}

HostFile& HostFile::operator=(HostFile&& o) noexcept {
    if (this != &o) {
        close();
        fd_ = o.fd_;
        dosPath_ = std::move(o.dosPath_);
        host_ = std::move(o.host_);
        o.fd_ = -1;
    }
    return *this;
}

std::pair<std::uint64_t, std::uint64_t> HostFile::identity() const {
    struct stat st {};
    ::fstat(fd_, &st);
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

std::uint64_t HostFile::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) ioFailure(gencode::kRead, "Read error", dosPath_, errno);
    return std::uint64_t(st.st_size);
}

std::size_t HostFile::readSome(std::uint64_t offset, char* out, std::size_t n) const {
    std::size_t done = 0;
    // pread() may return fewer bytes than asked or be interrupted by a signal, so it is repeated
    // until n bytes are in or the file ends.
    while (done < n) {
        ssize_t r = ::pread(fd_, out + done, n - done, off_t(offset + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            ioFailure(gencode::kRead, "Read error", dosPath_, errno);
        }
        if (r == 0) break;
        done += std::size_t(r);
    }
    return done;
}

void HostFile::readExact(std::uint64_t offset, char* out, std::size_t n, const char* what) const {
    // An I/O error has already been thrown as a read error by readSome(); only a short count gets
    // here and counts as corruption.
    if (readSome(offset, out, n) != n) corrupt(dosPath_, std::string(what) + " lies beyond the end of the file");
}

std::string HostFile::readAll() const {
    std::string bytes(size(), '\0');
    // The file may shrink between size() and the read, so the string is cut to the bytes that
    // really came.
    bytes.resize(readSome(0, bytes.data(), bytes.size()));
    return bytes;
}

void HostFile::write(std::uint64_t offset, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t w = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, off_t(offset + done));
        if (w < 0) {
            if (errno == EINTR) continue;
            ioFailure(gencode::kWrite, "Write error", dosPath_, errno);
        }
        // A write that makes no progress would loop forever, so it is reported as a full disk.
        if (w == 0) ioFailure(gencode::kWrite, "Write error", dosPath_, ENOSPC);
        done += std::size_t(w);
    }
}

void HostFile::truncate(std::uint64_t size) {
    if (::ftruncate(fd_, off_t(size)) != 0) ioFailure(gencode::kWrite, "Write error", dosPath_, errno);
}

void HostFile::close() {
    if (fd_ >= 0) ::close(fd_);
    // With -1 a second close() does nothing, which the destructor relies on after an explicit
    // close.
    fd_ = -1;
}

// ---- mappings that a shorter file takes pages from ----------------------------------

namespace {

// The live mappings, read by the signal handler without a lock: a slot is
// claimed and let go under claimLock, its base written last (0: free).
struct MapSlot {
    std::atomic<std::uintptr_t> base{0};
    std::atomic<std::size_t> length{0};
    std::atomic<bool> lost{false};
};
constexpr std::size_t kMapSlots = 4096;
MapSlot mapSlots[kMapSlots];
std::atomic<std::size_t> mapSlotsUsed{0};  // slots below this have been claimed once
std::mutex claimLock;
struct sigaction busBefore;  // the handler this one stands in front of
std::uintptr_t pageMask = 0;

// A SIGBUS in a registered mapping: zero pages from the faulting one to
// the mapping's end (all of them past the file's new end), the mapping
// marked, and the read goes on. Any other goes where it went before.
void onBus(int sig, siginfo_t* info, void* context) {
    auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    std::size_t used = mapSlotsUsed.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < used; ++i) {
        MapSlot& slot = mapSlots[i];
        std::uintptr_t base = slot.base.load(std::memory_order_acquire);
        std::size_t length = slot.length.load(std::memory_order_relaxed);
        // Testing at < base first keeps the unsigned subtraction from wrapping.
        if (base == 0 || at < base || at - base >= length) continue;
        // With 4096-byte pages, a mapping at 0x10000 of length 0x3000 and a fault at 0x11234, from
        // is 0x11000 and 0x2000 bytes are replaced; the page before stays as it was.
        std::uintptr_t from = at & pageMask;
        // the system call itself: nothing in between that is not safe in a handler
        long m =
            ::syscall(SYS_mmap, from, base + length - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        // MAP_FIXED puts the pages at the very address asked for. The flag is set before
        // returning, because the return restarts the faulting read, which now meets zeros.
        if (m == long(from)) {
            slot.lost.store(true, std::memory_order_release);
            return;
        }
        break;
    }
    // This flag tells which of the two handler members of the saved action is valid.
    if (busBefore.sa_flags & SA_SIGINFO) {
        busBefore.sa_sigaction(sig, info, context);
        return;
    }
    if (busBefore.sa_handler != SIG_DFL && busBefore.sa_handler != SIG_IGN) {
        busBefore.sa_handler(sig);
        return;
    }
    // No earlier handler to call: the default action is restored and the signal raised again. It
    // stays blocked until this handler returns, and then ends the process.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(sig, &standard, nullptr);
    ::raise(sig);
}

void installBusHandler() {
    static std::once_flag once;
    // A second installation would save onBus() as its own predecessor in busBefore, and an
    // unrelated SIGBUS would then recurse without end.
    std::call_once(once, [] {
        // For 4096-byte pages this clears the low 12 bits. It must be set before the handler is
        // installed, since onBus() uses it.
        pageMask = ~(std::uintptr_t(::sysconf(_SC_PAGESIZE)) - 1);
        struct sigaction action {};
        action.sa_sigaction = onBus;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &busBefore);
    });
}

// A slot for the mapping; -1 when every slot is taken (the file is then
// read without a mapping).
int claimSlot(const char* base, std::size_t length) {
    std::lock_guard<std::mutex> hold(claimLock);
    // Takes the first free slot below the used count, else the next fresh one.
    std::size_t used = mapSlotsUsed.load(std::memory_order_relaxed), i = 0;
    while (i < used && mapSlots[i].base.load(std::memory_order_relaxed) != 0) ++i;
    if (i == kMapSlots) return -1;
    MapSlot& slot = mapSlots[i];
    // The handler takes no lock, so the order counts: flag and length are stored before base is
    // published, and the used count is raised last. A handler that sees the new base thus sees its
    // length as well.
    slot.lost.store(false, std::memory_order_relaxed);
    slot.length.store(length, std::memory_order_relaxed);
    slot.base.store(reinterpret_cast<std::uintptr_t>(base), std::memory_order_release);
    if (i == used) mapSlotsUsed.store(used + 1, std::memory_order_release);
    return int(i);
}

void releaseSlot(int i) {
    std::lock_guard<std::mutex> hold(claimLock);
    mapSlots[i].base.store(0, std::memory_order_release);
}

}  // namespace

const char* FileMap::at(std::uint64_t offset, std::size_t n) {
    verify();
    // The pointer returned lasts only until the mapping is replaced or reset, which a later at()
    // reaching further can do.
    std::uint64_t need = offset + n;
    if (need > length_) {
        std::uint64_t size = file_.size();
        // Since need is above length_, a size that passes is at least 1, and mmap() is not asked
        // for an empty range.
        if (need > size || size > std::uint64_t(SIZE_MAX)) return nullptr;
        reset();
        installBusHandler();
        void* m = ::mmap(nullptr, std::size_t(size), PROT_READ, MAP_SHARED, file_.descriptor(), 0);
        if (m == MAP_FAILED) return nullptr;
        slot_ = claimSlot(static_cast<const char*>(m), std::size_t(size));
        // A mapping the handler does not know would end the process when the file shrinks, so it
        // is given up; reset() has already left the object empty.
        if (slot_ < 0) {
            ::munmap(m, std::size_t(size));
            return nullptr;
        }
        map_ = static_cast<const char*>(m);
        length_ = std::size_t(size);
    }
    return map_ + offset;
}

void FileMap::read(std::uint64_t offset, char* out, std::size_t n, const char* what) {
    if (const char* p = at(offset, n)) {
        std::memcpy(out, p, n);
        // Pages can vanish during the copy itself, leaving zeros in out, so the flag is looked at
        // once more before the bytes count as read.
        verify();
        return;
    }
    file_.readExact(offset, out, n, what);
}

void FileMap::lost() {
    // Dropping the mapping first lets a later read map the file afresh instead of meeting the same
    // flag again.
    reset();
    corrupt(file_.dosPath(), "File was made shorter by another program while it was open");
}

void FileMap::verify() {
    if (slot_ >= 0 && mapSlots[slot_].lost.load(std::memory_order_acquire)) lost();
}

void FileMap::expectInFile(std::uint64_t offset, std::size_t n) {
    verify();
    // Catches what raises no signal: if a mapped file of 5000 bytes is cut to 4500, bytes 4500 to
    // 4999 share a page with the new end and just read as zero.
    if (map_ && offset + n > file_.size()) lost();
}

void FileMap::bad(std::uint64_t offset, std::size_t n, const std::string& description) {
    // Has to come first, so that a shortened file is reported as such and not as a bad layout.
    expectInFile(offset, n);
    corrupt(file_.dosPath(), description);
}

void FileMap::release(std::uint64_t offset, std::size_t n) {
    if (!map_ || offset >= length_) return;
    std::uint64_t page = std::uint64_t(::sysconf(_SC_PAGESIZE));
    // Both ends round down: offset 5000 and 8000 bytes give 4096 to 12288 with 4096-byte pages, so
    // the partly read last page stays. Dropped pages are filled from the file again if touched
    // later.
    std::uint64_t from = offset / page * page, to = std::min<std::uint64_t>(offset + n, length_) / page * page;
    if (to > from) ::madvise(const_cast<char*>(map_) + from, std::size_t(to - from), MADV_DONTNEED);
}

void FileMap::reset() {
    // The slot goes before the mapping: once unmapped, the addresses may be handed out again, and
    // a slot still live would let the handler lay zero pages over someone else's memory.
    if (slot_ >= 0) releaseSlot(slot_);
    slot_ = -1;
    if (map_) ::munmap(const_cast<char*>(map_), length_);
    map_ = nullptr;
    length_ = 0;
}

}  // namespace kx::rdd
