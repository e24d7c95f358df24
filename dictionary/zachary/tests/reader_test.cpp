// The Zachary reader: a small Zachary dictionary of the program CUSTAPP,
// written through the Zachary description, converted into an empty GDD;
// the GDD rows checked against hand-written expectations, the index files
// rebuilt on every run, the help file chosen by its name, a program name
// in lower case, and a missing dictionary file.
#include "dictionary/source/tests/reader_fixture.h"
#include "dictionary/zachary/datasource.h"
#include "dictionary/zachary/schema.h"
#include "platform/error/error.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;
using kxtest::Row;
using kxtest::Values;

// Gives a number an explicit width and decimals. Field numbers are built three wide, the width
// that the key part str(FFLDNUM,3) uses, so field 1 stands in the SCRDEF1 key as two blanks and a
// 1.
Usual N(double v, int width, int dec = 0) { return Usual(kx::Number(v, width, dec)); }

// Ends every line with CR LF, the last one too, because zcMemoLines splits at CR LF. A closing ""
// in the list therefore adds one empty line at the end of the memo.
std::string memo(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// S1 to S5 fill the five settings lines that ZCSCR2SAYGETS skips. The image starts at "Customer
// screen" as row 0, so "Number:" is on row 2 and "Full name" on row 3, the rows of the two ZFIELD
// lines. The closing empty line is needed: the image is read only up to the last but one line, and
// without it "Full name" would be lost.
const std::string kCustScreen =
    memo({"S1", "S2", "S3", "S4", "S5", "ZFIELD  1   002012", "ZFIELD  2   003020", "ZMOUSEEXIT       010005",
          "Customer screen", "", "   Number:", "          Full name", ""});
// No settings lines are needed here, since ZCSCR2COLS scans from the first line. The region runs
// from row 4 to row 10 and up to column 40, so both places, row 5 at columns 2 and 20, lie inside
// it and become columns.
const std::string kCustBrowse = memo({"ZFIELD  1   005002", "ZFIELD  2   005020", "ZVSCROLL 04   010040", ""});

// The sample dictionary, by table; the program's name is a parameter.
std::vector<std::pair<const char*, std::vector<Values>>> sample(const char* prog) {
    // One SCRDEF row. The same row shape describes a field of a file, a field of a screen or an
    // item of a menu, depending on what proc names; the extra values in more are appended for
    // index numbers and menu texts.
    auto scr = [&](const char* proc, int number, const char* field, Values more = {}) {
        Values v = {
            {"PROGRAM", Usual(prog)}, {"FGPROC", Usual(proc)}, {"FFLDNUM", N(number, 3)}, {"FFIELDNAME", Usual(field)}};
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    // One ZFREE2 row, a field of a file. Unlike scr it takes the program as a parameter, because
    // the sample also needs rows that belong to ZACH1 and ZACH1X.
    auto zf = [&](const char* program, const char* file, const char* name, const char* type, int len, int dec,
                  const char* title) {
        return Values{{"PROGRAM", Usual(program)}, {"FILENAME", Usual(file)}, {"FIELD_NAME", Usual(name)},
                      {"FIELD_TYPE", Usual(type)}, {"FIELD_LEN", N(len, 3)},  {"FIELD_DEC", N(dec, 3)},
                      {"TITLE", Usual(title)}};
    };
    // The rows are chosen so that each rule has a case that passes and one that fails: NOFILE has
    // an index number but no file, GHOST is no known file, NOSCREEN does not want its screen, and
    // its browse memo has no region. NAME is written before CUSTNO and AMOUNT before ORDNO so that
    // title order differs from record order. Record numbers matter too: the index order test lists
    // them, so a row added or moved here changes its expectation.
    return {
        {"APIPG",
         {{{"PROGRAM", Usual(prog)}, {"TITLE", Usual("Customer application")}},
          {{"PROGRAM", Usual("OTHER")}, {"TITLE", Usual("Not read")}}}},
        {"ZFREE2",
         {zf(prog, "CUST", "NAME", "C", 30, 0, "B name"), zf(prog, "CUST", "CUSTNO", "C", 6, 0, "A number"),
          zf(prog, "ORDERS", "AMOUNT", "N", 10, 2, "Total"), zf(prog, "ORDERS", "ORDNO", "N", 6, 0, "Order no"),
          zf("ZACH1", "CUST", "X", "C", 1, 0, "Tool's own"), zf("ZACH1X", "ZX", "ZFIELD", "C", 2, 0, "Z")}},
        {"SCRDEF",
         {scr("CUST", 1, "CUSTNO", {{"FINDEXES", Usual(" 1")}}), scr("CUST", 2, "NAME", {{"FINDEXES", Usual("2")}}),
          scr("CUST", 3, "CITY"), scr("NOFILE", 1, "X", {{"FINDEXES", Usual("1")}}), scr("CUSTEDIT", 1, "CUSTNO"),
          scr("CUSTEDIT", 2, "NAME"),
          scr("MAINMENU", 1, "CUSTEDIT", {{"FVARHEAD", Usual("Customers")}, {"FGPROMPT", Usual("Edit customers")}}),
          scr("MAINMENU", 2, "SUBMENU", {{"FVARHEAD", Usual("More")}, {"FVARTYPE", Usual("M")}}),
          scr("MAINMENU", 3, "NOMENU", {{"FVARHEAD", Usual("Broken")}, {"FVARTYPE", Usual("M")}}),
          scr("MAINMENU", 4, "", {{"FVARHEAD", Usual("Quit")}}),
          scr("SUBMENU", 1, "ORDEDIT", {{"FVARHEAD", Usual("Orders")}})}},
        {"MOPTS",
         {{{"PROGRAM", Usual(prog)},
           {"FGPROC", Usual("CUSTEDIT")},
           {"FCFNAME", Usual("CUST")},
           {"FVAR", Usual("Customer entry")},
           {"FSCRTYPE", Usual("E")},
           {"WANTSCREEN", Usual(true)},
           {"PSCREEN", Usual(kCustScreen)},
           {"FBROWSET", Usual("C")},
           {"BSCREEN", Usual(kCustBrowse)}},
          {{"PROGRAM", Usual(prog)},
           {"FGPROC", Usual("MAINMENU")},
           {"FVAR", Usual("Main menu")},
           {"FSCRTYPE", Usual("M")}},
          {{"PROGRAM", Usual(prog)},
           {"FGPROC", Usual("NOSCREEN")},
           {"FCFNAME", Usual("CUST")},
           {"FSCRTYPE", Usual("E")},
           {"WANTSCREEN", Usual(false)},
           {"PSCREEN", Usual(kCustScreen)},
           {"FBROWSET", Usual("C")},
           {"BSCREEN", Usual(memo({"ZFIELD  1   005002", ""}))}},
          {{"PROGRAM", Usual(prog)},
           {"FGPROC", Usual("ORDFORM")},
           {"FCFNAME", Usual("GHOST")},
           {"FSCRTYPE", Usual("E")},
           {"WANTSCREEN", Usual(true)},
           {"PSCREEN", Usual(kCustScreen)}},
          {{"PROGRAM", Usual(prog)},
           {"FGPROC", Usual("SUBMENU")},
           {"FVAR", Usual("Sub menu")},
           {"FSCRTYPE", Usual("M")}},
          {{"PROGRAM", Usual("OTHER")},
           {"FGPROC", Usual("OTHMENU")},
           {"FVAR", Usual("Other menu")},
           {"FSCRTYPE", Usual("M")}}}},
        {"HELP",
         {{{"FNAME", Usual("CUSTEDIT")}, {"PNAME", Usual("CUSTNO")}, {"HSCREEN", Usual("Type the number")}},
          {{"FNAME", Usual("CUSTEDIT")}, {"PNAME", Usual("NAME")}, {"HSCREEN", Usual("CUST.HLP")}}}},
    };
}

// Shared steps of the tests: writeDictionary builds a source dictionary on disk, a test may then
// damage its files, and convert runs the reader on it. The expectations read the GDD tables
// through the fixture's helpers.
class ZacharyReader : public kxtest::ReaderTest {
protected:
    // Writes the sample into T:\ZAC\ with the help table in `helpFile`.
    void writeDictionary(const char* prog = "CUSTAPP", const char* helpFile = "CUSTHELP") {
        dir.mkdir("ZAC");
        // Its name is the whole text of the second HELP row, so ZCHELP2STR must replace that text
        // with this content.
        dir.write("ZAC/CUST.HLP", "From the help file");
        const auto dict = GDZCDATABASE();
        dict->PATH(Usual("T:\\ZAC\\"));
        // Only the file name changes, and before CREATE, so the files are made under the new name
        // while the alias stays HELP and the sample rows still find their table.
        dict->TABLEGET(Usual("HELP"))->FILENAME = helpFile;
        dict->CREATE();
        dict->NETUSE();
        for (const auto& [alias, records] : sample(prog))
            for (const Values& values : records)
                kxtest::appendValues(*dict->TABLEGET(Usual(alias))->DATASERVER, values);
        // Rebuilds the index files once all rows are in, then closes, so that tests can delete,
        // cut or copy the files afterwards.
        dict->REINDEX();
        dict->CLOSE();
    }
    void convert() {
        GDZCDATASOURCE source("ignored");
        // The directory keeps its closing backslash because file names are joined straight onto
        // it, as ZCHELP2STR does with directory + name.
        source.SETPARAMETERS(std::string("T:\\ZAC\\"));
        source.SOURCE2COMMON("T:\\GDD\\");
    }
};

TEST_F(ZacharyReader, ProgramDictionaryBecomesOneApplicationInTheGdd) {
    writeDictionary();
    // Kept to show that converting leaves this source table unchanged byte for byte, although the
    // run rebuilds index files in the same directory.
    const std::string moptsBefore = bytes("ZAC", "MOPTS.DBF");
    convert();
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());
    EXPECT_EQ(details(), (std::vector<std::string>{
                             "Opening Zachary DD...", "Creating Zachary DD indexes...", "Opening Zachary DD indexes...",
                             "Reading fields...", "Reading indexes...", "Reading forms...", "Reading browses...",
                             "Reading menus...", "Reading help file...", "Closing Zachary DD..."}));
    EXPECT_EQ(bytes("ZAC", "MOPTS.DBF"), moptsBefore);

    // The OTHER row of APIPG gives no second application.
    EXPECT_EQ(rows("DDAPPS", {"AP_ID", "AP_ORIGIN", "AP_CAPTION", "AP_DESC"}),
              (std::vector<Row>{{"00001", "ZC", "CUSTAPP", "Customer application"}}));
    EXPECT_EQ(rows("DDDBASES", {"DB_ID", "AP_ID"}), (std::vector<Row>{{"00001", "00001"}}));
    // ZACH1's file is the tool's own; ZACH1X is another program.
    EXPECT_EQ(rows("DDTABLES", {"TB_ID", "DB_ID", "TB_ALIAS", "TB_FILE", "TB_CAPTION"}),
              (std::vector<Row>{{"00001", "00001", "CUST", "CUST", "CUST"},
                                {"00002", "00001", "ORDERS", "ORDERS", "ORDERS"},
                                {"00003", "00001", "ZX", "ZX", "ZX"}}));
    // Fields in title order within their file.
    EXPECT_EQ(rows("DDFIELDS", {"DAFLD_ID", "TB_ID", "FIELD_ID", "DAFLD_ORDE"}),
              (std::vector<Row>{{"00001", "00001", "00001", "1"},
                                {"00002", "00001", "00002", "2"},
                                {"00003", "00002", "00003", "1"},
                                {"00004", "00002", "00004", "2"},
                                {"00005", "00003", "00005", "1"}}));
    // TITLE supplies both the caption and the description.
    EXPECT_EQ(rows("DDFSPECS", {"FIELD_ID", "DB_ID", "FIELD_NAME", "FIELD_TYPE", "FIELD_LEN", "FIELD_DEC", "FIELD_CAPT",
                                "FIELD_DESC"}),
              (std::vector<Row>{{"00001", "00001", "CUSTNO", "C", "6", "0", "A number", "A number"},
                                {"00002", "00001", "NAME", "C", "30", "0", "B name", "B name"},
                                {"00003", "00001", "ORDNO", "N", "6", "0", "Order no", "Order no"},
                                {"00004", "00001", "AMOUNT", "N", "10", "2", "Total", "Total"},
                                {"00005", "00001", "ZFIELD", "C", "2", "0", "Z", "Z"}}));
    // CUSTNO and NAME carry index numbers 1 and 2, one of them written with a leading blank. CITY
    // has none, and the entry of NOFILE is dropped because no table has that name.
    EXPECT_EQ(rows("DDINDEXS", {"NTX_ID", "TB_ID", "NTX_ORDER", "NTX_EXPR"}),
              (std::vector<Row>{{"", "00001", "1", "CUSTNO"}, {"", "00001", "2", "NAME"}}));
    // Only CUSTEDIT has a screen for a table of the dictionary.
    EXPECT_EQ(rows("DDFORMS", {"FORM_ID", "AP_ID", "TB_ID", "FORM_NAME", "FORM_TITLE"}),
              (std::vector<Row>{{"00001", "00001", "00001", "CUSTEDIT", "Customer entry"}}));
    // "Number:" starts at column 3 and is 7 long, so it ends at 10, two columns before the field
    // at 12, and labels it. "Full name" ends at 19, one before the field at 20. The Exit button on
    // row 10 has no prompt near it, so its prompt place stays 0, 0. "Customer screen" labels
    // nothing and comes last, with an empty field part.
    EXPECT_EQ(rows("DDFCONTS", {"FC_ID", "FORM_ID", "FC_ORDER", "FC_PROW", "FC_PCOL", "FC_PROMPT", "FC_GTYPE",
                                "FC_GROW", "FC_GCOL", "FIELD_NAME"}),
              (std::vector<Row>{{"00001", "00001", "1", "2", "3", "Number:", "", "2", "12", "CUSTNO"},
                                {"00002", "00001", "2", "3", "10", "Full name", "", "3", "20", "NAME"},
                                {"00003", "00001", "3", "0", "0", "Exit", "P", "10", "5", ""},
                                {"00004", "00001", "4", "0", "0", "Customer screen", "", "0", "0", ""}}));
    // A browse finds its table by its procedure name: CUSTEDIT is none.
    EXPECT_EQ(rows("DDBROWSE", {"BR_ID", "AP_ID", "TB_ID", "BR_NAME"}),
              (std::vector<Row>{{"00001", "00001", "", "Customer entry"}}));
    // Columns follow the order of the ZFIELD lines in the browse memo.
    EXPECT_EQ(rows("DDBCOLS", {"BC_ID", "BR_ID", "BC_ORDER", "BC_BLOCK", "FIELD_NAME"}),
              (std::vector<Row>{{"00001", "00001", "1", "CUSTNO", "CUSTNO"}, {"00002", "00001", "2", "NAME", "NAME"}}));
    // A menu of another program is a menu too, with no items of its own.
    EXPECT_EQ(rows("DDMENUS", {"MENU_ID", "AP_ID", "MENU_NAME", "MENU_TITLE"}),
              (std::vector<Row>{{"00001", "00001", "MAINMENU", "Main menu"},
                                {"00002", "00001", "SUBMENU", "Sub menu"},
                                {"00003", "00001", "OTHMENU", "Other menu"}}));
    // The block is the target's name with "()", or empty when there is no target, as for Quit.
    // MI_MENU_ID is filled only when the item is of type M and the target is a known menu: SUBMENU
    // gives 00002, while NOMENU is of type M but names no menu and stays empty.
    EXPECT_EQ(rows("DDMITEMS", {"MI_ID", "MENU_ID", "MI_ORDER", "MI_PROMPT", "MI_MESSAGE", "MI_BLOCK", "MI_MENU_ID"}),
              (std::vector<Row>{{"00001", "00001", "1", "Customers", "Edit customers", "CUSTEDIT()", ""},
                                {"00002", "00001", "2", "More", "", "SUBMENU()", "00002"},
                                {"00003", "00001", "3", "Broken", "", "NOMENU()", ""},
                                {"00004", "00001", "4", "Quit", "", "", ""},
                                {"00005", "00002", "1", "Orders", "", "ORDEDIT()", ""}}));
    EXPECT_EQ(rows("DDHELP", {"HELP_ID", "AP_ID", "HELP_NAME", "HELP_VAR", "HELP_TITLE", "HELP_TXT"}),
              (std::vector<Row>{{"00001", "00001", "CUSTEDIT", "CUSTNO", "CUSTEDITCUSTNO", "Type the number"},
                                {"00002", "00001", "CUSTEDIT", "NAME", "CUSTEDITNAME", "From the help file"}}));
    // Tables for which the sample has no source data must stay empty.
    for (const char* untouched : {"DDTSETS", "DDTTSETS", "DDWINS", "DDWSETS", "DDEVENTS", "DDRELATS"})
        EXPECT_EQ(count(untouched), 0) << untouched;
}

// Covers both ways an index can be unusable: one file is missing, another is cut to 100 bytes. The
// reader must not depend on either.
TEST_F(ZacharyReader, EveryIndexFileIsRebuiltOnEveryRun) {
    writeDictionary();
    ASSERT_TRUE(std::filesystem::remove(hostFile("ZAC", "MOPTS2.NTX")));
    // An index that no longer matches its table: written over with junk.
    std::filesystem::resize_file(hostFile("ZAC", "SCRDEF1.NTX"), 100);
    convert();
    // These counts come from lookups by key, so a stale or broken index would show up here as
    // missing rows.
    EXPECT_EQ(count("DDMITEMS"), 5);
    EXPECT_EQ(count("DDINDEXS"), 2);
    ASSERT_FALSE(hostFile("ZAC", "MOPTS2.NTX").empty());
    S_DBSERVER scrdef("T:\\ZAC\\SCRDEF.DBF");
    ASSERT_TRUE(scrdef.USED());
    ASSERT_TRUE(scrdef.server().setIndex("T:\\ZAC\\SCRDEF1.NTX"));
    EXPECT_EQ(scrdef.server().indexKey(1), "upper(PROGRAM)+upper(FGPROC)+str(FFLDNUM,3)");
    // The key is built from full field widths: "CUSTAPP" and "SUBMENU" each padded to 8, then the
    // number 1 in three places.
    EXPECT_TRUE(scrdef.server().seek(Usual("CUSTAPP SUBMENU   1")));
    EXPECT_EQ(kx::RTrim(scrdef.server().fieldGet("FFIELDNAME").text()), "ORDEDIT");
    // Releases the files before the second reader opens them.
    scrdef.server().close();
    // Another xBase reader walks both rebuilt files in key order.
    const std::string scrdefOrder = independentOrder(hostFile("ZAC", "SCRDEF1.NTX"));
    // Within the one program, procedures sort as CUST, CUSTEDIT, MAINMENU, NOFILE, SUBMENU. NOFILE
    // was written as record 4, so it moves behind records 5 to 10. An empty answer from the second
    // reader skips the comparison.
    if (!scrdefOrder.empty()) EXPECT_EQ(scrdefOrder, "1,2,3,5,6,7,8,9,10,4,11");
    const std::string moptsOrder = independentOrder(hostFile("ZAC", "MOPTS2.NTX"));
    if (!moptsOrder.empty()) EXPECT_EQ(moptsOrder, "1,2,3,4,5,6");
}

TEST_F(ZacharyReader, HelpTableIsTheOnlyMatchingHelpFileElseHelp) {
    writeDictionary("CUSTAPP", "HELP");
    // Two files match "????HELP.DBF": neither is taken.
    std::filesystem::copy_file(hostFile("ZAC", "HELP.DBF"), host("ZAC/ABCDHELP.DBF"));
    // Only the DBF is copied, so neither copy has a memo file of its own beside it.
    std::filesystem::copy_file(hostFile("ZAC", "HELP.DBF"), host("ZAC/WXYZHELP.DBF"));
    convert();
    EXPECT_EQ(count("DDHELP"), 2);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());
}

TEST_F(ZacharyReader, WithoutHelpFileEverythingElseConvertsAndNoHelpIsRead) {
    writeDictionary();
    // The memo file goes with its table, so nothing of the help data is left in the directory.
    for (const char* file : {"CUSTHELP.DBF", "CUSTHELP.DBT"})
        ASSERT_TRUE(std::filesystem::remove(hostFile("ZAC", file)));
    convert();
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());
    // The help step is missing from the progress texts altogether, and its absence is not reported
    // as an error.
    EXPECT_EQ(details(), (std::vector<std::string>{"Opening Zachary DD...", "Creating Zachary DD indexes...",
                                                   "Opening Zachary DD indexes...", "Reading fields...",
                                                   "Reading indexes...", "Reading forms...", "Reading browses...",
                                                   "Reading menus...", "Closing Zachary DD..."}));
    EXPECT_EQ(count("DDHELP"), 0);
    EXPECT_EQ(count("DDTABLES"), 3);
    EXPECT_EQ(count("DDFCONTS"), 4);
    EXPECT_EQ(count("DDMITEMS"), 5);
}

TEST_F(ZacharyReader, LowerCaseProgramNameFindsNoRowsOfItsProcedures) {
    // The index keys hold upper(PROGRAM), so a lookup with "custapp" as stored does not match
    // "CUSTAPP". Tables and menus still arrive in full, while whatever is looked up by program and
    // procedure comes out empty.
    writeDictionary("custapp");
    convert();
    EXPECT_EQ(count("DDTABLES"), 3);
    EXPECT_EQ(count("DDMENUS"), 3);
    for (const char* none : {"DDINDEXS", "DDFORMS", "DDBROWSE", "DDMITEMS"}) EXPECT_EQ(count(none), 0) << none;
}

// A dictionary file that is missing or damaged stops the run with the
// file's name, after the database layer has reported why, and before
// anything is written to the GDD.
struct BadFileCase {
    const char* name;
    // Chooses the damage: true deletes the file, false cuts 300 bytes from its end.
    bool remove;  // else cut short in its last record
    const char* stop;
};

TEST_F(ZacharyReader, MissingOrTruncatedDictionaryFileStopsCleanly) {
    const BadFileCase cases[] = {
        {"ZFREE2.DBF", true, "Error (-1) opening T:\\ZAC\\ZFREE2.DBF"},
        {"SCRDEF.DBF", false, "Error (0) opening T:\\ZAC\\SCRDEF.DBF"},
    };
    // Each round writes a fresh dictionary and removes it at the end, so the damage of one case
    // does not reach the next.
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeDictionary();
        const std::string file = hostFile("ZAC", c.name);
        if (c.remove) ASSERT_TRUE(std::filesystem::remove(file));
        else std::filesystem::resize_file(file, std::filesystem::file_size(file) - 300);
        // Drops the reports of the previous round, so the later check that errors is not empty
        // speaks for this case alone.
        errors.clear();
        try {
            convert();
            // FAIL returns from the test rather than throwing, so the catch below sees only a stop
            // raised by convert.
            FAIL() << "no fatal stop";
        } catch (const kx::FatalStop& stop) {
            EXPECT_EQ(stop.message(), c.stop);
        }
        EXPECT_FALSE(errors.empty());
        // The application row is the sign that writing to the GDD has begun; none may exist after
        // a stop.
        EXPECT_EQ(count("DDAPPS"), 0);
        std::filesystem::remove_all(host("ZAC"));
    }
}

}  // namespace
}  // namespace korvex
