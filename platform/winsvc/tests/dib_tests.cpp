// Bitmap files: loading, header fields, where the bits start, placement.
#include "platform/winsvc/dib.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dos/drives.h"
#include "tests/support/temp_dir.h"

namespace kx::winsvc {
namespace {

namespace fs = std::filesystem;

// Checks Dib, load_bitmap_file and bitmap_placement against bitmaps built byte by byte in memory.
// put16 and put32 store little-endian fields; infoDib and coreDib use them to lay out a header,
// followed by a zeroed colour table and some zero pixel bytes, and bmpFile puts a 14-byte file
// header in front. The memory tests pass these strings straight to Dib::fromMemory, while the
// DibFiles fixture writes them to a temporary directory mapped as drive B, so that they are loaded
// by DOS path.
void put16(std::string& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& b, std::size_t at, std::uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

// The memory form of an information-header bitmap.
std::string infoDib(int width, int height, int bits, std::uint32_t colorsUsed, std::size_t headerSize = 40) {
  // Above 8 bits there is no table. Otherwise it has colorsUsed entries, or 2^bits when that is 0:
  // 8 bits give 256 entries of 4 bytes, 1024 in all.
  std::size_t colors = bits > 8 ? 0 : (colorsUsed ? colorsUsed : 1u << bits);
  std::string b(headerSize + 4 * colors + 64, '\0');
  put32(b, 0, static_cast<std::uint32_t>(headerSize));
  put32(b, 4, static_cast<std::uint32_t>(width));
  put32(b, 8, static_cast<std::uint32_t>(height));
  put16(b, 12, 1);
  put16(b, 14, static_cast<std::uint32_t>(bits));
  // The colour count fills bytes 32 to 35, so a shorter header has no room for it and the write
  // would land past the header.
  if (headerSize >= 36) put32(b, 32, colorsUsed);
  return b;
}

std::string coreDib(int width, int height, int bits) {
  // Core colour tables have 3-byte entries: 8 bits need 12 + 768 + 16 = 796 bytes.
  std::string b(12 + 3 * (bits > 8 ? 0 : 1u << bits) + 16, '\0');
  put32(b, 0, 12);
  put16(b, 4, static_cast<std::uint32_t>(width));
  put16(b, 6, static_cast<std::uint32_t>(height));
  put16(b, 8, 1);
  put16(b, 10, static_cast<std::uint32_t>(bits));
  return b;
}

std::string bmpFile(const std::string& dib) {
  std::string header(14, '\0');
  header[0] = 'B';
  header[1] = 'M';
  // The stored size covers the file header too, 14 bytes more than the bitmap alone.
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
  std::string tooShortHeader = infoDib(1, 1, 24, 0);
  // 14 lies between the two accepted forms, 12 and 16 or more.
  put32(tooShortHeader, 0, 14);
  // Keeps 140 bytes of a bitmap whose colour table ends at 40 + 1024 = 1064.
  std::string tableBeyondEnd = infoDib(1, 1, 8, 0).substr(0, 40 + 100);
  EXPECT_FALSE(Dib::fromMemory(tooShortHeader).has_value());
  EXPECT_FALSE(Dib::fromMemory(tableBeyondEnd).has_value());
  EXPECT_FALSE(Dib::fromMemory("ab").has_value());
}

class DibFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dos::reset_drives();
    ASSERT_TRUE(dos::map_drive('B', dir_.string()));
  }
  void TearDown() override { dos::reset_drives(); }
  void put(const std::string& name, const std::string& bytes) { kxtest::writeFile(dir_ / name, bytes); }
  // Must stay declared before dir_, which is bound to this object's path, because members are
  // constructed in the order of their declaration.
  kxtest::TempDir tmp_;
  const fs::path& dir_ = tmp_.path();
};

TEST_F(DibFiles, LoadsOnlyWholeBmFiles) {
  std::string good = bmpFile(infoDib(10, 4, 8, 0));
  std::string notBm = good;
  notBm[0] = 'X';
  std::string sizeBeyondFile = good;
  put32(sizeBeyondFile, 2, static_cast<std::uint32_t>(good.size() + 100));
  std::string sizeBelowHeader = good;
  // The file does hold 10 bytes, but a size of 10 is less than the 14-byte file header itself.
  put32(sizeBelowHeader, 2, 10);
  put("GOOD.BMP", good);
  put("NOTBM.BMP", notBm);
  put("LONG.BMP", sizeBeyondFile);
  put("SMALL.BMP", sizeBelowHeader);
  put("SHORT.BMP", "BM12");

  auto dib = load_bitmap_file("B:\\GOOD.BMP");
  ASSERT_TRUE(dib.has_value());
  EXPECT_EQ(dib->bytes(), good.substr(14));
  for (const char* name : {"B:\\NOTBM.BMP", "B:\\LONG.BMP", "B:\\SMALL.BMP", "B:\\SHORT.BMP", "B:\\MISSING.BMP"})
    EXPECT_FALSE(load_bitmap_file(name).has_value()) << name;
}

TEST(DibPlacement, Modes) {
  auto dib = Dib::fromMemory(infoDib(100, 50, 24, 0));
  ASSERT_TRUE(dib.has_value());
  gui::Size screen{800, 600};
  EXPECT_EQ(bitmap_placement(*dib, 1, screen), (Placement{0, 0, 100, 50}));
  EXPECT_EQ(bitmap_placement(*dib, 2, screen), (Placement{0, 0, 800, 50}));
  EXPECT_EQ(bitmap_placement(*dib, 3, screen), (Placement{0, 0, 800, 600}));
  EXPECT_FALSE(bitmap_placement(*dib, 0, screen).has_value());
  EXPECT_FALSE(bitmap_placement(*dib, 4, screen).has_value());
}

}  // namespace
}  // namespace kx::winsvc
