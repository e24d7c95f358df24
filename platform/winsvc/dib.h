// Device-independent bitmaps: a .BMP file loaded into memory and drawn on
// a window.
//
// The memory form is the file without its 14-byte file header: the
// information header (16 bytes or more) or the core header (12 bytes),
// the colour table and the pixel bits. Uncompressed bitmaps of 1, 4, 8,
// 16 (5-5-5), 24 and 32 bits a pixel are read; rows run bottom up (top
// down for a negative height) and are padded to four bytes.
//
// Drawing places the bitmap on the window in one of three modes, with the
// screen's size as the backend has it: 1 natural size at the top left,
// 2 the screen's width and the bitmap's height, 3 the whole screen. The
// picture is scaled into that rectangle, and each drawing is reported to
// the transcript as {"event":"bitmap","window":…,"mode":…,"x":…,"y":…,
// "width":…,"height":…}.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gui/types.h"
#include "platform/gui/window.h"

namespace kx::winsvc {

class Dib {
public:
    // Checks and decodes the memory form: a header size of 12 or at least
    // 16, the header and colour table inside the bytes, a bit count and
    // compression that can be read, and as many pixel bytes as the width
    // and height need. nullopt otherwise.
    static std::optional<Dib> fromMemory(std::string bytes);

    std::uint32_t headerSize() const;
    int width() const;   // 16-bit value at offset 4
    int height() const;  // core: 16-bit at 6; otherwise the low 16 bits at 8
    int bitCount() const;
    // Bytes from the start of the header to the pixel bits.
    std::size_t bitsOffset() const;
    const std::string& bytes() const { return bytes_; }
    // The pixels, top row first.
    const std::shared_ptr<const gui::Window::Picture>& picture() const { return picture_; }

private:
    explicit Dib(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t colorTableSize() const;
    bool decode();
    std::string bytes_;
    std::shared_ptr<const gui::Window::Picture> picture_;
};

// Loads a .BMP file by its DOS path: the file header must be read whole and
// begin with "BM", and the file must hold as many bytes as its header says.
std::optional<Dib> loadBitmapFile(const std::string& dosPath);

struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Placement&) const = default;
};

// Where a bitmap goes on a screen of that size; nullopt for a mode other
// than 1, 2 or 3.
std::optional<Placement> bitmapPlacement(const Dib& dib, int mode, gui::Size screen);

// Draws the bitmap on the window in the mode, for the application's
// screen (see above).
void paintBitmap(const Dib& dib, int mode, gui::Window& window);

}  // namespace kx::winsvc
