// The key repair: identifiers cut to ten characters, quoted texts left
// alone, and only the key-expression field of NTX, NDX and IDX headers
// rewritten.
#include "dbclass/s_ntxkey.h"

#include "dbclass/tests/s_dbfixture.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;

struct ConvertCase {
    const char* key;
    const char* converted;
};

// The limit is ten characters for each identifier, not for the whole key. CUSTOMER_NAME has
// thirteen and becomes CUSTOMER_N, whereas TENCHARSXX has exactly ten and stays. Two names that
// differ only after the tenth character become equal, as ADDRESS_LINE1 and ADDRESS_LINE2 do.
TEST(S_NTXCONVERT, CutsEveryLongIdentifier) {
    const ConvertCase cases[] = {
        {"UPPER(CUSTOMER_NAME)+DTOS(ORDERDATE)", "UPPER(CUSTOMER_N)+DTOS(ORDERDATE)"},
        {"NINECHARS", "NINECHARS"},
        {"TENCHARSXX+A", "TENCHARSXX+A"},
        // a digit belongs to the name
        {"ADDRESS_LINE1", "ADDRESS_LI"},
        {"ADDRESS_LINE1+ADDRESS_LINE2", "ADDRESS_LI+ADDRESS_LI"},
        {"customer_name", "customer_n"},
        {"_PRIVATE_FIELD", "_PRIVATE_F"},
        {"DDTABLES->TABLE_ALIAS", "DDTABLES->TABLE_ALIA"},
        // texts are left alone, in all three quotes
        {"CUSTOMER_NAME=\"LONG_LITERAL_TEXT\"", "CUSTOMER_N=\"LONG_LITERAL_TEXT\""},
        {"'LONG_LITERAL_TEXT'+CUSTOMER_NAME", "'LONG_LITERAL_TEXT'+CUSTOMER_N"},
        {"[LONG_LITERAL_TEXT]+CUSTOMER_NAME", "[LONG_LITERAL_TEXT]+CUSTOMER_N"},
        // ... but a subscript is no text
        {"ARRAY_OF_THINGS[INDEX_NUMBER_1]", "ARRAY_OF_T[INDEX_NUMB]"},
        {"STR(AMOUNT_IN_CENTS,12,2)", "STR(AMOUNT_IN_,12,2)"},
        {"1234567890123+X", "1234567890123+X"},
        {"UPPER( CUSTOMER_NAME )", "UPPER( CUSTOMER_N )"},
        {"\"UNTERMINATED_TEXT", "\"UNTERMINATED_TEXT"},
        {"", ""},
    };
    for (const ConvertCase& c : cases) {
        EXPECT_EQ(S_NTXCONVERT(c.key), c.converted) << c.key;
        // The expected answer is derived from the table: a conversion is required exactly when the
        // converted text differs from the key, so the empty key and the unterminated text need
        // none.
        EXPECT_EQ(S_NTXCONVERSIONREQUIRED(c.key), std::string(c.key) != c.converted) << c.key;
    }
}

// A header format and the bytes a file of that format holds around its key.
struct Format {
    const char* extension;
    // The key field takes up the bytes from offset up to offset + length, for NTX 22 to 277. Each
    // fileSize goes beyond that end, which leaves bytes after the field to compare.
    std::size_t offset;
    std::size_t length;
    std::size_t fileSize;
};

constexpr Format kFormats[] = {
    {"NTX", 22, 256, 2048},
    {"NDX", 24, 488, 1024},
    {"IDX", 16, 220, 1024},
};

// Bytes that are not NUL anywhere, so that a stray write shows.
std::string patterned(std::size_t size) {
    // The values run from 1 to 251 and start again: index 250 gives 251 and index 251 gives 1. No
    // byte is NUL, so a key read from the image ends only at a NUL that a test puts there.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = char(1 + i % 251);
    return bytes;
}

class KeyRepair : public kxtest::DbTest, public ::testing::WithParamInterface<Format> {};

TEST_P(KeyRepair, RewritesOnlyTheKeyField) {
    const Format& f = GetParam();
    std::string image = patterned(f.fileSize);
    const std::string stored = "UPPER(CUSTOMER_NAME)+DTOS(ORDERDATE)";
    // The key has 36 characters and replaces 37 bytes together with its NUL, so the image keeps
    // its size. The rest of the field still holds the pattern, and the read must stop at the NUL.
    image.replace(f.offset, stored.size() + 1, stored + '\0');
    const std::string name = std::string("ORDERS.") + f.extension;
    dir.write(name, image);

    const std::string file = "T:\\" + name;
    const Usual ext{std::string(f.extension)};
    EXPECT_EQ(S_NTXKEY(file, {}, ext), stored);
    EXPECT_EQ(kxtest::readFile(host(name)), image) << "a read alone writes nothing";

    // Passing a key as second argument makes the call write, yet the result is still the old key.
    // The new one can only be seen by reading again, as the last line of this test does.
    EXPECT_EQ(S_NTXKEY(file, Usual(S_NTXCONVERT(stored)), ext), stored) << "answers the key before the change";
    const std::string after = kxtest::readFile(host(name));
    // A shorter file would make the substr calls below throw, so a wrong size ends the test here.
    ASSERT_EQ(after.size(), image.size());
    EXPECT_EQ(after.substr(0, f.offset), image.substr(0, f.offset));
    EXPECT_EQ(after.substr(f.offset + f.length), image.substr(f.offset + f.length));
    std::string field = "UPPER(CUSTOMER_N)+DTOS(ORDERDATE)";
    // The new key is shorter than the field, and the remainder must be NUL rather than leftovers
    // of the old key or the pattern. For NTX that is 33 characters followed by 223 NULs.
    field.resize(f.length, '\0');
    EXPECT_EQ(after.substr(f.offset, f.length), field);
    EXPECT_EQ(S_NTXKEY(file, {}, ext), "UPPER(CUSTOMER_N)+DTOS(ORDERDATE)");
}

TEST_P(KeyRepair, FieldWithoutNulIsTheWholeKey) {
    const Format& f = GetParam();
    std::string image = patterned(f.fileSize);
    // The parts add up to the field length, for IDX 3 + 215 + 2 = 220. With "CD" in the last two
    // bytes, a read that stops early or cuts trailing characters shows.
    std::string key = "A+B" + std::string(f.length - 5, ' ') + "CD";  // no NUL, fills the field
    image.replace(f.offset, f.length, key);
    dir.write("WHOLE.IDX", image);
    // The file is named WHOLE.IDX for every format, so it is the third argument that decides which
    // header is read.
    EXPECT_EQ(S_NTXKEY("T:\\WHOLE.IDX", {}, Usual(std::string(f.extension))), key);
}

TEST_P(KeyRepair, ShortOrMissingFileIsNeitherReadNorChanged) {
    const Format& f = GetParam();
    // The image ends one byte before the end of the key field, for NTX at 277 bytes instead of
    // 278. Even that gives an empty text and no write, not a partial key.
    const std::string shortImage = patterned(f.offset + f.length - 1);
    dir.write("SHORT.NTX", shortImage);
    EXPECT_EQ(S_NTXKEY("T:\\SHORT.NTX", Usual("X"), Usual(std::string(f.extension))), "");
    EXPECT_EQ(kxtest::readFile(host("SHORT.NTX")), shortImage);
    EXPECT_EQ(S_NTXKEY("T:\\MISSING.NTX", Usual("X"), Usual(std::string(f.extension))), "");
}

TEST_P(KeyRepair, KeyTooLongForTheFieldIsRefused) {
    const Format& f = GetParam();
    std::string image = patterned(f.fileSize);
    image.replace(f.offset, 2, std::string("A") + '\0');
    dir.write("LONG.NTX", image);
    // The new key is exactly as long as the field and is already refused, although a stored key of
    // that length can be read. The answer is still the current key "A", so the result alone does
    // not tell whether the write took place.
    EXPECT_EQ(S_NTXKEY("T:\\LONG.NTX", Usual(std::string(f.length, 'K')), Usual(std::string(f.extension))), "A");
    EXPECT_EQ(kxtest::readFile(host("LONG.NTX")), image);
}

INSTANTIATE_TEST_SUITE_P(Formats, KeyRepair, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.extension); });

class KeyFileName : public kxtest::DbTest {};

TEST_F(KeyFileName, FormatAndExtension) {
    std::string image = patterned(1024);
    image.replace(22, 4, std::string("NTX") + '\0');
    // After both replacements, bytes 22 to 27 hold N, T, N, D, X and NUL. Reading from 22 gives
    // "NTNDX" and reading from 24 gives "NDX", so the result tells which header was used.
    image.replace(24, 4, std::string("NDX") + '\0');  // overlaps: the NDX field starts two bytes later
    dir.write("KEYS.NTX", image);
    // a bare name gets the driver's extension; the extension picks the header
    EXPECT_EQ(S_NTXKEY("T:\\keys"), "NTNDX");
    EXPECT_EQ(S_NTXKEY("T:\\KEYS.NTX", {}, Usual(".NDX")), "NDX");
    // The lower-case name does not select the NDX header, and the read falls back to the NTX field
    // at byte 22 without an error.
    EXPECT_EQ(S_NTXKEY("T:\\KEYS.NTX", {}, Usual("ndx")), "NTNDX") << "the format name is case-sensitive";
}

}  // namespace
}  // namespace korvex
