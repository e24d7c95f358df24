// SZDD expansion.
#include "platform/winsvc/lz.h"

#include <array>
#include <cstring>

#include "platform/dos/files.h"

namespace kx::winsvc {

namespace {

// Expands SZDD data in memory and serves whole files as a sequential byte stream. LzFile::open
// reads the file once and either keeps it as it is or passes it through expand_szdd; LzFile::read
// then only copies from that buffer and moves the position. A failed expansion keeps its partial
// bytes, and its error is held back until a reader has taken them.
constexpr char kMagic[8] = {'S', 'Z', 'D', 'D', '\x88', '\xF0', '\x27', '\x33'};
constexpr std::size_t kHeaderSize = 14;
constexpr std::size_t kWindowSize = 4096;
constexpr std::size_t kWindowStart = 4096 - 16;

}  // namespace

bool is_szdd(std::string_view bytes) {
  return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

Expanded expand_szdd(std::string_view in) {
  Expanded out;
  if (!is_szdd(in) || in.size() < kHeaderSize) {
    out.error = lz_error::read;
    return out;
  }
  if (in[8] != 'A') {
    out.error = lz_error::unknown_algorithm;
    return out;
  }
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
  // The top byte is widened before its shift because 0x80 << 24 does not fit a signed int.
  std::uint32_t size = byte(10) | (byte(11) << 8) | (byte(12) << 16) | (static_cast<std::uint32_t>(byte(13)) << 24);
  // The stated size is only a hint for the reservation: a damaged header
  // must not make us reserve gigabytes for a small file.
  out.bytes.reserve(std::min<std::size_t>(size, in.size() * 9));

  std::array<unsigned char, kWindowSize> window;
  window.fill(' ');
  std::size_t position = kWindowStart;
  std::size_t i = kHeaderSize;
  while (out.bytes.size() < size && i < in.size()) {
    unsigned flags = byte(i++);
    for (int bit = 0; bit < 8 && out.bytes.size() < size; ++bit, flags >>= 1) {
      if (flags & 1) {
        if (i >= in.size()) break;
        unsigned char c = byte(i++);
        out.bytes += static_cast<char>(c);
        window[position] = c;
        position = (position + 1) % kWindowSize;
      } else {
        if (i + 1 >= in.size()) {
          // Half a reference remains. Moving i to the end also stops the outer loop, which the
          // break alone would not.
          i = in.size();
          break;
        }
        // The bytes F0 F3 give position 0x0F0 | 0xF00 = 4080 and length 3 + 3 = 6.
        std::size_t from = byte(i) | ((byte(i + 1) & 0xF0) << 4);
        std::size_t length = (byte(i + 1) & 0x0F) + 3;
        i += 2;
        // Copied byte by byte because the source may overlap the bytes being written: after a
        // first literal 'a' at 4080, a reference to 4080 of length 6 adds six more.
        for (std::size_t k = 0; k < length && out.bytes.size() < size; ++k) {
          unsigned char c = window[(from + k) % kWindowSize];
          out.bytes += static_cast<char>(c);
          window[position] = c;
          position = (position + 1) % kWindowSize;
        }
      }
    }
  }
  if (out.bytes.size() < size) out.error = lz_error::read;
  return out;
}

bool LzFile::open(const std::string& dos_path) {
  bytes_.clear();
  position_ = 0;
  compressed_ = false;
  error_ = 0;
  pendingError_ = 0;
  std::optional<std::string> bytes = dos::read_whole_file(dos_path);
  if (!bytes) {
    error_ = lz_error::bad_in_handle;
    return false;
  }
  if (!is_szdd(*bytes)) {
    bytes_ = std::move(*bytes);
    return true;
  }
  Expanded expanded = expand_szdd(*bytes);
  pendingError_ = expanded.error;
  bytes_ = std::move(expanded.bytes);
  compressed_ = true;
  return true;
}

std::int64_t LzFile::read(char* buffer, std::int64_t count) {
  if (count <= 0) return 0;
  // Tested only once the buffer is used up, so partial data comes first; further calls repeat the
  // negative value.
  if (position_ == bytes_.size() && pendingError_ != 0) {
    error_ = pendingError_;
    return pendingError_;
  }
  std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return static_cast<std::int64_t>(n);
}

}  // namespace kx::winsvc
