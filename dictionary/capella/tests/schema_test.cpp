// The Capella DDE description: the kept slot of S_DDDATABASE, the tables
// and relations it builds, the help table, the creation initialiser, and
// the source's renamed aliases.
#include "dictionary/capella/schema.h"
#include "dictionary/capella/datasource.h"
#include "dictionary/gdd/tests/gdd_fixture.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;

// A call with a driver builds a new description each time, and a call without arguments reads the
// slot. The slot outlives the test and ends up holding mine, which has no tables, so the tests
// below pass a driver and get a build of their own.
TEST(GdcpSchema, SlotKeepsTheLastBuildOrTheDatabasePassed) {
    const auto first = S_DDDATABASE(nullptr, std::string("DBFNTX"));
    const auto second = S_DDDATABASE(nullptr, std::string("DBFCDX"));
    EXPECT_NE(first, second);
    EXPECT_EQ(second->DRIVER(), "DBFCDX");
    EXPECT_EQ(S_DDDATABASE(), second);
    // A database passed takes the slot; the call answers the previous one.
    auto mine = std::make_shared<S_DATABASE>();
    EXPECT_EQ(S_DDDATABASE(mine), second);
    EXPECT_EQ(S_DDDATABASE(), mine);
}

TEST(GdcpSchema, ElevenTablesWithTheirOrdersAndElevenResolvedRelations) {
    const auto db = S_DDDATABASE(nullptr, std::string("DBFNTX"));
    EXPECT_EQ(db->NAME, "DataDictionaryDataBase");
    const char* aliases[] = {"ddfields", "ddviews",  "ddvCols", "ddForms", "ddFGets", "ddindexs",
                             "ddrelats", "ddtables", "ddDBase", "ddMenus", "ddMItems"};
    // A fatal check, because the loop below indexes aliases by the table's position and would run
    // past the array if there were more tables. Spelling and order are both pinned.
    ASSERT_EQ(db->TABLES.size(), std::size(aliases));
    for (std::size_t i = 0; i < db->TABLES.size(); ++i) EXPECT_EQ(db->TABLES[i]->ALIAS, aliases[i]);

    // The alias is stored as "ddfields", so this lookup also shows that TABLEGET ignores case.
    const TableSpecPtr fields = db->TABLEGET(Usual("DDFIELDS"));
    EXPECT_EQ(fields->NAME, "Data Dictionary Fields");
    EXPECT_EQ(fields->ORDDEFAULT.textOr(""), "DDFIELD1");
    ASSERT_EQ(fields->ICOUNT(), 3);
    EXPECT_EQ(fields->INDEXGET(Usual(2))->TAG, "DDFIELD2");
    EXPECT_EQ(fields->INDEXGET(Usual(2))->KEY.EXPR, "upper(table_alia)+upper(field_name)");
    EXPECT_EQ(fields->INDEXGET(Usual(2))->FILENAME(), "DDFIELD2");
    // The structure counts from 0 while INDEXGET counts from 1: [8] is the ninth field, a memo.
    EXPECT_EQ(fields->STRUCTACCESS()[8].type, "M");

    const TableSpecPtr dbase = db->TABLEGET(Usual("ddDBase"));
    EXPECT_EQ(dbase->ICOUNT(), 0);
    EXPECT_EQ(dbase->AUTODEFINEINDEXES, 0);
    EXPECT_TRUE(dbase->CREATEINIT.isCodeblock());

    // Fatal as well, since RELATIONS[5] is read after the loop.
    ASSERT_EQ(db->RELATIONS.size(), 11u);
    for (const RelationPtr& r : db->RELATIONS) {
        SCOPED_TRACE(r->PARENT + ">" + r->CHILD);
        // The relation names its tables as text; these pointers show that both names were resolved
        // to table specifications. The check on CHILDTABLE must be fatal because it is
        // dereferenced below.
        ASSERT_NE(r->PARENTTABLE, nullptr);
        ASSERT_NE(r->CHILDTABLE, nullptr);
        EXPECT_EQ(r->ACTIONDELETE, "C");
        EXPECT_EQ(r->WIDOWOK, 1);
        EXPECT_EQ(r->ORPHANOK, 0);
        EXPECT_NE(r->BPARENTKEY, nullptr);
        EXPECT_NE(r->BCHILDKEY, nullptr);
    }
    // The sixth relation reaches its child through the second order, DDRELAT2, not the first.
    EXPECT_EQ(db->RELATIONS[5]->CHILDKEY, "child");
    EXPECT_EQ(db->RELATIONS[5]->CHILDORD, "DDRELAT2");
    EXPECT_EQ(db->RELATIONS[5]->CHILDTABLE->ALIAS, "ddrelats");
    // A table prefix up to the colon is dropped; a key without one comes back unchanged.
    EXPECT_EQ(gdcpKeyFields("ddtables:table_alia"), "table_alia");
    EXPECT_EQ(gdcpKeyFields("menu_name"), "menu_name");
}

TEST(GdcpSchema, SourceRenamesEveryAliasAndAddsAnOptionalPlainHelpTable) {
    GDCPDATASOURCE source;
    // Only the first character changes, so "ddvCols" becomes "CdvCols" and the rest keeps its
    // case. The help table comes last.
    const char* aliases[] = {"Cdfields", "Cdviews",  "CdvCols", "CdForms", "CdFGets",  "Cdindexs",
                             "Cdrelats", "Cdtables", "CdDBase", "CdMenus", "CdMItems", "Cdhelp"};
    ASSERT_EQ(source.DATABASE->TABLES.size(), std::size(aliases));
    for (std::size_t i = 0; i < std::size(aliases); ++i) EXPECT_EQ(source.DATABASE->TABLES[i]->ALIAS, aliases[i]);
    const TableSpecPtr help = source.DATABASE->TABLEGET(Usual("CDHELP"));
    EXPECT_EQ(help->OPENMODE, openmode::optional);
    EXPECT_EQ(help->FILENAME, "help");
    EXPECT_EQ(help->STRUCTACCESS()[0].title, "Procedure ");
    EXPECT_EQ(help->INDEXGET(Usual(1))->KEY.EXPR, "upper(Proc_name+Proc_Var)");
    // A plain specification even in a compound-index description.
    S_DATABASE cdx;
    // The driver is set before the help table is added, so the DBFNTX expected below cannot come
    // from the database. The alias is still "ddhelp" here, as the renaming belongs to the source.
    cdx.DRIVER(Usual("DBFCDX"));
    GDCPHELPTABLE(cdx);
    EXPECT_EQ(cdx.TABLEGET(Usual("ddhelp"))->className(), "S_TABLESPEC");
    EXPECT_EQ(cdx.TABLEGET(Usual("ddhelp"))->DRIVER, "DBFNTX");
}

class GdcpDbaseInit : public kxtest::GddTest {};

TEST_F(GdcpDbaseInit, CreationInitialiserWritesTheDemoRow) {
    dir.mkdir("CAP");
    const auto db = S_DDDATABASE(nullptr, std::string("DBFNTX"));
    db->PATH(Usual("T:\\CAP\\"));
    const TableSpecPtr dbase = db->TABLEGET(Usual("ddDBase"));
    ASSERT_TRUE(dbase->CREATE());
    // The block takes the table specification as its one argument.
    const std::vector<Usual> args = {Usual(std::static_pointer_cast<kx::Object>(dbase))};
    dbase->CREATEINIT.codeblock()->eval(args);
    // The file is opened again by its path, so the checks read what was written to the file.
    S_DBSERVER server("T:\\CAP\\ddDBase.dbf");
    ASSERT_TRUE(server.USED());
    EXPECT_EQ(server.server().recCount(), 1);
    // Character fields come back padded with blanks to their full length, hence the trimming.
    EXPECT_EQ(kx::RTrim(server.server().fieldGet("DBASE_NAME").text()), "DEMO");
    EXPECT_EQ(kx::RTrim(server.server().fieldGet("DBASE_DESC").text()), "Application Specific Database");
    server.server().close();
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());
}

}  // namespace
}  // namespace korvex
