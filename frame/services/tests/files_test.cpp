// Path joining, the directory test and the free-handle count.
#include "frame/services/files.h"
#include "frame/services/paths.h"
#include "platform/dos/files.h"
#include "tests/support/scratch_drive.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// Checks the path helpers against tables of input and expected text, the directory test against a
// scratch drive, and the handle count against a limit set for the purpose. Each table runs through
// one loop that prints the failing input. The handle limit is shared state, so the test that
// lowers or raises it also puts it back.
TEST(JoinPath, PutsExactlyOneSeparatorBetween) {
    struct Case {
        const char* dir;
        const char* name;
        const char* joined;
    } cases[] = {
        {"C:\\OUT", "KORVEX.RPT", "C:\\OUT\\KORVEX.RPT"},
        {"C:\\OUT\\", "KORVEX.RPT", "C:\\OUT\\KORVEX.RPT"},
        {"C:\\", "*.PRG", "C:\\*.PRG"},  // a root output directory
        {"C:", "*.PRG", "C:\\*.PRG"},
        {"C:\\OUT", "\\*.PRG", "C:\\OUT\\*.PRG"},
        {"", "KORVEX.INI", "\\KORVEX.INI"},
    };
    for (const auto& c : cases) EXPECT_EQ(joinPath(c.dir, c.name), c.joined) << c.dir << " + " << c.name;
}

TEST(WithBackslash, EndsATypedDirectoryWithOneBackslash) {
    struct Case {
        const char* typed;
        const char* directory;
        // clang-format off
    } cases[] = {
        {"C:\\OUT", "C:\\OUT\\"}, {"C:\\OUT\\", "C:\\OUT\\"}, {"C:\\OUT  ", "C:\\OUT\\"},
        {"C:\\OUT\\ ", "C:\\OUT\\"}, {"T:", "T:\\"},               {"", "\\"},
        {"   ", "\\"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(withBackslash(c.typed), c.directory) << '"' << c.typed << '"';
}

// Supplies two directories that share a prefix and one plain file, so that SRC* matches twice and
// MAIN.PRG exists without being a directory.
class DirectoryTest : public kxtest::ScratchDriveTest {
protected:
    void SetUp() override {
        ScratchDriveTest::SetUp();
        dir.mkdir("SRC");
        dir.mkdir("SRC2");
        dir.write("MAIN.PRG", "x");
    }
};

TEST_F(DirectoryTest, IsDirAnswersOneOnlyForOneExistingDirectoryOrABareDrive) {
    struct Case {
        const char* path;
        int answer;
        // clang-format off
    } cases[] = {
        {"T:\\SRC", 1},   {"T:\\SRC\\", 1}, {"t:\\src", 1},    {"T:\\MAIN.PRG", 0}, {"T:\\MISSING", 0},
        {"T:\\SRC*", 0},  // a pattern matching two directories
        {"Q:", 1},        {"Q:\\", 1},      // a bare drive is not looked at
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ((S_ISDIR)(c.path), c.answer) << c.path;
}

TEST(FreeHandles, CountsUpToTheMaximumAndLeavesNothingOpen) {
    // The baseline for both later checks: a count that kept its probe handles open would leave
    // this number higher.
    int open_before = kx::dos::openHandleCount();
    EXPECT_EQ(S_FHANDLESFREE(10), 10);
    EXPECT_EQ(kx::dos::openHandleCount(), open_before);

    int limit = kx::dos::fileHandleLimit();
    // Leaves room for exactly 99 more handles; with 3 open, for example, the limit becomes 102.
    kx::dos::setFileHandleLimit(open_before + 99);
    EXPECT_EQ(S_FHANDLESFREE(), 99);
    kx::dos::setFileHandleLimit(limit);
    EXPECT_EQ(kx::dos::openHandleCount(), open_before);
}

TEST(ExeDir, EndsInABackslash) {
    std::string dir = EXEDIR();
    // Calling back() on an empty string is undefined, so an empty result must end the test first.
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '\\');
}

}  // namespace
}  // namespace korvex
