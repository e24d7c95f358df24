// kxdb run as a program on GDDs and tables in a scratch directory.
#include "platform/dos/drives.h"
#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace {

using kxtest::ProgramResult;
using kxtest::TempDir;

// Gives the exit code and the printed text of one run; the tests judge the program by these and by
// the files it leaves.
ProgramResult kxdb(const std::vector<std::string>& args, const TempDir& scratch) {
    return kxtest::runProgram(KXDB_EXE, args, scratch);
}

// One JSON value a line. Line breaks inside a memo are escaped in JSON, so a record never spreads
// over two lines. parse throws on text that is not JSON, which makes a stray message in the output
// fail the test.
std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Counts the entries directly in the directory, without descending. The iterator throws if the
// directory does not exist, so a count of 0 also shows that the directory itself is still there.
std::size_t filesIn(const std::string& dir) {
    return std::size_t(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

class KxdbGdd : public ::testing::TestWithParam<std::string> {};

// The steps build on each other and cannot be reordered: refuse to index an empty directory,
// create, refuse to create again, refuse the other driver, index, damage, erase, and refuse to
// erase again.
TEST_P(KxdbGdd, CreateIndexEraseAndRefusals) {
    TempDir scratch;
    const std::string gdd = scratch.mkdir("GDD");
    const std::string driver = GetParam();
    const bool cdx = driver == "DBFCDX";

    ProgramResult r = kxdb({"gdd", "index", gdd}, scratch);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("no complete GDD in"), std::string::npos) << r.output;

    r = kxdb({"gdd", "create", gdd, "--driver", driver}, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // 19 tables and 18 memo files make 37; no index files exist until the index step.
    EXPECT_EQ(filesIn(gdd), 19u + 18u);  // every table but DDTTSETS has memos
    EXPECT_TRUE(std::filesystem::exists(scratch / ("GDD/DDFCONTS." + std::string(cdx ? "FPT" : "DBT"))));

    // Never over an existing GDD: the files stay as they were.
    const std::string before = kxtest::readFile(scratch / "GDD/DDAPPS.DBF");
    r = kxdb({"gdd", "create", gdd, "--driver", driver}, scratch);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("a GDD already exists in"), std::string::npos) << r.output;
    EXPECT_EQ(kxtest::readFile(scratch / "GDD/DDAPPS.DBF"), before);

    // Not with a driver the files contradict.
    r = kxdb({"gdd", "index", gdd, "--driver", cdx ? "DBFNTX" : "DBFCDX"}, scratch);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("was written with " + driver), std::string::npos) << r.output;
    // Still 37 files: the refused run left no index files behind.
    EXPECT_EQ(filesIn(gdd), 19u + 18u);

    // The driver is found from the files when not given.
    r = kxdb({"gdd", "index", gdd}, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(driver), std::string::npos) << r.output;
    // DBFCDX adds one index file a table, 19 + 18 + 19 = 56. An NTX file holds a single order, so
    // DBFNTX adds 40 and comes to 77.
    EXPECT_EQ(filesIn(gdd), 19u + 18u + (cdx ? 19u : 40u));

    // The same order is reached as a tag inside DDTABLE1.CDX or as a file of its own,
    // DDTABLE3.NTX. A fresh table has no records, so success here means exit code 0 and no output
    // at all.
    r = kxdb({"keys", scratch / (cdx ? "GDD/DDTABLE1.CDX" : "GDD/DDTABLE3.NTX"), "--tag", "DDTABLE3"}, scratch);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");

    // With one table gone the GDD is neither absent nor complete, and create refuses that state
    // with a message of its own. The erase that follows therefore also shows that a partial GDD
    // can be removed, index files included.
    std::filesystem::remove(scratch / "GDD/DDWSETS.DBF");
    r = kxdb({"gdd", "create", gdd}, scratch);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("a GDD partially exists in"), std::string::npos) << r.output;

    r = kxdb({"gdd", "erase", gdd}, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(filesIn(gdd), 0u);
    r = kxdb({"gdd", "erase", gdd}, scratch);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("no GDD in"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Drivers, KxdbGdd, ::testing::Values("DBFNTX", "DBFCDX"));

// A small table of every field type written by the engine, with a
// deleted record, a memo with CR LF and a byte above 127, and its orders.
class KxdbTables : public ::testing::TestWithParam<std::string> {
protected:
    // The engine writes the table inside the test process through drive T:, while the program
    // under test is given host paths. The drive map is reset here and again in TearDown so that
    // the mapping does not reach other tests. A failed ASSERT in SetUp keeps the test body from
    // running.
    void SetUp() override {
        kx::dos::resetDrives();
        ASSERT_TRUE(kx::dos::mapDrive('T', scratch.str()));
        const std::string driver = GetParam();
        const kx::rdd::Structure s = {
            {"NAME", 'C', 8, 0}, {"QTY", 'N', 6, 2}, {"DAY", 'D', 8, 0}, {"OK", 'L', 1, 0}, {"NOTES", 'M', 10, 0}};
        ASSERT_TRUE(kx::rdd::DBCreate("T:\\ITEMS.DBF", s, driver));
        const int h = kx::rdd::DBUseArea("T:\\ITEMS.DBF", {driver, "", false, false});
        kx::rdd::WorkArea* a = kx::rdd::area(h);
        a->append();
        a->fieldPut("NAME", kx::Usual("PEAR"));
        a->fieldPut("QTY", kx::Usual(kx::Number(12.5, 6, 2)));
        a->fieldPut("DAY", kx::Usual(kx::SToD("19960229")));
        a->fieldPut("OK", kx::Usual(true));
        a->fieldPut("NOTES", kx::Usual("two\r\nlines \x81"));
        // Record 2 gets a name and nothing else. Its empty fields are what the tests later see as
        // eight blanks for the date, an empty memo and a key of 0 in the BYQTY order.
        a->append();
        a->fieldPut("NAME", kx::Usual("APPLE"));
        // Deleting only marks the record: it stays in the table and in both orders, so dump and
        // keys still show it.
        a->deleteRecord();
        const bool cdx = driver == "DBFCDX";
        // With DBFCDX both orders go into ITEMS.CDX as two tags; with DBFNTX each has its own
        // file. The tests choose their file names by the same rule.
        kx::rdd::OrdCreate(cdx ? "T:\\ITEMS.CDX" : "T:\\BYNAME.NTX", "BYNAME", "NAME", kx::Usual());
        kx::rdd::OrdCreate(cdx ? "T:\\ITEMS.CDX" : "T:\\BYQTY.NTX", "BYQTY", "QTY", kx::Usual());
        kx::rdd::closeArea(h);
    }
    void TearDown() override { kx::dos::resetDrives(); }
    TempDir scratch;
};

TEST_P(KxdbTables, DumpShowsEveryRecordWithMemosAndDeletedFlags) {
    ProgramResult r = kxdb({"dump", scratch / "ITEMS.DBF"}, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The parsed lines serve for single values. The first record is also compared as raw text,
    // because a parsed JSON object does not keep the order in which its fields were printed.
    const auto lines = jsonLines(r.output);
    ASSERT_EQ(lines.size(), 2u);
    // Fields in structure order; a byte above 127 as the character of its number.
    EXPECT_EQ(
        r.output.substr(0, r.output.find('\n')),
        R"({"recno":1,"deleted":false,"NAME":"PEAR    ","QTY":12.5,"DAY":"19960229","OK":true,"NOTES":"two\r\nlines \u0081"})");
    EXPECT_EQ(lines[1]["recno"], 2);
    EXPECT_EQ(lines[1]["deleted"], true);
    EXPECT_EQ(lines[1]["NAME"], "APPLE   ");
    EXPECT_EQ(lines[1]["DAY"], "        ");
    EXPECT_EQ(lines[1]["NOTES"], "");
    // The file was only read.
    EXPECT_EQ(kxdb({"dump", scratch / "ITEMS.DBF"}, scratch).output, r.output);
}

TEST_P(KxdbTables, StructListsTheFields) {
    ProgramResult r = kxdb({"struct", scratch / "ITEMS.DBF"}, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Compared as text, which fixes the order of the fields and of the keys within each line.
    EXPECT_EQ(r.output,
              "{\"name\":\"NAME\",\"type\":\"C\",\"length\":8,\"decimals\":0}\n"
              "{\"name\":\"QTY\",\"type\":\"N\",\"length\":6,\"decimals\":2}\n"
              "{\"name\":\"DAY\",\"type\":\"D\",\"length\":8,\"decimals\":0}\n"
              "{\"name\":\"OK\",\"type\":\"L\",\"length\":1,\"decimals\":0}\n"
              "{\"name\":\"NOTES\",\"type\":\"M\",\"length\":10,\"decimals\":0}\n");
}

TEST_P(KxdbTables, KeysInIndexOrderWithRecordNumbers) {
    const bool cdx = GetParam() == "DBFCDX";
    // The tag is asked for in lower case and reported as BYNAME, so the search for it ignores
    // case.
    ProgramResult r = kxdb({"keys", scratch / (cdx ? "ITEMS.CDX" : "BYNAME.NTX"), "--tag", "byname"}, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto lines = jsonLines(r.output);
    ASSERT_EQ(lines.size(), 2u);
    // APPLE sorts before PEAR, so record 2 comes first although it was added later and is marked
    // deleted.
    EXPECT_EQ(lines[0]["recno"], 2);
    EXPECT_EQ(lines[1]["recno"], 1);
    EXPECT_EQ(lines[0]["key"].get<std::string>().substr(0, 5), "APPLE");
    EXPECT_EQ(lines[0]["tag"], "BYNAME");

    // With --type N the keys come out as JSON numbers: 0 from the empty QTY of record 2, then 12.5
    // from record 1.
    r = kxdb({"keys", scratch / (cdx ? "ITEMS.CDX" : "BYQTY.NTX"), "--tag", "BYQTY", "--type", "N"}, scratch);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    lines = jsonLines(r.output);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["key"], 0);
    EXPECT_EQ(lines[1]["key"], 12.5);

    // Without --tag the orders of the file are all listed: 2 tags with 2 records each give 4
    // lines.
    if (cdx) {
        r = kxdb({"keys", scratch / "ITEMS.CDX"}, scratch);
        EXPECT_EQ(jsonLines(r.output).size(), 4u) << r.output;
    }
    // An unknown tag is an error, unlike an order without keys, which ends with exit code 0 and
    // prints nothing.
    r = kxdb({"keys", scratch / (cdx ? "ITEMS.CDX" : "BYNAME.NTX"), "--tag", "NOSUCH"}, scratch);
    EXPECT_EQ(r.exitCode, 1) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Drivers, KxdbTables, ::testing::Values("DBFNTX", "DBFCDX"));

// An empty message is found in any output, so such a case checks the exit code alone.
struct BadCase {
    std::vector<std::string> args;  // "@" stands for the scratch directory
    int exitCode;
    const char* message;
};

// Exit code 2 stands for a command line that makes no sense, 1 for a directory or file that cannot
// be used.
TEST(Kxdb, BadInputEndsWithAMessage) {
    TempDir scratch;
    scratch.write("JUNK.NTX", std::string(1024, '\x7f'));
    scratch.write("JUNK.CDX", "short");
    scratch.write("JUNK.DBF", "not a table at all");
    scratch.write("NOTE.TXT", "text");
    const BadCase cases[] = {
        {{}, 2, "subcommand"},
        {{"gdd", "build", "@"}, 2, ""},
        {{"gdd", "create", "@", "--driver", "DBFMDX"}, 2, ""},
        {{"gdd", "create", "@/MISSING"}, 1, "no such directory"},
        {{"dump", "@/NONE.DBF"}, 1, "no such file"},
        {{"dump", "@/JUNK.DBF"}, 1, "kxdb: "},
        {{"struct", "@/JUNK.DBF"}, 1, "kxdb: "},
        {{"keys", "@/JUNK.NTX"}, 1, "kxdb: "},
        {{"keys", "@/JUNK.CDX"}, 1, "kxdb: "},
        {{"keys", "@/NOTE.TXT"}, 1, "not an NTX or CDX file"},
        {{"keys", "@/NONE.NTX"}, 1, "cannot be read"},
    };
    for (const BadCase& c : cases) {
        std::vector<std::string> args;
        std::string shown;
        for (std::string a : c.args) {
            shown += a + " ";
            // Only a leading "@" is replaced: "@/NONE.DBF" becomes the scratch path followed by
            // "/NONE.DBF". The trace keeps the short form, which is the same from run to run.
            if (a.starts_with("@")) a = scratch.str() + a.substr(1);
            args.push_back(a);
        }
        SCOPED_TRACE(shown);
        ProgramResult r = kxdb(args, scratch);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

}  // namespace
