// Tables written by the engine have the bytes the other implementation
// writes: the reference BIG table rebuilt record by record is identical to
// both reference files (the header date fixed at the same day; the DBFCDX
// one with its structural bag).
#include "support.h"

#include "platform/dos/clock.h"
#include "platform/rdd/workareas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

namespace {

TEST(WriteTables, TheBigTableRebuiltIsByteForByteTheReference) {
    struct ClockGuard {
        ClockGuard() {
            dos::setClock([] { return dos::ClockReading{1998, 6, 15, 12, 0, 0, 0}; });
        }
        ~ClockGuard() { dos::setClock({}); }
    } clock;
    TempDir dir;
    ErrorLog log;
    for (std::string driver : {"DBFNTX", "DBFCDX"}) {
        SCOPED_TRACE(driver);
        std::string path = dir.file(driver + ".DBF");
        ASSERT_TRUE(DBCreate(path, {{"KEY", 'C', 10, 0}, {"NUM", 'N', 7, 0}}, driver));
        int h = DBUseArea(path, {driver, "", false, false});
        WorkArea* a = area(h);
        std::ifstream in(fixture("BIG.records.txt"));
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::stringstream s(line);
            std::string recno, del, key, num;
            std::getline(s, recno, '\t');
            std::getline(s, del, '\t');
            std::getline(s, key, '\t');
            std::getline(s, num, '\t');
            a->append();
            a->fieldPut("KEY", Usual(key));
            a->fieldPut("NUM", Usual(std::stoi(num)));
            if (del == "*") a->deleteRecord();
        }
        // the DBFCDX table has its structural bag (byte 28 of the header)
        if (driver == "DBFCDX") {
            ASSERT_TRUE(OrdCreate("", "BIGKEY", "KEY", Usual()));
        }
        closeArea(h);
        EXPECT_TRUE(readFile(path) == readFile(fixture(driver == "DBFNTX" ? "ntx/BIG.DBF" : "cdx/BIG.DBF")));
    }
    EXPECT_TRUE(log.empty()) << log.text();
}

// A table created where a link to another file stands (a GDD table that
// is a link to one of the user's files) replaces the link and leaves the
// file it led to as it was: tables are written whole and renamed into
// place, never written through.
TEST(WriteTables, ACreateOverALinkReplacesTheLinkNotItsFile) {
    TempDir dir;
    ErrorLog log;
    const std::string input = dir.file("MAIN.PRG");
    kxtest::writeFile(input, "the user's program\r\n");
    std::filesystem::create_symlink(input, dir.file("SOFT.DBF"));
    std::filesystem::create_hard_link(input, dir.file("HARD.DBF"));
    for (const char* name : {"SOFT.DBF", "HARD.DBF"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(DBCreate(dir.file(name), {{"KEY", 'C', 10, 0}}, "DBFNTX")) << log.text();
        EXPECT_FALSE(std::filesystem::is_symlink(dir.file(name)));
        EXPECT_EQ(kxtest::readFile(input), "the user's program\r\n");
    }
}

}  // namespace
}  // namespace kxtest
