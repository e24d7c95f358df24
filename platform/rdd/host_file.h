// Files of the engine: DOS path text resolved through platform/dos and raw
// I/O on host descriptors (tables, memos and NTX pages are read and written
// in place; new index files and CDX bags are written whole through
// page_sink.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kx::rdd {

// The host path of DOS path text; a Failure (open error) when its drive is
// not mapped.
std::string hostPath(const std::string& dosPath);
// Whether the DOS path names an existing file.
bool fileExists(const std::string& dosPath);
// The path with `ext` (".DBF") appended when its last component has no
// extension.
std::string withDefaultExtension(const std::string& path, std::string_view ext);
// The path with its extension replaced by `ext` (".DBT").
std::string withExtension(const std::string& path, std::string_view ext);
// The last component without directory and extension ("C:\GDD\DDAPPS.DBF" -> "DDAPPS").
std::string baseName(const std::string& path);
// The directory part including its trailing separator ("" when none).
std::string directoryOf(const std::string& path);

// Reads a whole file.
std::string readWholeFile(const std::string& dosPath);

// An open host file. Reads and writes are positioned; short reads and
// failed writes raise a Failure that names the file.
class HostFile {
public:
    enum class Mode { ReadOnly, ReadWrite, Create };
    HostFile() = default;
    HostFile(const std::string& dosPath, Mode mode);
    ~HostFile();
    HostFile(HostFile&& other) noexcept;
    HostFile& operator=(HostFile&& other) noexcept;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The host descriptor (for mapping the file into memory).
    int descriptor() const { return fd_; }
    const std::string& dosPath() const { return dosPath_; }
    const std::string& host() const { return host_; }
    // Identity of the file for the lock table (device and inode).
    std::pair<std::uint64_t, std::uint64_t> identity() const;

    std::uint64_t size() const;
    // Reads up to n bytes at offset; the count read.
    std::size_t readSome(std::uint64_t offset, char* out, std::size_t n) const;
    // Reads exactly n bytes or raises a corruption error naming `what`.
    void readExact(std::uint64_t offset, char* out, std::size_t n, const char* what) const;
    std::string readAll() const;
    void write(std::uint64_t offset, std::string_view bytes);
    void truncate(std::uint64_t size);
    void close();

private:
    int fd_ = -1;
    std::string dosPath_;
    std::string host_;
};

// A read-only mapping of an open file into memory, so that reading a
// record or a page that the system holds costs no system call. It maps
// the file as it is when a read needs bytes past the mapping; reads beyond
// the file's end answer nullptr (as does a file that cannot be mapped),
// and the caller then reads through the file.
//
// A file that another program makes shorter while it is mapped takes the
// pages past its new end away from the mapping, and a read there would end
// the process with SIGBUS. The mappings are registered with a handler of
// that signal which puts zero pages in their place and marks the mapping:
// the read goes on, and the owner's next check (verify(), which every read
// through at() and read() makes first, and which a reader that used the
// bytes in place calls when it is done with them) raises a corruption
// error instead of letting the zeros through. The page that holds the new
// end stays, zero past the end: bytes that cannot be zero in a sound file
// send their reader to expectInFile(), which asks the file's size.
class FileMap {
public:
    explicit FileMap(const HostFile& file) : file_(file) {}
    ~FileMap() { reset(); }
    FileMap(const FileMap&) = delete;
    FileMap& operator=(const FileMap&) = delete;

    const char* at(std::uint64_t offset, std::size_t n);
    // Copies n bytes at offset: from the mapping, or through the file (a
    // short read raises a corruption error naming `what`).
    void read(std::uint64_t offset, char* out, std::size_t n, const char* what);
    // Raises a corruption error, and forgets the mapping, when a read of it
    // since the last check met a page that the file no longer has.
    void verify();
    // Raises the same error when the n bytes at offset are not all in the
    // file any more (a system call: for bytes that look wrong, or once a
    // step of a long scan).
    void expectInFile(std::uint64_t offset, std::size_t n);
    // A bad layout found in the n bytes at offset, read through the map:
    // the error of a file made shorter under the read when that is the
    // cause, else a corruption error with the description.
    [[noreturn]] void bad(std::uint64_t offset, std::size_t n, const std::string& description);
    // Lets the system take back the pages of a range read through the map
    // (a long scan keeps no more of the file resident than it reads at once).
    void release(std::uint64_t offset, std::size_t n);
    // Forgets the mapping: before the file is truncated or replaced.
    void reset();

private:
    const HostFile& file_;
    const char* map_ = nullptr;
    std::size_t length_ = 0;
    int slot_ = -1;  // in the table of the signal handler
    [[noreturn]] void lost();
};

}  // namespace kx::rdd
