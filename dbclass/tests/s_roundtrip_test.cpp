// A small database described with each driver, created, filled, indexed,
// closed and reopened through the layer, then read back by independent
// readers: python3-dbfread (tables and memos) and perl XBase with
// XBase::Index (tables, memos and every order).
#include "dbclass/s_database.h"
#include "dbclass/s_dbserver.h"
#include "dbclass/s_ntxkey.h"
#include "dbclass/tests/s_dbfixture.h"
#include "platform/value/clipper.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;
using kxtest::haveCommand;
using kxtest::rows;

// Writes a two-table shop database through the layer, reopens it from a fresh description, and has
// Python and Perl programs read the same files. describe() sets up tables, orders and the
// relation, and fill() adds the records. The round trip runs once for each driver name. A second
// fixture damages the key text of an NTX file, lets the layer repair it and reads the index with
// Perl.
const char* kPython = "/usr/bin/python3";

// One order of the shop: table alias, file name, tag, key.
struct OrderDef {
    const char* alias;
    const char* file;  // the NTX file (the compound variant names its bag itself)
    const char* tag;
    const char* key;
};

// The sequence matters: CUSTID comes first for CUSTOMER, which is why the reopened table is
// expected to report order 1. The ORDCUST key joins 5 and 6 characters, such as "00002A00001".
constexpr OrderDef kOrders[] = {
    {"CUSTOMER", "CUSTOME1", "CUSTID", "ID"},
    {"CUSTOMER", "CUSTOME2", "CUSTNAME", "UPPER(NAME)"},
    {"ORDERS", "ORDERS1", "ORDCUST", "CUST_ID+ORD_ID"},
};

// The records: customers {id, name, balance, joined, active, notes}.
struct Customer {
    const char* id;
    const char* name;
    double balance;
    int year, month, day;  // 0: the empty date
    bool active;
    const char* notes;
};

// The ids are not in record order, so the index output differs from the table output: records 1,
// 2, 3 hold 00003, 00001, 00002, and CUSTID lists them as 2, 3, 1.
constexpr Customer kCustomers[] = {
    {"00003", "Smith", 12.50, 1998, 6, 15, true, "first memo"},
    {"00001", "adams", -3.00, 0, 0, 0, false, ""},
    {"00002", "Jones", 100.00, 2001, 1, 2, true, "a longer memo\r\nover two lines"},
};

class RoundTrip : public kxtest::DbTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The shop database as a schema function would describe it.
    std::unique_ptr<S_DATABASE> describe() {
        // The tables are given the raw address of the database. Held on the heap, it keeps that
        // address when the unique_ptr is returned.
        auto db = std::make_unique<S_DATABASE>();
        db->NAME = "SHOP";
        db->DESCRIPTION = "Shop";
        // Must come before the TABLESPEC calls, which read the driver name back from the database.
        db->DRIVER(Usual(GetParam()));
        db->PATH(Usual("T:\\SHOP\\"));
        const TableSpecPtr c = db->TABLESPEC({}, {}, Usual(db->DRIVER()), db.get());
        c->ALIAS = "CUSTOMER";
        c->FILENAME = "CUSTOMER";
        c->ORDDEFAULT = Usual("CUSTID");
        c->XSTRUCT = rows({{"ID", "C", 5, 0, "Id"},
                           {"NAME", "C", 20, 0, "Name"},
                           {"BALANCE", "N", 10, 2, "Balance"},
                           {"JOINED", "D", 8, 0, "Joined"},
                           {"ACTIVE", "L", 1, 0, "Active"},
                           {"NOTES", "M", 10, 0, "Notes"}});
        const TableSpecPtr o = db->TABLESPEC({}, {}, Usual(db->DRIVER()), db.get());
        o->ALIAS = "ORDERS";
        o->FILENAME = "ORDERS";
        o->XSTRUCT = rows({{"ORD_ID", "C", 6, 0}, {"CUST_ID", "C", 5, 0}, {"AMOUNT", "N", 8, 2}});
        for (const OrderDef& d : kOrders) {
            // Finds the table by alias, so both aliases have to be set before this loop.
            S_TABLESPEC& t = *db->TABLEGET(Usual(d.alias));
            // The key goes in twice, as a compiled block and as text; both come from the same
            // string and so agree.
            t.INDEXADD(t.INDEXSPEC(Usual(d.file), S_C2BLOCK(d.key), Usual(d.key), false, 0, false, Usual(d.tag)));
        }
        db->ADDRELATION(std::make_shared<S_RELATION>("CUSTOMER", "ORDERS", "ID", "CUST_ID", "CUSTID", "ORDCUST", "C"));
        // Runs after the tables and the relation are in place, because it resolves the relation's
        // aliases to tables.
        db->INITRELATIONS();
        return db;
    }

    // An ASSERT here leaves only this function, not the calling test, and needs the void return
    // type.
    void fill(S_DATABASE& db) {
        S_DBSERVER& c = *db.TABLEGET(Usual("CUSTOMER"))->server();
        for (const Customer& r : kCustomers) {
            const auto buffer = c.SCATTER(Usual(1));
            // Positions follow the column order of XSTRUCT in describe(), 1 for ID up to 6 for
            // NOTES; moving a column there means changing these numbers.
            buffer->FIELDPUT(1, Usual(r.id));
            buffer->FIELDPUT(2, Usual(r.name));
            buffer->FIELDPUT(3, Usual(kx::Number(r.balance, 10, 2)));
            buffer->FIELDPUT(4, Usual(kx::Date::fromYmd(r.year, r.month, r.day)));
            buffer->FIELDPUT(5, Usual(r.active));
            buffer->FIELDPUT(6, Usual(r.notes));
            ASSERT_TRUE(c.INSREC(buffer));
        }
        S_DBSERVER& o = *db.TABLEGET(Usual("ORDERS"))->server();
        for (auto [ord, cust, amount] :
             {std::tuple{"A00001", "00002", 5.25}, {"A00002", "00003", 7.0}, {"A00003", "00002", 1.5}}) {
            // Orders skip the buffer: a record is added first, then its fields are written by name
            // into that current record.
            ASSERT_TRUE(o.ADDREC());
            o.server().fieldPut(std::string_view("ORD_ID"), Usual(ord));
            o.server().fieldPut(std::string_view("CUST_ID"), Usual(cust));
            o.server().fieldPut(std::string_view("AMOUNT"), Usual(kx::Number(amount, 8, 2)));
        }
    }

    bool cdx() const { return std::string(GetParam()) == "DBFCDX"; }
    std::string shop() const { return dir / "SHOP"; }
};

TEST_P(RoundTrip, WrittenByTheLayerReadByOthers) {
    dir.mkdir("SHOP");
    {
        auto db = describe();
        ASSERT_EQ(db->CHECKTABLEEXIST(), 0);
        db->CREATE();
        ASSERT_EQ(db->CHECKTABLEEXIST(), 1);
        ASSERT_EQ(db->NETUSE(), 2);
        // Builds the index files only where they do not exist yet, at this point over empty
        // tables.
        if (db->CHECKINDEXEXIST(0) < 1) db->REINDEX();
        // The orders must be open before fill(), since nothing reindexes afterwards: the keys get
        // into the files as the records are inserted.
        db->SETINDEX();
        fill(*db);
        db->CLOSE();
    }
    {
        // a new description, as the next run makes it
        auto db = describe();
        // No data is written in this block, so what it finds comes from the files closed above.
        ASSERT_EQ(db->NETUSE(), 2);
        EXPECT_EQ(db->CHECKINDEXEXIST(0), 1);
        db->SETINDEX();
        S_DBSERVER& c = *db->TABLEGET(Usual("CUSTOMER"))->server();
        EXPECT_EQ(c.server().indexOrd(), 1) << "ORDDEFAULT";
        EXPECT_TRUE(c.server().seek(Usual("00002")));
        // NAME is 20 characters wide and comes back padded, hence the trim; the memo below is
        // compared untrimmed.
        EXPECT_EQ(kx::RTrim(c.server().fieldGet(std::string_view("NAME")).text()), "Jones");
        EXPECT_EQ(c.server().fieldGet(std::string_view("NOTES")).text(), kCustomers[2].notes);
        EXPECT_TRUE(c.SETORDER(Usual("custname")));
        c.server().goTop();
        // The key is UPPER(NAME), so ADAMS sorts before JONES and SMITH. By the plain name, the
        // lower-case "adams" would come last.
        EXPECT_EQ(kx::RTrim(c.server().fieldGet(2).text()), "adams");
        EXPECT_EQ(c.RELATIONTREE.size(), 1u);
        db->CLOSE();
    }
    // The streamed text is evaluated only when the check fails, so errors[0] is not touched while
    // the vector is empty.
    EXPECT_TRUE(errors.empty()) << errors[0].description;

    const std::string records =
        "CUSTOMER 00003|Smith|12.5|1998-06-15|True|first memo\n"
        "CUSTOMER 00001|adams|-3.0||False|\n"
        "CUSTOMER 00002|Jones|100.0|2001-01-02|True|a longer memo\\r\\nover two lines\n"
        "ORDERS A00001|00002|5.25\n"
        "ORDERS A00002|00003|7.0\n"
        "ORDERS A00003|00002|1.5\n";

    if (!haveCommand(std::string(kPython) + " -c 'import dbfread'")) {
        // Skipping ends the test here, so the Perl part does not run either; the checks above have
        // already been made.
        GTEST_SKIP() << "python3-dbfread is not installed";
    }
    // The script replaces carriage returns and line feeds with visible escapes, which keeps a
    // two-line memo on one output line.
    const std::string py = dir.write("read.py", R"PY(
import sys
from dbfread import DBF
for path in sys.argv[1:]:
    name = path.split('/')[-1].split('.')[0]
    for r in DBF(path, encoding='cp437', char_decode_errors='strict'):
        vals = []
        for v in r.values():
            if v is None: vals.append('')
            elif hasattr(v, 'isoformat'): vals.append(v.isoformat())
            else: vals.append(str(v).replace('\r', '\\r').replace('\n', '\\n'))
        print(name, '|'.join(vals))
)PY");
    int status = -1;
    // Error output is merged into the result, so a failing script shows its message in the
    // assertion.
    std::string out = kxtest::runCommand(
        std::string(kPython) + " " + py + " " + shop() + "/CUSTOMER.DBF " + shop() + "/ORDERS.DBF 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, records);

    if (!haveCommand("perl -MXBase -MXBase::Index -e 1")) GTEST_SKIP() << "libdbd-xbase-perl is not installed";
    const std::string pl = dir.write("read.pl", R"PL(
use XBase; use XBase::Index;
my ($dir, $cdx) = @ARGV;
for my $name ('CUSTOMER', 'ORDERS') {
    my $t = XBase->new("$dir/$name.DBF") or die XBase->errstr;
    for my $i (0 .. $t->last_record) {
        my ($del, @f) = $t->get_record($i);
        print "$name ", join('|', map { my $v = $_ // ''; $v =~ s/\r/\\r/g; $v =~ s/\n/\\n/g; $v } @f), "\n";
    }
}
# NTX file, compound bag, tag
my @orders = (['CUSTOME1', 'CUSTOME1', 'CUSTID'], ['CUSTOME2', 'CUSTOME1', 'CUSTNAME'],
              ['ORDERS1', 'ORDERS1', 'ORDCUST']);
for my $o (@orders) {
    my ($file, $bag, $tag) = @$o;
    my $idx = $cdx ? XBase::Index->new("$dir/$bag.CDX", tag => $tag, type => 'C')
                   : XBase::Index->new("$dir/$file.NTX", type => 'C');
    die "no index $tag: " . XBase::Index->errstr unless $idx;
    $idx->prepare_select;
    my @recs;
    while (my @k = $idx->fetch) { (my $key = $k[0]) =~ s/ +$//; push @recs, "$key=$k[1]" }
    print "$tag ", join(',', @recs), "\n";
}
)PL");
    // The last argument selects the index files: with 1 the script opens a tag within a CDX bag,
    // where both CUSTOMER orders share CUSTOME1.CDX; with 0 it opens one NTX file per order. The
    // printed keys are the same for both.
    out = kxtest::runCommand("perl " + pl + " " + shop() + " " + (cdx() ? "1" : "0") + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    // perl shows numbers as numbers, dates as YYYYMMDD, logicals as 1 and 0
    EXPECT_EQ(out,
              "CUSTOMER 00003|Smith|12.5|19980615|1|first memo\n"
              "CUSTOMER 00001|adams|-3||0|\n"
              "CUSTOMER 00002|Jones|100|20010102|1|a longer memo\\r\\nover two lines\n"
              "ORDERS A00001|00002|5.25\n"
              "ORDERS A00002|00003|7\n"
              "ORDERS A00003|00002|1.5\n"
              "CUSTID 00001=2,00002=3,00003=1\n"
              "CUSTNAME ADAMS=2,JONES=3,SMITH=1\n"
              "ORDCUST 00002A00001=1,00002A00003=3,00003A00002=2\n");
}

// An index file of a dictionary tool whose key names a field by its long
// name: opened through the layer, it is repaired in place and stays a file
// the other tools read, with every key where it was.
class RepairedIndex : public kxtest::DbTest {};

TEST_F(RepairedIndex, ReadByPerlXBaseAfterTheRepair) {
    if (!haveCommand("perl -MXBase -MXBase::Index -e 1")) GTEST_SKIP() << "libdbd-xbase-perl is not installed";
    S_DATABASE db;
    db.DRIVER(Usual("DBFNTX"));
    db.PATH(Usual("T:\\"));
    const TableSpecPtr t = db.TABLESPEC({}, Usual("ADDR"), {}, &db);
    t->FILENAME = "ADDR";
    // ADDRESS_LI is ADDRESS_LINE1 cut to the ten characters a DBF field name can hold.
    t->XSTRUCT = rows({{"ADDRESS_LI", "C", 12, 0}});
    ASSERT_TRUE(t->CREATE());
    t->INDEXADD(t->INDEXSPEC(Usual("ADDR1"), {}, Usual("UPPER(ADDRESS_LI)"), false, 0, false, Usual("ADDR1")));
    S_DBSERVER& s = *t->USE();
    for (const char* v : {"pine", "Oak", "elm", "Ash"}) {
        ASSERT_TRUE(s.ADDREC());
        s.server().fieldPut(1, Usual(v));
    }
    // Builds the index from the four records already present, so the keys are in place before the
    // file is altered.
    s.REINDEX();
    s.INDEXCLOSE();
    // With a second argument S_NTXKEY replaces the key text in the file and answers the former
    // one. The index is closed first, so the change is made while the layer does not have it open.
    ASSERT_EQ(S_NTXKEY("T:\\ADDR1.NTX", Usual("UPPER(ADDRESS_LINE1)")), "UPPER(ADDRESS_LI)");
    // Opening the index triggers the repair; the next call, without a new key, reads the short
    // name back from the file.
    s.SETINDEX();
    EXPECT_EQ(S_NTXKEY("T:\\ADDR1.NTX"), "UPPER(ADDRESS_LI)");
    s.server().close();
    EXPECT_TRUE(errors.empty());

    const std::string pl = dir.write("keys.pl", R"PL(
use XBase::Index;
my $idx = XBase::Index->new($ARGV[0], type => 'C') or die XBase::Index->errstr;
$idx->prepare_select;
my @k;
while (my @e = $idx->fetch) { (my $key = $e[0]) =~ s/ +$//; push @k, "$key=$e[1]" }
print join(',', @k), "\n";
)PL");
    int status = -1;
    const std::string out = kxtest::runCommand("perl " + pl + " " + host("ADDR1.NTX") + " 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    // Keys are in upper case and sorted, each with its record number: "pine" was added first and
    // comes last as PINE=1.
    EXPECT_EQ(out, "ASH=4,ELM=3,OAK=2,PINE=1\n");
}

// The name function puts the driver name into the test name in place of an index number.
INSTANTIATE_TEST_SUITE_P(Drivers, RoundTrip, ::testing::Values("DBFNTX", "DBFCDX"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace korvex
