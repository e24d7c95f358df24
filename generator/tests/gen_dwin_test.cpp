// The data-window generator: a browse without columns and one whose
// columns take their headings from every place (the data field's caption,
// the field specification's caption, the description, the column's own
// heading, none), against the golden modules, with report lines, module
// list and progress lines; the heading lookups leave their tables where
// they were.
#include "generator/tests/gen_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvex {
namespace {

using ::testing::ElementsAre;

using Row = kxtest::GddRow;

Row column(const char* id, const char* browse, int order, const char* field, const char* heading, int width) {
    return {"DDBCOLS",
            {{"BC_ID", id},
             {"BR_ID", browse},
             {"BC_ORDER", order},
             {"FIELD_NAME", field},
             {"BC_HEADING", heading},
             {"BC_WIDTH", width}}};
}

std::vector<Row> dwinGdd() {
    return {
        {"DDTABLES", {{"TB_ID", "00001"}, {"DB_ID", "00001"}, {"TB_ALIAS", "CUSTOMER"}, {"TB_FILE", "CUSTOMER.DBF"}}},
        {"DDTABLES", {{"TB_ID", "00002"}, {"DB_ID", "00001"}, {"TB_ALIAS", "ORDERS"}, {"TB_FILE", "ORDERS.DBF"}}},
        {"DDFSPECS",
         {{"FIELD_ID", "00001"},
          {"DB_ID", "00001"},
          {"FIELD_NAME", "CUSTNO"},
          {"FIELD_CAPT", "Cust No"},
          {"FIELD_DESC", "Customer number"}}},
        {"DDFSPECS",
         {{"FIELD_ID", "00002"},
          {"DB_ID", "00001"},
          {"FIELD_NAME", "NAME"},
          {"FIELD_CAPT", ""},
          {"FIELD_DESC", "Customer name"}}},
        {"DDFSPECS",
         {{"FIELD_ID", "00003"},
          {"DB_ID", "00001"},
          {"FIELD_NAME", "CITY"},
          {"FIELD_CAPT", "Spec city"},
          {"FIELD_DESC", "City"}}},
        {"DDFSPECS", {{"FIELD_ID", "00004"}, {"DB_ID", "00001"}, {"FIELD_NAME", "ZIP"}}},
        // ORDERS' CUSTNO comes first and has a caption of its own: the
        // customer browse must not take it.
        {"DDFIELDS",
         {{"DAFLD_ID", "00005"},
          {"TB_ID", "00002"},
          {"DAFLD_ORDE", 1},
          {"FIELD_ID", "00001"},
          {"DAFLD_CAPT", "Order cust"}}},
        {"DDFIELDS", {{"DAFLD_ID", "00001"}, {"TB_ID", "00001"}, {"DAFLD_ORDE", 1}, {"FIELD_ID", "00001"}}},
        {"DDFIELDS", {{"DAFLD_ID", "00002"}, {"TB_ID", "00001"}, {"DAFLD_ORDE", 2}, {"FIELD_ID", "00002"}}},
        {"DDFIELDS",
         {{"DAFLD_ID", "00003"}, {"TB_ID", "00001"}, {"DAFLD_ORDE", 3}, {"FIELD_ID", "00003"}, {"DAFLD_CAPT", "Town"}}},
        {"DDFIELDS",
         {{"DAFLD_ID", "00004"},
          {"TB_ID", "00001"},
          {"DAFLD_ORDE", 4},
          {"FIELD_ID", "00004"},
          {"DAFLD_NAME", "POST CODE"},
          {"DAFLD_DESC", "Customer's \"zip\""}}},
        {"DDBROWSE",
         {{"BR_ID", "00002"}, {"AP_ID", "00001"}, {"TB_ID", "00001"}, {"BR_NAME", "CUST LIST"}, {"BR_TITLE", ""}}},
        {"DDBROWSE",
         {{"BR_ID", "00001"},
          {"AP_ID", "00001"},
          {"TB_ID", "00002"},
          {"BR_NAME", "EMPTY"},
          {"BR_TITLE", "No columns"}}},
        // Columns out of BC_ORDER and BC_ID; one of another browse.
        column("00002", "00002", 4, "POST CODE", "", 0),
        column("00005", "00002", 1, "CUSTNO", "", 8),
        column("00001", "00002", 2, "NAME", "", 0),
        column("00006", "00002", 6, "MISSING", "", 0),
        column("00003", "00002", 3, "CITY", "", 20),
        column("00004", "00002", 5, "AMOUNT", "Total \"due\"", 12),
        column("00007", "00009", 1, "OTHER", "Other", 5),
    };
}

class Dwins : public kxtest::GenTest {
protected:
    std::string writeAll() {
        // The result is the text of a fatal stop, or an empty string when the step ran through, so
        // a failed comparison with "" prints the reason. The tables are fetched inside the step
        // too, and so within the recovery frame.
        return stopOf([&] {
            WRITEALLDWINS(owner, "T:\\OUT\\", server("DDBROWSE"), server("DDBCOLS"), server("DDTABLES"),
                          server("DDFIELDS"), server("DDFSPECS"));
        });
    }
};

// Dwins already brings the GoogleTest base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring that base in a second time.
class DwinModules : public Dwins, public ::testing::WithParamInterface<std::string> {};

TEST_P(DwinModules, BrowsesGiveTheGoldenModules) {
    open(dwinGdd(), GetParam());
    EXPECT_EQ(writeAll(), "");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());

    for (const char* module : {"DWIN1.PRG", "DWIN2.PRG"}) {
        const std::string golden = kxtest::golden(std::string("gen_dwin/") + module);
        ASSERT_FALSE(golden.empty()) << module;
        EXPECT_EQ(out(module), golden) << module;
    }
    EXPECT_EQ(files("OUT").count("DWIN3.PRG"), 0u);
    EXPECT_EQ(dwinControlIdCounter(), 2012);

    EXPECT_THAT(report(), ElementsAre("EMPTY_DWIN data window has been written to T:\\OUT\\DWIN1.PRG",
                                      "CUSTLIST_DWIN data window has been written to T:\\OUT\\DWIN2.PRG"));
    const auto& modules = MODLIST();
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[1].path, "T:\\OUT\\DWIN2.PRG");
    EXPECT_EQ(modules[1].name, "CUSTLIST_DWIN DataWindow");
    EXPECT_THAT(log(), ElementsAre("\tWriting data windows...", "\tWriting data window EMPTY...",
                                   "\tWriting data window CUST LIST..."));
}

INSTANTIATE_TEST_SUITE_P(Drivers, DwinModules, ::testing::Values("DBFNTX", "DBFCDX"));

TEST_F(Dwins, HeadingLookupsLeaveOrderAndRecord) {
    open(dwinGdd());
    S_DBSERVER& fields = server("DDFIELDS");
    S_DBSERVER& specs = server("DDFSPECS");
    fields.SETORDER(kx::Usual("DDFIELD2"));
    fields.server().goTop();
    fields.server().skip(2);
    specs.SETORDER(kx::Usual("DDFSPEC2"));
    specs.server().goBottom();
    const long fieldRecord = fields.server().recNo();
    const long specRecord = specs.server().recNo();

    struct Case {
        const char* table;
        const char* field;
        const char* id;
    };
    const Case ids[] = {
        {"00001", "CUSTNO", "00001"},     // its name from the specification
        {"00002", "CUSTNO", "00005"},     // the same specification in another table
        {"00001", "POST CODE", "00004"},  // its own name
        {"00001", "ZIP", ""},             // the specification's name does not count when the field has its own
        {"00001", "MISSING", ""},
        {"00003", "CUSTNO", ""},
    };
    for (const Case& c : ids) EXPECT_EQ(TABLEFIELD2DATAFIELDID(fields, specs, c.table, c.field), c.id) << c.field;
    EXPECT_EQ(kx::RTrim(DATAFIELDID2INFO(fields, specs, "00001", "CAPT")), "Cust No");
    EXPECT_EQ(kx::RTrim(DATAFIELDID2INFO(fields, specs, "00003", "CAPT")), "Town");
    EXPECT_EQ(kx::RTrim(DATAFIELDID2INFO(fields, specs, "00002", "DESC")), "Customer name");
    EXPECT_EQ(DATAFIELDID2INFO(fields, specs, "00042", "CAPT"), "");
    EXPECT_EQ(DATAFIELDID2INFO(fields, specs, "", "CAPT"), "");

    EXPECT_EQ(fields.server().recNo(), fieldRecord);
    EXPECT_EQ(fields.orderName(fields.server().indexOrd()), "DDFIELD2");
    EXPECT_EQ(specs.server().recNo(), specRecord);
    EXPECT_EQ(specs.orderName(specs.server().indexOrd()), "DDFSPEC2");
}

// A browse whose table is not in the GDD is still written, and the
// report names it and the table.
TEST_F(Dwins, BrowseOfATableMissingFromTheGddIsWrittenAndReported) {
    open({{"DDTABLES", {{"TB_ID", "00001"}, {"DB_ID", "00001"}, {"TB_ALIAS", "CUSTOMER"}}},
          {"DDBROWSE", {{"BR_ID", "00001"}, {"TB_ID", "00009"}, {"BR_NAME", "GHOST"}, {"BR_TITLE", "Ghost"}}},
          column("00001", "00001", 1, "CUSTNO", "Number", 6)});
    EXPECT_EQ(writeAll(), "");
    // What the table would have given is missing from the module.
    EXPECT_THAT(kxtest::crlfLines(out("DWIN1.PRG")),
                ::testing::IsSupersetOf({"oDCCUSTNO:FieldSpec := _CUSTNO{}", "self:Use({})"}));
    EXPECT_THAT(report(), ElementsAre("GHOST_DWIN data window has been written to T:\\OUT\\DWIN1.PRG",
                                      "GHOST_DWIN data window - its table 00009 is not in the GDD: written without a "
                                      "server class and field specifications"));
}

// The class name drops blanks, padding included, and adds _DWIN. The column name trims both ends
// and turns each inner blank into an underscore, so two blanks in A  B give two underscores.
TEST(DwinNames, ClassAndColumnNames) {
    EXPECT_EQ(DWINNAME("CUST LIST           "), "CUSTLIST_DWIN");
    EXPECT_EQ(DWINCOLNAME("  POST CODE "), "POST_CODE");
    EXPECT_EQ(DWINCOLNAME("A  B"), "A__B");
}

}  // namespace
}  // namespace korvex
