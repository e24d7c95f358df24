// GDD record keys on real GDD tables: GDNEXTID and GDALIAS2ID with their
// edge cases, the stop when five digits run out, and the order keys built
// on STR() of an order number.
#include "dictionary/source/ids.h"
#include "dictionary/gdd/database.h"
#include "dictionary/gdd/tests/gdd_fixture.h"
#include "frame/services/output.h"
#include "platform/value/clipper.h"
#include "tests/support/headless_session.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

class GddIds : public kxtest::GddTest {
protected:
    void SetUp() override {
        GddTest::SetUp();
        std::filesystem::create_directory(dir.path() / "GDD");
        gdd = GDGDDATABASE("DBFNTX");
        gdd->PATH(kx::Usual("T:\\GDD\\"));
        gdd->CREATE();
        gdd->NETUSE();
        gdd->REINDEX();
        gdd->SETINDEX();
    }
    void TearDown() override {
        gdd->CLOSE();
        GddTest::TearDown();
    }
    S_DBSERVER& server(const char* alias) { return *gdd->TABLEGET(kx::Usual(alias))->server(); }
    void addTable(const std::string& id, const std::string& db, const std::string& alias) {
        S_DBSERVER& t = server("DDTABLES");
        ASSERT_TRUE(t.APPEND());
        t.server().fieldPut("TB_ID", kx::Usual(id));
        t.server().fieldPut("DB_ID", kx::Usual(db));
        t.server().fieldPut("TB_ALIAS", kx::Usual(alias));
    }
    void addApp(const std::string& id) {
        S_DBSERVER& apps = server("DDAPPS");
        ASSERT_TRUE(apps.APPEND());
        apps.server().fieldPut("AP_ID", kx::Usual(id));
    }

    DatabasePtr gdd;
};

TEST_F(GddIds, NextIdOnAnEmptyTableIsTheFirst) { EXPECT_EQ(GDNEXTID(server("DDAPPS"), "AP_ID", "DDAPPS1"), "00001"); }

TEST_F(GddIds, NextIdFollowsTheHighestKeyInKeyOrder) {
    // Keys written out of order: the highest comes from the end of the key
    // order, not from the last record.
    for (int n : {3, 41, 7}) addApp(kx::StrZero(n, 5));
    S_DBSERVER& apps = server("DDAPPS");
    EXPECT_EQ(GDNEXTID(apps, "AP_ID", "DDAPPS1"), "00042");
    // With no order given, whatever order is current (here none: the last
    // record, key 00007).
    apps.SETORDER(kx::Usual(0));
    EXPECT_EQ(GDNEXTID(apps, "AP_ID", ""), "00008");
}

TEST_F(GddIds, NextIdAfterOneToFortyOne) {
    for (int n = 1; n <= 41; ++n) {
        const std::string id = GDNEXTID(server("DDAPPS"), "AP_ID", "DDAPPS1");
        ASSERT_EQ(id, kx::StrZero(n, 5));
        addApp(id);
    }
    EXPECT_EQ(GDNEXTID(server("DDAPPS"), "AP_ID", "DDAPPS1"), "00042");
}

TEST_F(GddIds, BlankOrNonNumericLastKeyCountsAsZero) {
    for (const char* key : {"", "ABCDE"}) {
        SCOPED_TRACE(key);
        S_DBSERVER& apps = server("DDAPPS");
        apps.server().zap();
        addApp(key);
        EXPECT_EQ(GDNEXTID(apps, "AP_ID", "DDAPPS1"), "00001");
    }
}

TEST_F(GddIds, ServerKeepsItsRecordAndOrder) {
    for (int n = 1; n <= 5; ++n) addTable(kx::StrZero(n, 5), "00001", "T" + std::to_string(6 - n));
    S_DBSERVER& tables = server("DDTABLES");
    tables.SETORDER(kx::Usual(2));
    tables.server().goTo(3);
    EXPECT_EQ(GDNEXTID(tables, "TB_ID", "DDTABLE1"), "00006");
    EXPECT_EQ(tables.server().recNo(), 3);
    EXPECT_EQ(tables.server().indexOrd(), 2);
    EXPECT_EQ(GDALIAS2ID(tables, "T1"), "00005");
    EXPECT_EQ(tables.server().recNo(), 3);
    EXPECT_EQ(tables.server().indexOrd(), 2);
}

TEST_F(GddIds, NoKeyAfter99999StopsTheRunBeforeAnythingIsAppended) {
    kxtest::HeadlessSession gui;
    PROGRESS2NEW(nullptr);
    PROGRESS1NEW(nullptr);
    PROCESSFAILED(false);
    addApp("99998");
    S_DBSERVER& apps = server("DDAPPS");
    EXPECT_EQ(GDNEXTID(apps, "AP_ID", "DDAPPS1"), "99999");
    addApp("99999");
    apps.server().goTo(1);
    try {
        GDNEXTID(apps, "AP_ID", "DDAPPS1");
        FAIL() << "no fatal stop";
    } catch (const kx::FatalStop& stop) {
        EXPECT_EQ(stop.message(), "GDD table DDAPPS is full: no key can follow 99999");
    }
    EXPECT_EQ(PROCESSFAILED(), true);
    EXPECT_EQ(apps.server().recCount(), 2);
    EXPECT_EQ(apps.server().recNo(), 1);
    OutputSession closes_windows;
}

struct AliasCase {
    const char* alias;
    const char* dbId;
    const char* expected;
};

TEST_F(GddIds, AliasToIdFindsByDatabaseAndAlias) {
    addTable("00001", "00001", "ORDERS");
    addTable("00002", "00001", "CUSTOMER");
    addTable("00003", "00002", "ORDERS");
    addTable("00004", "00001", "CUSTOMERS");
    const AliasCase cases[] = {
        {"ORDERS", "00001", "00001"},
        {"ORDERS", "00002", "00003"},
        {"CUSTOMER", "00001", "00002"},
        // a shorter alias finds the first of the database beginning with it
        {"CUST", "00001", "00002"},
        // an empty alias finds the first table of the database in alias order
        {"", "00001", "00002"},
        {"INVOICES", "00001", "     "},
        {"CUSTOMER", "00003", "     "},
    };
    for (const AliasCase& c : cases) {
        SCOPED_TRACE(std::string(c.alias) + " in " + c.dbId);
        EXPECT_EQ(GDALIAS2ID(server("DDTABLES"), c.alias, c.dbId), c.expected);
    }
    // The database key defaults to the first database's.
    EXPECT_EQ(GDALIAS2ID(server("DDTABLES"), "ORDERS"), "00001");
}

// An order on FORM_ID+STR(FC_ORDER,3) lists a form's controls by number
// over the whole range of the N 3 field.
TEST_F(GddIds, OrderNumberKeysSortByNumber) {
    S_DBSERVER& controls = server("DDFCONTS");
    for (int n : {999, 10, 0, 100, 9, 1}) {
        ASSERT_TRUE(controls.APPEND());
        controls.server().fieldPut("FORM_ID", kx::Usual("00001"));
        controls.server().fieldPut("FC_ORDER", kx::Usual(n));
    }
    controls.SETORDER(kx::Usual("DDFCONT2"));
    std::vector<int> seen;
    for (controls.server().goTop(); !controls.server().eof(); controls.server().skip())
        seen.push_back(int(controls.server().fieldGet("FC_ORDER").num()));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 9, 10, 100, 999}));
}

}  // namespace
}  // namespace korvex
