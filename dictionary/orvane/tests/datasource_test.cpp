// The Orvane Qarn source's parameters: the file names its prefixes give
// the dictionary's tables and index files, the steps taken only for the
// arguments passed, and the memo line it writes.
#include "dictionary/orvane/datasource.h"
#include "dictionary/orvane/indexmemo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace korvex {
namespace {

using ::testing::ElementsAre;

// Every table's file name and its index files' names, by alias.
std::map<std::string, std::vector<std::string>> names(const GDOQDATASOURCE& source) {
    // Each row holds the table's file name first and then one "file/tag" text per index in
    // INDEXLIST order, so the expected lists below depend on both position and order.
    std::map<std::string, std::vector<std::string>> found;
    for (const TableSpecPtr& t : source.DATABASE->TABLES) {
        // Taking the row before looking at the indexes gives a table without any, such as HELP, an
        // entry too; at() would throw for a missing alias.
        std::vector<std::string>& row = found[t->ALIAS];
        row.push_back(t->FILENAME);
        for (const IndexSpecPtr& i : t->INDEXLIST) row.push_back(i->FILENAME() + "/" + i->TAG);
    }
    return found;
}

TEST(GdoqDatasource, AtCreation) {
    GDOQDATASOURCE one, two;
    EXPECT_EQ(one.DICTPREFIX, "MOM");
    EXPECT_EQ(one.MENUPREFIX, "MOMS");
    EXPECT_FALSE(one.SOURCEPATH);
    EXPECT_EQ(one.ACTUALPATH, "\\CLIP52\\ORVANE");
    ASSERT_TRUE(one.DATABASE);
    EXPECT_EQ(one.DATABASE->NAME, "OQARN");
    // This compares the pointers, not the contents: two sources must not share one description, or
    // renaming files through one would change the other.
    EXPECT_NE(one.DATABASE, two.DATABASE);
    const auto n = names(one);
    EXPECT_THAT(n.at("DICT"), ElementsAre("XXX_DICT", "XXX_DIC1/DICT1", "XXX_DIC2/DICT2"));
    EXPECT_THAT(n.at("MNU"), ElementsAre("XXXX_MNU", "XXXX_MN1/MNU1"));
}

TEST(GdoqDatasource, PrefixesNameTheFiles) {
    struct Case {
        const char* dictPrefix;
        const char* menuPrefix;
        // What MENUPREFIX holds afterwards: a prefix longer than five characters is cut, so
        // ABCDEFGH is kept as ABCDE and with MNU fills an eight-character name.
        const char* menuPrefixKept;
        // An empty list means that the case does not check that table; mnu is filled in every case
        // and compared without a guard.
        std::vector<std::string> dict, ddic, help, mnu;
    };
    // clang-format off
    const Case cases[] = {
        {"MOM", "MOMS", "MOMS",
         {"MOM_DICT", "MOM_DIC1/DICT1", "MOM_DIC2/DICT2"},
         {"MOM_DDIC", "MOM_DDI1/DDIC1", "MOM_DDI2/DDIC2", "MOM_DDI3/DDIC3", "MOM_DDI4/DDIC4", "MOM_DDI5/DDIC5",
          "MOM_DDI6/DDIC6"},
         {"MOM_HELP"},
         {"MOMS_MNU", "MOMS_MN1/MNU1"}},
        {"ABC", "ABCDE", "ABCDE", {"ABC_DICT", "ABC_DIC1/DICT1", "ABC_DIC2/DICT2"}, {}, {"ABC_HELP"},
         {"ABCDEMNU", "ABCDEMN1/MNU1"}},
        {"ABC", "ABCDEFGH", "ABCDE", {}, {}, {}, {"ABCDEMNU", "ABCDEMN1/MNU1"}},
        {"ABC", "AB", "AB", {}, {}, {}, {"AB_MNU", "AB_MNU1/MNU1"}},
        {"", "", "", {"_DICT", "_DICT1/DICT1", "_DICT2/DICT2"}, {}, {"_HELP"}, {"_MNU", "_MNU1/MNU1"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuPrefix);
        GDOQDATASOURCE source;
        source.SETPARAMETERS("T:\\OQ\\", c.dictPrefix, c.menuPrefix, "T:\\SRC");
        EXPECT_EQ(source.DICTPREFIX, c.dictPrefix);
        EXPECT_EQ(source.MENUPREFIX, c.menuPrefixKept);
        EXPECT_EQ(source.SOURCEPATH.value_or("unset"), "T:\\SRC");
        EXPECT_EQ(source.ACTUALPATH, "T:\\OQ\\");
        EXPECT_EQ(source.DATABASE->PATH(), "T:\\OQ\\");
        const auto n = names(source);
        if (!c.dict.empty()) EXPECT_EQ(n.at("DICT"), c.dict);
        if (!c.ddic.empty()) EXPECT_EQ(n.at("DDIC"), c.ddic);
        if (!c.help.empty()) EXPECT_EQ(n.at("HELP"), c.help);
        EXPECT_EQ(n.at("MNU"), c.mnu);
        // The window tables keep their names.
        EXPECT_THAT(n.at("WINDOWS"), ElementsAre("WINDOWS", "WINDOWS1/WINDOWS1", "WINDOWS2/WINDOWS2"));
        EXPECT_THAT(n.at("WINTBROW"), ElementsAre("WINTBROW", "WINTBRO1/WINTBRO1"));
    }
    GDOQDATASOURCE source;
    source.SETPARAMETERS("T:\\OQ\\", "MOM");
    // The full name is the directory, the file name and the extension joined as they stand, so the
    // directory has to bring its own trailing backslash.
    EXPECT_EQ(source.DATABASE->TABLEGET(kx::Usual("DICT"))->FULLFILENAME(), "T:\\OQ\\MOM_DICT.DBF");
    EXPECT_EQ(source.DATABASE->TABLEGET(kx::Usual("DICT"))->INDEXGET(kx::Usual(2))->FULLFILENAME(),
              "T:\\OQ\\MOM_DIC2.NTX");
}

// Each step is taken only for its argument; an empty text counts as one.
TEST(GdoqDatasource, OnlyTheArgumentsPassed) {
    GDOQDATASOURCE source;
    source.SETPARAMETERS(std::nullopt, "ABC");
    EXPECT_EQ(source.ACTUALPATH, "\\CLIP52\\ORVANE");
    EXPECT_EQ(source.DATABASE->TABLEGET(kx::Usual("DICT"))->FILENAME, "ABC_DICT");
    // The member still shows its initial MOMS while the table keeps its placeholder name: a prefix
    // reaches the file names when it is passed, not through its default.
    EXPECT_EQ(source.MENUPREFIX, "MOMS");
    EXPECT_EQ(source.DATABASE->TABLEGET(kx::Usual("MNU"))->FILENAME, "XXXX_MNU");
    EXPECT_FALSE(source.SOURCEPATH);

    source.SETPARAMETERS(std::nullopt, std::nullopt, std::nullopt, "");
    // The "unset" fallback tells a stored empty text from no value at all; a plain comparison with
    // "" after value_or("") could not.
    EXPECT_EQ(source.SOURCEPATH.value_or("unset"), "");
    EXPECT_EQ(source.DICTPREFIX, "ABC");

    // Through the base class: the dictionary directory alone.
    GDDATASOURCE& base = source;
    base.SETPARAMETERS("T:\\ELSE\\");
    EXPECT_EQ(source.ACTUALPATH, "T:\\ELSE\\");
    // The prefix from the first call must survive, since successive calls on one source add up.
    EXPECT_EQ(source.DICTPREFIX, "ABC");
    EXPECT_EQ(source.DATABASE->TABLEGET(kx::Usual("DICT"))->FILENAME, "ABC_DICT");
}

TEST(GdoqDatasource, RenamingOneTableLeavesTheOthers) {
    GDOQDATASOURCE source;
    S_TABLESPEC& ddic = *source.DATABASE->TABLEGET(kx::Usual("DDIC"));
    // The two parts are joined without a length limit, giving the nine characters of CUSTOMERS,
    // yet the sixth index still takes seven of them and its number: CUSTOME6.
    GDOQUPDATEFILENAME(ddic, "CUSTOMER", "S");
    EXPECT_EQ(ddic.FILENAME, "CUSTOMERS");
    EXPECT_EQ(ddic.INDEXGET(kx::Usual(6))->FILENAME(), "CUSTOME6");
    EXPECT_EQ(source.DATABASE->TABLEGET(kx::Usual("DICT"))->FILENAME, "XXX_DICT");
}

TEST(GdoqDatasource, MemoLineReadsBack) {
    EXPECT_EQ(ILINE("1", "KEY", "UPPER(NAME)"), "1|KEY|UPPER(NAME)\r\n");
    // Both lines carry index number 1, so they fill two attributes of a single row; the line end
    // that ILINE adds keeps them apart when they are concatenated.
    const auto rows = GDOQIMEMOTOARR(ILINE("1", "KEY", "UPPER(NAME)") + ILINE("1", "UNIQUE", ".T."));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "UPPER(NAME)");
    EXPECT_TRUE(rows[0].unique);
}

}  // namespace
}  // namespace korvex
