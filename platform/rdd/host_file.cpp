// DOS path resolution and host file I/O of the engine (see host_file.h).
#include "platform/rdd/host_file.h"

#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/dos/host_io.h"
#include "platform/rdd/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::rdd {

namespace {

std::size_t lastSeparator(const std::string& path) {
    auto p = path.find_last_of("\\/:");
    return p == std::string::npos ? 0 : p + 1;
}

[[noreturn]] void ioFailure(int genCode, const std::string& what, const std::string& file, int err) {
    int dosCode = dos::dos_error_from_errno(err);
    fail(genCode, what + ": " + dos::dos_error_text(dosCode), file, {}, dosCode);
}

}  // namespace

std::string hostPath(const std::string& dosPath) {
    auto host = dos::to_host_path(dosPath);
    if (!host) fail(gencode::kOpen, "Drive not mapped", dosPath, {}, dos::error::invalid_drive);
    return *host;
}

bool fileExists(const std::string& dosPath) {
    auto host = dos::to_host_path(dosPath);
    struct stat st;
    return host && ::stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string withDefaultExtension(const std::string& path, std::string_view ext) {
    auto name = path.substr(lastSeparator(path));
    if (name.find('.') != std::string::npos) return path;
    return path + std::string(ext);
}

std::string withExtension(const std::string& path, std::string_view ext) {
    auto start = lastSeparator(path);
    auto dot = path.find('.', start);
    return (dot == std::string::npos ? path : path.substr(0, dot)) + std::string(ext);
}

std::string baseName(const std::string& path) {
    auto name = path.substr(lastSeparator(path));
    return name.substr(0, name.find('.'));
}

std::string directoryOf(const std::string& path) { return path.substr(0, lastSeparator(path)); }

std::string readWholeFile(const std::string& dosPath) {
    return HostFile(dosPath, HostFile::Mode::ReadOnly).readAll();
}

HostFile::HostFile(const std::string& dosPath, Mode mode) : dosPath_(dosPath), host_(hostPath(dosPath)) {
    int flags = mode == Mode::ReadOnly ? O_RDONLY : mode == Mode::ReadWrite ? O_RDWR : (O_RDWR | O_CREAT | O_TRUNC);
    fd_ = ::open(host_.c_str(), flags | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        int dosCode = dos::dos_error_for_path(errno, host_);
        fail(mode == Mode::Create ? gencode::kCreate : gencode::kOpen,
             std::string(mode == Mode::Create ? "Create error: " : "Open error: ") + dos::dos_error_text(dosCode),
             dosPath, {}, dosCode);
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        fail(gencode::kOpen, "Open error: not a file", dosPath, {}, dos::error::access_denied);
    }
}

HostFile::~HostFile() { close(); }

HostFile::HostFile(HostFile&& o) noexcept : fd_(o.fd_), dosPath_(std::move(o.dosPath_)), host_(std::move(o.host_)) { o.fd_ = -1; }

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
    if (readSome(offset, out, n) != n) corrupt(dosPath_, std::string(what) + " lies beyond the end of the file");
}

std::string HostFile::readAll() const {
    std::string bytes(size(), '\0');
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
        if (w == 0) ioFailure(gencode::kWrite, "Write error", dosPath_, ENOSPC);
        done += std::size_t(w);
    }
}

void HostFile::truncate(std::uint64_t size) {
    if (::ftruncate(fd_, off_t(size)) != 0) ioFailure(gencode::kWrite, "Write error", dosPath_, errno);
}

void HostFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

const char* FileMap::at(std::uint64_t offset, std::size_t n) {
    std::uint64_t need = offset + n;
    if (need > length_) {
        std::uint64_t size = file_.size();
        if (need > size || size > std::uint64_t(SIZE_MAX)) return nullptr;
        reset();
        void* m = ::mmap(nullptr, std::size_t(size), PROT_READ, MAP_SHARED, file_.descriptor(), 0);
        if (m == MAP_FAILED) return nullptr;
        map_ = static_cast<const char*>(m);
        length_ = std::size_t(size);
    }
    return map_ + offset;
}

void FileMap::release(std::uint64_t offset, std::size_t n) {
    if (!map_ || offset >= length_) return;
    std::uint64_t page = std::uint64_t(::sysconf(_SC_PAGESIZE));
    std::uint64_t from = offset / page * page, to = std::min<std::uint64_t>(offset + n, length_) / page * page;
    if (to > from) ::madvise(const_cast<char*>(map_) + from, std::size_t(to - from), MADV_DONTNEED);
}

void FileMap::reset() {
    if (map_) ::munmap(const_cast<char*>(map_), length_);
    map_ = nullptr;
    length_ = 0;
}

}  // namespace kx::rdd
