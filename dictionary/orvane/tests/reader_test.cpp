// The Orvane Qarn reader on a small dictionary of every kind of row it
// reads (tables with table sets, index memos and fields; help; menus with
// child menus; windows with window sets; forms; browses), converted into
// an empty GDD whose rows are checked against expectations written by
// hand; then the files it finds or misses, the structures it refuses, the
// index files it rebuilds, and the dictionary it leaves unchanged.
#include "dictionary/orvane/database.h"
#include "dictionary/orvane/sets.h"
#include "dictionary/orvane/tests/orvane_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace korvex {
namespace {

using kxtest::OqRow;
using kxtest::Row;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

using U = kx::Usual;

// The sample dictionary. Rows are appended out of their index order on
// purpose, so the expectations show the orders the reader walks in.
const std::vector<OqRow>& sample() {
    // clang-format off
    static const std::vector<OqRow> rows = {
        // Tables, in alias order ARCH, CUST, ORDERS: keys 00001 to 00003.
        {"DICT", {{"ALIAS", U("ORDERS")}, {"FILE_NAME", U("ORDERS.DBF")}, {"DESCRIPT", U("Orders")},
                  {"DB_DRIVER", U("DBFNTX")}, {"TABLE_SET", U("SALES")}, {"EXCLUSIVE", U(true)},
                  {"READ_ONLY", U(true)}}},
        {"DICT", {{"ALIAS", U("CUST")}, {"FILE_NAME", U("CUSTOMER.DBF")}, {"DBFPATH", U("C:\\DATA\\")},
                  {"INDEXPATH", U("C:\\DATA\\NTX\\")}, {"DESCRIPT", U("Customers of the shop, all of them")},
                  {"DB_DRIVER", U("DBFNTX")}, {"TABLE_SET", U("SALES")}, {"HELP_CODE", U("CUSTHELP")},
                  {"INDEXES", U(ILINE("2", "NAME", "CUSTNAME") + ILINE("1", "NAME", "CUSTNO") +
                                ILINE("1", "KEY", "CUSTNO") + ILINE("1", "TAGNAME", "CUST1") +
                                ILINE("1", "UNIQUE", ".T.") + ILINE("1", "CUE", "By number") +
                                ILINE("2", "KEY", "UPPER(NAME)") + ILINE("2", "DESCEND", ".T.") +
                                ILINE("2", "HIDDEN", ".T.") + ILINE("2", "FOR", "!DELETED()"))}}},
        {"DICT", {{"ALIAS", U("ARCH")}, {"FILE_NAME", U("ARCHIVE.DBF")}, {"DESCRIPT", U("Archive")},
                  {"INDEXES", U(ILINE("2", "NAME", "ARCH2") + ILINE("2", "KEY", "DTOS(WHEN)"))}}},

        // Fields: CUST's in record order, one of another case and one of
        // no table between them.
        {"DDIC", {{"ALIAS", U("CUST")}, {"FIELD_NAME", U("CUSTNO")}, {"FIELD_TYPE", U("C")}, {"FIELD_LEN", U(6)},
                  {"FIELD_DEC", U(0)}, {"PSEUDONYM", U("Customer No")}, {"DESCRIPT", U("The customer's number")},
                  {"KEY_TYPE", U("P")}}},
        {"DDIC", {{"ALIAS", U("ORDERS")}, {"FIELD_NAME", U("ORDNO")}, {"FIELD_TYPE", U("C")}, {"FIELD_LEN", U(8)},
                  {"PSEUDONYM", U("Order No")}}},
        {"DDIC", {{"ALIAS", U("Cust")}, {"FIELD_NAME", U("OTHER")}, {"FIELD_TYPE", U("C")}, {"FIELD_LEN", U(1)}}},
        {"DDIC", {{"ALIAS", U("CUST")}, {"FIELD_NAME", U("NAME")}, {"FIELD_TYPE", U("C")}, {"FIELD_LEN", U(30)},
                  {"PSEUDONYM", U("Name")}}},
        {"DDIC", {{"ALIAS", U("NOSUCH")}, {"FIELD_NAME", U("LOST")}, {"FIELD_TYPE", U("L")}, {"FIELD_LEN", U(1)}}},
        {"DDIC", {{"ALIAS", U("CUST")}, {"FIELD_NAME", U("BALANCE")}, {"FIELD_TYPE", U("N")}, {"FIELD_LEN", U(10)},
                  {"FIELD_DEC", U(2)}, {"PSEUDONYM", U("Balance")}}},

        // Help in record order.
        {"HELP", {{"SUBJECT", U("Customers")}, {"HELP", U("How to find a customer.\r\n")},
                  {"HELP_KEY", U("CUSTHELP")}, {"VARIABLE", U("CUSTNO")}}},
        {"HELP", {{"SUBJECT", U("About")}, {"HELP_KEY", U("ABOUT")}}},

        // Menus: MAIN (first in MENU_ID order) opens TABLES, which comes
        // later; one item names a menu that does not exist.
        {"MNU", {{"MENU_ID", U("TABLES")}, {"PROMPT", U("~Customers")}, {"BLOCK", U("{||Cust()}")},
                 {"KEEPMENU", U(true)}, {"HOTKEY", U(301)}}},
        {"MNU", {{"MENU_ID", U("MAIN")}, {"PROMPT", U("~Tables")}, {"CHILD_ID", U("TABLES")},
                 {"MESSAGE", U("Open a table")}, {"SELECTABLE", U("lOK")}}},
        {"MNU", {{"MENU_ID", U("MAIN")}, {"PROMPT", U("~Lost ~item")}, {"CHILD_ID", U("NOWHERE")}}},
        {"MNU", {{"MENU_ID", U("TABLES")}, {"PROMPT", U("~Orders")}, {"IS_SETTING", U(true)}}},
        {"MNU", {{"MENU_ID", U("MAIN")}, {"PROMPT", U("~Quit")}, {"BLOCK", U("{||Quit()}")}}},

        // Windows, in name order CUSTWIN, LOOSE, ORDWIN.
        {"WINDOWS", {{"WIN_NAME", U("ORDWIN")}, {"ALIAS", U("ORDERS")}, {"WIN_SET", U("MAINSET")},
                     {"WIN_SET_NO", U(2)}}},
        {"WINDOWS", {{"WIN_NAME", U("CUSTWIN")}, {"COLOR", U("W/B")}, {"FR_TOP", U(1)}, {"FR_LEFT", U(2)},
                     {"FR_BOTT", U(20)}, {"FR_RIGHT", U(70)}, {"FOOTER_TXT", U("F1 Help")}, {"FOOTER_CLR", U("N/W")},
                     {"TITLE_TXT", U("Customers")}, {"TITLE_CLR", U("GR+/B")}, {"FRAME_CHRS", U("+-+|+-+| ")},
                     {"FRAME_CLR", U("B/W")}, {"ATTRIBUTE", U(12)}, {"ALIAS", U("CUST")}, {"LOCALS", U("nKey")},
                     {"WIN_SET", U("MAINSET")}, {"WIN_SET_NO", U(1)}}},
        {"WINDOWS", {{"WIN_NAME", U("LOOSE")}}},

        // Forms: " Customer Entry " sorts first; its gets out of order.
        {"WINFORMS", {{"FORM_NAME", U("Orders")}, {"FORM_ALIAS", U("ORDERS")}, {"GET_ID", U(1)},
                      {"GET_NAME", U("ordno")}}},
        {"WINFORMS", {{"FORM_NAME", U(" Customer Entry ")}, {"FORM_ALIAS", U("CUST")}, {"GET_ID", U(2)},
                      {"GET_ROW", U(4)}, {"GET_COL", U(10)}, {"GET_NAME", U("Name")}, {"GET_PICT", U("@!")},
                      {"GET_PREB", U("lCanEdit")}, {"GET_POSTB", U("!Empty(Name)")}, {"SAY_AFTER", U(true)}}},
        {"WINFORMS", {{"FORM_NAME", U(" Customer Entry ")}, {"FORM_ALIAS", U("CUST")}, {"GET_ID", U(1)},
                      {"GET_ROW", U(3)}, {"GET_COL", U(10)}, {"GET_DISP", U("CustNo")}, {"GET_NAME", U("custno")},
                      {"SAY_BEFORE", U(true)}}},

        // Browses: CUSTBROW with two columns (in record order, each with
        // its number), EMPTYBROW with none.
        {"WINTBROW", {{"WIN_NAME", U("EMPTYBROW")}}},
        {"WINTBROW", {{"WIN_NAME", U("CUSTBROW")}, {"COLORSPEC", U("W/N,N/W")}, {"HEADSEP", U("-")},
                      {"COLSEP", U("|")}, {"FREEZE", U(1)}, {"HISCOPE", U("'Z'")}, {"LOSCOPE", U("'A'")},
                      {"AUTOLITE", U(true)}}},
        {"WINTBCOL", {{"WIN_NAME", U("CUSTBROW")}, {"COLUMNNO", U(2)}, {"BLOCK", U("{||NAME}")},
                      {"HEADING", U("Name")}, {"COLWIDTH", U(30)}, {"ALIAS", U("CUST")}, {"FIELD_NAME", U("NAME")}}},
        {"WINTBCOL", {{"WIN_NAME", U("CUSTBROW")}, {"COLUMNNO", U(1)}, {"BLOCK", U("{||CUSTNO}")},
                      {"HEADING", U("No")}, {"FOOTING", U("end")}, {"COLWIDTH", U(6)}, {"ALIAS", U("CUST")},
                      {"FIELD_NAME", U("CUSTNO")}}},

        // Get classes are described but not read.
        {"WINGETCL", {{"GET_OBJECT", U("GET"), }, {"LANGUAGE", U("ENGLISH")}}},
    };
    // clang-format on
    return rows;
}

// The detail lines of a complete conversion whose index files are all there.
const std::vector<std::string> kReadAll = {
    "Searching for Orvane files...",
    "Opening Orvane Qarn DD...",
    "Verifying Orvane Qarn files...",
    "Opening Orvane Qarn DD indexes...",
    "Reading table, field and index definitions...",
    "Reading help file...",
    "Reading menus...",
    "Reading windows...",
    "Reading forms...",
    "Reading browses...",
    "Closing Orvane Qarn DD...",
};

class GdoqReader : public kxtest::GdoqReaderTest {
protected:
    // The rows of the GDD tables the tables step writes.
    void expectTables() {
        EXPECT_THAT(
            rows("DDTABLES", {"TB_ID", "DB_ID", "TB_ALIAS", "TB_FILE", "TB_IPATH", "TB_CAPTION", "TB_DESC", "TB_DRIVER",
                              "TB_SHARED", "TB_RONLY", "TB_HC", "TB_OPEN", "TB_PKEY"}),
            ElementsAre(
                Row{"00001", "00001", "ARCH", "ARCHIVE.DBF", "", "Archive", "Archive", "", "T", "F", "", "0", ""},
                Row{"00002", "00001", "CUST", "C:\\DATA\\CUSTOMER.DBF", "C:\\DATA\\NTX\\", "Customers of the sho",
                    "Customers of the shop, all of", "DBFNTX", "T", "F", "CUSTHELP", "0", ""},
                Row{"00003", "00001", "ORDERS", "ORDERS.DBF", "", "Orders", "Orders", "DBFNTX", "F", "T", "", "0",
                    ""}));
        EXPECT_THAT(rows("DDTSETS", {"TSET_ID", "DB_ID", "TSET_CAPTI"}), ElementsAre(Row{"00001", "00001", "SALES"}));
        EXPECT_THAT(rows("DDTTSETS", {"TB_ID", "TSET_ID"}), ElementsAre(Row{"00002", "00001"}, Row{"00003", "00001"}));
        EXPECT_THAT(rows("DDINDEXS", {"NTX_ID", "TB_ID", "NTX_ORDER", "NTX_FILE", "NTX_EXPR", "NTX_UNIQUE",
                                      "NTX_DESCEN", "NTX_TAG", "NTX_FOR", "NTX_CAPTIO", "NTX_HIDDEN"}),
                    ElementsAre(Row{"", "00001", "1", "", "", "F", "F", "", "", "", "0"},
                                Row{"", "00001", "2", "ARCH2", "DTOS(WHEN)", "F", "F", "", "", "", "0"},
                                Row{"", "00002", "1", "CUSTNO", "CUSTNO", "T", "F", "CUST1", "", "By number", "0"},
                                Row{"", "00002", "2", "CUSTNAME", "UPPER(NAME)", "F", "T", "", "!DELETED()", "", "1"}));
        EXPECT_THAT(
            rows("DDFIELDS", {"DAFLD_ID", "TB_ID", "FIELD_ID", "DAFLD_ORDE", "DAFLD_NAME", "DAFLD_CAPT"}),
            ElementsAre(Row{"00001", "00002", "00001", "1", "", ""}, Row{"00002", "00002", "00002", "2", "", ""},
                        Row{"00003", "00002", "00003", "3", "", ""}, Row{"00004", "00003", "00004", "1", "", ""}));
        EXPECT_THAT(rows("DDFSPECS", {"FIELD_ID", "DB_ID", "FIELD_NAME", "FIELD_TYPE", "FIELD_LEN", "FIELD_DEC",
                                      "FIELD_CAPT", "FIELD_DESC", "FIELD_NOTE"}),
                    ElementsAre(Row{"00001", "00001", "CUSTNO", "C", "6", "0", "Customer No", "Customer No",
                                    "The customer's number"},
                                Row{"00002", "00001", "NAME", "C", "30", "0", "Name", "Name", ""},
                                Row{"00003", "00001", "BALANCE", "N", "10", "2", "Balance", "Balance", ""},
                                Row{"00004", "00001", "ORDNO", "C", "8", "0", "Order No", "Order No", ""}));
    }

    void expectScreens() {
        EXPECT_THAT(rows("DDHELP", {"HELP_ID", "AP_ID", "HELP_NAME", "HELP_VAR", "HELP_TITLE", "HELP_TXT"}),
                    ElementsAre(Row{"00001", "00001", "CUSTHELP", "CUSTNO", "Customers", "How to find a customer.\r\n"},
                                Row{"00002", "00001", "ABOUT", "", "About", ""}));
        EXPECT_THAT(rows("DDMENUS", {"MENU_ID", "AP_ID", "MENU_NAME", "MENU_KILLM"}),
                    ElementsAre(Row{"00001", "00001", "MAIN", "0"}, Row{"00002", "00001", "TABLES", "1"}));
        EXPECT_THAT(rows("DDMITEMS", {"MI_ID", "MENU_ID", "MI_ORDER", "MI_PROMPT", "MI_MESSAGE", "MI_SELECT",
                                      "MI_BLOCK", "MI_ACCL", "MI_CHECKED", "MI_MENU_ID"}),
                    ElementsAre(Row{"00001", "00001", "1", "&Tables", "Open a table", "lOK", "", "0", "0", "00002"},
                                Row{"00002", "00001", "2", "&Lost &item", "", "", "", "0", "0", ""},
                                Row{"00003", "00001", "3", "&Quit", "", "", "{||Quit()}", "0", "0", ""},
                                Row{"00004", "00002", "1", "&Customers", "", "", "{||Cust()}", "301", "0", ""},
                                Row{"00005", "00002", "2", "&Orders", "", "", "", "0", "1", ""}));
        EXPECT_THAT(
            rows("DDWINS",
                 {"WIN_ID",    "AP_ID",     "WIN_CAPTIO", "WIN_COLOR",  "WIN_TOP",  "WIN_LEFT",   "WIN_BOTTOM",
                  "WIN_RIGHT", "WIN_FTTXT", "WIN_FTCLR",  "WIN_TTXT",   "WIN_TCLR", "WIN_FRCHRS", "WIN_FRCLR",
                  "WIN_STYLE", "TB_ID",     "WIN_LOCALS", "WIN_SET_NO", "WS_ID",    "MENU_ID"}),
            ElementsAre(Row{"00001",     "00001", "CUSTWIN",  "W/B", "1",  "2",     "20",   "70", "F1 Help", "N/W",
                            "Customers", "GR+/B", "+-+|+-+|", "B/W", "12", "00002", "nKey", "1",  "00001",   ""},
                        Row{"00002", "00001", "LOOSE", "", "0", "0", "0", "0", "", "",
                            "",      "",      "",      "", "0", "",  "",  "0", "", ""},
                        Row{"00003", "00001", "ORDWIN", "", "0", "0",     "0", "0", "",      "",
                            "",      "",      "",       "", "0", "00003", "",  "2", "00001", ""}));
        EXPECT_THAT(rows("DDWSETS", {"WS_ID", "AP_ID", "WS_NAME"}), ElementsAre(Row{"00001", "00001", "MAINSET"}));
        EXPECT_THAT(rows("DDFORMS", {"FORM_ID", "AP_ID", "FORM_TITLE", "FORM_NAME", "TB_ID"}),
                    ElementsAre(Row{"00001", "00001", " Customer Entry", "Customer_Entry", "00002"},
                                Row{"00002", "00001", "Orders", "Orders", "00003"}));
        EXPECT_THAT(
            rows("DDFCONTS", {"FC_ID", "FORM_ID", "FC_ORDER", "FIELD_NAME", "FC_GROW", "FC_GCOL", "FC_GDISP",
                              "FC_PICTURE", "FC_WHEN", "FC_VALID", "FC_PBEFORE", "FC_PAFTER"}),
            ElementsAre(Row{"00001", "00001", "1", "CUSTNO", "3", "10", "CustNo", "", "", "", "T", "F"},
                        Row{"00002", "00001", "2", "NAME", "4", "10", "", "@!", "lCanEdit", "!Empty(Name)", "F", "T"},
                        Row{"00003", "00002", "1", "ORDNO", "0", "0", "", "", "", "", "F", "F"}));
        // The browse without columns takes the first table of the database
        // in alias order, as GDALIAS2ID answers for an empty alias.
        EXPECT_THAT(rows("DDBROWSE", {"BR_ID", "AP_ID", "BR_NAME", "BR_CLRSPEC", "BR_HEADSEP", "BR_COLSEP", "BR_FREEZE",
                                      "BR_HISCOPE", "BR_LOSCOPE", "BR_AUTOLIT", "TB_ID"}),
                    ElementsAre(Row{"00001", "00001", "CUSTBROW", "W/N,N/W", "-", "|", "1", "'Z'", "'A'", "1", "00002"},
                                Row{"00002", "00001", "EMPTYBROW", "", "", "", "0", "", "", "0", "00001"}));
        EXPECT_THAT(rows("DDBCOLS", {"BC_ID", "BR_ID", "BC_ORDER", "BC_BLOCK", "BC_HEADING", "BC_FOOTER", "BC_WIDTH",
                                     "FIELD_NAME"}),
                    ElementsAre(Row{"00001", "00001", "2", "{||NAME}", "Name", "", "30", "NAME"},
                                Row{"00002", "00001", "1", "{||CUSTNO}", "No", "end", "6", "CUSTNO"}));
    }
};

TEST_F(GdoqReader, WholeDictionaryIntoTheGdd) {
    build(sample());
    const auto before = files("OQ");
    EXPECT_EQ(convert(), "");
    EXPECT_THAT(details(), ElementsAreArray(kReadAll));
    EXPECT_TRUE(errors.empty()) << errors.front().description;

    EXPECT_THAT(rows("DDAPPS", {"AP_ID", "AP_ORIGIN", "AP_CAPTION"}), ElementsAre(Row{"00001", "OQ", ""}));
    EXPECT_THAT(rows("DDDBASES", {"DB_ID", "AP_ID", "DB_NAME"}), ElementsAre(Row{"00001", "00001", ""}));
    expectTables();
    expectScreens();
    EXPECT_EQ(count("DDRELATS"), 0);
    EXPECT_EQ(count("DDEVENTS"), 0);

    // With every index file there, the dictionary's files are untouched.
    EXPECT_EQ(files("OQ"), before);
}

// A table whose fields stand in another order is read by name.
TEST_F(GdoqReader, FieldsInAnotherOrderAreReadByName) {
    GDOQDATASOURCE writer;
    writer.SETPARAMETERS("T:\\OQ\\", "ABC", "ABCS");
    TableSpecPtr windows = writer.DATABASE->TABLEGET(U("WINDOWS"));
    Structure reversed = windows->STRUCTACCESS();
    std::reverse(reversed.begin(), reversed.end());
    windows->STRUCTASSIGN(reversed);
    // BUILD writes through its own description, so the reversed file is
    // written first and left out of it.
    ASSERT_TRUE(windows->CREATE());
    DbServerPtr server = windows->USE();
    ASSERT_TRUE(server && server->USED());
    for (const OqRow& row : sample()) {
        if (std::string(row.table) != "WINDOWS") continue;
        ASSERT_TRUE(server->APPEND());
        for (const auto& [field, value] : row.values) server->server().fieldPut(field, value);
    }
    server->server().close();
    build(sample(), {"WINDOWS"});  // its index files are missing: the reader builds them

    EXPECT_EQ(convert(), "");
    EXPECT_THAT(details(), Contains("Creating Orvane Qarn indexes..."));
    expectScreens();
}

// A structure other than the tool's stops before anything reaches the GDD.
TEST_F(GdoqReader, ForeignStructuresStopTheRun) {
    struct Case {
        const char* table;
        const char* field;
        FieldRow replacement;  // an empty name drops the field
        const char* stop;
    };
    const Case cases[] = {
        {"DICT", "ZOOMS", {"ZOOMIES", "M", 10}, "Incorrect fieldnames in Application Dictionary"},
        {"DDIC", "FIELD_LEN", {"FIELD_LEN", "N", 6}, "Type or length mismatch in Data Dictionary"},
        {"MNU", "HOTKEY", {"HOTKEY", "C", 3}, "Type or length mismatch in Menus"},
        {"WINGETCL", "GET_CARGO", {"", "", 0}, "Incorrect fieldnames in Get Classes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        for (const auto& [name, bytes] : files("OQ")) remove("OQ/" + name);
        GDOQDATASOURCE writer;
        writer.SETPARAMETERS("T:\\OQ\\", "ABC", "ABCS");
        TableSpecPtr table = writer.DATABASE->TABLEGET(U(c.table));
        Structure rows;
        for (const FieldRow& f : table->STRUCTACCESS()) {
            if (f.name != c.field) rows.push_back(f);
            else if (!c.replacement.name.empty()) rows.push_back(c.replacement);
        }
        ASSERT_TRUE(table->CREATE(rows));
        build(sample(), {c.table});

        EXPECT_EQ(convert(), c.stop);
        EXPECT_EQ(gddRows(), 0);
        EXPECT_THAT(details(), Not(Contains("Creating Orvane Qarn indexes...")));
    }
}

// Tables whose file is missing are reported and their steps skipped; only
// DICT is needed. No index file is rebuilt for a table that is not there.
TEST_F(GdoqReader, MissingTablesSkipTheirSteps) {
    struct Case {
        const char* table;
        const char* line;                // the progress line of the missing file
        const char* skipped;             // the step that is left out, or nullptr
        std::vector<const char*> empty;  // GDD tables left empty
    };
    const Case cases[] = {
        {"HELP", "Help file not found", "Reading help file...", {"DDHELP"}},
        {"MNU", "Menus file not found", "Reading menus...", {"DDMENUS", "DDMITEMS"}},
        {"WINDOWS", "Windows file not found", "Reading windows...", {"DDWINS", "DDWSETS"}},
        {"WINFORMS", "Forms file not found", "Reading forms...", {"DDFORMS", "DDFCONTS"}},
        {"WINTBROW", "TBrowses file not found", "Reading browses...", {"DDBROWSE", "DDBCOLS"}},
        {"WINTBCOL", "TBrowse Columns file not found", "Reading browses...", {"DDBROWSE", "DDBCOLS"}},
        {"WINGETCL", "Get Classes file not found", nullptr, {}},
        {"DDIC", "Data Dictionary file not found", nullptr, {"DDFIELDS", "DDFSPECS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        for (const auto& [name, bytes] : files("OQ")) remove("OQ/" + name);
        gdd->ZAP();
        PROGRESSREPORTNEW("T:\\OUT\\");
        build(sample(), {c.table});

        EXPECT_EQ(convert(), "");
        std::vector<std::string> expected = kReadAll;
        expected.insert(expected.begin() + 1, c.line);
        if (c.skipped) expected.erase(std::find(expected.begin(), expected.end(), c.skipped));
        EXPECT_THAT(details(), ElementsAreArray(expected));
        for (const char* alias : c.empty) EXPECT_EQ(count(alias), 0) << alias;
        EXPECT_EQ(count("DDTABLES"), 3);
        if (std::string(c.table) == "WINGETCL") {
            expectTables();
            expectScreens();
        }
    }
}

TEST_F(GdoqReader, MissingDictStopsBeforeAnyFileIsWritten) {
    build(sample(), {"DICT"});
    remove("OQ/ABC_DDI2.NTX");
    const auto before = files("OQ");
    EXPECT_EQ(convert(), "Orvane DICT file not found");
    EXPECT_THAT(details(), ElementsAre("Searching for Orvane files...", "Application Dictionary file not found",
                                       "Opening Orvane Qarn DD...", "Verifying Orvane Qarn files..."));
    EXPECT_EQ(gddRows(), 0);
    EXPECT_EQ(files("OQ"), before);
}

// The menu file may lie with the Clipper sources; in neither place the
// menus are skipped.
TEST_F(GdoqReader, MenuFileFromTheSourceDirectory) {
    build(sample(), {}, "T:\\SRC\\");
    EXPECT_FALSE(std::filesystem::exists(host("OQ/ABCS_MNU.DBF")));
    EXPECT_EQ(convert("T:\\SRC  "), "");
    EXPECT_THAT(details(), ElementsAreArray(kReadAll));
    expectScreens();

    gdd->ZAP();
    PROGRESSREPORTNEW("T:\\OUT\\");
    EXPECT_EQ(convert("T:\\OUT"), "");
    EXPECT_THAT(details(), Contains("Menus file not found"));
    EXPECT_THAT(details(), Not(Contains("Reading menus...")));
    EXPECT_EQ(count("DDMENUS"), 0);
}

// One missing index file rebuilds every index file of the dictionary,
// each in the directory of its table, each as the tool keys it; the
// tables themselves stay as they were.
TEST_F(GdoqReader, OneMissingIndexRebuildsThemAll) {
    build(sample(), {}, "T:\\SRC\\");
    const auto indexes = [&](const std::string& directory) {
        std::map<std::string, std::string> found;
        for (const auto& [name, bytes] : files(directory))
            if (name.ends_with(".NTX")) found[name] = bytes;
        return found;
    };
    const auto built = indexes("OQ");
    const auto builtMenu = indexes("SRC");
    ASSERT_EQ(built.size(), 14u);
    ASSERT_EQ(builtMenu.size(), 1u);
    // An old time on every file shows which ones the run writes.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    for (const char* d : {"OQ", "SRC"})
        for (const auto& [name, bytes] : files(d))
            std::filesystem::last_write_time(host(std::string(d) + "/" + name), old);
    auto tables = files("OQ");
    std::erase_if(tables, [](const auto& f) { return f.first.ends_with(".NTX"); });
    remove("OQ/ABC_DDI6.NTX");

    EXPECT_EQ(convert(), "");
    EXPECT_THAT(details(), Contains("Creating Orvane Qarn indexes..."));
    EXPECT_EQ(indexes("OQ"), built);
    EXPECT_EQ(indexes("SRC"), builtMenu);
    for (const char* d : {"OQ", "SRC"})
        for (const auto& [name, bytes] : files(d)) {
            const bool written = std::filesystem::last_write_time(host(std::string(d) + "/" + name)) > old;
            EXPECT_EQ(written, name.ends_with(".NTX")) << name;
        }
    for (const auto& [name, bytes] : tables) EXPECT_EQ(files("OQ").at(name), bytes) << name;
    expectTables();
    expectScreens();

    // Another xBase reader walks the rebuilt key-type order as the tool
    // sorts it: primary keys first, then by the alias as stored.
    const std::string order = independentOrder(host("OQ/ABC_DDI6.NTX"));
    if (!order.empty()) EXPECT_EQ(order, "1,4,6,3,5,2");
    const std::string menus = independentOrder(host("SRC/ABCS_MN1.NTX"));
    if (!menus.empty()) EXPECT_EQ(menus, "2,3,5,1,4");
}

// Damaged files end the run with the database layer's message and leave
// nothing open.
TEST_F(GdoqReader, DamagedFilesStopCleanly) {
    struct Case {
        const char* file;
        std::size_t keep;  // bytes kept of the file; npos: the file removed
    };
    for (const Case c :
         {Case{"ABC_DICT.DBF", 20}, Case{"ABCS_MNU.DBF", 20}, Case{"ABC_DIC1.NTX", 100}, Case{"WINFORM1.NTX", 0},
          Case{"ABC_DICT.DBT", 0}, Case{"ABC_DICT.DBT", 600}, Case{"ABC_DDIC.DBT", std::string::npos}}) {
        SCOPED_TRACE(c.file);
        for (const auto& [name, bytes] : files("OQ")) remove("OQ/" + name);
        gdd->ZAP();
        errors.clear();
        build(sample());
        const std::string bytes = files("OQ").at(c.file);
        if (c.keep == std::string::npos) remove("OQ/" + std::string(c.file));
        else dir.write("OQ/" + std::string(c.file), bytes.substr(0, c.keep));

        const std::string stop = convert();
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(stop, errors.back().description);
        EXPECT_FALSE(stop.empty());
    }
}

// Aliases are compared as stored: a table of a lower-case alias gets the
// fields of exactly that alias, though the field order is upper-cased.
TEST_F(GdoqReader, LowerCaseAliasGetsItsOwnFields) {
    build({{"DICT", {{"ALIAS", U("notes")}, {"FILE_NAME", U("NOTES.DBF")}}},
           {"DDIC", {{"ALIAS", U("notes")}, {"FIELD_NAME", U("TEXT")}, {"FIELD_TYPE", U("M")}}},
           {"DDIC", {{"ALIAS", U("NOTES")}, {"FIELD_NAME", U("OTHER")}, {"FIELD_TYPE", U("C")}}},
           {"DDIC", {{"ALIAS", U("notes")}, {"FIELD_NAME", U("WHEN")}, {"FIELD_TYPE", U("C")}}}});
    EXPECT_EQ(convert(), "");
    EXPECT_THAT(rows("DDTABLES", {"TB_ID", "TB_ALIAS"}), ElementsAre(Row{"00001", "notes"}));
    EXPECT_THAT(rows("DDFIELDS", {"TB_ID", "FIELD_ID", "DAFLD_ORDE"}),
                ElementsAre(Row{"00001", "00001", "1"}, Row{"00001", "00002", "2"}));
    EXPECT_THAT(rows("DDFSPECS", {"FIELD_ID", "FIELD_NAME"}), ElementsAre(Row{"00001", "TEXT"}, Row{"00002", "WHEN"}));
}

// The second pass finds each item with a child menu by its own record,
// so rows already in DDMITEMS (the GDD is normally empty) are left alone.
TEST_F(GdoqReader, ChildMenusLinkTheirOwnItemsOnly) {
    S_DBSERVER& items = *gdd->TABLEGET(U("DDMITEMS"))->server();
    ASSERT_TRUE(items.APPEND());
    items.server().fieldPut("MI_ID", U("00001"));
    items.server().fieldPut("MENU_ID", U("99999"));
    build(sample());
    EXPECT_EQ(convert(), "");
    EXPECT_THAT(rows("DDMITEMS", {"MI_ID", "MENU_ID", "MI_PROMPT", "MI_MENU_ID"}),
                ElementsAre(Row{"00001", "99999", "", ""}, Row{"00002", "00001", "&Tables", "00002"},
                            Row{"00003", "00001", "&Lost &item", ""}, Row{"00004", "00001", "&Quit", ""},
                            Row{"00005", "00002", "&Customers", ""}, Row{"00006", "00002", "&Orders", ""}));
}

// Table sets match their caption without trailing blanks; window sets
// match their twenty-character name exactly.
TEST_F(GdoqReader, SetsFoundOrAdded) {
    S_DBSERVER& tsets = *gdd->TABLEGET(U("DDTSETS"))->server();
    S_DBSERVER& wsets = *gdd->TABLEGET(U("DDWSETS"))->server();
    EXPECT_EQ(GDOQTSIDGETCREATE(tsets, "SALES", "00007"), "00001");
    EXPECT_EQ(GDOQTSIDGETCREATE(tsets, "STOCK     ", "00007"), "00002");
    EXPECT_EQ(GDOQTSIDGETCREATE(tsets, "SALES     ", "00008"), "00001");
    EXPECT_EQ(GDOQTSIDGETCREATE(tsets, "Sales", "00007"), "00003");
    EXPECT_THAT(
        rows("DDTSETS", {"TSET_ID", "DB_ID", "TSET_CAPTI"}),
        ElementsAre(Row{"00001", "00007", "SALES"}, Row{"00002", "00007", "STOCK"}, Row{"00003", "00007", "Sales"}));

    EXPECT_EQ(GDOQWSIDGETCREATE(wsets, kx::PadR("MAIN", 20), "00003"), "00001");
    EXPECT_EQ(GDOQWSIDGETCREATE(wsets, kx::PadR("main", 20), "00003"), "00002");
    EXPECT_EQ(GDOQWSIDGETCREATE(wsets, kx::PadR("MAIN", 20), "00004"), "00001");
    EXPECT_THAT(rows("DDWSETS", {"WS_ID", "AP_ID", "WS_NAME"}),
                ElementsAre(Row{"00001", "00003", "MAIN"}, Row{"00002", "00003", "main"}));
}

}  // namespace
}  // namespace korvex
