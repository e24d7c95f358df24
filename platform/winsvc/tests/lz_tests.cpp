// SZDD expansion, checked against files made by Debian's mscompress.
#include "platform/winsvc/lz.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/dos/drives.h"
#include "tests/support/temp_dir.h"

namespace kx::winsvc {
namespace {

namespace fs = std::filesystem;

// Compares expand_szdd and LzFile with files packed by the external mscompress program. The
// fixture maps drive L to a temporary directory; compress() writes the plain file there, runs the
// tool in that directory and returns the packed bytes, which the tests then expand whole, cut
// short or altered. A test ends as skipped when compress() gives nullopt, so a machine without the
// tool reports no failure.
class Lz : public ::testing::Test {
 protected:
  void SetUp() override {
    dos::reset_drives();
    ASSERT_TRUE(dos::map_drive('L', dir_.string()));
  }
  void TearDown() override { dos::reset_drives(); }
  // The file compressed by mscompress (NAME_ beside NAME); nullopt when the
  // tool is not installed.
  std::optional<std::string> compress(const std::string& name, const std::string& bytes) {
    kxtest::writeFile(dir_ / name, bytes);
    std::string command = "cd '" + dir_.string() + "' && mscompress '" + name + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !fs::exists(dir_ / (name + "_"))) return std::nullopt;
    return kxtest::readFile(dir_ / (name + "_"));
  }
  kxtest::TempDir tmp_;
  const fs::path& dir_ = tmp_.path();
};

std::string randomBytes(std::size_t n, unsigned seed) {
  // The fixed seed gives the same bytes on each run, and random data leaves a compressor few
  // matches to use.
  std::mt19937 gen(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(gen() & 0xFF);
  return out;
}

TEST_F(Lz, ExpandsWhatMscompressWrote) {
  std::string repeated;
  for (int i = 0; i < 500; ++i) repeated += "Korvex installs itself. ";
  // The sizes exercise the window: the repeated text is 500 * 24 = 12000 bytes and wraps it more
  // than once, while BLOCK.BIN is exactly as long as its 4096 bytes.
  const std::pair<const char*, std::string> cases[] = {
      {"EMPTY.TXT", ""},
      {"SHORT.TXT", "sixteen bytes..."},  // mscompress 0.4 garbles files shorter than 16 bytes
      {"REPEAT.TXT", repeated},
      {"BLANKS.TXT", std::string(10000, ' ')},  // matches against the blank-filled window
      {"RANDOM.BIN", randomBytes(20000, 1)},
      {"BLOCK.BIN", randomBytes(4096, 2)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    std::optional<std::string> packed = compress(name, bytes);
    if (!packed) GTEST_SKIP() << "mscompress is not installed";
    ASSERT_TRUE(is_szdd(*packed));
    Expanded out = expand_szdd(*packed);
    EXPECT_EQ(out.error, 0);
    EXPECT_EQ(out.bytes, bytes);
  }
}

TEST_F(Lz, DamagedDataAndOtherMethods) {
  std::optional<std::string> packed = compress("DATA.TXT", randomBytes(3000, 3));
  if (!packed) GTEST_SKIP() << "mscompress is not installed";
  EXPECT_EQ(expand_szdd(packed->substr(0, packed->size() / 2)).error, lz_error::read);
  // The eight magic bytes are present, but the 14-byte header is not whole.
  EXPECT_EQ(expand_szdd(packed->substr(0, 12)).error, lz_error::read);
  std::string otherMethod = *packed;
  otherMethod[8] = 'B';
  EXPECT_EQ(expand_szdd(otherMethod).error, lz_error::unknown_algorithm);
}

TEST_F(Lz, FileReadsCompressedAndPlainFiles) {
  std::string bytes = randomBytes(9000, 4) + std::string(3000, 'k');
  std::optional<std::string> packed = compress("SETUP.EXE", bytes);
  if (!packed) GTEST_SKIP() << "mscompress is not installed";
  kxtest::writeFile(dir_ / "SETUP.EX~", *packed);
  kxtest::writeFile(dir_ / "HALF.EX~", packed->substr(0, packed->size() / 2));

  LzFile file;
  ASSERT_TRUE(file.open("L:\\SETUP.EX~"));
  EXPECT_TRUE(file.compressed());
  EXPECT_EQ(file.size(), static_cast<std::int64_t>(bytes.size()));
  std::string read;
  char block[4096];
  // The 12000 bytes arrive as 4096, 4096 and 3808; then 0 ends the loop.
  for (std::int64_t n; (n = file.read(block, sizeof block)) > 0;) read.append(block, static_cast<std::size_t>(n));
  EXPECT_EQ(read, bytes);

  ASSERT_TRUE(file.open("L:\\SETUP.EXE"));
  EXPECT_FALSE(file.compressed());
  EXPECT_EQ(file.size(), static_cast<std::int64_t>(bytes.size()));

  // Opening succeeds for damaged data. The error comes only after the expanded part has been read,
  // as the negative value that ends the loop.
  ASSERT_TRUE(file.open("L:\\HALF.EX~"));
  std::int64_t n;
  while ((n = file.read(block, sizeof block)) > 0) {
  }
  EXPECT_EQ(n, lz_error::read);

  EXPECT_FALSE(file.open("L:\\MISSING.EXE"));
  // The same object held the read error of the file before; open() has replaced it.
  EXPECT_EQ(file.error(), lz_error::bad_in_handle);
}

}  // namespace
}  // namespace kx::winsvc
