// Profile files: the Windows reading rules and writes that keep the rest
// of the file byte for byte.
#include "platform/dos/profile.h"

#include "platform/dos/disk.h"
#include "platform/dos/errors.h"
#include "platform/dos/tests/scratch.h"

#include <gtest/gtest.h>

namespace kx::dos {
namespace {

using kxtest::DosTest;

// A settings file as people leave them: comments, odd spacing, blank
// lines, a second section, LF-only line ends in places, no final line end.
const std::string settings =
    "; Korvex settings\r\n"
    "[Conversion Parameters]\r\n"
    "Import Application=Yes\r\n"
    "  Source Directory = C:\\APP\\SRC   \r\n"
    "Quoted=\"  padded  \"\r\n"
    "; a comment inside\n"
    "Output Directory=C:\\APP\\OUT\r\n"
    "\r\n"
    "[Other]\r\n"
    "Import Application=No\r\n"
    "Tail=last";

// Section and key names match without regard to case or outer spaces. An unquoted value loses its
// outer spaces, while a quoted one loses its quotes and keeps the spaces inside them. A lookup
// stays within its section: Tail stands under Other, so asking for it under Conversion Parameters
// gives the default.
TEST_F(DosTest, ProfileReadingRules) {
    scratch.write("KORVEX.INI", settings);
    std::string longValue(200, 'x');
    scratch.write("LONG.INI", "[S]\r\nK=" + longValue + "\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Conversion Parameters", "Import Application", "Yes"},
        {"CONVERSION PARAMETERS", "import application", "Yes"},
        {" Conversion Parameters ", "Source Directory", "C:\\APP\\SRC"},
        {"Conversion Parameters", "Quoted", "  padded  "},
        {"Conversion Parameters", "Output Directory", "C:\\APP\\OUT"},
        {"Conversion Parameters", "; a comment inside", "default"},
        {"Conversion Parameters", "Tail", "default"},
        {"Other", "Import Application", "No"},
        {"Other", "Tail", "last"},
        {"Missing", "Import Application", "default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getProfileString(c.section, c.key, "default", "T:\\KORVEX.INI"), c.expected) << c.key;
    // The 200 characters must come back uncut, and the lower-case path must find LONG.INI on the
    // host.
    EXPECT_EQ(getProfileString("S", "K", "", "T:\\long.ini"), longValue);  // read whole
    EXPECT_EQ(getProfileString("S", "K", "none", "T:\\NOFILE.INI"), "none");
    // Keys come in file order and in the file's own spelling, whatever case the section was asked
    // for in; the comment line is not listed as a key.
    EXPECT_EQ(getProfileKeys("conversion parameters", "T:\\KORVEX.INI"),
              (std::vector<std::string>{"Import Application", "Source Directory", "Quoted", "Output Directory"}));
    EXPECT_EQ(getProfileSections("T:\\KORVEX.INI"), (std::vector<std::string>{"Conversion Parameters", "Other"}));
}

// The rest of the file, with its mixed line ends, odd spacing and missing final line end, has to
// survive the write byte for byte.
TEST_F(DosTest, ProfileWriteChangesOnlyItsLine) {
    scratch.write("KORVEX.INI", settings);
    ASSERT_TRUE(writeProfileString("conversion parameters", "SOURCE DIRECTORY", "D:\\NEW", "T:\\KORVEX.INI"));
    std::string expected = settings;
    // The 34 characters are the whole old line without its line end: 2 spaces, 16 for the key, 3
    // for the spaced equals sign, 10 for the path and 3 trailing spaces. The new line drops that
    // spacing and takes the key in the caller's spelling.
    expected.replace(expected.find("  Source Directory = C:\\APP\\SRC   "), 34, "SOURCE DIRECTORY=D:\\NEW");
    EXPECT_EQ(scratch.read("KORVEX.INI"), expected);
    EXPECT_EQ(getProfileString("Conversion Parameters", "Source Directory", "", "T:\\KORVEX.INI"), "D:\\NEW");
}

TEST_F(DosTest, ProfileWriteAddsKeysAndSections) {
    scratch.write("KORVEX.INI", settings);
    ASSERT_TRUE(writeProfileString("Conversion Parameters", "Erase GDD", "Yes", "T:\\KORVEX.INI"));
    std::string expected = settings;
    // 29 is the length of the section's last entry with its CR LF (16 + 1 + 10 + 2), so the new
    // key lands right after it and before the blank line that parts the sections.
    std::size_t after = expected.find("Output Directory=C:\\APP\\OUT\r\n") + 29;
    expected.insert(after, "Erase GDD=Yes\r\n");
    EXPECT_EQ(scratch.read("KORVEX.INI"), expected);

    ASSERT_TRUE(writeProfileString("Other", "New", "1", "T:\\KORVEX.INI"));
    // The file ends in the 9 characters "Tail=last" with no line end. One must be added first, or
    // the new key would run on into the old value.
    expected.replace(expected.size() - 9, 9, "Tail=last\r\nNew=1\r\n");
    EXPECT_EQ(scratch.read("KORVEX.INI"), expected);

    ASSERT_TRUE(writeProfileString("Third", "K", "V", "T:\\KORVEX.INI"));
    // A new section goes to the end of the file, set off by a blank line.
    expected += "\r\n[Third]\r\nK=V\r\n";
    EXPECT_EQ(scratch.read("KORVEX.INI"), expected);
}

TEST_F(DosTest, ProfileNewFileAndDeletes) {
    // The file does not exist yet: the first write creates it, with no blank line ahead of its
    // first section.
    ASSERT_TRUE(writeProfileString("Conversion Parameters", "Import Application", "Yes", "T:\\KORVEX.INI"));
    ASSERT_TRUE(writeProfileString("Conversion Parameters", "Convert DML", "0", "T:\\KORVEX.INI"));
    EXPECT_EQ(scratch.read("KORVEX.INI"), "[Conversion Parameters]\r\nImport Application=Yes\r\nConvert DML=0\r\n");

    // A value of nullopt deletes the key's line, while the section header stays.
    ASSERT_TRUE(writeProfileString("Conversion Parameters", "import application", std::nullopt, "T:\\KORVEX.INI"));
    EXPECT_EQ(scratch.read("KORVEX.INI"), "[Conversion Parameters]\r\nConvert DML=0\r\n");
    // Deleting a key that is not there counts as success.
    ASSERT_TRUE(writeProfileString("Conversion Parameters", "Not There", std::nullopt, "T:\\KORVEX.INI"));
    ASSERT_TRUE(writeProfileString("Later", "A", "1", "T:\\KORVEX.INI"));
    // The blank line written ahead of [Later] goes along with the deleted section, so the file now
    // begins with the next header.
    ASSERT_TRUE(deleteProfileSection("conversion parameters", "T:\\KORVEX.INI"));
    EXPECT_EQ(scratch.read("KORVEX.INI"), "[Later]\r\nA=1\r\n");
}

// ONE.INI gets the entries one call at a time and ALL.INI gets them in a single call; both must
// end up with the same bytes.
TEST_F(DosTest, SeveralKeysAtOnceWriteWhatSingleWritesWould) {
    scratch.write("ONE.INI", settings);
    scratch.write("ALL.INI", settings);
    // clang-format off
    const std::vector<ProfileEntry> entries = {
        {"source directory", "D:\\NEW"},  // a change in place
        {"Erase GDD", "Yes"},              // a new key after the section's last
        {"Quoted", std::nullopt},          // a deletion
        {"Not There", std::nullopt},       // nothing to delete
        {"Bad", "two\r\nlines"},           // refused, left out
        {"Erase GDD", "No"},               // the later write of a key wins
    };
    // clang-format on
    for (const ProfileEntry& e : entries) writeProfileString("Conversion Parameters", e.key, e.value, "T:\\ONE.INI");
    // One refused entry makes the whole call report failure, yet the other entries are still
    // written.
    EXPECT_FALSE(writeProfileStrings("Conversion Parameters", entries, "T:\\ALL.INI"));
    EXPECT_EQ(lastFileError(), 13);
    EXPECT_EQ(scratch.read("ALL.INI"), scratch.read("ONE.INI"));
    // Guards the comparison above, which would also hold if neither file had been changed.
    EXPECT_NE(scratch.read("ALL.INI"), settings);

    // A new file, and nothing but refusals.
    EXPECT_TRUE(writeProfileStrings("S", {{"A", "1"}, {"B", "2"}}, "T:\\NEW.INI"));
    EXPECT_EQ(scratch.read("NEW.INI"), "[S]\r\nA=1\r\nB=2\r\n");
    // With every entry refused the file keeps its old content.
    EXPECT_FALSE(writeProfileStrings("S", {{"A=B", "1"}}, "T:\\NEW.INI"));
    EXPECT_EQ(scratch.read("NEW.INI"), "[S]\r\nA=1\r\nB=2\r\n");
}

TEST_F(DosTest, ProfileWriteFailures) {
    EXPECT_FALSE(writeProfileString("S", "K", "V", "T:\\NODIR\\X.INI"));
    // 3 is the DOS code for a path not found: the write does not create the missing directory.
    EXPECT_EQ(lastFileError(), 3);
    scratch.write("X.INI", "[S]\r\nK=old\r\n");
    // Line breaks would smuggle in lines of their own.
    struct Case {
        // Besides line breaks, text that would read back as something else is refused: "S]" would
        // close its header early, and "A=B" would be read as key A. Empty and blank names are
        // refused as well.
        const char* section;
        const char* key;
        const char* value;
        // clang-format off
    } refused[] = {
        {"S", "K", "new\r\n[Evil]"}, {"S", "K\nX", "v"}, {"S]", "K", "v"},
        {"S", "A=B", "v"},           {"", "K", "v"},      {"S", " ", "v"},
    };
    // clang-format on
    for (const auto& c : refused) {
        EXPECT_FALSE(writeProfileString(c.section, c.key, std::string(c.value), "T:\\X.INI")) << c.key;
        // 13 is the DOS code for invalid data, the same one the write of several keys reports.
        EXPECT_EQ(lastFileError(), 13);
    }
    EXPECT_EQ(scratch.read("X.INI"), "[S]\r\nK=old\r\n");
}

TEST_F(DosTest, BareProfileNamesLieInTheWindowsDirectory) {
    setWindowsDirectory("T:\\WINDOWS");
    scratch.write("WINDOWS/CAVO.INI", "[Directories]\r\nApplicationsPath=C:\\CAVO\\APPS\r\n");
    // A name without drive or directory is looked up in the Windows directory, here the one mapped
    // under the scratch drive.
    EXPECT_EQ(getProfileString("Directories", "ApplicationsPath", "", "CAVO.INI"), "C:\\CAVO\\APPS");
    EXPECT_EQ(windowsDirectory(), "T:\\WINDOWS\\");
    // An empty setting falls back to the program's directory. It also undoes the override for
    // later tests, as DosTest does not reset it.
    setWindowsDirectory("");
    EXPECT_EQ(windowsDirectory(), programDirectory());
}

}  // namespace
}  // namespace kx::dos
