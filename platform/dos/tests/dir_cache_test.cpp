// Case-insensitive lookup stays right while a directory changes, whether
// this process or another program changes it, outside a run and inside
// one (where each directory is read once).
#include "platform/dos/dir_cache.h"

#include "platform/dos/directory.h"
#include "platform/dos/files.h"
#include "platform/dos/tests/scratch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

namespace kx::dos {
namespace {

using kxtest::DosTest;

class DirCacheTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        forgetDirectoryListings();
    }
    // The host name T:\<dos> resolves to, below the scratch directory.
    std::string resolved(const std::string& dos) {
        auto host = toHostPath("T:\\" + dos);
        if (!host) return "(none)";
        return host->substr(scratch.path().size() + 1);
    }
    // Directory times move in clock ticks: let one pass so that another
    // program's change shows as a new modification time.
    static void nextTick() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }
};

// The same lookups, outside a run and inside one.
class DirCacheRunTest : public DirCacheTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        DirCacheTest::SetUp();
        if (GetParam()) run.emplace();
    }
    void TearDown() override { run.reset(); }
    std::optional<LookupScope> run;
};

INSTANTIATE_TEST_SUITE_P(OutsideAndInsideARun, DirCacheRunTest, ::testing::Bool());

TEST_P(DirCacheRunTest, ChangesThroughThisProcessShowAtOnce) {
    scratch.write("items.prg", "x");
    EXPECT_EQ(resolved("ITEMS.PRG"), "items.prg");  // the listing is taken here

    Handle h = fileCreate("T:\\New.Txt");
    ASSERT_GE(h, 0);
    fileClose(h);
    EXPECT_EQ(resolved("NEW.TXT"), "New.Txt");

    ASSERT_TRUE(fileRename("T:\\New.Txt", "T:\\Other.Txt"));
    EXPECT_EQ(resolved("OTHER.TXT"), "Other.Txt");
    EXPECT_EQ(resolved("NEW.TXT"), "NEW.TXT");  // gone: a new file would take the name as given

    ASSERT_TRUE(fileErase("T:\\items.prg"));
    EXPECT_EQ(resolved("ITEMS.PRG"), "ITEMS.PRG");

    ASSERT_TRUE(writeWholeFile("T:\\Whole.Bin", "abc"));
    EXPECT_EQ(resolved("WHOLE.BIN"), "Whole.Bin");

    ASSERT_EQ(makeDirectory("T:\\SubDir"), 0);
    EXPECT_EQ(resolved("SUBDIR"), "SubDir");
    ASSERT_EQ(removeDirectory("T:\\SubDir"), 0);
    EXPECT_EQ(resolved("SUBDIR"), "SUBDIR");
}

TEST_F(DirCacheTest, ChangesByAnotherProgramShowOnceTheDirectoryChanged) {
    scratch.write("a.dbf", "");
    EXPECT_EQ(resolved("A.DBF"), "a.dbf");

    nextTick();
    scratch.write("b.dbf", "");
    EXPECT_EQ(resolved("B.DBF"), "b.dbf");

    nextTick();
    std::filesystem::remove(scratch.host("a.dbf"));
    EXPECT_EQ(resolved("A.DBF"), "A.DBF");

    nextTick();
    std::filesystem::rename(scratch.host("b.dbf"), scratch.host("B.dbf"));
    EXPECT_EQ(resolved("B.DBF"), "B.dbf");
}

TEST_P(DirCacheRunTest, SeveralSpellingsGiveTheFirstInByteOrder) {
    scratch.write("data.txt", "");
    scratch.write("Data.txt", "");
    EXPECT_EQ(resolved("DATA.TXT"), "Data.txt");
    ASSERT_TRUE(fileErase("T:\\Data.txt"));
    EXPECT_EQ(resolved("DATA.TXT"), "data.txt");
}

TEST_F(DirCacheTest, ADirectoryReplacedByAnotherIsReadAgain) {
    scratch.write("sub/one.txt", "");
    EXPECT_EQ(resolved("SUB\\ONE.TXT"), "sub/one.txt");
    std::filesystem::remove_all(scratch.host("sub"));
    scratch.write("sub/two.txt", "");
    EXPECT_EQ(resolved("SUB\\TWO.TXT"), "sub/two.txt");
    EXPECT_EQ(resolved("SUB\\ONE.TXT"), "sub/ONE.TXT");
}

// Inside a run a directory is not looked at again: what another program
// adds is found under its own spelling at once, under any other once the
// run is over.
TEST_F(DirCacheTest, ARunTrustsItsListingsUntilItEnds) {
    scratch.write("old.prg", "");
    {
        LookupScope run;
        EXPECT_EQ(resolved("OLD.PRG"), "old.prg");  // the listing is taken here
        nextTick();
        scratch.write("later.prg", "");
        EXPECT_EQ(resolved("later.prg"), "later.prg");
        EXPECT_EQ(resolved("LATER.PRG"), "LATER.PRG");
        std::filesystem::remove(scratch.host("old.prg"));
        EXPECT_EQ(resolved("OLD.PRG"), "old.prg");  // still in the listing
    }
    EXPECT_EQ(resolved("LATER.PRG"), "later.prg");
    EXPECT_EQ(resolved("OLD.PRG"), "OLD.PRG");
}

}  // namespace
}  // namespace kx::dos
