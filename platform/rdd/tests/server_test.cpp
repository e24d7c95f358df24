// The data server and the work-area functions: areas chosen by handle
// (two tables under one alias at once), the functions on the current
// area, and locks between two servers on one shared table.
#include "support.h"

#include "platform/macro/compile.h"
#include "platform/macro/functions.h"
#include "platform/rdd/server.h"
#include "platform/rdd/workareas.h"

#include <gtest/gtest.h>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

namespace {

// Makes an empty table and returns its path for the caller to open. It uses EXPECT because ASSERT
// cannot stand in a function that returns a value.
std::string makeTable(const TempDir& dir, const std::string& name, const std::string& driver = "DBFNTX") {
    std::string path = dir.file(name);
    EXPECT_TRUE(DBCreate(path, {{"ID", 'C', 5, 0}, {"N", 'N', 4, 0}}, driver));
    return path;
}

TEST(Server, NavigatesSeeksAndWritesItsOwnArea) {
    TempDir dir;
    ErrorLog log;
    DbServer s(makeTable(dir, "ITEMS.DBF"));
    ASSERT_TRUE(s.used());
    for (const char* id : {"B", "A", "C"}) {
        ASSERT_TRUE(s.append());
        s.put("ID", Usual(id));
        // Fields count from 1, so position 2 is N. The letter's character code goes in, which is
        // why the record with C holds 67.
        s.fieldPut(2, Usual(int(id[0])));
    }
    // The new order takes control at once: the calls below ask for its key and name without
    // selecting it.
    ASSERT_TRUE(s.createOrder(dir.file("ITEMID"), "ITEMID", "ID"));
    EXPECT_EQ(s.indexKey(), "ID");
    EXPECT_EQ(s.orderName(), "ITEMID");
    EXPECT_TRUE(s.seek(Usual("C")));
    EXPECT_TRUE(s.found());
    EXPECT_EQ(s.recNo(), 3);
    EXPECT_EQ(s.get("N").num(), 67);
    EXPECT_FALSE(s.seek(Usual("D")));
    EXPECT_TRUE(s.eof());
    // Order 0 is record order, so the top is record 1 with B; by ID it would be record 2 with A.
    EXPECT_TRUE(s.setOrder(Usual(0)));
    s.goTop();
    EXPECT_EQ(s.get("id").text(), "B    ");
    EXPECT_TRUE(s.setOrder(Usual("itemid")));
    EXPECT_EQ(s.indexOrd(), 1);
    s.goBottom();
    EXPECT_EQ(s.recNo(), 3);
    EXPECT_EQ(s.recCount(), 3);
    EXPECT_EQ(s.fCount(), 2);
    EXPECT_EQ(s.fieldName(1), "ID");
    EXPECT_TRUE(s.close());
    EXPECT_FALSE(s.used());
    EXPECT_TRUE(log.empty()) << log.text();
}

// A failed open does not throw from the constructor. The object can still be asked about its
// state, and the cause goes to the error log.
TEST(Server, FailedOpenLeavesItUnusedWithNetErr) {
    TempDir dir;
    ErrorLog log;
    DbServer s(dir.file("MISSING.DBF"));
    EXPECT_FALSE(s.used());
    EXPECT_TRUE(s.netErr());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].genCode, gencode::kOpen);
}

// The area opened last is the current one. Aliases come back in upper case, so the table opened as
// "same" answers SAME.
TEST(WorkAreas, TwoTablesUnderOneAliasAreKeptApartByHandle) {
    TempDir dir;
    ErrorLog log;
    std::string one = makeTable(dir, "ONE.DBF"), two = makeTable(dir, "TWO.DBF");
    int h1 = DBUseArea(one, {"", "SAME", false, false});
    int h2 = DBUseArea(two, {"", "same", false, false});
    ASSERT_NE(h1, 0);
    ASSERT_NE(h2, 0);
    EXPECT_NE(h1, h2);
    EXPECT_EQ(Select(), h2);
    EXPECT_EQ(Alias(), "SAME");
    // Work through a handle leaves the current area as it was: after these appends RecNo() still
    // answers for h2, on its second record, until Select(h1).
    area(h1)->append();
    area(h1)->fieldPut("ID", Usual("one"));
    area(h2)->append();
    area(h2)->append();
    EXPECT_EQ(RecNo(), 2);
    Select(h1);
    EXPECT_EQ(RecNo(), 1);
    EXPECT_EQ(area(h1)->recCount(), 1u);
    EXPECT_EQ(area(h2)->recCount(), 2u);
    closeArea(h1);
    closeArea(h2);
    EXPECT_TRUE(log.empty()) << log.text();
}

TEST(WorkAreas, FunctionsOnTheCurrentArea) {
    TempDir dir;
    ErrorLog log;
    for (std::string driver : {"DBFNTX", "DBFCDX"}) {
        SCOPED_TRACE(driver);
        std::string path = makeTable(dir, driver == "DBFNTX" ? "F1.DBF" : "F2.DBF", driver);
        // Returns the driver it replaces. DBUseArea(path) below names none and takes this setting,
        // and the end of the loop puts the previous one back.
        std::string previous = DBSetDriver(driver);
        int h = DBUseArea(path);
        ASSERT_NE(h, 0);
        EXPECT_EQ(IndexExt(), driver == "DBFNTX" ? ".NTX" : ".CDX");
        Usual rows = DBStruct();
        ASSERT_EQ(rows.elements().size(), 2u);
        EXPECT_EQ(rows.elements()[1].elements()[0].text(), "N");
        EXPECT_EQ(rows.elements()[1].elements()[1].text(), "N");
        EXPECT_EQ(rows.elements()[1].elements()[2].num(), 4);
        // The first argument is the FOR condition and the eleventh asks for a descending order;
        // both are read back after the build.
        OrdCondSet(Usual("N > 0"), Usual(), {}, {}, {}, {}, Usual(long(RecNo())), {}, {}, {}, Usual(true));
        ASSERT_TRUE(OrdCreate(dir.file(driver == "DBFNTX" ? "F1ID.NTX" : "F2.CDX"), "F1ID", "upper(ID)", Usual()));
        EXPECT_EQ(IndexKey(1), "upper(ID)");  // kept as given
        // Asking for an order past the last one gives an empty text and no error.
        EXPECT_EQ(IndexKey(2), "");
        EXPECT_EQ(OrdName(1), "F1ID");
        EXPECT_TRUE(area(h)->orderDescending(1));
        EXPECT_EQ(area(h)->orderFor(1), "N > 0");
        // Closes the order but leaves its file, so that DBSetIndex has to load it from there.
        DBClearIndex();
        EXPECT_EQ(IndexKey(1), "");
        ASSERT_TRUE(DBSetIndex(dir.file(driver == "DBFNTX" ? "F1ID.NTX" : "F2.CDX")));
        EXPECT_EQ(OrdName(1), "F1ID");
        DBCloseArea();
        EXPECT_EQ(Select(), 0);
        EXPECT_EQ(DBSetDriver(previous), driver);
    }
    EXPECT_TRUE(log.empty()) << log.text();
}

TEST(WorkAreas, TheProgressBlockIsCalledWhileAnOrderIsBuilt) {
    TempDir dir;
    ErrorLog log;
    int calls = 0;
    // Makes PROGRESS callable from a compiled expression, so that the calls made during the build
    // can be counted.
    macro::FunctionGuard counter("PROGRESS", [&](std::span<const Usual>) {
        ++calls;
        return Usual(true);
    });
    int h = DBUseArea(makeTable(dir, "P.DBF"));
    for (int i = 0; i < 10; ++i) area(h)->append();
    // Arguments five and six are the block and its interval. Ten records at an interval of 3
    // complete three steps; record 10 begins a fourth that is not reached.
    OrdCondSet(Usual(), Usual(), {}, {}, Usual(CodeblockPtr(macro::compile("PROGRESS()"))), Usual(3));
    ASSERT_TRUE(OrdCreate(dir.file("P.NTX"), "P", "ID", Usual()));
    EXPECT_EQ(calls, 3);  // after records 3, 6 and 9
    OrdCreate(dir.file("Q.NTX"), "Q", "ID", Usual());
    EXPECT_EQ(calls, 3);  // the condition served one order only
    closeArea(h);
    EXPECT_TRUE(log.empty()) << log.text();
}

// A key that cannot be evaluated, or does not compile, ends in the
// expression's own error object and creates no index file.
TEST(WorkAreas, BadKeyExpressionsEndInTheirError) {
    TempDir dir;
    int h = DBUseArea(makeTable(dir, "K.DBF"));
    // A record is needed for keys that compile but fail when evaluated, such as ID + N, which adds
    // a text and a number.
    area(h)->append();
    // clang-format off
    struct Case { const char* key; int genCode; } cases[] = {
        {"NOSUCHFUNC(ID)", gencode::kNoFunc},
        {"NOFIELD", gencode::kNoVar},
        {"ID +", gencode::kSyntax},
        {"ID + N", gencode::kArg},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case gets a new log, so errors()[0] is the first error of that case.
        ErrorLog log;
        EXPECT_FALSE(OrdCreate(dir.file("K.NTX"), "K", c.key, Usual()));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.errors()[0].genCode, c.genCode) << log.text();
        EXPECT_FALSE(std::filesystem::exists(dir.file("K.NTX")));
    }
    closeArea(h);
}

TEST(Locks, TwoServersOnOneSharedTable) {
    TempDir dir;
    ErrorLog log;
    std::string path = makeTable(dir, "SHARED.DBF");
    // Both servers live in one process, yet locks belong to the server that took them: what one
    // holds, the other is refused.
    DbServer a(path, true), b(path, true);
    ASSERT_TRUE(a.used() && b.used());
    ASSERT_TRUE(a.append());
    EXPECT_TRUE(a.isRLocked());  // the appended record is locked
    a.put("ID", Usual("x"));
    a.commit();
    EXPECT_TRUE(b.goTo(1));
    EXPECT_FALSE(b.rLock());  // held by the other server
    // One record held by the other server is enough to refuse a lock on the whole file. Further
    // down, b's record lock does the same to a.
    EXPECT_FALSE(b.fLock());
    EXPECT_TRUE(a.unlock());
    EXPECT_TRUE(b.rLock());
    EXPECT_EQ(b.get("ID").text(), "x    ");
    EXPECT_FALSE(a.fLock());
    EXPECT_TRUE(b.unlock());
    EXPECT_TRUE(a.fLock());
    EXPECT_TRUE(a.info(20).logical());
    // A refusal shows only in the result and netErr(); the log stays empty.
    EXPECT_FALSE(b.append());  // the file lock of the other refuses it
    EXPECT_TRUE(b.netErr());
    a.unlock();
    EXPECT_TRUE(b.append());
    // The record b has just appended is locked already, so the list has two entries. Record 1
    // comes first in it though it was locked last.
    EXPECT_TRUE(b.rLock(1));  // adds record 1 to the locks held
    ASSERT_EQ(b.info(8).elements().size(), 2u);
    EXPECT_EQ(b.info(8).elements()[0].num(), 1);
    EXPECT_TRUE(log.empty()) << log.text();
}

// An order of a shared table changed and committed by one server is seen
// by the other one at its next move, seek or lock.
TEST(Locks, SharedOrdersFollowTheOtherServersChanges) {
    for (std::string driver : {"DBFNTX", "DBFCDX"}) {
        SCOPED_TRACE(driver);
        TempDir dir;
        ErrorLog log;
        std::string path = makeTable(dir, "SH.DBF", driver);
        std::string bag = dir.file(driver == "DBFNTX" ? "SHID.NTX" : "SH.CDX");
        {
            // Opened for exclusive use in a block of its own, so that the table is closed again
            // before the two shared opens, which would otherwise be refused.
            DbServer maker(path, false, false, driver);
            maker.append();
            maker.put("ID", Usual("A"));
            ASSERT_TRUE(maker.createOrder(bag, "SHID", "ID"));
        }
        DbServer a(path, true, false, driver), b(path, true, false, driver);
        ASSERT_TRUE(a.setIndex(bag) && b.setIndex(bag));
        ASSERT_TRUE(a.append());
        a.put("ID", Usual("B"));
        a.unlock();  // commits the record and the order
        EXPECT_TRUE(b.seek(Usual("B")));
        EXPECT_EQ(b.recNo(), 2);
        // The seek left b on record 2, so this locks the record whose key is about to change from
        // B to C.
        EXPECT_TRUE(b.rLock());
        b.put("ID", Usual("C"));
        b.unlock();
        // The old key must be gone and the new one present, so a cannot answer from what it knew
        // of the order before b's commit.
        EXPECT_FALSE(a.seek(Usual("B")));
        EXPECT_TRUE(a.seek(Usual("C")));
        EXPECT_EQ(a.get("ID").text(), "C    ");
        EXPECT_TRUE(log.empty()) << log.text();
    }
}

TEST(Locks, ExclusiveOpenRefusesASecondOpen) {
    TempDir dir;
    ErrorLog log;
    std::string path = makeTable(dir, "EXCL.DBF");
    DbServer a(path, false);
    ASSERT_TRUE(a.used());
    // Asking for shared use does not help, since the first open was exclusive. Unlike a refused
    // lock, a refused open is logged as an error.
    DbServer b(path, true);
    EXPECT_FALSE(b.used());
    EXPECT_TRUE(b.netErr());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].osCode, 32);
}

}  // namespace
}  // namespace kxtest
