// Bitmap files: loading, header fields, where the bits start, placement.
#include "platform/winsvc/dib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos/drives.h"
#include "tests/support/temp_dir.h"

namespace kx::winsvc {
namespace {

namespace fs = std::filesystem;

// Checks bitmap parsing, file loading and placement on bitmaps built byte by byte in memory. put16
// and put32 write little-endian fields into a buffer that must already be long enough; infoDib and
// coreDib use them to make well-formed bitmaps with the two header kinds. The tests take such a
// bitmap, damage or repaint a few bytes and compare what Dib::fromMemory or loadBitmapFile makes
// of it. Only the file tests touch the drive table, which their fixture resets before and after
// each test.
void put16(std::string& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// Bytes of the pixel rows a bitmap of that size needs.
std::size_t pixelBytes(int width, int height, int bits) {
    // Rows are rounded up to whole 32-bit units: 33 pixels of 1 bit give (33 + 31) / 32 = 2 units,
    // or 8 bytes, and 7 rows give 56. abs() allows for the negative height of a top-down bitmap.
    return static_cast<std::size_t>((width * bits + 31) / 32 * 4 * std::abs(height));
}

// The memory form of an information-header bitmap, its bits all zero.
std::string infoDib(int width, int height, int bits, std::uint32_t colorsUsed, std::size_t headerSize = 40) {
    // Above 8 bits there is no table. Otherwise a count of 0 stands for the full table: 8 bits
    // give 256 entries of 4 bytes, or 1024 bytes.
    std::size_t colors = bits > 8 ? 0 : (colorsUsed ? colorsUsed : 1u << bits);
    std::string b(headerSize + 4 * colors + pixelBytes(width, height, bits), '\0');
    put32(b, 0, static_cast<std::uint32_t>(headerSize));
    put32(b, 4, static_cast<std::uint32_t>(width));
    put32(b, 8, static_cast<std::uint32_t>(height));
    put16(b, 12, 1);
    put16(b, 14, static_cast<std::uint32_t>(bits));
    // The field fills bytes 32 to 35, so a shorter header has no room for it.
    if (headerSize >= 36) put32(b, 32, colorsUsed);
    return b;
}

std::string coreDib(int width, int height, int bits) {
    // The core header is 12 bytes, with 16-bit width and height and table entries of 3 bytes
    // instead of 4. It has no colours-used field, so the table is always full: 6 bytes for 1 bit,
    // 768 for 8 bits.
    std::string b(12 + 3 * (bits > 8 ? 0 : 1u << bits) + pixelBytes(width, height, bits), '\0');
    put32(b, 0, 12);
    put16(b, 4, static_cast<std::uint32_t>(width));
    put16(b, 6, static_cast<std::uint32_t>(height));
    put16(b, 8, 1);
    put16(b, 10, static_cast<std::uint32_t>(bits));
    return b;
}

// An information-header bitmap with its colour table and bits as given.
std::string paintedDib(int width, int height, int bits, std::uint32_t colorsUsed, const std::string& table,
                       const std::string& pixels) {
    // Only the 40 header bytes are kept. The table must hold colorsUsed entries of 4 bytes, or the
    // pixels would start at another offset than the header implies.
    std::string b = infoDib(width, height, bits, colorsUsed).substr(0, 40);
    return b + table + pixels;
}

std::string bmpFile(const std::string& dib) {
    std::string header(14, '\0');
    header[0] = 'B';
    header[1] = 'M';
    // The size field counts the 14 header bytes as well. The remaining header fields stay 0,
    // including the offset of the bits.
    put32(header, 2, static_cast<std::uint32_t>(14 + dib.size()));
    return header + dib;
}

TEST(Dib, HeaderFieldsAndBitsOffset) {
    struct Case {
        const char* name;
        std::string bytes;
        int width, height, bits;
        std::size_t offset;
    };
    // The expected offset is the header plus the table: 40 + 256 * 4 = 1064 for a full 8-bit
    // table, 40 + 16 * 4 = 104 when 16 colours are used.
    const Case cases[] = {
        {"8 bits, colours used 0", infoDib(32, 20, 8, 0), 32, 20, 8, 40 + 1024},
        {"8 bits, 16 colours used", infoDib(32, 20, 8, 16), 32, 20, 8, 40 + 64},
        {"4 bits", infoDib(7, 9, 4, 0), 7, 9, 4, 40 + 64},
        {"24 bits have no colour table", infoDib(5, 6, 24, 0), 5, 6, 24, 40},
        {"32 bits have no colour table", infoDib(5, 6, 32, 0), 5, 6, 32, 40},
        {"core header, 1 bit", coreDib(16, 8, 1), 16, 8, 1, 12 + 6},
        {"core header, 8 bits", coreDib(16, 8, 8), 16, 8, 8, 12 + 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dib = Dib::fromMemory(c.bytes);
        ASSERT_TRUE(dib.has_value());
        EXPECT_EQ(dib->width(), c.width);
        EXPECT_EQ(dib->height(), c.height);
        EXPECT_EQ(dib->bitCount(), c.bits);
        EXPECT_EQ(dib->bitsOffset(), c.offset);
    }
}

TEST(Dib, RejectedMemoryForms) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string tooShortHeader = infoDib(1, 1, 24, 0);
    // 14 is neither the core header's 12 nor the information header's 40.
    put32(tooShortHeader, 0, 14);
    std::string rle8 = infoDib(4, 4, 8, 0);
    // Offset 16 is the compression field, where 1 means 8-bit run-length encoding.
    put32(rle8, 16, 1);
    std::string twoBits = infoDib(4, 4, 8, 0);
    put16(twoBits, 14, 2);
    std::string noWidth = infoDib(4, 4, 24, 0);
    put32(noWidth, 4, 0);
    std::string hugeSize = infoDib(4, 4, 24, 0);
    // With both sides at 0x7FFFFFFF the pixels would need about 3 * 2^62 bytes, more than a signed
    // 64-bit number holds, so the case also exercises the size arithmetic.
    put32(hugeSize, 4, 0x7FFFFFFF);
    put32(hugeSize, 8, 0x7FFFFFFF);
    // The truncated cases cut a valid bitmap inside its table or one byte before its end: the 33
    // by 7 one is 40 + 8 + 56 = 104 bytes long and keeps 103.
    const Case cases[] = {
        {"header size 14", tooShortHeader},
        {"colour table beyond the end", infoDib(1, 1, 8, 0).substr(0, 40 + 100)},
        {"three bytes", "abc"},
        {"one pixel byte short", infoDib(33, 7, 1, 0).substr(0, 40 + 8 + pixelBytes(33, 7, 1) - 1)},
        {"core header, one pixel byte short", coreDib(5, 3, 24).substr(0, 12 + pixelBytes(5, 3, 24) - 1)},
        {"size far beyond the bytes", hugeSize},
        {"compressed bits", rle8},
        {"bit count 2", twoBits},
        {"width 0", noWidth},
    };
    for (const Case& c : cases) EXPECT_FALSE(Dib::fromMemory(c.bytes).has_value()) << c.name;
    // The same bitmap uncut is accepted, which shows that the missing byte alone caused the
    // rejection above.
    EXPECT_TRUE(Dib::fromMemory(infoDib(33, 7, 1, 0)).has_value());
}

// Each bit count's pixels, rows bottom up unless the height is negative,
// every row padded to four bytes. Colours are 0x00RRGGBB.
TEST(Dib, PixelsOfEveryBitCount) {
    const std::uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
    // The length is passed because the literal holds zero bytes, at which the string would
    // otherwise end. Entry 0 is red and entry 1 is blue.
    const std::string redBlue("\0\0\xff\0\xff\0\0\0", 8);  // table entries: blue, green, red, 0
    const std::string rgb("\0\0\xff\0\0\xff\0\0\xff\0\0\0", 12);
    std::string core = coreDib(2, 1, 8);
    // Entry 0 becomes 11 22 33, stored blue first, and so reads as 0x332211. The two pixels have
    // index 0 and 5; entry 5 was left zero and gives black.
    core.replace(12, 3, "\x11\x22\x33");
    core.replace(12 + 768, 4, std::string("\0\x05\0\0", 4));
    // A height of -2 puts the first stored row on top, and the picture is still expected to report
    // a height of 2.
    std::string topDown = paintedDib(1, -2, 32, 0, "", std::string("\x01\x02\x03\0\x04\x05\x06\0", 8));
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;
        // In the 1-bit case the first stored byte A0 is the bottom row, with indices 1, 0, 1:
        // blue, red, blue. The byte 40 above it gives red, blue, red, which therefore comes first
        // here. The 16-bit pixel 00 7C reads as 0x7C00, whose red field of 31 widens to FF.
        std::vector<std::uint32_t> pixels;  // top row first
    };
    // clang-format off
  const Case cases[] = {
      {"1 bit", paintedDib(3, 2, 1, 2, redBlue, std::string("\xa0\0\0\0\x40\0\0\0", 8)), 3, 2,
       {red, blue, red, blue, red, blue}},
      {"4 bits, 3 colours", paintedDib(3, 1, 4, 3, rgb, std::string("\x01\x20\0\0", 4)), 3, 1, {red, green, blue}},
      {"8 bits, index past the table is black", paintedDib(3, 1, 8, 3, rgb, std::string("\x02\x09\x00\0", 4)), 3, 1,
       {blue, 0, red}},
      {"16 bits 5-5-5", paintedDib(2, 1, 16, 0, "", std::string("\x00\x7c\xff\x7f", 4)), 2, 1, {red, 0xFFFFFF}},
      {"24 bits", paintedDib(1, 2, 24, 0, "", std::string("\x01\x02\x03\0\x10\x20\x30\0", 8)), 1, 2,
       {0x302010, 0x030201}},
      {"32 bits from the top", topDown, 1, 2, {0x030201, 0x060504}},
      {"core header, 8 bits", core, 2, 1, {0x332211, 0}},
  };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dib = Dib::fromMemory(c.bytes);
        ASSERT_TRUE(dib.has_value());
        // ASSERT ends the test here, so the lines below never dereference a null picture.
        ASSERT_NE(dib->picture(), nullptr);
        EXPECT_EQ(dib->picture()->width, c.width);
        EXPECT_EQ(dib->picture()->height, c.height);
        EXPECT_EQ(dib->picture()->rgb, c.pixels);
    }
}

class DibFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The drive table outlives a single test, so mappings left by others are dropped before B:
        // is pointed at the temporary directory.
        dos::resetDrives();
        ASSERT_TRUE(dos::mapDrive('B', dir_.string()));
    }
    void TearDown() override { dos::resetDrives(); }
    void put(const std::string& name, const std::string& bytes) { kxtest::writeFile(dir_ / name, bytes); }
    // Must be declared before dir_, which is a reference into it and is initialised in declaration
    // order.
    kxtest::TempDir tmp_;
    const fs::path& dir_ = tmp_.path();
};

TEST_F(DibFiles, LoadsOnlyWholeBmFiles) {
    std::string good = bmpFile(infoDib(10, 4, 8, 0));
    std::string notBm = good;
    notBm[0] = 'X';
    std::string sizeBeyondFile = good;
    // The header claims 100 bytes more than the file holds, whereas the 10 written below is less
    // than the file header's own 14.
    put32(sizeBeyondFile, 2, static_cast<std::uint32_t>(good.size() + 100));
    std::string sizeBelowHeader = good;
    put32(sizeBelowHeader, 2, 10);
    put("GOOD.BMP", good);
    put("NOTBM.BMP", notBm);
    put("LONG.BMP", sizeBeyondFile);
    put("SMALL.BMP", sizeBelowHeader);
    // Four bytes: the signature is right, but the size field is cut off.
    put("SHORT.BMP", "BM12");

    auto dib = loadBitmapFile("B:\\GOOD.BMP");
    ASSERT_TRUE(dib.has_value());
    // The loaded bytes begin after the 14-byte file header, so they equal the memory form that was
    // passed to bmpFile.
    EXPECT_EQ(dib->bytes(), good.substr(14));
    for (const char* name : {"B:\\NOTBM.BMP", "B:\\LONG.BMP", "B:\\SMALL.BMP", "B:\\SHORT.BMP", "B:\\MISSING.BMP"})
        EXPECT_FALSE(loadBitmapFile(name).has_value()) << name;
}

TEST(DibPlacement, Modes) {
    auto dib = Dib::fromMemory(infoDib(100, 50, 24, 0));
    ASSERT_TRUE(dib.has_value());
    gui::Size screen{800, 600};
    // Mode 1 keeps the bitmap's own 100 by 50, mode 2 takes the screen's width but the bitmap's
    // height, and mode 3 takes both from the screen. The values on either side, 0 and 4, give no
    // placement.
    EXPECT_EQ(bitmapPlacement(*dib, 1, screen), (Placement{0, 0, 100, 50}));
    EXPECT_EQ(bitmapPlacement(*dib, 2, screen), (Placement{0, 0, 800, 50}));
    EXPECT_EQ(bitmapPlacement(*dib, 3, screen), (Placement{0, 0, 800, 600}));
    EXPECT_FALSE(bitmapPlacement(*dib, 0, screen).has_value());
    EXPECT_FALSE(bitmapPlacement(*dib, 4, screen).has_value());
}

}  // namespace
}  // namespace kx::winsvc
