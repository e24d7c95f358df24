// The Orvane Qarn description as GDOQDATABASE builds it: each table's
// identity, open mode, structure size and orders against the design
// tool's files as documented, the key type order DDIC6 sorts by (on a real
// index file), and the independence of two descriptions.
#include "dbclass/s_dbserver.h"
#include "dictionary/gdd/tests/gdd_fixture.h"
#include "dictionary/orvane/database.h"
#include "platform/value/clipper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One table as the design tool's files have it: the record length (one
// byte of deletion flag not counted) is the check that every width was
// taken over, the order list the check of every index.
struct TableCase {
    const char* alias;
    const char* file;
    const char* caption;
    int openmode;
    int fields;
    int width;
    std::vector<std::string> orders;  // "file tag key"
};

const std::vector<TableCase>& expectedTables() {
    // clang-format off
    static const std::vector<TableCase> tables = {
        {"DDIC", "XXX_DDIC", "Data Dictionary", 0, 32, 1311,
         {"XXX_DDI1 DDIC1 UPPER(FIELD_NAME+ALIAS)", "XXX_DDI2 DDIC2 UPPER(ALIAS)",
          "XXX_DDI3 DDIC3 UPPER(ALIAS+FIELD_NAME)", "XXX_DDI4 DDIC4 UPPER(FILE_NAME)",
          "XXX_DDI5 DDIC5 UPPER(DOMAINTYPE+ALIAS)", "XXX_DDI6 DDIC6 KEYTYPE(KEY_TYPE)+ALIAS"}},
        {"DICT", "XXX_DICT", "Application Dictionary", 0, 53, 1034,
         {"XXX_DIC1 DICT1 ALIAS", "XXX_DIC2 DICT2 UPPER(TABLE_SET)"}},
        {"HELP", "XXX_HELP", "Help", -1, 8, 83, {}},
        {"MNU", "XXXX_MNU", "Menus", 0, 15, 496, {"XXXX_MN1 MNU1 MENU_ID"}},
        {"WINDOWS", "WINDOWS", "Windows", 0, 50, 780,
         {"WINDOWS1 WINDOWS1 UPPER(WIN_NAME)", "WINDOWS2 WINDOWS2 UPPER(WIN_SET)+STR(WIN_SET_NO,2)"}},
        {"WINFORMS", "WINFORMS", "Forms", 0, 26, 897,
         {"WINFORM1 WINFORM1 FORM_NAME+STR(FORM_ID,2)+STR(GET_ID,2)"}},
        {"WINGETCL", "WINGETCL", "Get Classes", 0, 12, 419, {"WINGETC1 WINGETC1 UPPER(GET_OBJECT+LANGUAGE)"}},
        {"WINTBCOL", "WINTBCOL", "TBrowse Columns", 0, 17, 408, {"WINTBCO1 WINTBCO1 WIN_NAME"}},
        {"WINTBROW", "WINTBROW", "TBrowses", 0, 20, 656, {"WINTBRO1 WINTBRO1 WIN_NAME"}},
    };
    // clang-format on
    return tables;
}

TEST(GdoqSchema, DatabaseAndEveryTableAsTheToolKeepsThem) {
    const auto db = GDOQDATABASE();
    EXPECT_EQ(db->NAME, "OQARN");
    EXPECT_EQ(db->DESCRIPTION, "Orvane Qarn Database");
    EXPECT_EQ(db->DRIVER(), "DBFNTX");
    EXPECT_TRUE(db->RELATIONS.empty());
    ASSERT_EQ(db->TABLES.size(), expectedTables().size());

    for (std::size_t i = 0; i < db->TABLES.size(); ++i) {
        const S_TABLESPEC& t = *db->TABLES[i];
        const TableCase& want = expectedTables()[i];
        SCOPED_TRACE(want.alias);
        EXPECT_EQ(t.ALIAS, want.alias);
        EXPECT_EQ(t.FILENAME, want.file);
        EXPECT_EQ(t.NAME, want.caption);
        EXPECT_EQ(t.OPENMODE, want.openmode);
        EXPECT_EQ(t.className(), "S_TABLESPEC");
        EXPECT_EQ(t.DATABASE, db.get());
        EXPECT_EQ(t.FPREFIX, "");
        EXPECT_EQ(t.PREVENTDUPLICATES, 0);
        EXPECT_TRUE(t.PRODUCTION.isNumber() && t.PRODUCTION.num() == 0);
        EXPECT_TRUE(t.ORDDEFAULT.isNil());
        EXPECT_EQ(t.PKEY.EXPR, want.alias == std::string("WINTBROW") ? "WIN_NAME" : "");

        EXPECT_EQ(int(t.STRUCTACCESS().size()), want.fields);
        int width = 0;
        for (const FieldRow& f : t.STRUCTACCESS()) {
            width += f.length;
            EXPECT_EQ(f.decimals, 0) << f.name;
            EXPECT_NE(f.type, "D") << f.name;
            if (f.type == "L") EXPECT_EQ(f.length, 1) << f.name;
            if (f.type == "M") EXPECT_EQ(f.length, 10) << f.name;
        }
        EXPECT_EQ(width, want.width);

        std::vector<std::string> orders;
        for (const IndexSpecPtr& o : t.INDEXLIST) {
            orders.push_back(o->FILENAME() + " " + o->TAG + " " + o->KEY.EXPR);
            EXPECT_EQ(o->ORDER, int(orders.size()));
            EXPECT_FALSE(o->UNIQUE || o->DESCEND);
            EXPECT_EQ(o->FORCONDITION.EXPR, "");
            EXPECT_EQ(o->EXTENSION, ".NTX");
            EXPECT_TRUE(o->KEY.BLOCK) << o->TAG;
        }
        EXPECT_THAT(orders, ElementsAreArray(want.orders));
    }
}

// The captions the reader's messages show are the tables' NAMEs; spot the
// fields whose names collide with the server's own words.
TEST(GdoqSchema, FieldsTheReaderReadsByName) {
    const auto db = GDOQDATABASE();
    auto field = [&](const char* alias, const char* name) -> FieldRow {
        for (const FieldRow& f : db->TABLEGET(kx::Usual(alias))->STRUCTACCESS())
            if (f.name == name) return f;
        return {};
    };
    EXPECT_EQ(field("DICT", "INDEXES").type, "M");
    EXPECT_EQ(field("DICT", "ALIAS").length, 10);
    EXPECT_EQ(field("DDIC", "ALIAS").length, 10);
    EXPECT_EQ(field("DDIC", "DESCRIPT").type, "M");
    EXPECT_EQ(field("DICT", "DESCRIPT").type, "C");
    EXPECT_EQ(field("MNU", "MENU_ID").length, 15);
    EXPECT_EQ(field("MNU", "CHILD_ID").length, 15);
    EXPECT_EQ(field("WINDOWS", "WIN_SET").length, 20);
    EXPECT_EQ(field("WINTBCOL", "ALIAS").length, 10);
    EXPECT_EQ(field("HELP", "HELP").title, "Help");
}

TEST(GdoqSchema, KeyTypeDigits) {
    struct Case {
        const char* keyType;
        const char* digit;
    };
    for (const Case c : {Case{" ", "3"}, Case{"P", "0"}, Case{"F", "1"}, Case{"S", "2"}, Case{"X", "4"}, Case{"p", "4"},
                         Case{"", "4"}, Case{"PP", "4"}}) {
        EXPECT_EQ(KEYTYPE(c.keyType), c.digit) << "'" << c.keyType << "'";
    }
}

TEST(GdoqSchema, TwoDescriptionsAreIndependent) {
    const auto one = GDOQDATABASE();
    const auto two = GDOQDATABASE();
    TableSpecPtr dict = one->TABLEGET(kx::Usual("DICT"));
    dict->FILENAME = "ABC_DICT";
    dict->INDEXGET(kx::Usual(1))->FILENAME("ABC_DIC1");
    EXPECT_EQ(two->TABLEGET(kx::Usual("DICT"))->FILENAME, "XXX_DICT");
    EXPECT_EQ(two->TABLEGET(kx::Usual("DICT"))->INDEXGET(kx::Usual(1))->FILENAME(), "XXX_DIC1");
    EXPECT_NE(one->TABLEGET(kx::Usual("DDIC")), two->TABLEGET(kx::Usual("DDIC")));
}

class GdoqSchemaFiles : public kxtest::GddTest {};

// DDIC6 puts primary keys first, then foreign, then secondary keys, then
// fields without a key type, then any other letter; within one key type
// by the alias as stored (not upper-cased). HELP has no order and makes no
// index file.
TEST_F(GdoqSchemaFiles, KeyTypeOrderOnARealIndexAndNoHelpIndex) {
    const auto db = GDOQDATABASE();
    db->PATH(kx::Usual("T:\\"));
    db->CREATE();
    ASSERT_EQ(db->NETUSE(0), 9);
    S_DBSERVER& ddic = *db->TABLEGET(kx::Usual("DDIC"))->server();
    struct Row {
        const char* field;
        const char* keyType;
        const char* alias;
    };
    for (const Row& r : {Row{"A", " ", "CUST"}, Row{"B", "X", "CUST"}, Row{"C", "S", "CUST"}, Row{"D", "P", "ORD"},
                         Row{"E", "p", "CUST"}, Row{"F", "F", "CUST"}, Row{"G", "P", "Cust"}, Row{"H", "P", "CUST"}}) {
        ASSERT_TRUE(ddic.APPEND());
        ddic.server().fieldPut("FIELD_NAME", kx::Usual(r.field));
        ddic.server().fieldPut("KEY_TYPE", kx::Usual(r.keyType));
        ddic.server().fieldPut("ALIAS", kx::Usual(r.alias));
    }
    db->REINDEX();
    db->SETINDEX();
    EXPECT_TRUE(errors.empty()) << descriptions().front();

    ASSERT_TRUE(ddic.SETORDER(kx::Usual("DDIC6")));
    std::vector<std::string> order;
    for (ddic.server().goTop(); !ddic.server().eof(); ddic.server().skip())
        order.push_back(kx::RTrim(ddic.server().fieldGet("FIELD_NAME").text()));
    // "CUST" sorts before "Cust", which sorts before "ORD".
    EXPECT_THAT(order, ElementsAre("H", "G", "D", "F", "C", "A", "B", "E"));
    db->CLOSE();

    EXPECT_TRUE(std::filesystem::exists(dir.path() / "XXX_DDI6.NTX"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "XXXX_MN1.NTX"));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.starts_with("XXX_HEL") && name.ends_with(".NTX")) << name;
    }
}

}  // namespace
}  // namespace korvex
