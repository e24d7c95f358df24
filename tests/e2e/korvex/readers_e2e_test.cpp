// End to end: dictionaries of the shapes a user brings (a Capella DDE
// dictionary copied without its index files, a compound-index Capella DDE
// dictionary with a help table, a Zachary dictionary without a help table,
// Orvane Qarn prefixes that name no file) made by the test through the
// readers' own descriptions and converted by the real program,
// `korvex convert --what dictionary`, headless. The test reads the exit
// code, the boxes of the transcript, the GDD rows through `kxdb dump`, the
// modules written, and what became of the dictionary's own files.
#include "dictionary/capella/datasource.h"
#include "dictionary/capella/schema.h"
#include "dictionary/orvane/datasource.h"
#include "dictionary/source/tests/reader_fixture.h"
#include "dictionary/zachary/schema.h"
#include "tests/support/convert_run.h"
#include "tests/support/text_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

namespace korvex {
namespace {

using kx::Usual;
using kxtest::Row;
using kxtest::Values;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

Usual N(double v, int width) { return Usual(kx::Number(v, width, 0)); }

constexpr const char* kComplete = "Conversion complete.\r\n\r\nThe Progress Report has been written to KORVEX.LOG.";

bool isIndexFile(const std::string& name) {
    const std::string upper = kx::Upper(name);
    return upper.ends_with(".NTX") || upper.ends_with(".CDX");
}

class ReaderRun : public kxtest::GddTest {
protected:
    // Runs the conversion of the dictionary in `dictionary` (a directory
    // below the test's) with the input format, into T:\OUT with the GDD
    // kept in T:\GDD, every question answered Yes; `more` options follow.
    kxtest::ProgramResult convert(const std::string& format, const std::string& dictionary,
                                  const std::vector<std::string>& more = {}) {
        kx::rdd::DBCloseAll();
        dir.mkdir("OUT");
        dir.mkdir("GDD");
        std::vector<std::string> options = {"--what",         "dictionary",     "--format",  format,  "--dictionary",
                                            dir / dictionary, "--output",       dir / "OUT", "--gdd", dir / "GDD",
                                            "--no-import",    "--no-erase-gdd", "--yes"};
        options.insert(options.end(), more.begin(), more.end());
        return kxtest::runConvert(KORVEX_EXE, dir, tools, options, transcript);
    }

    // The rows of a GDD table through kxdb, in record order, the fields
    // given: text without trailing blanks, numbers as written, logicals
    // "T"/"F".
    std::vector<Row> gddRows(const char* table, const std::vector<const char*>& fields) {
        const auto dumped = kxtest::runProgram(KXDB_EXE, {"dump", dir / ("GDD/" + std::string(table) + ".DBF")}, tools);
        EXPECT_EQ(dumped.exitCode, 0) << dumped.output;
        std::vector<Row> rows;
        for (const std::string& line : kxtest::textLines(dumped.output)) {
            const nlohmann::json record = nlohmann::json::parse(line);
            Row row;
            for (const char* field : fields) {
                const nlohmann::json& value = record.at(field);
                if (value.is_string()) row.push_back(kx::RTrim(kxtest::bytesOf(value.get<std::string>())));
                else if (value.is_boolean()) row.push_back(value.get<bool>() ? "T" : "F");
                else row.push_back(value.dump());
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The files of a directory below the test's, by name, with their bytes.
    std::map<std::string, std::string> files(const std::string& directory) const {
        return kxtest::filesIn(dir.path() / directory);
    }

    // Every file of the dictionary but its index files has the bytes it
    // had before the run, and no other file came.
    void expectOnlyIndexFilesChanged(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
        for (const auto& [name, bytes] : after) {
            if (isIndexFile(name)) continue;
            ASSERT_TRUE(before.count(name)) << name << " was written into the dictionary";
            EXPECT_EQ(bytes, before.at(name)) << name << " changed";
        }
        for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << name << " is gone";
    }

    // Each index order as an independent reader (perl XBase::Index) walks
    // it: "recno=key,..." with the keys' trailing blanks cut; one line per
    // {file, tag} asked, tag "" for an NTX file. Empty when the reader is
    // not installed.
    std::string independentWalk(const std::string& directory,
                                const std::vector<std::pair<std::string, std::string>>& orders) {
        if (!kxtest::haveCommand("perl -MXBase::Index -e 1")) return {};
        const std::string script = tools.write("walk.pl", R"PL(
use XBase::Index;
my $dir = shift;
while (@ARGV) {
    my ($file, $tag) = (shift, shift);
    my $idx = $tag ne '' ? XBase::Index->new("$dir/$file", tag => $tag, type => 'C')
                         : XBase::Index->new("$dir/$file", type => 'C');
    die "no index $file $tag: " . XBase::Index->errstr . "\n" unless $idx;
    $idx->prepare_select;
    my @keys;
    while (my @k = $idx->fetch) { (my $key = $k[0]) =~ s/ +$//; push @keys, "$k[1]=$key" }
    print "$file $tag: ", join(',', @keys), "\n";
}
)PL");
        std::string command = "perl " + kxtest::shellQuote(script) + " " + kxtest::shellQuote(dir / directory);
        for (const auto& [file, tag] : orders)
            command += " " + kxtest::shellQuote(file) + " " + kxtest::shellQuote(tag);
        int status = -1;
        const std::string out = kxtest::runCommand(command + " 2>&1", &status);
        EXPECT_EQ(status, 0) << out;
        return out;
    }

    // The lines of an output file, split at CR LF.
    std::vector<std::string> outLines(const std::string& name) const {
        return kxtest::crlfLines(kxtest::readFile(dir / ("OUT/" + name)));
    }

    kxtest::TempDir tools;  // transcript and program output
    kxtest::Transcript transcript;
};

// ---- Capella DDE --------------------------------------------------------------------------------

// A small Capella dictionary: one table with two fields and an index, a
// form with a get, a view with a column, a menu with an item, and two
// help topics of which one points to the other.
const std::vector<std::pair<const char*, std::vector<Values>>>& capellaRows() {
    // clang-format off
    static const std::vector<std::pair<const char*, std::vector<Values>>> rows = {
        {"ddDBase", {{{"DBASE_NAME", "SALES"}, {"DBASE_DRIV", "DBFNTX"}}}},
        {"ddtables", {{{"TABLE_FILE", "CUSTOMER"}, {"TABLE_ALIA", "CUSTOMER"}, {"TABLE_NAME", "Customers"}}}},
        {"ddindexs", {{{"TABLE_ALIA", "CUSTOMER"}, {"NTX_ORDER", N(1, 2)}, {"NTX_EXPR", "CUSTNO"}, {"NTX_TAG", "CUST1"}}}},
        {"ddfields",
         {{{"TABLE_ALIA", "CUSTOMER"}, {"FIELD_ORDE", N(2, 3)}, {"FIELD_NAME", "NAME"}, {"FIELD_TYPE", "C"},
           {"FIELD_LEN", N(30, 3)}, {"FIELD_DESC", "Name"}},
          {{"TABLE_ALIA", "CUSTOMER"}, {"FIELD_ORDE", N(1, 3)}, {"FIELD_NAME", "CUSTNO"}, {"FIELD_TYPE", "C"},
           {"FIELD_LEN", N(6, 3)}, {"FIELD_DESC", "Number"}}}},
        {"ddForms", {{{"TABLE_ALIA", "CUSTOMER"}, {"FORM_NO", N(1, 2)}, {"FORM_TITLE", "Customer entry"}}}},
        {"ddFGets",
         {{{"TABLE_ALIA", "CUSTOMER"}, {"FORM_NO", N(1, 2)}, {"FIELD_NAME", "CUSTNO"}, {"EDIT_ORDER", N(1, 3)},
           {"EDIT_GROW", N(2, 3)}, {"EDIT_GCOL", N(12, 3)}, {"EDIT_PROMP", "Number:"}}}},
        {"ddViews", {{{"TABLE_ALIA", "CUSTOMER"}, {"VIEW_NO", N(1, 2)}, {"VIEW_TITLE", "Customer list"}}}},
        {"ddVCols",
         {{{"TABLE_ALIA", "CUSTOMER"}, {"VIEW_NO", N(1, 2)}, {"FIELD_NAME", "NAME"}, {"VCOL_ORDER", N(1, 3)}}}},
        {"ddMenus", {{{"MENU_NAME", "MAIN"}, {"MENU_TITLE", "Main menu"}}}},
        {"ddMItems",
         {{{"MENU_NAME", "MAIN"}, {"MITEM_ORDE", N(1, 2)}, {"MITEM_PROM", "&Customers"},
           {"MITEM_BLOC", "CustEdit()"}}}},
        {"ddhelp",
         {{{"PROC_NAME", "CUSTEDIT"}, {"PROC_VAR", "NAME"}, {"TITLE_TXT", "Name"}, {"HLP_TXT", "See the number"},
           {"POINT_PROC", "CUSTEDIT"}, {"POINT_VAR", "CUSTNO"}},
          {{"PROC_NAME", "CUSTEDIT"}, {"PROC_VAR", "CUSTNO"}, {"TITLE_TXT", "Number"},
           {"HLP_TXT", "Type the number"}}}},
    };
    // clang-format on
    return rows;
}

class CapellaRun : public ReaderRun, public ::testing::WithParamInterface<std::string> {
protected:
    bool compound() const { return GetParam() == "DBFCDX"; }

    // Writes the dictionary with its help table into T:\CAP\ with the
    // driver, every index built; keeps every order as {file, tag} (tag ""
    // for an NTX file). The help table is written as the dictionary's
    // driver writes it (an FPT memo file with the compound-index driver).
    void writeCapella() {
        dir.mkdir("CAP");
        const DatabasePtr dict = S_DDDATABASE(nullptr, GetParam());
        GDCPHELPTABLE(*dict);
        dict->PATH(Usual("T:\\CAP\\"));
        for (const TableSpecPtr& t : dict->TABLES) ASSERT_TRUE(t->CREATE({}, Usual(GetParam()))) << t->ALIAS;
        dict->NETUSE(0);
        for (const auto& [alias, records] : capellaRows())
            for (const Values& values : records)
                kxtest::appendValues(*dict->TABLEGET(Usual(alias))->DATASERVER, values);
        dict->REINDEX();
        dict->CLOSE();
        ASSERT_TRUE(errors.empty()) << errors.front().description;
        for (const TableSpecPtr& t : dict->TABLES)
            for (const IndexSpecPtr& i : t->INDEXLIST) {
                if (const auto* cdx = dynamic_cast<const S_TABLESPECCDX*>(t.get())) {
                    orders.emplace_back(cdx->INDEXFILENAME(), i->TAG);
                } else {
                    const std::string file = i->FULLFILENAME();
                    orders.emplace_back(file.substr(file.rfind('\\') + 1), "");
                }
            }
    }

    std::vector<std::pair<std::string, std::string>> orders;
};

// A dictionary copied without its index files, and a compound-index
// dictionary with a help table (whose help order, an NTX file, Capella DDE
// does not keep): the missing index files are built, the help included,
// and the whole dictionary comes into the GDD and the modules.
TEST_P(CapellaRun, DictionaryWithMissingIndexFilesConvertsWholeWithItsHelp) {
    writeCapella();
    std::string walkBefore;
    if (compound()) {
        // The compound files are all there; the help order is not.
        ASSERT_TRUE(std::filesystem::remove(dir / "CAP/HELP1.NTX"));
        orders.pop_back();
        walkBefore = independentWalk("CAP", orders);
        orders.emplace_back("HELP1.NTX", "");
    } else {
        walkBefore = independentWalk("CAP", orders);
        for (const auto& [file, tag] : orders) ASSERT_TRUE(std::filesystem::remove(dir / ("CAP/" + file))) << file;
    }
    const auto before = files("CAP");

    const auto result = convert("capella", "CAP");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(transcript.boxTexts(), ElementsAre(kComplete));

    EXPECT_EQ(gddRows("DDTABLES", {"TB_ID", "TB_ALIAS", "TB_FILE", "TB_CAPTION"}),
              (std::vector<Row>{{"00001", "CUSTOMER", "CUSTOMER", "Customers"}}));
    EXPECT_EQ(gddRows("DDINDEXS", {"TB_ID", "NTX_ORDER", "NTX_EXPR", "NTX_TAG"}),
              (std::vector<Row>{{"00001", "1", "CUSTNO", "CUST1"}}));
    EXPECT_EQ(gddRows("DDFSPECS", {"FIELD_ID", "FIELD_NAME", "FIELD_LEN"}),
              (std::vector<Row>{{"00001", "CUSTNO", "6"}, {"00002", "NAME", "30"}}));
    EXPECT_EQ(gddRows("DDFORMS", {"FORM_ID", "TB_ID", "FORM_NAME", "FORM_TITLE"}),
              (std::vector<Row>{{"00001", "00001", "CUSTOMER1", "Customer entry"}}));
    EXPECT_EQ(gddRows("DDFCONTS", {"FORM_ID", "FIELD_NAME", "FC_PROMPT"}),
              (std::vector<Row>{{"00001", "CUSTNO", "Number:"}}));
    EXPECT_EQ(gddRows("DDBROWSE", {"BR_ID", "TB_ID", "BR_NAME", "BR_TITLE"}),
              (std::vector<Row>{{"00001", "00001", "CUSTOMER1", "Customer list"}}));
    EXPECT_EQ(gddRows("DDBCOLS", {"BR_ID", "FIELD_NAME"}), (std::vector<Row>{{"00001", "NAME"}}));
    EXPECT_EQ(gddRows("DDMITEMS", {"MENU_ID", "MI_PROMPT", "MI_BLOCK"}),
              (std::vector<Row>{{"00001", "&Customers", "CustEdit()"}}));
    // The help in its order, the cross reference resolved.
    EXPECT_EQ(gddRows("DDHELP", {"HELP_ID", "HELP_NAME", "HELP_VAR", "HELP_TITLE", "HELP_TXT", "HELP_POINT"}),
              (std::vector<Row>{{"00001", "CUSTEDIT", "CUSTNO", "Number", "Type the number", ""},
                                {"00002", "CUSTEDIT", "NAME", "Name", "See the number", "00001"}}));

    EXPECT_THAT(outLines("KORVEX.RPT"),
                ::testing::IsSupersetOf({"Customer table has been written to T:\\OUT\\TABLE1.PRG",
                                         "MAIN_MENU menu has been written to T:\\OUT\\MENU1.PRG",
                                         "CUSTOMER11_FORM form has been written to T:\\OUT\\FORM1.PRG",
                                         "CUSTOMER1_DWIN data window has been written to T:\\OUT\\DWIN1.PRG"}));
    EXPECT_THAT(outLines("CONTENTS.RTF"), ::testing::IsSupersetOf({"{\\uldb Number}{\\v CUSTEDITCUSTNO}\\par",
                                                                   "{\\uldb Name}{\\v CUSTEDITCUSTNO}\\par"}));
    EXPECT_THAT(kxtest::readFile(dir / "OUT/TOP00001.RTF"), ::testing::HasSubstr("Type the number"));

    // The dictionary: its tables and memo files as they were; the index
    // files back, the same orders as before for an independent reader.
    const auto after = files("CAP");
    expectOnlyIndexFilesChanged(before, after);
    for (const auto& [file, tag] : orders) EXPECT_TRUE(after.count(file)) << file;
    const std::string walkAfter = independentWalk("CAP", orders);
    if (!walkAfter.empty()) {
        EXPECT_EQ(walkAfter, walkBefore + (compound() ? "HELP1.NTX : 2=CUSTEDIT  CUSTNO,1=CUSTEDIT  NAME\n" : ""));
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, CapellaRun, ::testing::Values("DBFNTX", "DBFCDX"));

// ---- Zachary ----------------------------------------------------------------------------------------

// A small Zachary program: a file with two fields, one of them a key, and
// a menu with one item. No help file.
const std::vector<std::pair<const char*, std::vector<Values>>>& zacharyRows() {
    // clang-format off
    static const std::vector<std::pair<const char*, std::vector<Values>>> rows = {
        {"APIPG", {{{"PROGRAM", "CUSTAPP"}, {"TITLE", "Customer application"}}}},
        {"ZFREE2",
         {{{"PROGRAM", "CUSTAPP"}, {"FILENAME", "CUST"}, {"FIELD_NAME", "CUSTNO"}, {"FIELD_TYPE", "C"},
           {"FIELD_LEN", N(6, 3)}, {"TITLE", "Number"}},
          {{"PROGRAM", "CUSTAPP"}, {"FILENAME", "CUST"}, {"FIELD_NAME", "NAME"}, {"FIELD_TYPE", "C"},
           {"FIELD_LEN", N(30, 3)}, {"TITLE", "Name"}}}},
        {"SCRDEF",
         {{{"PROGRAM", "CUSTAPP"}, {"FGPROC", "CUST"}, {"FFLDNUM", N(1, 3)}, {"FFIELDNAME", "CUSTNO"},
           {"FINDEXES", "1"}},
          {{"PROGRAM", "CUSTAPP"}, {"FGPROC", "MAINMENU"}, {"FFLDNUM", N(1, 3)}, {"FFIELDNAME", "CUSTEDIT"},
           {"FVARHEAD", "Customers"}}}},
        {"MOPTS",
         {{{"PROGRAM", "CUSTAPP"}, {"FGPROC", "MAINMENU"}, {"FVAR", "Main menu"}, {"FSCRTYPE", "M"}}}},
    };
    // clang-format on
    return rows;
}

class ZacharyRun : public ReaderRun {
protected:
    // Writes the program into T:\ZAC\ without a help file.
    void writeZachary() {
        dir.mkdir("ZAC");
        const DatabasePtr dict = GDZCDATABASE();
        dict->PATH(Usual("T:\\ZAC\\"));
        dict->TABLEGET(Usual("HELP"))->OPENMODE = openmode::excluded;
        dict->CREATE();
        dict->NETUSE();
        for (const auto& [alias, records] : zacharyRows())
            for (const Values& values : records)
                kxtest::appendValues(*dict->TABLEGET(Usual(alias))->DATASERVER, values);
        dict->REINDEX();
        dict->CLOSE();
        ASSERT_TRUE(errors.empty()) << errors.front().description;
    }
};

TEST_F(ZacharyRun, DictionaryWithoutHelpFileConvertsWhole) {
    writeZachary();
    const auto before = files("ZAC");
    const auto result = convert("zachary", "ZAC");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(transcript.boxTexts(), ElementsAre(kComplete));

    EXPECT_EQ(gddRows("DDAPPS", {"AP_ID", "AP_ORIGIN", "AP_CAPTION"}), (std::vector<Row>{{"00001", "ZC", "CUSTAPP"}}));
    EXPECT_EQ(gddRows("DDTABLES", {"TB_ID", "TB_ALIAS"}), (std::vector<Row>{{"00001", "CUST"}}));
    EXPECT_EQ(gddRows("DDFSPECS", {"FIELD_NAME", "FIELD_CAPT"}),
              (std::vector<Row>{{"NAME", "Name"}, {"CUSTNO", "Number"}}));
    EXPECT_EQ(gddRows("DDINDEXS", {"TB_ID", "NTX_ORDER", "NTX_EXPR"}), (std::vector<Row>{{"00001", "1", "CUSTNO"}}));
    EXPECT_EQ(gddRows("DDMITEMS", {"MENU_ID", "MI_PROMPT", "MI_BLOCK"}),
              (std::vector<Row>{{"00001", "Customers", "CUSTEDIT()"}}));
    EXPECT_TRUE(gddRows("DDHELP", {"HELP_ID"}).empty());

    const auto log = outLines("KORVEX.LOG");
    EXPECT_THAT(log, Contains("\tReading menus..."));
    EXPECT_THAT(log, Not(Contains("\tReading help file...")));
    EXPECT_THAT(outLines("KORVEX.RPT"),
                ::testing::IsSupersetOf({"Cust table has been written to T:\\OUT\\TABLE1.PRG",
                                         "MAINMENU_MENU menu has been written to T:\\OUT\\MENU1.PRG"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "OUT/CONTENTS.RTF"));
    // Zachary's index files are rebuilt on every run; nothing else changes.
    expectOnlyIndexFilesChanged(before, files("ZAC"));
}

// Each of the four tables a Zachary dictionary cannot do without still
// stops the run with a box naming its file. Without MOPTS the directory
// holds no Zachary dictionary at all: the checks refuse it first.
TEST_F(ZacharyRun, MissingRequiredTableStopsTheRunNamingItsFile) {
    struct Case {
        const char* table;
        int exitCode;
        std::string box;  // a box holds this text
    };
    const Case cases[] = {
        {"APIPG", 2, "T:\\ZAC\\APIPG.DBF"},
        {"SCRDEF", 2, "T:\\ZAC\\SCRDEF.DBF"},
        {"ZFREE2", 2, "T:\\ZAC\\ZFREE2.DBF"},
        {"MOPTS", 1, "The input data dictionary does not exist in the input drive and directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        writeZachary();
        ASSERT_TRUE(std::filesystem::remove(dir / ("ZAC/" + std::string(c.table) + ".DBF")));
        const auto result = convert("zachary", "ZAC");
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        const auto boxes = transcript.boxTexts();
        EXPECT_THAT(boxes, Contains(::testing::HasSubstr(c.box)));
        EXPECT_THAT(boxes, Not(Contains(kComplete)));
        std::filesystem::remove_all(dir / "ZAC");
        std::filesystem::remove_all(dir / "OUT");
    }
}

// ---- Orvane Qarn --------------------------------------------------------------------------------

class OrvaneRun : public ReaderRun {
protected:
    // Writes a dictionary of the prefixes MOM and MOMS into T:\OQ\: one
    // table with one field, one menu with one item, every index built.
    void writeOrvane() {
        dir.mkdir("OQ");
        GDOQDATASOURCE writer;
        writer.SETPARAMETERS("T:\\OQ\\", "MOM", "MOMS");
        S_DATABASE& db = *writer.DATABASE;
        db.CREATE();
        db.NETUSE();
        const std::vector<std::pair<const char*, Values>> rows = {
            {"DICT", {{"ALIAS", "CUST"}, {"FILE_NAME", "CUSTOMER.DBF"}, {"DESCRIPT", "Customers"}}},
            {"DDIC", {{"ALIAS", "CUST"}, {"FIELD_NAME", "CUSTNO"}, {"FIELD_TYPE", "C"}, {"FIELD_LEN", N(6, 3)}}},
            {"MNU", {{"MENU_ID", "MAIN"}, {"PROMPT", "~Customers"}, {"BLOCK", "{||Cust()}"}}},
        };
        for (const auto& [alias, values] : rows) kxtest::appendValues(*db.TABLEGET(Usual(alias))->server(), values);
        db.REINDEX();
        db.CLOSE();
        ASSERT_TRUE(errors.empty()) << errors.front().description;
    }
    kxtest::ProgramResult convertWith(const std::string& dictPrefix, const std::string& menuPrefix) {
        return convert("orvane", "OQ", {"--dict-prefix", dictPrefix, "--menu-prefix", menuPrefix});
    }
};

// A prefix that is no piece of a DOS file name (a path, a wildcard, a
// ".") is refused by the checks, naming its field: no GDD, no report, no
// index file of the dictionary is made.
TEST_F(OrvaneRun, PrefixesThatNameNoDictionaryFileAreRefusedBeforeAnythingIsMade) {
    const std::string dictBad =
        "The Dictionary Prefix must be 1 to 3 characters allowed in a DOS file name (no path, no wildcard, no \".\")";
    const std::string menuBad =
        "The Menu Prefix must be 1 to 5 characters allowed in a DOS file name (no path, no wildcard, no \".\")";
    struct Case {
        const char* dict;
        const char* menu;
        const std::string& box;
    };
    // clang-format off
    const Case cases[] = {
        {"..\\", "MOMS", dictBad}, {"K*Z", "MOMS", dictBad}, {"M.M", "MOMS", dictBad}, {"M/M", "MOMS", dictBad},
        {"MOM", "..\\MS", menuBad}, {"MOM", "MO?S", menuBad}, {"MOM", "MO.MS", menuBad}, {"MOM", "M S", menuBad},
    };
    // clang-format on
    writeOrvane();
    const auto dictionary = files("OQ");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dict) + " / " + c.menu);
        const auto result = convertWith(c.dict, c.menu);
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_THAT(transcript.boxTexts(), ElementsAre(c.box));
        EXPECT_TRUE(files("GDD").empty());
        EXPECT_TRUE(files("OUT").empty());
        EXPECT_EQ(files("OQ"), dictionary);
    }
    // The prefixes of the dictionary convert it.
    const auto result = convertWith("MOM", "MOMS");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(transcript.boxTexts(), ElementsAre(kComplete));
    EXPECT_EQ(gddRows("DDTABLES", {"TB_ALIAS", "TB_FILE"}), (std::vector<Row>{{"CUST", "CUSTOMER.DBF"}}));
    EXPECT_EQ(gddRows("DDMITEMS", {"MI_PROMPT", "MI_BLOCK"}), (std::vector<Row>{{"&Customers", "{||Cust()}"}}));
    EXPECT_THAT(outLines("KORVEX.RPT"), Contains("MAIN_MENU menu has been written to T:\\OUT\\MENU1.PRG"));
}

}  // namespace
}  // namespace korvex
