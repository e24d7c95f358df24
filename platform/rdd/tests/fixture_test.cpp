// The reference files made by another xBase implementation read exactly as
// their dumps say: every table row by row, every order key by key in its
// order (both drivers, multi-level trees, files updated in place).
#include "support.h"

#include "platform/rdd/workareas.h"

#include <gtest/gtest.h>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

namespace {

std::string driverOf(const std::string& dir) { return dir == "cdx" ? "DBFCDX" : "DBFNTX"; }

struct AreaGuard {
    int handle;
    ~AreaGuard() { closeArea(handle); }
};

TEST(Fixtures, EveryTableReadsAsItsDump) {
    auto rows = readTsv(fixture("TABLES.tsv"));
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0] + "/" + row[1]);
        ErrorLog log;
        OpenOptions options{driverOf(row[0]), "", true, true};
        int h = DBUseArea(fixture(row[0] + "/" + row[1]), options);
        ASSERT_NE(h, 0) << log.text();
        AreaGuard guard{h};
        WorkArea* a = area(h);
        // a structural CDX opens with its table: the record dump is in record order
        EXPECT_EQ(recordDump(*a), readFile(fixture(row[5])));
        EXPECT_EQ(a->recCount(), std::stoul(row[3]));
        EXPECT_TRUE(log.empty()) << log.text();
    }
}

TEST(Fixtures, EveryOrderWalksAsItsKeyDump) {
    auto rows = readTsv(fixture("ORDERS.tsv"));
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        SCOPED_TRACE(row[0] + "/" + row[2] + " " + row[3]);
        ErrorLog log;
        OpenOptions options{driverOf(row[0]), "", true, true};
        int h = DBUseArea(fixture(row[0] + "/" + row[1]), options);
        ASSERT_NE(h, 0) << log.text();
        AreaGuard guard{h};
        WorkArea* a = area(h);
        ASSERT_TRUE(a->setIndex(fixture(row[0] + "/" + row[2]))) << log.text();
        ASSERT_TRUE(a->setOrder(std::string_view(row[3]))) << row[3];
        int n = a->indexOrd();
        EXPECT_EQ(a->indexKey(n), row[4]);
        EXPECT_EQ(a->orderFor(n), row[5]);
        EXPECT_EQ(a->orderUnique(n), row[6] == "yes");
        EXPECT_EQ(a->orderDescending(n), row[7] == "yes");
        EXPECT_EQ(a->order(n)->keySize(), std::stoi(row[9]));
        EXPECT_EQ(long(a->order(n)->keyCount()), std::stol(row[10]));
        EXPECT_EQ(keyDump(*a), readFile(fixture(row[11])));
        EXPECT_TRUE(log.empty()) << log.text();
    }
}

TEST(Fixtures, NtxWithoutTagIsNamedAfterItsFile) {
    ErrorLog log;
    int h = DBUseArea(fixture("ntx/CUST.DBF"), {"DBFNTX", "", true, true});
    ASSERT_NE(h, 0) << log.text();
    AreaGuard guard{h};
    ASSERT_TRUE(area(h)->setIndex(fixture("ntx/CUQTY.NTX")));
    EXPECT_EQ(area(h)->orderName(1), "CUQTY");
}

}  // namespace
}  // namespace kxtest
