// Device-independent bitmaps: a .BMP file loaded into memory and drawn on
// a window.
//
// The memory form is the file without its 14-byte file header: the
// information header (40 bytes or more) or the core header (12 bytes),
// the colour table and the pixel bits. Drawing places the bitmap on the
// window in one of three modes: 1 natural size at the top left, 2 the
// window's width and the bitmap's height, 3 the whole window. The GUI layer
// has no picture drawing of its own yet, so a drawing is reported to the
// transcript as {"event":"bitmap","window":…,"mode":…,"x":…,"y":…,
// "width":…,"height":…} and shows nothing on the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gui/types.h"

namespace kx::gui {
class Window;
}

namespace kx::winsvc {

class Dib {
 public:
  // Checks the memory form: a header size of 12 or at least 16, and the
  // header and colour table inside the bytes. nullopt otherwise.
  static std::optional<Dib> fromMemory(std::string bytes);

  std::uint32_t headerSize() const;
  int width() const;   // 16-bit value at offset 4
  int height() const;  // core: 16-bit at 6; otherwise the low 16 bits at 8
  int bitCount() const;
  // Bytes from the start of the header to the pixel bits.
  std::size_t bitsOffset() const;
  const std::string& bytes() const { return bytes_; }

 private:
  explicit Dib(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t colorTableSize() const;
  std::string bytes_;
};

// Loads a .BMP file by its DOS path: the file header must be read whole and
// begin with "BM", and the file must hold as many bytes as its header says.
std::optional<Dib> load_bitmap_file(const std::string& dos_path);

struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Placement&) const = default;
};

// Where a bitmap goes on a screen of that size; nullopt for a mode other
// than 1, 2 or 3.
std::optional<Placement> bitmap_placement(const Dib& dib, int mode, gui::Size screen);

// Draws the bitmap on the window (see above). The screen is the window's
// canvas, or 640 x 480 when the backend reports none.
void paint_bitmap(const Dib& dib, int mode, gui::Window& window);

}  // namespace kx::winsvc
