// Device-independent bitmaps.
#include "platform/winsvc/dib.h"

#include "platform/dos/files.h"
#include "platform/gui/application.h"
#include "platform/gui/transcript.h"

namespace kx::winsvc {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;

// Reads a little-endian value, low byte first. A read past the end gives 0, so the header getters
// can be called on bytes that are still unchecked.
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
    // The header size itself takes four bytes.
    if (dib.bytes_.size() < 4) return std::nullopt;
    std::uint32_t header = dib.headerSize();
    // The bit count of an information header ends at byte 16, so a shorter one could not hold it.
    if (header != kCoreHeaderSize && header < 16) return std::nullopt;
    // Must come before decode(), which subtracts the bits' offset from the size and indexes the
    // colour table without further checks.
    if (header > dib.bytes_.size() || dib.bitsOffset() > dib.bytes_.size()) return std::nullopt;
    if (!dib.decode()) return std::nullopt;
    return dib;
}

// The pixels of the bits, by the header's own width and height (32-bit in
// an information header, a negative height for rows from the top).
bool Dib::decode() {
    const std::string& b = bytes_;
    bool core = headerSize() == kCoreHeaderSize;
    // Core sizes are unsigned 16-bit, the others signed 32-bit. Holding both in 64 bits lets the
    // lowest 32-bit height be negated without overflow.
    std::int64_t width = core ? std::int64_t{u16(b, 4)} : std::int64_t{static_cast<std::int32_t>(u32(b, 4))};
    std::int64_t height = core ? std::int64_t{u16(b, 6)} : std::int64_t{static_cast<std::int32_t>(u32(b, 8))};
    int bits = bitCount();
    // The compression field ends at byte 20; a header too short to hold it counts as uncompressed.
    std::uint32_t compression = !core && headerSize() >= 20 ? u32(b, 16) : 0;
    if (compression != 0) return false;  // only uncompressed bits are read
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0) return false;
    // Every row is padded to a multiple of four bytes.
    std::uint64_t stride = (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bits) + 31) / 32 * 4;
    std::size_t offset = bitsOffset();
    std::uint64_t available = b.size() - offset;
    // Three pixels of 24 bits are 72 bits, giving a stride of 12. Dividing the available bytes
    // avoids an overflow in height times stride, and stride is at least 4 here because width is
    // positive. This check must precede the resize and the row loop, as it bounds both.
    if (stride > available || static_cast<std::uint64_t>(height) > available / stride) return false;

    // Core colour entries are blue, green, red; the others have a fourth byte, which is not read.
    std::size_t entry = core ? 3 : 4;
    std::size_t colors = colorTableSize() / entry;
    auto color = [&](std::size_t index) -> std::uint32_t {
        // A table may hold fewer colours than the pixel bits can name: with 2 colours at 4 bits, a
        // pixel of 9 comes out black.
        if (index >= colors) return 0;
        std::size_t at = headerSize() + index * entry;
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
               static_cast<unsigned char>(b[at]);
    };
    auto picture = std::make_shared<gui::Window::Picture>();
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    picture->rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int64_t row = 0; row < height; ++row) {
        const auto* bits8 = reinterpret_cast<const unsigned char*>(b.data() + offset + row * stride);
        // The output runs top row first, so in a bottom-up bitmap of height 3 file row 0 lands in
        // output row 2.
        std::uint32_t* out = picture->rgb.data() + (topDown ? row : height - 1 - row) * width;
        for (std::int64_t x = 0; x < width; ++x) {
            switch (bits) {
            // The leftmost pixel is the highest bit: x = 10 takes byte 1 shifted right by 5.
            case 1: out[x] = color((bits8[x / 8] >> (7 - x % 8)) & 1); break;
            // An even x is the high half of its byte, an odd x the low half.
            case 4: out[x] = color((bits8[x / 2] >> (x % 2 ? 0 : 4)) & 0xF); break;
            case 8: out[x] = color(bits8[x]); break;
            case 16: {
                std::uint32_t v = bits8[2 * x] | (bits8[2 * x + 1] << 8);
                // Repeats the top bits at the bottom so that the full range is reached: 31 becomes
                // 255 and 16 becomes 132, where a plain shift would stop at 248.
                auto five = [](std::uint32_t c) { return (c << 3) | (c >> 2); };
                out[x] = five((v >> 10) & 31) << 16 | five((v >> 5) & 31) << 8 | five(v & 31);
                break;
            }
            default: {  // 24 and 32: blue, green, red
                // The step is 3 or 4 bytes; the fourth byte of a 32-bit pixel is ignored.
                const unsigned char* p = bits8 + x * (bits / 8);
                out[x] = static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
            }
            }
        }
    }
    // Set only once every row is decoded. Copies of the Dib share this one picture, which is const
    // from here on.
    picture_ = std::move(picture);
    return true;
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
    // Core headers have no colour count, so the table is always full: 8 bits give 768 bytes.
    if (headerSize() == kCoreHeaderSize) return 3u << bits;
    // The colour count ends at byte 36. Zero, or a header too short for it, means a full table: 4
    // bits then give 16 entries, 64 bytes.
    std::uint32_t used = headerSize() > 35 ? u32(bytes_, 32) : 0;
    return 4 * static_cast<std::size_t>(used != 0 ? used : 1u << bits);
}

std::size_t Dib::bitsOffset() const { return headerSize() + colorTableSize(); }

std::optional<Dib> loadBitmapFile(const std::string& dosPath) {
    // Denying writes keeps the size checked below in step with the bytes then read.
    dos::Handle file = dos::fileOpen(dosPath, dos::open_mode::read | dos::open_mode::deny_write);
    if (file < 0) return std::nullopt;
    std::string header = dos::fileRead(file, kFileHeaderSize);
    std::optional<Dib> dib;
    if (header.size() == kFileHeaderSize && header[0] == 'B' && header[1] == 'M') {
        std::uint32_t fileSize = u32(header, 2);
        std::int64_t actual = dos::fileSize(file);
        // A size field that the file does not hold is a short read.
        if (fileSize > kFileHeaderSize && actual >= static_cast<std::int64_t>(fileSize)) {
            // Reads only up to the stated size, so bytes after it in a longer file are left out.
            std::string rest = dos::fileRead(file, fileSize - kFileHeaderSize);
            if (rest.size() == fileSize - kFileHeaderSize) dib = Dib::fromMemory(std::move(rest));
        }
    }
    // Failures after the open leave dib empty and fall through to here, so the handle is closed on
    // each of those paths.
    dos::fileClose(file);
    return dib;
}

std::optional<Placement> bitmapPlacement(const Dib& dib, int mode, gui::Size screen) {
    switch (mode) {
    case 1: return Placement{0, 0, dib.width(), dib.height()};
    case 2: return Placement{0, 0, screen.width, dib.height()};
    case 3: return Placement{0, 0, screen.width, screen.height};
    default: return std::nullopt;
    }
}

void paintBitmap(const Dib& dib, int mode, gui::Window& window) {
    std::optional<Placement> at = bitmapPlacement(dib, mode, gui::Application::instance().screenSize());
    // An unknown mode neither draws nor writes a transcript event.
    if (!at) return;
    window.drawPicture(at->x, at->y, at->width, at->height, dib.picture());
    gui::transcript::write(gui::EventWriter("bitmap")
                               .add("window", window.name())
                               .add("mode", mode)
                               .add("x", at->x)
                               .add("y", at->y)
                               .add("width", at->width)
                               .add("height", at->height));
}

}  // namespace kx::winsvc
