// Files written by the engine read back in independent tools: Debian's
// python3-dbfread (tables and memos) and libdbd-xbase-perl (XBase for
// tables and memos, XBase::Index for NTX and CDX orders). Skipped with a
// message when a reader is missing.
#include "support.h"

#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

namespace {

// Writes tables, memos and orders with the engine, lets Python and Perl processes read them, and
// compares what they print with text built here. samples() is the common source: makeTable stores
// its records and expectedRows formats the same ones, so a changed field also needs a change in
// both scripts. Values travel as hex, which keeps control characters and bytes above 127 out of
// the comparison. For orders the expected text is the engine's own walk, so those checks show that
// both sides agree on the sequence. The area is closed before a reader starts, so that the files
// are complete.
const char* kPython = "/usr/bin/python3";

// Gives lower-case digits, as Python's hex() and Perl's unpack 'H*' do. The loop variable is
// unsigned because a negative char would index outside the digits: 0xE1 becomes "e1".
std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out += digits[c >> 4], out += digits[c & 15];
    return out;
}

// A table of every field type, with memos of several blocks holding CR LF
// and bytes above 127, an appended blank record and a deleted one.
struct Sample {
    std::string name, city;
    double balance;
    int qty;
    // YYYYMMDD, or "" for an empty date; the same string is stored through SToD and expected back
    // from the readers.
    const char* joined;
    bool active;
    std::string notes;
};

std::vector<Sample> samples() {
    std::string longMemo;
    // 60 lines of 18 or 19 bytes make 1,130 bytes, so the memo needs more than two blocks of 512.
    for (int i = 0; i < 60; ++i) longMemo += "Line " + std::to_string(i) + " \x81\x94\x9A\xE1 text\r\n";
    // Several values fill their field to the last character: 9999999.99 takes all 10 of BALANCE,
    // 99999 and -9999 all 5 of QTY, and the 20 letters all of NAME. The memo of 511 bytes ends
    // just short of a 512-byte block.
    return {
        {"Smith", "London", 1234.5, 3, "19950114", true, "Good customer."},
        {"M\x81ller", "K\x94ln", -20, -2, "19960229", false, "Line one\r\nLine two\r\n"},
        {"Brown", "", 0, 0, "", true, longMemo},
        {"ABCDEFGHIJKLMNOPQRST", "Bath", 9999999.99, 99999, "20001231", false, std::string(511, 'x')},
        {"Adams", "Leeds", -0.01, -9999, "19991231", true, ""},
    };
}

std::string makeTable(const TempDir& dir, const std::string& driver) {
    std::string path = dir.file("SAMPLE.DBF");
    Structure s = {{"NAME", 'C', 20, 0},  {"CITY", 'C', 15, 0},  {"BALANCE", 'N', 10, 2}, {"QTY", 'N', 5, 0},
                   {"JOINED", 'D', 8, 0}, {"ACTIVE", 'L', 1, 0}, {"NOTES", 'M', 10, 0}};
    // EXPECT rather than ASSERT, since ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(DBCreate(path, s, driver));
    int h = DBUseArea(path, {driver, "", false, false});
    WorkArea* a = area(h);
    for (const auto& r : samples()) {
        a->append();
        a->fieldPut("NAME", Usual(r.name));
        a->fieldPut("CITY", Usual(r.city));
        a->fieldPut("BALANCE", Usual(Number(r.balance, 10, 2)));
        a->fieldPut("QTY", Usual(r.qty));
        a->fieldPut("JOINED", Usual(SToD(r.joined)));
        a->fieldPut("ACTIVE", Usual(r.active));
        a->fieldPut("NOTES", Usual(r.notes));
    }
    // This sixth record has its counterpart in the empty row that expectedRows adds.
    a->append();  // a blank record
    // Record 2 is the one expectedRows marks with "*" at index 1, and the Python script relies on
    // it being the only deleted record.
    a->goTo(2);
    a->deleteRecord();
    // DBFCDX keeps the three orders as tags of one file, while DBFNTX needs a file for each.
    OrdCreate(driver == "DBFCDX" ? dir.file("SAMPLE.CDX") : dir.file("BYNAME.NTX"), "BYNAME", "UPPER(NAME)", Usual());
    OrdCreate(driver == "DBFCDX" ? dir.file("SAMPLE.CDX") : dir.file("BYBAL.NTX"), "BYBAL", "BALANCE", Usual());
    // The last argument asks for a descending order. The setting applies to the next OrdCreate, so
    // this call has to stay directly before the one for BYCITY.
    OrdCondSet(Usual(), Usual(), {}, {}, {}, {}, {}, {}, {}, {}, Usual(true));
    OrdCreate(driver == "DBFCDX" ? dir.file("SAMPLE.CDX") : dir.file("BYCITY.NTX"), "BYCITY", "CITY", Usual());
    closeArea(h);
    return path;
}

// What each reader should print: one line per record, the values as hex
// bytes (texts), numbers with two decimals, dates as YYYYMMDD, T/F.
std::string expectedRows(bool withDeletedFlag) {
    std::string out;
    auto rows = samples();
    rows.push_back({"", "", 0, 0, "", false, ""});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        char num[64];
        // 1234.5 and 3 give "1234.50|3", the same formats both scripts use.
        std::snprintf(num, sizeof num, "%.2f|%d", r.balance, r.qty);
        // Names and cities are padded to the field width because the table stores them with
        // trailing blanks; a memo has its own length and is compared as it is.
        out += (withDeletedFlag ? std::string(i == 1 ? "*|" : " |") : std::string()) + hex(PadR(r.name, 20)) + "|" +
               hex(PadR(r.city, 15)) + "|" + num + "|" + r.joined + "|" + (r.active ? "T" : "F") + "|" + hex(r.notes) +
               "\n";
    }
    return out;
}

TEST(Interop, PythonDbfreadReadsOurTablesAndMemos) {
    if (!haveCommand(std::string(kPython) + " -c 'import dbfread'")) GTEST_SKIP() << "python3-dbfread is not installed";
    for (std::string driver : {"DBFNTX", "DBFCDX"}) {
        SCOPED_TRACE(driver);
        TempDir dir;
        ErrorLog log;
        std::string path = makeTable(dir, driver);
        std::string script = dir.file("read.py");
        // dbfread keeps deleted records in a list of their own, so the script puts them back after
        // the first record to restore the order of the table. latin-1 maps every byte to one
        // character and back, which leaves the text bytes unchanged, and ljust returns the
        // trailing blanks that the reader strips.
        std::string code = R"PY(
import sys
from dbfread import DBF
t = DBF(sys.argv[1], encoding='latin-1', load=True)
def b(s, width=None):
    s = (s or '').encode('latin-1')
    return (s.ljust(width) if width else s).hex()
out = []
recs = list(t.records)
dels = list(t.deleted)
for r in recs[:1] + dels + recs[1:]:
    out.append('|'.join([b(r['NAME'], 20), b(r['CITY'], 15), '%.2f' % (r['BALANCE'] or 0), '%d' % (r['QTY'] or 0),
                         r['JOINED'].strftime('%Y%m%d') if r['JOINED'] else '', 'T' if r['ACTIVE'] else 'F',
                         b(r['NOTES'])]))
print('\n'.join(out))
)PY";
        writeFile(script, code);
        // Starts as a failure, so a status that is never set cannot pass for success.
        int status = -1;
        std::string out = run(std::string(kPython) + " " + script + " " + path + " 2>&1", &status);
        ASSERT_EQ(status, 0) << out;
        EXPECT_EQ(out, expectedRows(false));
        EXPECT_TRUE(log.empty()) << log.text();
    }
}

TEST(Interop, PerlXBaseReadsOurTablesAndOrders) {
    if (!haveCommand("perl -MXBase -MXBase::Index -e 1")) GTEST_SKIP() << "libdbd-xbase-perl is not installed";
    for (std::string driver : {"DBFNTX", "DBFCDX"}) {
        SCOPED_TRACE(driver);
        TempDir dir;
        ErrorLog log;
        std::string path = makeTable(dir, driver);
        std::string script = dir.file("read.pl");
        // get_record returns the deletion flag before the fields and also delivers deleted
        // records, hence expectedRows(true) below. last_record is the index of the last record, so
        // the range includes it. fetch gives the key and the record number, of which only the
        // number is printed.
        std::string code = R"PL(
use XBase; use XBase::Index;
my ($file, $driver, $dir) = @ARGV;
my $t = XBase->new($file) or die XBase->errstr;
for my $i (0 .. $t->last_record) {
    my @r = $t->get_record($i);
    my ($del, $name, $city, $bal, $qty, $joined, $active, $notes) = @r;
    print join('|', $del ? '*' : ' ', unpack('H*', sprintf('%-20s', $name)), unpack('H*', sprintf('%-15s', $city)),
        sprintf('%.2f', $bal // 0), sprintf('%d', $qty // 0), $joined // '', $active ? 'T' : 'F',
        unpack('H*', $notes // '')), "\n";
}
my %type = (BYNAME => 'C', BYBAL => 'N', BYCITY => 'C');
for my $tag ('BYNAME', 'BYBAL', 'BYCITY') {
    my $idx = $driver eq 'DBFCDX' ? XBase::Index->new("$dir/SAMPLE.CDX", tag => $tag, type => $type{$tag})
                                  : XBase::Index->new("$dir/$tag.NTX", type => $type{$tag});
    die "no index $tag: " . XBase::Index->errstr unless $idx;
    $idx->prepare_select;
    my @recs;
    while (my @k = $idx->fetch) { push @recs, $k[1] }
    print "$tag ", join(',', @recs), "\n";
}
)PL";
        writeFile(script, code);
        int status = -1;
        std::string out = run("perl " + script + " " + path + " " + driver + " " + dir.str() + " 2>&1", &status);
        ASSERT_EQ(status, 0) << out;
        // perl trims trailing blanks of texts, sprintf pads them back
        std::string expected = expectedRows(true);
        // our own walk of each order gives the record order the reader must see
        int h = DBUseArea(path, {driver, "", false, true});
        WorkArea* a = area(h);
        for (const char* tag : {"BYNAME", "BYBAL", "BYCITY"}) {
            if (driver == "DBFNTX") a->setIndex(dir.file(std::string(tag) + ".NTX"));
            else a->setIndex(dir.file("SAMPLE.CDX"));
        }
        for (const char* tag : {"BYNAME", "BYBAL", "BYCITY"}) {
            a->setOrder(std::string_view(tag));
            // a descending CDX tag is stored ascending: the reader, which
            // ignores the flag, walks it bottom up
            bool backwards = driver == "DBFCDX" && a->orderDescending(a->indexOrd());
            // Going backwards, the walk ends when skip(-1) meets bof; the test for eof covers an
            // order without entries.
            std::string recs;
            if (backwards)
                for (a->goBottom(); !a->bof() && !a->eof(); a->skip(-1))
                    recs += (recs.empty() ? "" : ",") + std::to_string(a->currentRecord());
            else
                for (a->goTop(); !a->eof(); a->skip(1))
                    recs += (recs.empty() ? "" : ",") + std::to_string(a->currentRecord());
            // Same shape as the script's line, for example "BYNAME 5,3,1", with the tags in the
            // script's sequence.
            expected += std::string(tag) + " " + recs + "\n";
        }
        closeArea(h);
        EXPECT_EQ(out, expected);
        EXPECT_TRUE(log.empty()) << log.text();
    }
}

// Multi-level trees: the reference BIG table indexed by the engine, every
// order walked by XBase::Index in the record order of our own walk.
TEST(Interop, PerlXBaseWalksOurMultiLevelOrders) {
    if (!haveCommand("perl -MXBase -MXBase::Index -e 1")) GTEST_SKIP() << "libdbd-xbase-perl is not installed";
    // One order to build and walk. The type tells XBase::Index whether the keys are texts or
    // numbers; the tag names the order for the engine, but Perl needs it only to find it in a CDX.
    struct Order {
        const char* driver;
        const char* file;
        const char* tag;
        const char* key;
        const char* type;
    };
    const Order orders[] = {
        {"DBFNTX", "BIGKEY.NTX", "BIGKEY", "KEY", "C"},
        {"DBFNTX", "BIGNUM.NTX", "BIGNUM", "NUM", "N"},
        {"DBFCDX", "BIG.CDX", "BIGKEY", "KEY", "C"},
        {"DBFCDX", "BIG.CDX", "BIGNUM", "NUM", "N"},
    };
    for (const auto& o : orders) {
        SCOPED_TRACE(std::string(o.driver) + " " + o.tag);
        TempDir dir;
        ErrorLog log;
        std::string table = dir.file("BIG.DBF");
        copyFile(fixture(std::string(o.driver) == "DBFCDX" ? "cdx/BIG.DBF" : "ntx/BIG.DBF"), table);
        {
            // Opened with "r+b" so that one byte changes and the rest of the table stays. Byte 28
            // of the header flags a structural index; it is cleared before the open, because the
            // index of the fixture is not copied.
            std::FILE* f = std::fopen(table.c_str(), "r+b");
            std::fseek(f, 28, SEEK_SET);
            std::fputc(0, f);  // no structural bag in the copy
            std::fclose(f);
        }
        int h = DBUseArea(table, {o.driver, "", false, false});
        ASSERT_TRUE(OrdCreate(dir.file(o.file), o.tag, o.key, Usual()));
        std::string ours;
        for (area(h)->goTop(); !area(h)->eof(); area(h)->skip(1))
            ours += std::to_string(area(h)->currentRecord()) + "\n";
        // Closed before Perl starts, so that the whole tree is in the file.
        closeArea(h);
        std::string perl = std::string(o.driver) == "DBFCDX"
                               ? "my $i = XBase::Index->new($ARGV[0], tag => $ARGV[1], type => $ARGV[2])"
                               : "my $i = XBase::Index->new($ARGV[0], type => $ARGV[2])";
        // The program is passed to the shell in single quotes: they keep $i and $k from being
        // expanded, and the Perl text itself must not contain one.
        perl += " or die XBase::Index->errstr; $i->prepare_select; while (my @k = $i->fetch) { print \"$k[1]\\n\" }";
        int status = -1;
        std::string out =
            run("perl -MXBase::Index -e '" + perl + "' " + dir.file(o.file) + " " + o.tag + " " + o.type + " 2>&1",
                &status);
        ASSERT_EQ(status, 0) << out.substr(0, 500);
        // Compares with == instead of EXPECT_EQ so that a mismatch prints a count of lines and not
        // two very long lists.
        EXPECT_TRUE(out == ours) << "perl listed " << std::count(out.begin(), out.end(), '\n') << " entries";
        EXPECT_TRUE(log.empty()) << log.text();
    }
}

}  // namespace
}  // namespace kxtest
