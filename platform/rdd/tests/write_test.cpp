// Tables written by the engine have the bytes the other implementation
// writes: the reference BIG table rebuilt record by record is identical to
// both reference files (the header date fixed at the same day; the DBFCDX
// one with its structural bag).
#include "support.h"

#include "platform/dos/clock.h"
#include "platform/rdd/workareas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kx::rdd::test {
namespace {

TEST(WriteTables, TheBigTableRebuiltIsByteForByteTheReference) {
    struct ClockGuard {
        ClockGuard() { dos::set_clock([] { return dos::ClockReading{1998, 6, 15, 12, 0, 0, 0}; }); }
        ~ClockGuard() { dos::set_clock({}); }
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

}  // namespace
}  // namespace kx::rdd::test
