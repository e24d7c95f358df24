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

class Lz : public ::testing::Test {
protected:
    void SetUp() override {
        dos::resetDrives();
        ASSERT_TRUE(dos::mapDrive('L', dir_.string()));
    }
    void TearDown() override { dos::resetDrives(); }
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
    std::mt19937 gen(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(gen() & 0xFF);
    return out;
}

TEST_F(Lz, ExpandsWhatMscompressWrote) {
    std::string repeated;
    for (int i = 0; i < 500; ++i) repeated += "Korvex installs itself. ";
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
        ASSERT_TRUE(isSzdd(*packed));
        Expanded out = expandSzdd(*packed);
        EXPECT_EQ(out.error, 0);
        EXPECT_EQ(out.bytes, bytes);
    }
}

TEST_F(Lz, DamagedDataAndOtherMethods) {
    std::string bytes = randomBytes(3000, 3);
    std::optional<std::string> packed = compress("DATA.TXT", bytes);
    if (!packed) GTEST_SKIP() << "mscompress is not installed";
    Expanded half = expandSzdd(packed->substr(0, packed->size() / 2));
    EXPECT_EQ(half.error, lz_error::read);
    EXPECT_EQ(half.size, bytes.size());
    EXPECT_EQ(expandSzdd(packed->substr(0, 12)).error, lz_error::read);
    EXPECT_EQ(expandSzdd("not compressed at all").error, lz_error::read);
    std::string otherMethod = *packed;
    otherMethod[8] = 'B';
    EXPECT_EQ(expandSzdd(otherMethod).error, lz_error::unknown_algorithm);
    // Bytes after the data are no part of the file.
    Expanded longer = expandSzdd(*packed + std::string("\xff\x41\x42\x43\x44\x45\x46\x47\x48", 9));
    EXPECT_EQ(longer.error, 0);
    EXPECT_EQ(longer.bytes, bytes);
}

// Read as the installer's copy reads, in blocks of 4096 bytes until a short
// one: a file cut anywhere in its data, inside a block of the expanded
// bytes or on its boundary, ends in the read error, never in a short block
// that looks like the end of the file.
TEST_F(Lz, EveryCutEndsInTheReadError) {
    std::string bytes = randomBytes(6000, 5) + std::string(9000, 'k') + randomBytes(500, 6);
    std::optional<std::string> packed = compress("CUT.BIN", bytes);
    if (!packed) GTEST_SKIP() << "mscompress is not installed";
    for (std::size_t cut = 14; cut < packed->size(); cut += 7) {
        SCOPED_TRACE(cut);
        kxtest::writeFile(dir_ / "CUT.BI~", packed->substr(0, cut));
        LzFile file;
        ASSERT_TRUE(file.open("L:\\CUT.BI~"));
        EXPECT_EQ(file.size(), static_cast<std::int64_t>(bytes.size()));
        char block[4096];
        std::int64_t n;
        std::size_t got = 0;
        while ((n = file.read(block, sizeof block)) == static_cast<std::int64_t>(sizeof block)) got += sizeof block;
        ASSERT_EQ(n, lz_error::read) << "after " << got << " bytes";
        EXPECT_EQ(file.error(), lz_error::read);
    }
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
    for (std::int64_t n; (n = file.read(block, sizeof block)) > 0;) read.append(block, static_cast<std::size_t>(n));
    EXPECT_EQ(read, bytes);

    ASSERT_TRUE(file.open("L:\\SETUP.EXE"));
    EXPECT_FALSE(file.compressed());
    EXPECT_EQ(file.size(), static_cast<std::int64_t>(bytes.size()));

    ASSERT_TRUE(file.open("L:\\HALF.EX~"));
    std::int64_t n;
    while ((n = file.read(block, sizeof block)) > 0) {}
    EXPECT_EQ(n, lz_error::read);

    EXPECT_FALSE(file.open("L:\\MISSING.EXE"));
    EXPECT_EQ(file.error(), lz_error::bad_in_handle);
}

}  // namespace
}  // namespace kx::winsvc
