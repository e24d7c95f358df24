// The token part of TIVERSET.TVS and the two profile values.
#include "installer/script.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// Each tilde gives its own blank; two in a row are not merged into one.
TEST(Tildes, BecomeBlanks) {
    std::string text = "Korvex~3.0~~Setup";
    TILDETOBLANK(text);
    EXPECT_EQ(text, "Korvex 3.0  Setup");
}

TEST(ReadScript, FullScriptFillsTheState) {
    InstallState state;
    // The tildes keep titles, group name and command single words, since any white space ends a
    // word. Of "2|a|b" only the first field is the count. The [Color] section after the second
    // entry must not disturb the reading.
    const char* text =
        "V3\r\nKorvex~Translator\r\nVersion~3.06\r\nKORVEX\r\nKorvex~Tools\r\n"
        "AF README.EXE~/S\r\nMB 1234.5\r\nBM 3 BACK.BMP\r\n"
        "2|a|b\r\n1:KORVEX.EXE|Korvex|~|~|Y\r\n2:DLL\\KX.DLL(w)|||~|N\r\n"
        "[Color]\r\nScreen=255\r\n";
    ASSERT_EQ(READSCRIPT(text, state), std::nullopt);
    EXPECT_EQ(state.title1, "Korvex Translator");
    EXPECT_EQ(state.title2, "Version 3.06");
    EXPECT_EQ(state.defaultDirectory, "KORVEX");
    EXPECT_TRUE(state.groupWanted);
    EXPECT_EQ(state.groupName, "Korvex Tools");
    EXPECT_EQ(state.afterInstallCommand, "README.EXE /S");
    EXPECT_TRUE(state.spaceRequiredGiven);
    EXPECT_DOUBLE_EQ(state.requiredSpace, 1234.5);
    EXPECT_EQ(state.bitmapMode, 3);
    EXPECT_EQ(state.bitmapFile, "BACK.BMP");
    // Entries are stored undecoded, with label, "(w)" and tildes still in place; splitting them is
    // left to later steps.
    EXPECT_EQ(state.files, (std::vector<std::string>{"1:KORVEX.EXE|Korvex|~|~|Y", "2:DLL\\KX.DLL(w)|||~|N"}));
}

TEST(ReadScript, OptionalPartsAndShortForms) {
    struct Case {
        const char* name;
        const char* text;
        bool group;
        const char* command;
        bool space;
        int bitmapMode;
        const char* bitmapFile;
        std::size_t files;
    };
    // Several cases turn on which word is taken as the count. After "BM 4" the next word, 1, is
    // already the count, whereas "BM 1" first takes X.BMP as its file. "V30" passes because only
    // "V3" is compared. With a count of 1, the words "B" and "[Color]" are never looked at.
    const Case cases[] = {
        {"none of the optional parts", "V3 T1 T2 DIR G 1 A.EXE", true, "", false, 0, "", 1},
        {"dot means no group", "V3 T1 T2 DIR . 0", false, "", false, 0, "", 0},
        {"version V30 counts by two characters", "V30 T1 T2 DIR G 0", true, "", false, 0, "", 0},
        {"count without further fields", "V3 T1 T2 DIR G 3 A B C", true, "", false, 0, "", 3},
        {"only MB", "V3 T1 T2 DIR G MB 10 1 A", true, "", true, 0, "", 1},
        {"BM mode 4 takes no file name", "V3 T1 T2 DIR G BM 4 1 A", true, "", false, 4, "", 1},
        {"AF and BM", "V3 T1 T2 DIR G AF GO.EXE BM 1 X.BMP 0", true, "GO.EXE", false, 1, "X.BMP", 0},
        {"words after the count are left alone", "V3 T1 T2 DIR G 1 A B [Color]", true, "", false, 0, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case, so that the values expected for absent parts are the defaults
        // and not leftovers from the case before.
        InstallState state;
        ASSERT_EQ(READSCRIPT(c.text, state), std::nullopt);
        EXPECT_EQ(state.groupWanted, c.group);
        EXPECT_EQ(state.afterInstallCommand, c.command);
        EXPECT_EQ(state.spaceRequiredGiven, c.space);
        EXPECT_EQ(state.bitmapMode, c.bitmapMode);
        EXPECT_EQ(state.bitmapFile, c.bitmapFile);
        EXPECT_EQ(state.files.size(), c.files);
    }
}

// The lengths of 400, 200 and 300 characters would expose any fixed buffer or cut. The default
// directory is longer than kInstallDirLimit on purpose: that limit belongs to the dialog, not to
// the script.
TEST(ReadScript, LongTokensAreKeptWhole) {
    InstallState state;
    std::string title(400, 'T');
    std::string entry(300, 'E');
    ASSERT_EQ(READSCRIPT("V3 " + title + " t " + std::string(200, 'D') + " g 1 " + entry, state), std::nullopt);
    EXPECT_EQ(state.title1, title);
    EXPECT_EQ(state.defaultDirectory.size(), 200u);
    EXPECT_EQ(state.files.at(0), entry);
}

TEST(ReadScript, FatalErrors) {
    struct Case {
        const char* name;
        const char* text;
        Msg error;
    };
    // Which message comes back depends on how far the reading gets. A count that is missing,
    // malformed, negative or too large for a number gives FileCount; a valid count with too few
    // entries gives FileList. 4000000000 is a valid count, so the shortage has to be found by
    // reading the entries and not by setting aside room for them all. In the [Color] case enough
    // words follow, but the section header ends the table after two of the three entries.
    const Case cases[] = {
        {"empty file", "", Msg::ScriptVersion},
        {"old version", "V2 T1 T2 DIR G 0", Msg::ScriptVersion},
        {"lower-case version", "v3 T1 T2 DIR G 0", Msg::ScriptVersion},
        {"script ends before the count", "V3 T1 T2 DIR G", Msg::FileCount},
        {"count with an empty first field", "V3 T1 T2 DIR G |3 A B C", Msg::FileCount},
        {"count that is no number", "V3 T1 T2 DIR G three A", Msg::FileCount},
        {"count with trailing letters", "V3 T1 T2 DIR G 2x A B", Msg::FileCount},
        {"negative count", "V3 T1 T2 DIR G -1", Msg::FileCount},
        {"count beyond any number", "V3 T1 T2 DIR G 99999999999999999999999", Msg::FileCount},
        {"fewer entries than the count", "V3 T1 T2 DIR G 3 A B", Msg::FileList},
        {"a section header is no entry", "V3 T1 T2 DIR G 3 A B\n[Color]\nScreen=255\n", Msg::FileList},
        {"huge count with few entries", "V3 T1 T2 DIR G 4000000000 A", Msg::FileList},
    };
    // The cases share no state, so each error comes from its own text alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallState state;
        EXPECT_EQ(READSCRIPT(c.text, state), c.error);
    }
}

// The low byte of a COLORREF is red, so 255 is red and 65280 (0x00FF00) green. The whole value
// must be a number: "12x" is not read as 12 but falls back to blue, 0xFF0000. "0" is a proper
// colour, black, and does not fall back.
TEST(Profile, ScreenColour) {
    // clang-format off
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"", 0xFF0000},   {"255", 255},         {"0", 0},
      {"65280", 65280}, {"green", 0xFF0000},  {"12x", 0xFF0000},
      {"-1", 0xFF0000}, {"16777215", 0xFFFFFF},
  };
    // clang-format on
    for (auto [value, color] : cases) EXPECT_EQ(screenColor(value), color) << '"' << value << '"';
}

// Only a capital "Y" in first place counts, so "Yes" is true while "y" and "NY" are false. An
// empty value is false too, although the state's own flag starts out true.
TEST(Profile, AfterFileFlagCountsByFirstCharacter) {
    // clang-format off
  const std::pair<const char*, bool> cases[] = {
      {"Y", true}, {"Yes", true}, {"N", false}, {"", false}, {"y", false}, {"NY", false},
  };
    // clang-format on
    for (auto [value, appends] : cases) EXPECT_EQ(afterFileAppends(value), appends) << '"' << value << '"';
}

}  // namespace
}  // namespace korvex
