// Device-independent bitmaps.
#include "platform/winsvc/dib.h"

#include "platform/dos/files.h"
#include "platform/gui/transcript.h"
#include "platform/gui/window.h"

namespace kx::winsvc {

namespace {

// Loads bitmap files into memory and reports where they would be shown. load_bitmap_file() checks
// and strips the file header, then Dib::fromMemory() checks the rest; the accessors decode their
// fields from the raw bytes at each call. paint_bitmap() gets a rectangle from bitmap_placement()
// and writes it to the transcript as an event.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;

// Reads the low byte first and gives 0 past the end. The casts keep bytes from 0x80 up from being
// sign-extended into the higher bits.
std::uint32_t u16(const std::string& b, std::size_t at) {
  if (at + 2 > b.size()) return 0;
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t u32(const std::string& b, std::size_t at) {
  if (at + 4 > b.size()) return 0;
  return u16(b, at) | (u16(b, at + 2) << 16);
}

}  // namespace

std::optional<Dib> Dib::fromMemory(std::string bytes) {
  Dib dib(std::move(bytes));
  if (dib.bytes_.size() < 4) return std::nullopt;
  std::uint32_t header = dib.headerSize();
  // Any header but the 12-byte one must reach 16 bytes, because bitCount() reads bytes 14 and 15.
  if (header != kCoreHeaderSize && header < 16) return std::nullopt;
  if (header > dib.bytes_.size() || dib.bitsOffset() > dib.bytes_.size()) return std::nullopt;
  return dib;
}

std::uint32_t Dib::headerSize() const { return u32(bytes_, 0); }
int Dib::width() const { return static_cast<int>(u16(bytes_, 4)); }
int Dib::height() const {
  return static_cast<int>(headerSize() == kCoreHeaderSize ? u16(bytes_, 6) : u32(bytes_, 8) & 0xFFFF);
}
int Dib::bitCount() const { return static_cast<int>(u16(bytes_, headerSize() == kCoreHeaderSize ? 10 : 14)); }

std::size_t Dib::colorTableSize() const {
  int bits = bitCount();
  // Only palette bitmaps (up to 8 bits a pixel) carry a colour table;
  // 2 to the power of 16 or 32 colours would run far past any file.
  if (bits > 8) return 0;
  if (headerSize() == kCoreHeaderSize) return 3u << bits;
  // The count of colours used fills bytes 32 to 35; a shorter header does not hold it, and the
  // read would hit the colour table.
  std::uint32_t used = headerSize() > 35 ? u32(bytes_, 32) : 0;
  // A count of 0 means the full palette: 4 bits a pixel give 16 colours of 4 bytes, 64 in all.
  return 4 * static_cast<std::size_t>(used != 0 ? used : 1u << bits);
}

std::size_t Dib::bitsOffset() const { return headerSize() + colorTableSize(); }

std::optional<Dib> load_bitmap_file(const std::string& dos_path) {
  dos::Handle file = dos::file_open(dos_path, dos::open_mode::read | dos::open_mode::deny_write);
  if (file < 0) return std::nullopt;
  std::string header = dos::file_read(file, kFileHeaderSize);
  std::optional<Dib> dib;
  if (header.size() == kFileHeaderSize && header[0] == 'B' && header[1] == 'M') {
    std::uint32_t fileSize = u32(header, 2);
    std::int64_t actual = dos::file_size(file);
    // A size field that the file does not hold is a short read.
    if (fileSize > kFileHeaderSize && actual >= static_cast<std::int64_t>(fileSize)) {
      std::string rest = dos::file_read(file, fileSize - kFileHeaderSize);
      if (rest.size() == fileSize - kFileHeaderSize) dib = Dib::fromMemory(std::move(rest));
    }
  }
  dos::file_close(file);
  return dib;
}

// A 100 by 50 bitmap on a 640 by 480 screen gives 100 by 50 in mode 1, 640 by 50 in mode 2 and 640
// by 480 in mode 3.
std::optional<Placement> bitmap_placement(const Dib& dib, int mode, gui::Size screen) {
  switch (mode) {
    case 1: return Placement{0, 0, dib.width(), dib.height()};
    case 2: return Placement{0, 0, screen.width, dib.height()};
    case 3: return Placement{0, 0, screen.width, screen.height};
    default: return std::nullopt;
  }
}

void paint_bitmap(const Dib& dib, int mode, gui::Window& window) {
  gui::Size screen = window.canvasSize();
  if (screen.width <= 0 || screen.height <= 0) screen = {640, 480};
  std::optional<Placement> at = bitmap_placement(dib, mode, screen);
  // An unknown mode writes no event.
  if (!at) return;
  gui::transcript::write(gui::EventWriter("bitmap")
                             .add("window", window.name())
                             .add("mode", mode)
                             .add("x", at->x)
                             .add("y", at->y)
                             .add("width", at->width)
                             .add("height", at->height));
}

}  // namespace kx::winsvc
