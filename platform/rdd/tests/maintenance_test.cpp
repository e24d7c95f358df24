// Open orders follow every append and field write, ZAP and PACK, and what
// they write to disk reads back the same after the table is reopened.
#include "support.h"

#include "platform/macro/compile.h"
#include "platform/rdd/workareas.h"

#include <gtest/gtest.h>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

namespace {

// Runs once per driver on a fresh table of four records with a plain, a unique and a conditional
// order. SetUp creates the orders while the table is still empty, so their keys come from the
// appends and writes under test, not from a build.
class Maintenance : public ::testing::TestWithParam<std::string> {
protected:
    bool cdx() const { return GetParam() == "DBFCDX"; }
    // Under DBFCDX the orders are tags in one bag, so the name is ignored; under DBFNTX each order
    // has a file of its own.
    std::string bag(const char* ntxName) const { return dir_.file(cdx() ? "ITEMS.CDX" : ntxName); }

    void SetUp() override {
        path_ = dir_.file("ITEMS.DBF");
        ASSERT_TRUE(DBCreate(path_, {{"CODE", 'C', 6, 0}, {"QTY", 'N', 5, 0}, {"OK", 'L', 1, 0}}, GetParam()));
        open();
        ASSERT_TRUE(OrdCreate(bag("BYCODE.NTX"), "BYCODE", "CODE", Usual()));
        ASSERT_TRUE(OrdCreate(bag("BYQTY.NTX"), "BYQTY", "QTY", Usual(), true));  // unique
        // The condition serves the next OrdCreate only, so this call has to stand directly before
        // OKCODE.
        OrdCondSet(Usual("OK"), Usual());
        ASSERT_TRUE(OrdCreate(bag("OKCODE.NTX"), "OKCODE", "CODE", Usual()));
        for (auto [code, qty, ok] : {std::tuple{"C", 3, true}, {"A", 1, false}, {"B", 3, true}, {"A", 2, true}})
            add(code, qty, ok);
    }
    void TearDown() override { closeArea(handle_); }

    void open() {
        handle_ = DBUseArea(path_, {GetParam(), "", false, false});
        ASSERT_NE(handle_, 0) << log_.text();
        a_ = area(handle_);
    }
    void reopen() {
        closeArea(handle_);
        open();
        if (cdx()) a_->setIndex(bag(""));
        else
            for (const char* f : {"BYCODE.NTX", "BYQTY.NTX", "OKCODE.NTX"}) a_->setIndex(dir_.file(f));
    }
    void add(const char* code, int qty, bool ok) {
        ASSERT_TRUE(a_->append());
        a_->fieldPut("CODE", Usual(code));
        a_->fieldPut("QTY", Usual(qty));
        a_->fieldPut("OK", Usual(ok));
    }
    // Leaves the order selected and the table at its end, so a test must move before it writes
    // again. Record numbers are joined without a separator, which is clear only below 10.
    std::string walk(const char* tag) {
        a_->setOrder(std::string_view(tag));
        std::string out;
        for (a_->goTop(); !a_->eof(); a_->skip(1)) out += std::to_string(a_->currentRecord());
        return out;
    }

    TempDir dir_;
    ErrorLog log_;
    std::string path_;
    int handle_ = 0;
    // Belongs to the area behind handle_, so it has to be fetched again after each open.
    WorkArea* a_ = nullptr;
};

// Records 1 to 4 start with the codes C, A, B, A, so BYCODE gives 2, 4, 3, 1. Record 2 is the one
// that is not OK; setting OK and changing its code to D puts it last in both code orders.
TEST_P(Maintenance, OrdersFollowAppendsAndWrites) {
    EXPECT_EQ(walk("BYCODE"), "2431");
    EXPECT_EQ(walk("BYQTY"), "241");   // one key per value: QTY 3 keeps record 1
    EXPECT_EQ(walk("OKCODE"), "431");  // FOR OK
    a_->goTo(2);
    a_->fieldPut("OK", Usual(true));  // now passes the FOR condition
    a_->fieldPut("CODE", Usual("D"));
    EXPECT_EQ(walk("BYCODE"), "4312");
    EXPECT_EQ(walk("OKCODE"), "4312");
    reopen();
    EXPECT_EQ(walk("BYCODE"), "4312");
    EXPECT_EQ(walk("BYQTY"), "241");
    EXPECT_EQ(walk("OKCODE"), "4312");
    EXPECT_TRUE(log_.empty()) << log_.text();
}

// Equal keys: a CDX tag keeps record order; NTX puts a changed key after
// the keys equal to it. Keys change when the record goes cold: two writes
// that give the record its old key back change nothing.
TEST_P(Maintenance, EqualKeysAfterAWrite) {
    a_->goTo(4);
    // The move to record 3 carries this change into the order: record 4 goes from A to B, behind
    // record 3 under both drivers.
    a_->fieldPut("CODE", Usual("B"));  // record 4 joins record 3's key
    a_->goTo(3);
    a_->fieldPut("CODE", Usual("X"));
    a_->fieldPut("CODE", Usual("B"));
    EXPECT_EQ(walk("BYCODE"), "2341");
    a_->goTo(3);
    a_->fieldPut("CODE", Usual("X"));
    // Going to the same record again is what makes X its key. Without this move the two writes
    // would cancel out, as they did above, and NTX would still give 2341.
    a_->goTo(3);
    a_->fieldPut("CODE", Usual("B"));  // record 3 leaves and comes back
    EXPECT_EQ(walk("BYCODE"), cdx() ? "2341" : "2431");
    reopen();
    EXPECT_EQ(walk("BYCODE"), cdx() ? "2341" : "2431");
}

TEST_P(Maintenance, ZapWithOpenOrders) {
    ASSERT_TRUE(a_->zap());
    EXPECT_EQ(a_->recCount(), 0u);
    EXPECT_EQ(walk("BYCODE"), "");
    EXPECT_TRUE(a_->eof() && a_->bof());
    add("Q", 9, true);
    EXPECT_EQ(walk("BYCODE"), "1");
    EXPECT_EQ(walk("OKCODE"), "1");
    reopen();
    EXPECT_EQ(a_->recCount(), 1u);
    EXPECT_EQ(walk("BYQTY"), "1");
    // walk() left BYQTY selected, where seeking a text would be a type error.
    a_->setOrder(std::string_view("BYCODE"));
    EXPECT_TRUE(a_->seek(Usual("Q")));
    EXPECT_TRUE(log_.empty()) << log_.text();
}

TEST_P(Maintenance, PackRebuildsTheOrders) {
    a_->goTo(2);
    // This only marks the record; pack() takes it out and renumbers those behind it.
    a_->deleteRecord();
    ASSERT_TRUE(a_->pack());
    EXPECT_EQ(a_->recCount(), 3u);
    EXPECT_EQ(walk("BYCODE"), "321");  // A(4->3), B(3->2), C(1)
    reopen();
    EXPECT_EQ(walk("BYCODE"), "321");
    a_->goTo(3);
    EXPECT_EQ(a_->fieldGet("CODE").text(), "A     ");
}

TEST_P(Maintenance, SharedTablesRefuseZapAndUnlockedWrites) {
    // SetUp opened the table for exclusive use, so it is closed and opened again with the shared
    // flag set. Both refusals are logged as errors, in the order of the calls.
    closeArea(handle_);
    handle_ = DBUseArea(path_, {GetParam(), "", true, false});
    a_ = area(handle_);
    EXPECT_FALSE(a_->zap());
    a_->goTo(1);
    EXPECT_FALSE(a_->fieldPut("QTY", Usual(5)));
    ASSERT_EQ(log_.errors().size(), 2u);
    EXPECT_EQ(log_.errors()[0].genCode, gencode::kShared);
    EXPECT_EQ(log_.errors()[1].genCode, gencode::kUnlocked);
    EXPECT_TRUE(a_->rlock());
    EXPECT_TRUE(a_->fieldPut("QTY", Usual(5)));
}

INSTANTIATE_TEST_SUITE_P(Drivers, Maintenance, ::testing::Values("DBFNTX", "DBFCDX"));

TEST(CdxTags, CreateOpenAndDestroy) {
    TempDir dir;
    ErrorLog log;
    std::string path = dir.file("T.DBF");
    ASSERT_TRUE(DBCreate(path, {{"A", 'C', 4, 0}, {"B", 'N', 4, 0}}, "DBFCDX"));
    int h = DBUseArea(path, {"DBFCDX", "", false, false});
    WorkArea* a = area(h);
    for (int i = 0; i < 50; ++i) {
        a->append();
        a->fieldPut("A", Usual(std::string(1, char('A' + i % 26))));
        // B falls from 50 to 1, so record 50 is first in TAGB although it is last in record order.
        a->fieldPut("B", Usual(50 - i));
    }
    ASSERT_TRUE(OrdCreate("", "TAGA", "A", Usual()));
    ASSERT_TRUE(OrdCreate("", "TAGB", "B", Usual()));
    EXPECT_EQ(a->orderCount(), 2);
    EXPECT_EQ(a->orderBag(1), a->orderBag(2));
    closeArea(h);
    // the production bag opens with its table
    h = DBUseArea(path, {"DBFCDX", "", false, false});
    a = area(h);
    EXPECT_EQ(a->orderCount(), 2);
    EXPECT_EQ(a->orderName(2), "TAGB");
    ASSERT_TRUE(OrdDestroy("taga"));
    EXPECT_EQ(a->orderCount(), 1);
    // A tag that is gone gives false and logs no error.
    EXPECT_FALSE(OrdDestroy("TAGA"));
    closeArea(h);
    // Opening again shows that the tag left the bag itself, not just the list of open orders.
    h = DBUseArea(path, {"DBFCDX", "", false, false});
    a = area(h);
    ASSERT_EQ(a->orderCount(), 1);
    EXPECT_EQ(a->orderName(1), "TAGB");
    a->goTop();
    EXPECT_EQ(a->currentRecord(), 50u);
    closeArea(h);
    EXPECT_TRUE(log.empty()) << log.text();
}

}  // namespace
}  // namespace kxtest
