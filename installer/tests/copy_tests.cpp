// The pieces of the copy that the end-to-end tests cannot see directly.
#include "installer/copy.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

TEST(ProgressText, PercentOfTheTotal) {
    struct Case {
        std::uint64_t done, total;
        const char* text;
    };
    // clang-format off
  const Case cases[] = {
      {0, 0, "0%"},
      {5, 0, "0%"},
      {0, 10, "0%"},
      {4095, 4096, "99%"},
      {4096, 4096, "100%"},
      {9000, 4096, "100%"},                     // more than the total counts as all
      {3000000000ull, 4000000000ull, "75%"},  // no 32-bit overflow for large files
  };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(progressText(c.done, c.total), c.text) << c.done << "/" << c.total;
}

TEST(FileEntry, SplitKeepsEmptyFields) {
    auto entry = splitEntry("2:KX.EXE||~|KX.ICO|Y");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->file, "2:KX.EXE");
    EXPECT_EQ(entry->itemTitle, "");
    EXPECT_EQ(entry->itemCommand, "~");
    EXPECT_EQ(entry->iconName, "KX.ICO");
    EXPECT_EQ(entry->addItem, "Y");
    auto bare = splitEntry("README.TXT");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->addItem, "");
    EXPECT_FALSE(splitEntry("|title|~|~|Y").has_value());
}

TEST(FileEntry, LabelsAndWindowsEntries) {
    struct Case {
        const char* file;
        const char* name;
        const char* label;
        bool windows;
    };
    // clang-format off
  const Case cases[] = {
      {"README.TXT", "README.TXT", "", false},
      {"2:SETUP.EXE", "SETUP.EXE", "2", false},
      {"3:SYS\\KX.DLL(w)", "SYS\\KX.DLL", "3", true},
      {"KX(W).INI", "KX.INI", "", true},
      {"KX(1).TXT", "KX(1).TXT", "", false},  // only "(w)" strips the groups
      {"A(w)B(x)C.TXT", "ABC.TXT", "", true},
  };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        InstallState state;
        std::string label;
        EXPECT_EQ(entryFile(state, c.file, label), c.name);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(state.windowsDirEntry, c.windows);
    }
}

}  // namespace
}  // namespace korvex
