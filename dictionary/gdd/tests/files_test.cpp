// The GDD's files with each driver: created, checked, indexed, filled,
// emptied and erased through the description, and read back by the
// independent readers (perl XBase with XBase::Index, python3-dbfread).
#include "dictionary/gdd/database.h"
#include "dictionary/gdd/tests/gdd_fixture.h"
#include "dictionary/source/ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace korvex {
namespace {

using kxtest::haveCommand;
using kxtest::runCommand;

// The parameter is the driver name. It chooses the description built in SetUp and, through cdx(),
// the memo and index files each test expects.
class GddFiles : public kxtest::GddTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        GddTest::SetUp();
        std::filesystem::create_directory(dir.path() / "GDD");
        // Naming a driver builds a new description, so no test inherits tables, open files or
        // names from the one before. The base SetUp must come first because it prepares the
        // scratch directory in which GDD is created.
        gdd = GDGDDATABASE(GetParam());
        gdd->PATH(kx::Usual("T:\\GDD\\"));
    }
    bool cdx() const { return GetParam() == "DBFCDX"; }
    // Comparing the whole directory as a set makes a surplus file fail as surely as a missing one,
    // and leaves the listing order without effect.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / "GDD")) {
            names.insert(e.path().filename().string());
        }
        return names;
    }
    // The file names the GDD must consist of after CREATE (and indexing).
    std::set<std::string> expectedFiles(bool indexed) const {
        std::set<std::string> names;
        for (const GddTableDef& t : gddSchema()) {
            names.insert(std::string(t.alias) + ".DBF");
            bool memo = false;
            for (const GddFieldDef& f : t.fields) memo = memo || f.type == 'M';
            if (memo) names.insert(std::string(t.alias) + (cdx() ? ".FPT" : ".DBT"));
            if (!indexed) continue;
            // A CDX file holds every order of its table and takes the name of order 1, while NTX
            // needs one file per order. DDTABLES with its three orders gives DDTABLE1.CDX, or
            // DDTABLE1.NTX to DDTABLE3.NTX.
            if (cdx()) {
                names.insert(gddOrderName(t.alias, 1) + ".CDX");
            } else {
                for (int n = 1; n <= int(t.orders.size()); ++n) names.insert(gddOrderName(t.alias, n) + ".NTX");
            }
        }
        return names;
    }
    std::string gddHost(const std::string& name) const { return (dir.path() / "GDD" / name).string(); }

    // Three tables of database 00001, keyed by GDNEXTID, one with a memo.
    void fillTables() {
        S_DBSERVER* tables = gdd->TABLEGET(kx::Usual("DDTABLES"))->server();
        ASSERT_NE(tables, nullptr);
        for (const char* alias : {"CUSTOMER", "ORDERS", "ITEMS"}) {
            // The order DDTABLE1 is used here, so the tables must be open and indexed before this
            // helper runs. Each identifier is stored in its row before the next round asks for
            // one, which gives 00001, 00002 and 00003 in an empty table.
            const std::string id = GDNEXTID(*tables, "TB_ID", "DDTABLE1");
            ASSERT_TRUE(tables->APPEND());
            tables->server().fieldPut("TB_ID", kx::Usual(id));
            tables->server().fieldPut("DB_ID", kx::Usual("00001"));
            tables->server().fieldPut("TB_ALIAS", kx::Usual(alias));
            // The line break and the byte above ASCII show whether text comes back byte for byte.
            tables->server().fieldPut("TB_PKEY", kx::Usual(std::string(alias) + "_ID\r\nsecond line \x81"));
        }
        tables->server().commit();
    }

    DatabasePtr gdd;
};

TEST_P(GddFiles, CreateCheckIndexEmptyAndErase) {
    // CHECKTABLEEXIST answers 0 when no table file exists, 1 when all do and -1 when only some do;
    // the steps below pass through all three.
    EXPECT_EQ(gdd->CHECKTABLEEXIST(), 0);

    gdd->CREATE();
    EXPECT_EQ(files(), expectedFiles(false));
    EXPECT_EQ(gdd->CHECKTABLEEXIST(), 1);

    // One table missing: some exist.
    std::filesystem::remove(gddHost("DDMENUS.DBF"));
    EXPECT_EQ(gdd->CHECKTABLEEXIST(), -1);
    gdd->TABLEGET(kx::Usual("DDMENUS"))->CREATE();
    EXPECT_EQ(gdd->CHECKTABLEEXIST(), 1);

    // The result is the number of tables opened, which must be all 19 of the schema.
    EXPECT_EQ(gdd->NETUSE(), 19);
    gdd->REINDEX();
    gdd->SETINDEX();
    EXPECT_EQ(files(), expectedFiles(true));
    EXPECT_EQ(gdd->CHECKINDEXEXIST(), 1);

    fillTables();
    S_DBSERVER* tables = gdd->TABLEGET(kx::Usual("DDTABLES"))->server();
    EXPECT_EQ(tables->server().recCount(), 3);
    gdd->ZAP();
    // The server pointer fetched before ZAP is used again here: the table is emptied while it
    // stays open.
    EXPECT_EQ(tables->server().recCount(), 0);
    gdd->CLOSE();

    // CLOSE comes first so that no file is still open when it is erased. The empty directory
    // expected below means that memo and index files go along with the tables.
    gdd->ERASE();
    EXPECT_EQ(gdd->CHECKTABLEEXIST(), 0);
    EXPECT_EQ(files(), std::set<std::string>{});
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << descriptions().front();
}

TEST_P(GddFiles, PythonDbfreadReadsTheStructuresAndRows) {
    if (!haveCommand("/usr/bin/python3 -c 'import dbfread'")) GTEST_SKIP() << "python3-dbfread is not installed";
    gdd->CREATE();
    gdd->NETUSE();
    gdd->REINDEX();
    fillTables();
    // The files are closed before another process reads them, so that it sees the finished state
    // on disk.
    gdd->CLOSE();

    // Every table's fields as the reader sees them, then the DDTABLES rows.
    const std::string script = dir.write("read.py", R"PY(
import sys, os
from dbfread import DBF
d = sys.argv[1]
for name in sys.argv[2:]:
    t = DBF(os.path.join(d, name + '.DBF'), encoding='latin-1', load=True)
    print(name + ' ' + ' '.join('%s:%s:%d:%d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields))
t = DBF(os.path.join(d, 'DDTABLES.DBF'), encoding='latin-1', load=True)
for r in t.records:
    print('|'.join([r['TB_ID'], r['DB_ID'], r['TB_ALIAS'], r['TB_PKEY'].encode('latin-1').hex()]))
)PY");
    std::string expected, aliases;
    // One loop builds both the script's arguments and the expected text, so the tables come out in
    // the same order on both sides.
    for (const GddTableDef& t : gddSchema()) {
        aliases += std::string(" ") + t.alias;
        expected += t.alias;
        for (const GddFieldDef& f : t.fields) {
            // The type is a char and is appended as its letter, so a logical field ends in
            // ":L:1:0". The last number is the decimals, 0 for every GDD field.
            expected += std::string(" ") + f.name + ":" + f.type + ":" + std::to_string(f.length) + ":0";
        }
        expected += "\n";
    }
    auto hex = [](const std::string& s) {
        std::string out;
        // The unsigned type keeps the table index in range: \x81 is 129 and gives "8" and "1",
        // where a signed char would give a negative index. Hex also keeps the line break inside
        // the value from splitting the output line.
        for (unsigned char c : s) out += "0123456789abcdef"[c >> 4], out += "0123456789abcdef"[c & 15];
        return out;
    };
    expected += "00001|00001|CUSTOMER|" + hex("CUSTOMER_ID\r\nsecond line \x81") + "\n";
    expected += "00002|00001|ORDERS|" + hex("ORDERS_ID\r\nsecond line \x81") + "\n";
    expected += "00003|00001|ITEMS|" + hex("ITEMS_ID\r\nsecond line \x81") + "\n";

    int status = -1;
    const std::string out =
        runCommand("/usr/bin/python3 " + script + " " + (dir.path() / "GDD").string() + aliases + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, expected);
}

TEST_P(GddFiles, PerlXBaseReadsTheRowsAndEveryOrder) {
    if (!haveCommand("perl -MXBase -MXBase::Index -e 1")) GTEST_SKIP() << "libdbd-xbase-perl is not installed";
    gdd->CREATE();
    gdd->NETUSE();
    gdd->REINDEX();
    fillTables();
    gdd->CLOSE();

    // The three DDTABLES orders as record sequences, and the rows.
    const std::string script = dir.write("read.pl", R"PL(
use XBase; use XBase::Index;
my ($dir, $driver) = @ARGV;
my $t = XBase->new("$dir/DDTABLES.DBF") or die XBase->errstr;
for my $i (0 .. $t->last_record) {
    my $r = $t->get_record_as_hash($i);
    print join('|', $r->{_DELETED} ? '*' : ' ', $r->{TB_ID}, $r->{DB_ID}, $r->{TB_ALIAS}), "\n";
}
for my $tag ('DDTABLE1', 'DDTABLE2', 'DDTABLE3') {
    my $idx = $driver eq 'DBFCDX' ? XBase::Index->new("$dir/DDTABLE1.CDX", tag => $tag, type => 'C')
                                  : XBase::Index->new("$dir/$tag.NTX", type => 'C');
    die "no index $tag: " . XBase::Index->errstr unless $idx;
    $idx->prepare_select;
    my @keys;
    while (my @k = $idx->fetch) { (my $key = $k[0]) =~ s/ +$//; push @keys, "$k[1]=$key" }
    print "$tag ", join(',', @keys), "\n";
}
)PL");
    int status = -1;
    const std::string out =
        runCommand("perl " + script + " " + (dir.path() / "GDD").string() + " " + GetParam() + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    // Index lines read record=key, with records counted from 1 and trailing blanks removed.
    // DDTABLE3 sorts by database and alias, so ITEMS, record 3, comes before ORDERS, record 2. The
    // blank that opens each row line marks a record that is not deleted.
    EXPECT_EQ(out,
              " |00001|00001|CUSTOMER\n"
              " |00002|00001|ORDERS\n"
              " |00003|00001|ITEMS\n"
              "DDTABLE1 1=00001,2=00002,3=00003\n"
              "DDTABLE2 1=0000100001,2=0000100002,3=0000100003\n"
              "DDTABLE3 1=00001CUSTOMER,3=00001ITEMS,2=00001ORDERS\n");
}

// Every one of the 40 orders opens in XBase::Index with its key text
// (cut at its first blank, as the reader's NTX side does).
TEST_P(GddFiles, PerlXBaseOpensEveryOrderWithItsKey) {
    if (!haveCommand("perl -MXBase -MXBase::Index -e 1")) GTEST_SKIP() << "libdbd-xbase-perl is not installed";
    gdd->CREATE();
    gdd->NETUSE();
    gdd->REINDEX();
    // No rows are added, since the key text can be read from the index of an empty table.
    gdd->CLOSE();

    std::string args, expected;
    for (const GddTableDef& t : gddSchema()) {
        for (int n = 1; n <= int(t.orders.size()); ++n) {
            const std::string tag = gddOrderName(t.alias, n);
            // For the second order of DDTABLES the argument is "DDTABLE1.CDX:DDTABLE2" with CDX
            // and "DDTABLE2.NTX:DDTABLE2" with NTX.
            const std::string file = cdx() ? gddOrderName(t.alias, 1) + ".CDX" : tag + ".NTX";
            args += " " + file + ":" + tag;
            const std::string key = t.orders[n - 1];
            // A key without a blank is kept whole, because find then returns npos. The script
            // uppercases only the key it reads, so the schema's key texts must be in upper case
            // already.
            expected += tag + " " + key.substr(0, key.find(' ')) + "\n";
        }
    }
    const std::string script = dir.write("orders.pl", R"PL(
use XBase::Index;
my ($dir, $driver, @orders) = @ARGV;
for (@orders) {
    my ($file, $tag) = split /:/;
    my $idx = $driver eq 'DBFCDX' ? XBase::Index->new("$dir/$file", tag => $tag, type => 'C')
                                  : XBase::Index->new("$dir/$file", type => 'C');
    die "no index $tag: " . XBase::Index->errstr unless $idx;
    (my $key = uc $idx->{'key_string'}) =~ s/[\000 ].*$//s;
    print "$tag $key\n";
}
)PL");
    int status = -1;
    const std::string out =
        runCommand("perl " + script + " " + (dir.path() / "GDD").string() + " " + GetParam() + args + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, expected);
}

// These strings go unchanged to GDGDDATABASE, to cdx() and to the Perl scripts, which compare them
// exactly, so the spelling must agree in all of them.
INSTANTIATE_TEST_SUITE_P(Drivers, GddFiles, ::testing::Values("DBFNTX", "DBFCDX"));

}  // namespace
}  // namespace korvex
