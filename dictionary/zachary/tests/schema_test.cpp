// The Zachary description: its five tables with their properties, field
// counts and orders, and a new description on every call.
#include "dictionary/zachary/schema.h"
#include "dictionary/zachary/datasource.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;

struct TableCase {
    const char* alias;
    const char* caption;
    int structchk;
    std::size_t fields;
    std::vector<std::pair<const char*, const char*>> orders;  // {tag, key}
};

TEST(GdzcSchema, FiveNtxTablesWithTheirOrders) {
    const auto db = GDZCDATABASE();
    EXPECT_EQ(db->NAME, "ZACHARY");
    EXPECT_EQ(db->DESCRIPTION, "Zachary DD Database");
    EXPECT_EQ(db->DRIVER(), "DBFNTX");
    EXPECT_TRUE(db->RELATIONS.empty());
    // clang-format off
    const TableCase expected[] = {
        {"APIPG", "Application Defaults", 0, 64, {{"APIPG1", "upper(PROGRAM)"}}},
        {"HELP", "Help", 1, 5, {}},
        {"MOPTS", "Menu Options Et Al", 0, 43,
         {{"MOPTS1", "upper(PROGRAM)+upper(FGPROC)"},
          {"MOPTS2", "upper(PROGRAM)+upper(MENULEVEL)"},
          {"MOPTS3", "upper(PROGRAM)+upper(FVAR)"}}},
        {"SCRDEF", "Screen Definitions", 1, 49,
         {{"SCRDEF1", "upper(PROGRAM)+upper(FGPROC)+str(FFLDNUM,3)"},
          {"SCRDEF2", "upper(PROGRAM)+upper(FGPROC)+upper(FFIELDNAME)"}}},
        {"ZFREE2", "Fields", 1, 11, {{"ZFREE21", "upper(PROGRAM)+upper(FILENAME)+upper(TITLE)"}}},
    };
    // clang-format on
    ASSERT_EQ(db->TABLES.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const S_TABLESPEC& t = *db->TABLES[i];
        const TableCase& e = expected[i];
        SCOPED_TRACE(e.alias);
        EXPECT_EQ(t.className(), "S_TABLESPEC");
        EXPECT_EQ(t.ALIAS, e.alias);
        EXPECT_EQ(t.FILENAME, e.alias);
        EXPECT_EQ(t.NAME, e.caption);
        EXPECT_EQ(t.OPENMODE, 0);
        EXPECT_EQ(t.STRUCTCHK, e.structchk);
        EXPECT_EQ(t.STRUCTACCESS().size(), e.fields);
        ASSERT_EQ(t.ICOUNT(), int(e.orders.size()));
        for (int n = 1; n <= t.ICOUNT(); ++n) {
            const S_INDEXSPEC& order = *t.INDEXGET(Usual(n));
            EXPECT_EQ(order.FILENAME(), e.orders[n - 1].first);
            EXPECT_EQ(order.TAG, e.orders[n - 1].first);
            EXPECT_EQ(order.KEY.EXPR, e.orders[n - 1].second);
            EXPECT_FALSE(order.UNIQUE);
            EXPECT_FALSE(order.DESCEND);
        }
    }
    // Spot checks of the transcribed structures.
    const Structure& apipg = db->TABLES[0]->STRUCTACCESS();
    EXPECT_EQ(apipg[45].name, "PROGRAM");
    EXPECT_EQ(apipg[45].length, 8);
    EXPECT_EQ(apipg[63].name, "ZEXENAME");
    const Structure& scrdef = db->TABLES[3]->STRUCTACCESS();
    EXPECT_EQ(scrdef[32].name, "FINDEXES");
    EXPECT_EQ(scrdef[32].type, "C");
    EXPECT_EQ(scrdef[32].length, 2);
    EXPECT_EQ(scrdef[10].title, "Field #");
}

TEST(GdzcSchema, EveryCallAndEverySourceHasItsOwnDescription) {
    EXPECT_NE(GDZCDATABASE(), GDZCDATABASE());
    GDZCDATASOURCE a, b;
    ASSERT_TRUE(a.DATABASE && b.DATABASE);
    EXPECT_NE(a.DATABASE, b.DATABASE);
    a.DATABASE->TABLEGET(Usual("HELP"))->FILENAME = "CUSTHELP.DBF";
    EXPECT_EQ(b.DATABASE->TABLEGET(Usual("HELP"))->FILENAME, "HELP");
}

}  // namespace
}  // namespace korvex
