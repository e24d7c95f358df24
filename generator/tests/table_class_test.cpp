// The table class generator: the sample GDD's modules against the golden
// files with each driver, the report lines and module list they make, and
// the single-table cases (failed create, refused file name, literal
// quoting, the DDTABLES lookup that leaves the server as it was).
#include "generator/table_class.h"
#include "generator/dd_convert.h"
#include "generator/tests/generator_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TableModules : public kxtest::GeneratorTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(TableModules, SampleGddGivesTheGoldenModules) {
    kxtest::buildGdd(GetParam(), "T:\\GDD\\", kxtest::sampleGdd());
    GDGDDATABASE(GetParam());
    DDCONVERTALL(owner, "T:\\GDD", "T:\\OUT", "", gddFormat(), "", "", 1, "");
    EXPECT_FALSE(PROCESSFAILED().value_or(true));
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());

    for (const char* module : {"TABLE1.PRG", "TABLE2.PRG", "TABLE3.PRG"}) {
        const std::string golden = kxtest::golden(module);
        ASSERT_FALSE(golden.empty()) << module;
        EXPECT_EQ(out(module), golden) << module;
    }
    EXPECT_EQ(files("OUT").count("TABLE4.PRG"), 0u);

    EXPECT_THAT(report(), ElementsAre("Customer table has been written to T:\\OUT\\TABLE1.PRG",
                                      "DATE (in Customer class) - Fieldname is a reserved word or has a new name",
                                      "ACTIVE (in Customer class) - Fieldname is a reserved word or has a new name",
                                      "TEXT (in Customer class) - Fieldname is a reserved word or has a new name",
                                      "Orders table has been written to T:\\OUT\\TABLE2.PRG",
                                      "Notes table has been written to T:\\OUT\\TABLE3.PRG"));
    const auto& modules = MODLIST();
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0].path, "T:\\OUT\\TABLE1.PRG");
    EXPECT_EQ(modules[0].name, "Customer master file Table");
    EXPECT_EQ(modules[1].path, "T:\\OUT\\TABLE2.PRG");
    EXPECT_EQ(modules[1].name, "ORDERS Table");  // no description: the alias
    EXPECT_EQ(modules[2].path, "T:\\OUT\\TABLE3.PRG");
    EXPECT_EQ(modules[2].name, "Customer's notes Table");
}

// The same golden files serve both drivers, so the module text must not depend on the driver that
// holds the GDD.
INSTANTIATE_TEST_SUITE_P(Drivers, TableModules, ::testing::Values("DBFNTX", "DBFCDX"));

// One table written through DDCONVERTONE with the servers of an open GDD.
class OneTable : public kxtest::GeneratorTest {
protected:
    void open(const std::vector<kxtest::GddRow>& rows) {
        kxtest::buildGdd("DBFNTX", "T:\\GDD\\", rows);
        gdd = GDGDDATABASE("DBFNTX");
        gdd->PATH(kx::Usual("T:\\GDD\\"));
        gdd->NETUSE();
        gdd->SETINDEX();
        server("DDINDEXS").SETORDER(kx::Usual("DDINDEX2"));
        server("DDRELATS").SETORDER(kx::Usual("DDRELAT2"));
        server("DDFIELDS").SETORDER(kx::Usual("DDFIELD2"));
        server("DDFSPECS").SETORDER(kx::Usual("DDFSPEC1"));
        server("DDTABLES").server().goTop();
    }
    S_DBSERVER& server(const char* alias) { return *gdd->TABLEGET(kx::Usual(alias))->DATASERVER; }
    // Runs DDCONVERTONE as the driver would, inside a recovery frame;
    // answers the text of a fatal stop, "" when none.
    std::string convert(const std::string& output, int number = 1) {
        std::string stop;
        kx::recover(
            [&] {
                DDCONVERTONE(output, server("DDTABLES"), server("DDFIELDS"), server("DDFSPECS"), server("DDINDEXS"),
                             server("DDRELATS"), number);
            },
            [&](const kx::FatalStop& s) { stop = s.message(); });
        return stop;
    }
    DatabasePtr gdd;
};

TEST_F(OneTable, ModuleNumberNamesTheFile) {
    open(kxtest::sampleGdd());
    EXPECT_EQ(convert("T:\\OUT\\", 12), "");
    EXPECT_EQ(out("TABLE12.PRG"), kxtest::golden("TABLE1.PRG"));
}

TEST_F(OneTable, FileThatCannotBeCreatedStopsBeforeAnythingIsReported) {
    open(kxtest::sampleGdd());
    EXPECT_EQ(convert("T:\\MISSING\\"), "Error (-1) creating T:\\MISSING\\TABLE1.PRG");
    EXPECT_TRUE(MODLIST().empty());
    EXPECT_TRUE(report().empty());
}

TEST_F(OneTable, TableFileThatIsNoDosNameStops) {
    open({{"DDTABLES",
           {{"TB_ID", "00001"}, {"DB_ID", "00001"}, {"TB_ALIAS", "BAD"}, {"TB_FILE", "C:\\MY.DIR\\BAD.DBF"}}}});
    EXPECT_THAT(convert("T:\\OUT\\"), HasSubstr("C:\\MY.DIR\\BAD.DBF"));
    EXPECT_EQ(files("OUT").count("TABLE1.PRG"), 0u);
}

TEST_F(OneTable, TableFileGivesDirectoryAndName) {
    struct Case {
        const char* file;
        const char* pathLine;
        const char* specLine;
    };
    // clang-format off
    const Case cases[] = {
        {"CUST", "    INSTANCE T_DBF_PATH := \"\" AS STRING", "   oFileSpec := FileSpec{\"CUST\"}"},
        {"C:\\DATA\\CUST.DBF", "    INSTANCE T_DBF_PATH := \"C:\\DATA\\\" AS STRING", "   oFileSpec := FileSpec{\"CUST\"}"},
        {"DATA\\CUST", "    INSTANCE T_DBF_PATH := \"DATA\\\" AS STRING", "   oFileSpec := FileSpec{\"CUST\"}"},
        {"D:CUST.DBF", "    INSTANCE T_DBF_PATH := \"D:\" AS STRING", "   oFileSpec := FileSpec{\"CUST\"}"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        kx::rdd::DBCloseAll();
        for (const auto& name : files("GDD")) std::filesystem::remove(dir.path() / "GDD" / name);
        open({{"DDTABLES", {{"TB_ID", "00001"}, {"DB_ID", "00001"}, {"TB_ALIAS", "T"}, {"TB_FILE", c.file}}}});
        ASSERT_EQ(convert("T:\\OUT\\"), "");
        const auto lines = kxtest::crlfLines(out("TABLE1.PRG"));
        ASSERT_GT(lines.size(), 10u);
        EXPECT_EQ(lines[3], c.pathLine);
        EXPECT_EQ(lines[10], c.specLine);
    }
}

TEST_F(OneTable, FieldWithoutSpecificationTakesEmptyValues) {
    open({{"DDTABLES", {{"TB_ID", "00001"}, {"DB_ID", "00001"}, {"TB_ALIAS", "T"}, {"TB_FILE", "T.DBF"}}},
          {"DDFIELDS",
           {{"DAFLD_ID", "00001"},
            {"TB_ID", "00001"},
            {"DAFLD_ORDE", 1},
            {"FIELD_ID", "00077"},
            {"DAFLD_NAME", "CODE"}}}});
    EXPECT_EQ(convert("T:\\OUT\\"), "");
    const auto lines = kxtest::crlfLines(out("TABLE1.PRG"));
    EXPECT_THAT(lines, ::testing::Contains("    oHL:=HyperLabel{\"CODE\", \"CODE\", \"CODE\", \"CODE\"}"));
    EXPECT_THAT(lines, ::testing::Contains("super:Init(HyperLabel{\"code\",\"\",\"\",\"T_CODE\"},\"\",0,0)"));
}

TEST_F(OneTable, GetTableInfoLeavesOrderAndRecord) {
    open(kxtest::sampleGdd());
    S_DBSERVER& tables = server("DDTABLES");
    tables.SETORDER(kx::Usual("DDTABLE3"));
    tables.server().goTop();
    tables.server().skip();
    const long record = tables.server().recNo();
    const int order = tables.server().indexOrd();

    EXPECT_EQ(GETTABLEINFO(tables, kx::Usual("00003"), "TB_ALIAS").textOr("?"), kx::PadR("notes", 10));
    EXPECT_EQ(kx::RTrim(GETTABLEINFO(tables, kx::Usual("00001")).textOr("?")), "C:\\DATA\\CUSTOMER.DBF");
    EXPECT_EQ(kx::RTrim(GETTABLEINFO(tables, kx::Usual("00042"), "TB_ALIAS").textOr("?")), "");
    EXPECT_EQ(tables.server().recNo(), record);
    EXPECT_EQ(tables.server().indexOrd(), order);
}

TEST(SingleQuoted, ApostropheTakesTheLiteralQuoting) {
    struct Case {
        const char* text;
        const char* literal;
    };
    // clang-format off
    const Case cases[] = {
        {"CUSTNO", "'CUSTNO'"},
        {"", "''"},
        {"say \"x\"", "'say \"x\"'"},
        {"Customer's name", "\"Customer's name\""},
        {"ORDNO+'-'", "\"ORDNO+'-'\""},
        {"'both' \"kinds\"", "['both' \"kinds\"]"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(singleQuoted(c.text), c.literal) << c.text;
}

}  // namespace
}  // namespace korvex
