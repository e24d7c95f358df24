// The Capella DDE reader: a small Capella dictionary, written through the
// Capella description, converted into an empty GDD; the GDD rows checked
// against hand-written expectations, with each driver, with the help file
// missing, with an index file missing, and with a dictionary file missing.
#include "dictionary/capella/datasource.h"
#include "dictionary/capella/schema.h"
#include "dictionary/source/tests/reader_fixture.h"
#include "platform/error/error.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;
using kxtest::Row;
using kxtest::Values;

// Writes a small Capella dictionary into T:\CAP\, converts it with GDCPDATASOURCE and compares the
// resulting GDD rows, progress lines and errors with values written out by hand. The records come
// from sample and helpRows, which list them out of key order, so the expected ids show that the
// reader follows the orders and not the record positions. A test calls writeDictionary first, may
// then remove or shorten a file, and converts last. Both helpers meet in the module-wide slot of
// S_DDDATABASE, which writeDictionary refills for its driver and some tests read again afterwards.
Usual N(double v, int width, int dec = 0) { return Usual(kx::Number(v, width, dec)); }

// The rows of the sample dictionary, by the original aliases.
const std::vector<std::pair<const char*, std::vector<Values>>>& sample() {
    // clang-format off
    static const std::vector<std::pair<const char*, std::vector<Values>>> sample = {
        {"ddDBase",
         {{{"DBASE_NAME", "SALES"}, {"DBASE_CLAS", "SalesDb"}, {"DBASE_DESC", "Sales database"},
           {"DBASE_DRIV", "DBFNTX"}, {"DBASE_PATH", "C:\\SALES"}}}},
        {"ddtables",
         {{{"TABLE_FILE", "ORDERS"}, {"TABLE_ALIA", "ORDERS"}, {"TABLE_NAME", "Orders"}},
          {{"TABLE_FILE", "CUSTOMER.DBF"}, {"TABLE_ALIA", "CUSTOMER"}, {"TABLE_NAME", "Customers"},
           {"TABLE_OPEN", N(1, 2)}, {"TABLE_PKEY", "CUSTNO"}, {"TABLE_CLAS", "Customer"},
           {"TABLE_SUPE", "KXServer"}, {"TABLE_FPRE", "CU_"}, {"TABLE_DRIV", "DBFNTX"},
           {"TABLE_NOTE", "Main table"}, {"TABLE_ORDD", "CUST1"}, {"TABLE_PROD", N(1, 1)},
           {"TABLE_XTRA", "extra"}},
          {{"TABLE_FILE", "EMPTY"}, {"TABLE_ALIA", "EMPTY"}, {"TABLE_NAME", "Nothing"}},
          {{"TABLE_FILE", "NOTES"}, {"TABLE_ALIA", "notes"}, {"TABLE_NAME", "Notes"}}}},
        {"ddindexs",
         {{{"TABLE_ALIA", "CUSTOMER"}, {"NTX_ORDER", N(2, 2)}, {"NTX_EXPR", "NAME"}, {"NTX_DESCEN", true},
           {"NTX_TAG", "CUST2"}, {"NTX_FOR", "!deleted()"}},
          {{"TABLE_ALIA", "CUSTOMER"}, {"NTX_ORDER", N(1, 2)}, {"NTX_EXPR", "CUSTNO"}, {"NTX_UNIQUE", true},
           {"NTX_TAG", "CUST1"}},
          {{"TABLE_ALIA", "ORDERS"}, {"NTX_ORDER", N(1, 2)}, {"NTX_EXPR", "ORDNO"}, {"NTX_TAG", "ORD1"}}}},
        {"ddfields",
         {{{"TABLE_ALIA", "CUSTOMER"}, {"FIELD_ORDE", N(2, 3)}, {"FIELD_NAME", "NAME"}, {"FIELD_TYPE", "C"},
           {"FIELD_LEN", N(30, 3)}, {"FIELD_DESC", "Customer name"}},
          {{"TABLE_ALIA", "CUSTOMER"}, {"FIELD_ORDE", N(1, 3)}, {"FIELD_NAME", "CUSTNO"}, {"FIELD_TYPE", "C"},
           {"FIELD_LEN", N(6, 3)}, {"FIELD_DESC", "Customer number of the customer"}, {"FIELD_NOTE", "key"}},
          {{"TABLE_ALIA", "ORDERS"}, {"FIELD_ORDE", N(1, 3)}, {"FIELD_NAME", "AMOUNT"}, {"FIELD_TYPE", "N"},
           {"FIELD_LEN", N(10, 3)}, {"FIELD_DEC", N(2, 3)}, {"FIELD_DESC", "Amount"}},
          {{"TABLE_ALIA", "notes"}, {"FIELD_ORDE", N(1, 3)}, {"FIELD_NAME", "TEXT"}, {"FIELD_TYPE", "M"},
           {"FIELD_LEN", N(10, 3)}, {"FIELD_DESC", "Text"}}}},
        {"ddForms",
         {{{"TABLE_ALIA", "ORDERS"}, {"FORM_NO", N(12, 2)}, {"FORM_TITLE", "Order twelve"}},
          {{"TABLE_ALIA", "CUSTOMER"}, {"FORM_NO", N(1, 2)}, {"FORM_TITLE", "Customer entry"},
           {"FORM_STATU", "Enter a customer"}, {"FORM_RVALI", true}, {"FORM_RVBLO", "CheckIt()"},
           {"FORM_RSGET", N(2, 2)}},
          {{"TABLE_ALIA", "ORDERS"}, {"FORM_NO", N(3, 2)}, {"FORM_TITLE", "Order three"}}}},
        {"ddFGets",
         {{{"TABLE_ALIA", "CUSTOMER"}, {"FORM_NO", N(1, 2)}, {"FIELD_NAME", "NAME"}, {"EDIT_ORDER", N(2, 3)},
           {"EDIT_PROMP", "Name:"}},
          {{"TABLE_ALIA", "CUSTOMER"}, {"FORM_NO", N(1, 2)}, {"FIELD_NAME", "CUSTNO"}, {"EDIT_MODE", "E"},
           {"EDIT_ORDER", N(1, 3)}, {"EDIT_PROW", N(2, 3)}, {"EDIT_PCOL", N(3, 3)}, {"EDIT_PROMP", "Number:"},
           {"EDIT_GROW", N(2, 3)}, {"EDIT_GCOL", N(12, 3)}, {"EDIT_PICT", "@!"}, {"EDIT_WHEN", ".T."},
           {"EDIT_VALID", "!empty(custno)"}, {"EDIT_DEFAU", "'000000'"}, {"EDIT_MANDA", "never read"}},
          {{"TABLE_ALIA", "ORDERS"}, {"FORM_NO", N(12, 2)}, {"FIELD_NAME", "AMOUNT"}, {"EDIT_ORDER", N(1, 3)}},
          {{"TABLE_ALIA", "ORDERS"}, {"FORM_NO", N(13, 2)}, {"FIELD_NAME", "STRAY"}, {"EDIT_ORDER", N(1, 3)}}}},
        {"ddViews",
         {{{"TABLE_ALIA", "CUSTOMER"}, {"VIEW_NO", N(1, 2)}, {"VIEW_TITLE", "Customer list"}},
          {{"TABLE_ALIA", "ORDERS"}, {"VIEW_NO", N(2, 2)}, {"VIEW_TITLE", "Orders"}}}},
        {"ddVCols",
         {{{"TABLE_ALIA", "CUSTOMER"}, {"VIEW_NO", N(1, 2)}, {"FIELD_NAME", "NAME"}, {"VCOL_ORDER", N(2, 3)},
           {"VCOL_CBLOC", "name"}, {"VCOL_HEADI", "Name"}},
          {{"TABLE_ALIA", "CUSTOMER"}, {"VIEW_NO", N(1, 2)}, {"FIELD_NAME", "CUSTNO"}, {"VCOL_ORDER", N(1, 3)},
           {"VCOL_CBLOC", "custno"}, {"VCOL_PICTU", "@!"}, {"VCOL_HEADI", "No."}}}},
        {"ddMenus",
         {{{"MENU_NAME", "MAIN"}, {"MENU_TITLE", "Main menu"}, {"MENU_CHOIC", N(1, 2)}, {"MENU_PRESE", N(1, 1)},
           {"MENU_KILLM", N(1, 1)}},
          {{"MENU_NAME", "FILE"}, {"MENU_TITLE", "File"}}}},
        {"ddMItems",
         {{{"MENU_NAME", "MAIN"}, {"MITEM_ORDE", N(2, 2)}, {"MITEM_PROM", "Quit"}, {"MITEM_SELE", N(0, 1)}},
          {{"MENU_NAME", "MAIN"}, {"MITEM_ORDE", N(1, 2)}, {"MITEM_PROM", "Customers"},
           {"MITEM_MESS", "Edit customers"}, {"MITEM_SELE", N(1, 1)}, {"MITEM_BLOC", "CustEdit()"},
           {"MITEM_MODU", "CUSTMOD"}}}},
        {"ddrelats",
         {{{"PARENT", "GHOST"}, {"CHILD", "ORDERS"}},
          {{"PARENT", "CUSTOMER"}, {"CHILD", "ORDERS"}, {"PARENTKEY", "custno"}, {"CHILDKEY", "custno"},
           {"PARENTORD", "CUST1"}, {"CHILDORD", "ORD2"}, {"ACTION", "C"}, {"WIDOWOK", N(1, 1)},
           {"ORPHANOK", N(0, 1)}, {"ACTIONREPL", "R"}}}},
    };
    // clang-format on
    return sample;
}

// The rows stand out of "HELP1" order. Sorted, CUSTEDIT/CUSTNO comes first and gets id 00001,
// CUSTEDIT/NAME gets 00002 and ORDEDIT/AMOUNT 00003. The NAME topic points to CUSTEDIT/CUSTNO and
// so should end with pointer 00001, while NOWHERE/X matches no row and the last topic has no
// pointer at all.
const std::vector<Values>& helpRows() {
    // clang-format off
    static const std::vector<Values> help = {
        {{"PROC_NAME", "ORDEDIT"}, {"PROC_VAR", "AMOUNT"}, {"TITLE_TXT", "Amount"}, {"HLP_TXT", "Money"},
         {"POINT_PROC", "NOWHERE"}, {"POINT_VAR", "X"}},
        {{"PROC_NAME", "CUSTEDIT"}, {"PROC_VAR", "NAME"}, {"TITLE_TXT", "Customer name"},
         {"HLP_TXT", "See the number"}, {"POINT_PROC", "CUSTEDIT"}, {"POINT_VAR", "CUSTNO"}},
        {{"PROC_NAME", "CUSTEDIT"}, {"PROC_VAR", "CUSTNO"}, {"TITLE_TXT", "Customer number"},
         {"HLP_TXT", "Type the number"}},
    };
    // clang-format on
    return help;
}

// The description slot outlives a single test, so writeDictionary passes a driver each time and
// thereby gets a new description. Tables added or opened by an earlier test are then not carried
// over.
class CapellaReader : public kxtest::ReaderTest {
protected:
    // Writes the sample dictionary into T:\CAP\ with the driver, its help
    // file when asked, with every index.
    void writeDictionary(const std::string& driver, bool withHelp) {
        // The directory has to exist before the first CREATE writes into it.
        dir.mkdir("CAP");
        const DatabasePtr dict = S_DDDATABASE(nullptr, driver);
        // Added even when no help file is wanted: the description then knows the table while the
        // disk lacks it, which is the situation the tests without help need.
        GDCPHELPTABLE(*dict);
        // Set before the tables are created, so that their files land in this directory.
        dict->PATH(kx::Usual("T:\\CAP\\"));
        // The open mode is 0 for the required tables and -1 for the help table, so without
        // withHelp the help table alone is passed over. ASSERT_TRUE needs a function returning
        // void, and a failure leaves this helper, not the test that called it.
        for (const TableSpecPtr& t : dict->TABLES)
            if (t->OPENMODE == 0 || withHelp) ASSERT_TRUE(t->CREATE()) << t->ALIAS;
        // Comes before the loops, which reach through DATASERVER to append. The argument follows
        // withHelp: 0 when the help file was written, -1 when it was not.
        dict->NETUSE(withHelp ? 0 : -1);
        // Records are appended just as listed, so their record numbers differ from key order: in
        // ddfields NAME is record 1 and CUSTNO record 2. Later expectations rest on this.
        for (const auto& [alias, records] : sample())
            for (const Values& values : records)
                kxtest::appendValues(*dict->TABLEGET(Usual(alias))->DATASERVER, values);
        if (withHelp)
            for (const Values& values : helpRows())
                kxtest::appendValues(*dict->TABLEGET(Usual("ddhelp"))->DATASERVER, values);
        // Rebuilds the indexes once all the rows are in. It needs the tables open, so the close
        // comes after it; closing here also lets the tests read, cut or remove the files before
        // the reader opens them.
        dict->REINDEX();
        dict->CLOSE();
    }

    // The source object is local and is gone when this returns, so the tests look at the
    // dictionary after the reader has been destroyed. A kx::FatalStop passes straight through to
    // the caller, which the tests for missing and unreadable files depend on.
    void convert() {
        GDCPDATASOURCE source("T:\\CAP\\");
        source.SETPARAMETERS(std::string("T:\\CAP\\"));
        source.SOURCE2COMMON("T:\\GDD\\");
    }
};

// The progress lines of a run where every file is present, in order. A missing index adds
// "Creating Capella DDE indexes..." as the second line, and a missing help file drops "Reading
// help...".
const std::vector<std::string> kReadLines = {
    "Opening Capella DDE...", "Opening Capella DDE indexes...", "Reading tables, fields and indexes...",
    "Reading menus...",       "Reading relationships...",       "Reading help...",
    "Closing Capella DDE..."};

TEST_F(CapellaReader, SampleDictionaryBecomesOneApplicationInTheGdd) {
    writeDictionary("DBFNTX", true);
    // Taken after the dictionary is closed and before the conversion, so the later comparison
    // shows that reading leaves ddtables.dbf unchanged byte for byte.
    const std::string tablesBefore = bytes("CAP", "ddtables.dbf");
    convert();
    EXPECT_EQ(details(), kReadLines);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());
    EXPECT_EQ(bytes("CAP", "ddtables.dbf"), tablesBefore);

    EXPECT_EQ(rows("DDAPPS", {"AP_ID", "AP_ORIGIN"}), (std::vector<Row>{{"00001", "CP"}}));
    // The ids tie the rows together: the database is 00001 and belongs to application 00001, and
    // the tables below refer back to it through DB_ID.
    EXPECT_EQ(rows("DDDBASES", {"DB_ID", "AP_ID", "DB_NAME", "DB_CLASS", "DB_DESC", "DB_DRIVER", "DB_PATH"}),
              (std::vector<Row>{{"00001", "00001", "SALES", "SalesDb", "Sales database", "DBFNTX", "C:\\SALES"}}));
    // Key order of "DDTABLE1"; the alias typed in lower case keeps its rows.
    EXPECT_EQ(rows("DDTABLES",
                   {"TB_ID", "DB_ID", "TB_ALIAS", "TB_FILE", "TB_CAPTION", "TB_DESC", "TB_OPEN", "TB_PKEY", "TB_DRIVER",
                    "TB_CLASS", "TB_SUPER", "TB_FPREFIX", "TB_NOTES", "TB_ORDDEF", "TB_PROD", "TB_XINFO"}),
              (std::vector<Row>{
                  {"00001", "00001", "CUSTOMER", "CUSTOMER.DBF", "Customers", "Customers", "1", "CUSTNO", "DBFNTX",
                   "Customer", "KXServer", "CU_", "Main table", "CUST1", "1", "extra"},
                  {"00002", "00001", "EMPTY", "EMPTY", "Nothing", "Nothing", "0", "", "", "", "", "", "", "", "0", ""},
                  {"00003", "00001", "notes", "NOTES", "Notes", "Notes", "0", "", "", "", "", "", "", "", "0", ""},
                  {"00004", "00001", "ORDERS", "ORDERS", "Orders", "Orders", "0", "", "", "", "", "", "", "", "0", ""},
              }));
    // CUST1 has order number 1 and comes first although it was written after CUST2. ORD1 belongs
    // to table 00004 because ORDERS sorts last among the four aliases. A logical field the sample
    // leaves out reads as "F", and NTX_ID stays empty.
    EXPECT_EQ(rows("DDINDEXS",
                   {"NTX_ID", "TB_ID", "NTX_ORDER", "NTX_EXPR", "NTX_UNIQUE", "NTX_DESCEN", "NTX_TAG", "NTX_FOR"}),
              (std::vector<Row>{{"", "00001", "1", "CUSTNO", "T", "F", "CUST1", ""},
                                {"", "00001", "2", "NAME", "F", "T", "CUST2", "!deleted()"},
                                {"", "00004", "1", "ORDNO", "F", "F", "ORD1", ""}}));
    // Ids run on across the tables while DAFLD_ORDE starts again in each: CUSTOMER takes 1 and 2,
    // notes takes 3 and ORDERS takes 4. EMPTY has no fields and uses up no id.
    EXPECT_EQ(rows("DDFIELDS", {"DAFLD_ID", "TB_ID", "FIELD_ID", "DAFLD_ORDE"}),
              (std::vector<Row>{{"00001", "00001", "00001", "1"},
                                {"00002", "00001", "00002", "2"},
                                {"00003", "00003", "00003", "1"},
                                {"00004", "00004", "00004", "1"}}));
    // The caption is the description cut to the GDD's twenty characters.
    EXPECT_EQ(rows("DDFSPECS", {"FIELD_ID", "DB_ID", "FIELD_NAME", "FIELD_TYPE", "FIELD_LEN", "FIELD_DEC", "FIELD_CAPT",
                                "FIELD_DESC", "FIELD_NOTE"}),
              (std::vector<Row>{{"00001", "00001", "CUSTNO", "C", "6", "0", "Customer number of t",
                                 "Customer number of the customer", "key"},
                                {"00002", "00001", "NAME", "C", "30", "0", "Customer name", "Customer name", ""},
                                {"00003", "00001", "TEXT", "M", "10", "0", "Text", "Text", ""},
                                {"00004", "00001", "AMOUNT", "N", "10", "2", "Amount", "Amount", ""}}));
    // Form 3 sorts before form 12 and has no gets; form 13's get is not
    // form 12's.
    EXPECT_EQ(rows("DDFORMS", {"FORM_ID", "AP_ID", "TB_ID", "WIN_ID", "FORM_NAME", "FORM_TITLE", "FORM_STATU",
                               "FORM_RVALI", "FORM_RVBLO", "FORM_RSGET"}),
              (std::vector<Row>{
                  {"00001", "", "00001", "", "CUSTOMER1", "Customer entry", "Enter a customer", "T", "CheckIt()", "2"},
                  {"00002", "", "00004", "", "ORDERS3", "Order three", "", "F", "", "0"},
                  {"00003", "", "00004", "", "ORDERS12", "Order twelve", "", "F", "", "0"}}));
    // CUSTNO has order 1 and so precedes NAME, which was written first. The AMOUNT get hangs on
    // form 00003, the id given to ORDERS12. Numbers and texts missing from the sample read as "0"
    // and "".
    EXPECT_EQ(rows("DDFCONTS", {"FC_ID", "FORM_ID", "FIELD_NAME", "FC_MODE", "FC_ORDER", "FC_PROW", "FC_PCOL",
                                "FC_PROMPT", "FC_GROW", "FC_GCOL", "FC_PICTURE", "FC_WHEN", "FC_VALID", "FC_DEFAULT"}),
              (std::vector<Row>{{"00001", "00001", "CUSTNO", "E", "1", "2", "3", "Number:", "2", "12", "@!", ".T.",
                                 "!empty(custno)", "'000000'"},
                                {"00002", "00001", "NAME", "", "2", "0", "0", "Name:", "0", "0", "", "", "", ""},
                                {"00003", "00003", "AMOUNT", "", "1", "0", "0", "", "0", "0", "", "", "", ""}}));
    // A view without columns is a browse without columns.
    EXPECT_EQ(rows("DDBROWSE", {"BR_ID", "AP_ID", "TB_ID", "WIN_ID", "BR_NAME", "BR_TITLE"}),
              (std::vector<Row>{{"00001", "", "00001", "", "CUSTOMER1", "Customer list"},
                                {"00002", "", "00004", "", "ORDERS2", "Orders"}}));
    // Both columns hang on browse 00001 and are sorted by VCOL_ORDER, not by record. No row refers
    // to browse 00002.
    EXPECT_EQ(rows("DDBCOLS", {"BC_ID", "BR_ID", "FIELD_NAME", "BC_ORDER", "BC_BLOCK", "BC_PICTURE", "BC_HEADING"}),
              (std::vector<Row>{{"00001", "00001", "CUSTNO", "1", "custno", "@!", "No."},
                                {"00002", "00001", "NAME", "2", "name", "", "Name"}}));
    // Menus are numbered by name, so FILE becomes 00001 and MAIN 00002 although MAIN was written
    // first. The items checked next refer to MAIN by that second id.
    EXPECT_EQ(rows("DDMENUS", {"MENU_ID", "AP_ID", "MENU_NAME", "MENU_TITLE", "MENU_CHOIC", "MENU_KILLM"}),
              (std::vector<Row>{{"00001", "00001", "FILE", "File", "0", "0"},
                                {"00002", "00001", "MAIN", "Main menu", "1", "1"}}));
    // The numeric MITEM_SELE turns into a letter: 1 gives "Y" for Customers and 0 gives "N" for
    // Quit. Quit was written first but has order 2, so it comes second.
    EXPECT_EQ(
        rows("DDMITEMS", {"MI_ID", "MENU_ID", "MI_ORDER", "MI_PROMPT", "MI_MESSAGE", "MI_SELECT", "MI_BLOCK",
                          "MI_MODULE", "MI_MENU_ID"}),
        (std::vector<Row>{{"00001", "00002", "1", "Customers", "Edit customers", "Y", "CustEdit()", "CUSTMOD", ""},
                          {"00002", "00002", "2", "Quit", "", "N", "", "", ""}}));
    // A parent that is no table of the dictionary gets a blank key.
    EXPECT_EQ(
        rows("DDRELATS", {"REL_ID", "DB_ID", "REL_PARENT", "REL_CHILD", "REL_PAKEY", "REL_CHKEY", "REL_PATAG",
                          "REL_CHTAG", "REL_DELACT", "REL_UPDACT", "REL_WIDOK", "REL_ORPHOK"}),
        (std::vector<Row>{{"00001", "00001", "00001", "00004", "custno", "custno", "CUST1", "ORD2", "C", "R", "1", "0"},
                          {"00002", "00001", "", "00004", "", "", "", "", "", "", "0", "0"}}));
    // Topics in "HELP1" order; a pointer to a topic that does not exist
    // stays empty.
    EXPECT_EQ(rows("DDHELP", {"HELP_ID", "AP_ID", "HELP_NAME", "HELP_VAR", "HELP_TITLE", "HELP_TXT", "HELP_POINT"}),
              (std::vector<Row>{{"00001", "00001", "CUSTEDIT", "CUSTNO", "Customer number", "Type the number", ""},
                                {"00002", "00001", "CUSTEDIT", "NAME", "Customer name", "See the number", "00001"},
                                {"00003", "00001", "ORDEDIT", "AMOUNT", "Amount", "Money", ""}}));
    // The sample has no data for these GDD tables, so the conversion must leave them without rows.
    for (const char* untouched : {"DDTSETS", "DDTTSETS", "DDWINS", "DDWSETS", "DDEVENTS"})
        EXPECT_EQ(count(untouched), 0) << untouched;
    // The dictionary is closed again.
    S_DATABASE& dict = *S_DDDATABASE();
    // hasServer is asked first so that DATASERVER is used only where there is one. A table that
    // was never opened passes the check as closed.
    for (const TableSpecPtr& t : dict.TABLES) EXPECT_FALSE(t->hasServer() && t->DATASERVER->USED()) << t->ALIAS;
}

// The same sample with a compound-index driver and no help file. The source is built by hand here,
// not through convert, because the test looks at it between its construction and the conversion.
TEST_F(CapellaReader, CompoundIndexDictionaryIsReadWithDbfcdx) {
    writeDictionary("DBFCDX", false);
    GDCPDATASOURCE source("T:\\CAP\\");
    // Checked right after construction and before SETPARAMETERS, so the driver must already be
    // settled by the constructor.
    EXPECT_EQ(source.SUSPECTEDRDD(), "DBFCDX");
    EXPECT_EQ(source.DATABASE->DRIVER(), "DBFCDX");
    source.SETPARAMETERS(std::string("T:\\CAP\\"));
    source.SOURCE2COMMON("T:\\GDD\\");
    // The counts follow from the sample: four tables, four fields, and three of the four gets,
    // since the STRAY get names form 13, which does not exist.
    EXPECT_EQ(count("DDTABLES"), 4);
    EXPECT_EQ(count("DDFIELDS"), 4);
    EXPECT_EQ(count("DDFCONTS"), 3);
    // No help table was written, so none of the rows of helpRows may turn up.
    EXPECT_EQ(count("DDHELP"), 0);
    EXPECT_EQ(rows("DDMITEMS", {"MI_PROMPT"}), (std::vector<Row>{{"Customers"}, {"Quit"}}));
}

TEST_F(CapellaReader, WithoutHelpFileHelpIsSkipped) {
    // With false, neither the help table nor its index is on disk, though the description used for
    // writing contains the table.
    writeDictionary("DBFNTX", false);
    convert();
    // The help file's index is missing along with it, so the check for
    // missing index files rebuilds them.
    EXPECT_EQ(details(),
              (std::vector<std::string>{"Opening Capella DDE...", "Creating Capella DDE indexes...",
                                        "Opening Capella DDE indexes...", "Reading tables, fields and indexes...",
                                        "Reading menus...", "Reading relationships...", "Closing Capella DDE..."}));
    // Together the two counts show that the missing help costs nothing but the help rows.
    EXPECT_EQ(count("DDHELP"), 0);
    EXPECT_EQ(count("DDTABLES"), 4);
}

TEST_F(CapellaReader, MissingIndexFileIsRebuiltForTheCapellaKey) {
    writeDictionary("DBFNTX", true);
    const std::string fieldsBefore = bytes("CAP", "ddfields.dbf");
    // remove answers true only if the file was there, so this also proves that writeDictionary had
    // built the index and the test starts from the state it means to.
    ASSERT_TRUE(std::filesystem::remove(hostFile("CAP", "DDFIELD1.NTX")));
    convert();
    const std::vector<std::string> lines = details();
    // Has to stop the test when it fails, because the next check reads lines[1].
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Creating Capella DDE indexes...");
    EXPECT_EQ(count("DDFIELDS"), 4);
    // The rebuild may write the index file but must leave the table itself unchanged.
    EXPECT_EQ(bytes("CAP", "ddfields.dbf"), fieldsBefore);

    // The rebuilt file is the Capella order: its key and its order.
    ASSERT_FALSE(hostFile("CAP", "DDFIELD1.NTX").empty());
    // Opened directly and not through a description, so the index file is judged by its own
    // content.
    S_DBSERVER fields("T:\\CAP\\ddfields.dbf");
    ASSERT_TRUE(fields.USED());
    ASSERT_TRUE(fields.server().setIndex("T:\\CAP\\DDFIELD1.NTX"));
    // The key must be the one given in gdcpSchema. The GDD has an order of the same name,
    // DDFIELD1, so the presence of the file alone would not show whose key it was built with.
    EXPECT_EQ(fields.server().indexKey(1), "upper(table_alia)+str(field_orde,3)");
    std::vector<std::string> names;
    // With the index set, goTop and skip follow its order. Character fields come back padded to
    // their width, hence the RTrim.
    for (fields.server().goTop(); !fields.server().eof(); fields.server().skip())
        names.push_back(kx::RTrim(fields.server().fieldGet("FIELD_NAME").text()));
    // The upper() in the key puts the alias "notes" between CUSTOMER and ORDERS, so TEXT precedes
    // AMOUNT. Compared as typed, the lower-case "n" would sort behind "O" and swap the two.
    EXPECT_EQ(names, (std::vector<std::string>{"CUSTNO", "NAME", "TEXT", "AMOUNT"}));
    fields.server().close();
    // Another xBase reader walks it in the same order.
    const std::string order = independentOrder(hostFile("CAP", "DDFIELD1.NTX"));
    // The numbers are record numbers: CUSTNO is record 2, NAME 1, TEXT 4 and AMOUNT 3. An empty
    // answer means there is no second reading to compare, and the check is skipped.
    if (!order.empty()) EXPECT_EQ(order, "2,1,4,3");
}

// The help table is not among the tables that must be there, but its
// index is built with the others when it is missing.
TEST_F(CapellaReader, MissingHelpIndexIsBuiltWithTheOthersAndTheHelpRead) {
    writeDictionary("DBFNTX", true);
    ASSERT_TRUE(std::filesystem::remove(hostFile("CAP", "HELP1.NTX")));
    convert();
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());
    std::vector<std::string> lines = kReadLines;
    // Inserted behind "Opening Capella DDE...", which makes eight lines. "Reading help..." stays
    // in the list because the help table itself is still there.
    lines.insert(lines.begin() + 1, "Creating Capella DDE indexes...");
    EXPECT_EQ(details(), lines);
    // CUSTNO must come first for the pointer of NAME to read 00001, so this checks the order of
    // the rebuilt index as well as its presence.
    EXPECT_EQ(rows("DDHELP", {"HELP_VAR", "HELP_POINT"}),
              (std::vector<Row>{{"CUSTNO", ""}, {"NAME", "00001"}, {"AMOUNT", ""}}));
    EXPECT_FALSE(hostFile("CAP", "HELP1.NTX").empty());
}

TEST_F(CapellaReader, MissingDictionaryFileStopsBeforeAnythingIsWritten) {
    writeDictionary("DBFNTX", true);
    // One required table is enough for the stop; the other files and all the indexes are left in
    // place.
    ASSERT_TRUE(std::filesystem::remove(hostFile("CAP", "ddMItems.dbf")));
    try {
        convert();
        // Reached only if convert returns normally. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "no fatal stop";
    } catch (const kx::FatalStop& stop) {
        EXPECT_EQ(stop.message(), "One or more Capella DDE files do not exist");
    }
    // No application row and no progress line: the check for the files must come before the first
    // write to the GDD and even before "Opening Capella DDE..." is reported.
    EXPECT_EQ(count("DDAPPS"), 0);
    EXPECT_TRUE(details().empty());
}

TEST_F(CapellaReader, UnreadableDictionaryTableStopsCleanlyAndClosesTheDictionary) {
    writeDictionary("DBFNTX", true);
    // A truncated table file: not a DBF the engine can open.
    std::filesystem::resize_file(hostFile("CAP", "ddViews.dbf"), 10);
    try {
        convert();
        FAIL() << "no fatal stop";
    } catch (const kx::FatalStop& stop) {
        // The message names the table being opened, so it also shows that the stop came from
        // ddViews and not from an earlier table.
        EXPECT_EQ(stop.message(), "Error (0) opening T:\\CAP\\ddViews.DBF");
    }
    // The reference outlives the returned pointer because the slot goes on holding the database.
    // Tables opened before the failing one must be closed again even though the conversion ended
    // in an exception.
    S_DATABASE& dict = *S_DDDATABASE();
    for (const TableSpecPtr& t : dict.TABLES) EXPECT_FALSE(t->hasServer() && t->DATASERVER->USED()) << t->ALIAS;
}

// An index file that is there but damaged is not rebuilt (only a missing
// one is): the database layer reports it, which stops a run, and the
// reader ends without fault when the handler lets it go on.
TEST_F(CapellaReader, DamagedIndexFileIsReportedByTheDatabaseLayer) {
    writeDictionary("DBFNTX", true);
    // An NTX file starts with a header of 1024 bytes, so 100 bytes can't hold even that. The name
    // is still there, which keeps the check for missing index files from rebuilding it.
    std::filesystem::resize_file(hostFile("CAP", "DDFIELD1.NTX"), 100);
    // No exception is expected: the fixture collects the reported errors and lets the run go on.
    convert();
    // Stops the test when nothing was reported, since the next line reads errors[0].
    ASSERT_FALSE(errors.empty());
    // rfind with start position 0 can match only at the beginning, so this tests for a prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(errors[0].description.rfind("Corruption detected", 0), 0u) << errors[0].description;
    // The damaged order belongs to ddfields. The index of ddtables is intact, so all four tables
    // are still converted.
    EXPECT_EQ(count("DDTABLES"), 4);
}

}  // namespace
}  // namespace korvex
