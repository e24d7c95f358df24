// LZ decompression of files stored by the Microsoft "compress" tool
// (the SZDD format), as the Windows LZ library reads them.
//
// An SZDD file starts with the 14-byte header "SZDD" 88 F0 27 33, the
// method "A", the name's missing last character and the expanded size
// (32-bit, little endian), followed by LZSS data. libmspack expands the
// data; what counts as damaged is decided here: data that end before the
// header's size is reached are a read error, whatever block the cut falls
// in, and bytes beyond that size are not part of the file.
//
// LzFile is the LZ library's file: opening a compressed file reads it
// expanded, any other file as it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx::winsvc {

// The LZ library's error values.
namespace lz_error {
inline constexpr int bad_in_handle = -1;
inline constexpr int bad_out_handle = -2;
inline constexpr int read = -3;
inline constexpr int write = -4;
inline constexpr int global_alloc = -5;
inline constexpr int global_lock = -6;
inline constexpr int bad_value = -7;
inline constexpr int unknown_algorithm = -8;
}  // namespace lz_error

// True when the bytes begin with the SZDD header.
bool isSzdd(std::string_view bytes);

// The expanded bytes of an SZDD file held in memory, or the error:
// unknown_algorithm for a method other than "A", read when the bytes are
// no SZDD file, the header is short or the data end before the expanded
// size is reached (bytes then holds what could be expanded).
struct Expanded {
    std::string bytes;
    std::uint32_t size = 0;  // the header's expanded size
    int error = 0;           // 0 or an lz_error value
};
Expanded expandSzdd(std::string_view compressed);

// A file opened for reading through the LZ library.
class LzFile {
public:
    // Opens a file by its DOS path; false (error() bad_in_handle) when it
    // cannot be read. Compressed data that cannot be expanded whole still
    // opens: the reads before the damage give their bytes, and the read
    // that would reach the damage gives the error value instead.
    bool open(const std::string& dosPath);
    bool compressed() const { return compressed_; }
    // The size of the file as read: the header's expanded size of a
    // compressed one, even when its data end early.
    std::int64_t size() const { return size_; }
    // Up to count bytes from the position; 0 at the end, or the pending
    // lz_error value for a read that reaches the end of damaged data.
    std::int64_t read(char* buffer, std::int64_t count);
    int error() const { return error_; }

private:
    std::string bytes_;
    std::int64_t size_ = 0;
    std::size_t position_ = 0;
    bool compressed_ = false;
    int error_ = 0;
    int pendingError_ = 0;
};

}  // namespace kx::winsvc
