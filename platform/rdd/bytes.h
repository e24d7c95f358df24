// Little- and big-endian integers in file images, and a bounds-checked view
// over a file's bytes: every reader of the engine takes its fields through
// ByteView, which raises a corruption error instead of reading past the end.
#pragma once

#include "platform/rdd/errors.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kx::rdd {

inline std::uint32_t getLe(const char* p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(p[i]);
    return v;
}
inline std::uint32_t getBe(const char* p, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | std::uint8_t(p[i]);
    return v;
}
inline std::uint64_t getBe64(const char* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | std::uint8_t(p[i]);
    return v;
}
inline void putLe(char* p, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i, v >>= 8) p[i] = char(v & 0xFF);
}
inline void putBe(char* p, std::uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i, v >>= 8) p[i] = char(v & 0xFF);
}

// A read-only window on bytes with checked access; `file` names the file
// in the error.
class ByteView {
public:
    ByteView(std::string_view bytes, std::string file) : b_(bytes), file_(std::move(file)) {}
    std::size_t size() const { return b_.size(); }
    const std::string& file() const { return file_; }
    // The n bytes at offset, or a corruption error naming `what`.
    std::string_view at(std::size_t offset, std::size_t n, const char* what) const {
        if (offset > b_.size() || n > b_.size() - offset)
            corrupt(file_, std::string(what) + " lies beyond the end of the file");
        return b_.substr(offset, n);
    }
    std::uint32_t le(std::size_t offset, int n, const char* what) const { return getLe(at(offset, n, what).data(), n); }
    std::uint32_t be(std::size_t offset, int n, const char* what) const { return getBe(at(offset, n, what).data(), n); }
    std::uint8_t byte(std::size_t offset, const char* what) const { return std::uint8_t(at(offset, 1, what)[0]); }

private:
    std::string_view b_;
    std::string file_;
};

// A NUL-terminated text inside a fixed field (the whole field when it has no NUL).
inline std::string cText(std::string_view field) {
    auto nul = field.find('\0');
    return std::string(field.substr(0, nul));
}

}  // namespace kx::rdd
