// Case-insensitive lookup stays right while a directory changes, whether
// this process or another program changes it.
#include "platform/dos/dir_cache.h"

#include "platform/dos/directory.h"
#include "platform/dos/files.h"
#include "platform/dos/tests/scratch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace kx::dos {
namespace {

using testing::DosTest;

class DirCacheTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        forget_directory_listings();
    }
    // The host name T:\<dos> resolves to, below the scratch directory.
    std::string resolved(const std::string& dos) {
        auto host = to_host_path("T:\\" + dos);
        if (!host) return "(none)";
        return host->substr(scratch.path().size() + 1);
    }
    // Directory times move in clock ticks: let one pass so that another
    // program's change shows as a new modification time.
    static void nextTick() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }
};

TEST_F(DirCacheTest, ChangesThroughThisProcessShowAtOnce) {
    scratch.write("items.prg", "x");
    EXPECT_EQ(resolved("ITEMS.PRG"), "items.prg");  // the listing is taken here

    Handle h = file_create("T:\\New.Txt");
    ASSERT_GE(h, 0);
    file_close(h);
    EXPECT_EQ(resolved("NEW.TXT"), "New.Txt");

    ASSERT_TRUE(file_rename("T:\\New.Txt", "T:\\Other.Txt"));
    EXPECT_EQ(resolved("OTHER.TXT"), "Other.Txt");
    EXPECT_EQ(resolved("NEW.TXT"), "NEW.TXT");  // gone: a new file would take the name as given

    ASSERT_TRUE(file_erase("T:\\items.prg"));
    EXPECT_EQ(resolved("ITEMS.PRG"), "ITEMS.PRG");

    ASSERT_TRUE(write_whole_file("T:\\Whole.Bin", "abc"));
    EXPECT_EQ(resolved("WHOLE.BIN"), "Whole.Bin");

    ASSERT_EQ(make_directory("T:\\SubDir"), 0);
    EXPECT_EQ(resolved("SUBDIR"), "SubDir");
    ASSERT_EQ(remove_directory("T:\\SubDir"), 0);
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

TEST_F(DirCacheTest, SeveralSpellingsGiveTheFirstInByteOrder) {
    scratch.write("data.txt", "");
    scratch.write("Data.txt", "");
    EXPECT_EQ(resolved("DATA.TXT"), "Data.txt");
    ASSERT_TRUE(file_erase("T:\\Data.txt"));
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

}  // namespace
}  // namespace kx::dos
