// Truncated and corrupt files end in an error object with a clear
// description: never a crash, never a hang.
#include "support.h"

#include "platform/rdd/workareas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

namespace {

// Damages table, memo and index files on purpose and checks that the first logged error has the
// expected genCode and a telling part of the description. The table-driven test copies fixtures to
// a temporary directory, edits one copy through a string in memory, then opens and walks the
// table. The other tests build their own table, or copy one without its memo file, so that a file
// can be cut while open, rewritten between two opens or be absent. In all of them an ErrorLog is
// made before the open that should fail or meet the damage.
void patch(std::string& bytes, std::size_t at, std::string_view with) { bytes.replace(at, with.size(), with); }
// Stores the low byte first whatever the byte order of the host: 0x100000 becomes 00 00 10 00. The
// index is not range checked, so the string must already hold at least at + 4 bytes.
void putLe32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// One way to damage a file. The stem of the table name also selects the memo file to copy, and the
// test reads only the first error, so the damage has to be the first thing the engine trips over.
struct Case {
    const char* name;
    // Also selects the driver: "cdx" opens with DBFCDX, any other value with DBFNTX.
    const char* dir;      // fixture directory
    const char* table;    // fixture table
    // Must be one of the files the test copies: the table, its DBT or FPT, or the index named
    // below.
    const char* damaged;  // the file that is damaged
    const char* index;    // index opened after the table, "" for none
    // Gets the whole file as a string and edits it in place; a changed length becomes the new
    // length of the file.
    std::function<void(std::string&)> damage;
    int genCode;
    const char* says;  // part of the description
};

// clang-format off
const Case kCases[] = {
    {"DBF shorter than its header", "ntx", "CUST.DBF", "CUST.DBF", "", [](std::string& b) { b.resize(20); },
     gencode::kCorruption, "DBF header is truncated"},
    {"DBF with records cut off", "ntx", "CUST.DBF", "CUST.DBF", "", [](std::string& b) { b.resize(b.size() - 300); },
     gencode::kCorruption, "DBF is truncated"},
    {"DBF header length past the end", "ntx", "CUST.DBF", "CUST.DBF", "", [](std::string& b) { patch(b, 8, "\xFF\xFF"); },
     gencode::kCorruption, "header length"},
    {"DBF with an unknown version", "ntx", "CUST.DBF", "CUST.DBF", "", [](std::string& b) { b[0] = 'X'; },
     gencode::kCorruption, "not a DBF file"},
    {"DBF record length not its fields'", "ntx", "CUST.DBF", "CUST.DBF", "", [](std::string& b) { patch(b, 10, "\x10\x00"); },
     gencode::kCorruption, "record length"},
    {"DBF field of length 0", "ntx", "CUST.DBF", "CUST.DBF", "", [](std::string& b) { b[32 + 16] = 0; },
     gencode::kCorruption, "field descriptor"},
    {"DBT shorter than its header", "ntx", "CUST.DBF", "CUST.DBT", "", [](std::string& b) { b.resize(100); },
     gencode::kCorruption, "DBT header is truncated"},
    {"FPT shorter than its header", "cdx", "CUSTSTD.DBF", "CUSTSTD.FPT", "", [](std::string& b) { b.resize(100); },
     gencode::kCorruption, "FPT header is truncated"},
    {"FPT block size 0", "cdx", "CUSTSTD.DBF", "CUSTSTD.FPT", "", [](std::string& b) { patch(b, 4, std::string(4, '\0')); },
     gencode::kCorruption, "block size"},
    {"NTX with a bad signature", "ntx", "CUST.DBF", "CUUPNAME.NTX", "CUUPNAME.NTX", [](std::string& b) { b[0] = 9; },
     gencode::kCorruption, "not an NTX file"},
    {"NTX cut inside its header", "ntx", "CUST.DBF", "CUUPNAME.NTX", "CUUPNAME.NTX", [](std::string& b) { b.resize(600); },
     gencode::kCorruption, "NTX header"},
    {"NTX root past the end", "ntx", "CUST.DBF", "CUUPNAME.NTX", "CUUPNAME.NTX", [](std::string& b) { putLe32(b, 4, 0x100000); },
     gencode::kCorruption, "page offset"},
    {"NTX page pointing back to the root", "ntx", "CUST.DBF", "CUUPNAME.NTX", "CUUPNAME.NTX",
     [](std::string& b) { putLe32(b, 1024 + 68, 3072); }, gencode::kCorruption, "reached twice"},
    {"NTX page with too many keys", "ntx", "CUST.DBF", "CUUPNAME.NTX", "CUUPNAME.NTX", [](std::string& b) { patch(b, 3072, "\xFF\x00"); },
     gencode::kCorruption, "too many keys"},
    {"NTX key size 0", "ntx", "CUST.DBF", "CUUPNAME.NTX", "CUUPNAME.NTX", [](std::string& b) { patch(b, 14, std::string(2, '\0')); },
     gencode::kCorruption, "key size"},
    {"NTX pointing to a record beyond the table", "ntx", "CUST.DBF", "CUQTY.NTX", "CUQTY.NTX",
     [](std::string& b) {
         // A page starts with a two-byte key count, followed by two-byte item offsets counted from
         // the start of the page. Bytes 04 02 give 0x0204, so the item lies 516 bytes into the
         // page. The casts to uint8_t keep a byte above 127 from being sign-extended.
         std::size_t slot = std::uint8_t(b[1024 + 2]) | std::uint8_t(b[1024 + 3]) << 8;  // first item of the root
         // An item is a four-byte child page, a four-byte record number and the key. Adding 4
         // changes the record number alone and leaves the tree itself intact.
         putLe32(b, 1024 + slot + 4, 999);
     }, gencode::kCorruption, "beyond the table"},
    {"CDX cut short", "cdx", "CUST.DBF", "CUSTCITY.CDX", "CUSTCITY.CDX", [](std::string& b) { b.resize(700); },
     gencode::kCorruption, "CDX file is truncated"},
    {"CDX tag header offset not on a page", "cdx", "CUST.DBF", "CUSTCITY.CDX", "CUSTCITY.CDX",
     [](std::string& b) { b[0x400 + 24] = 0x07; }, gencode::kCorruption, "tag header offset"},
    {"CDX root past the end", "cdx", "CUST.DBF", "CUSTCITY.CDX", "CUSTCITY.CDX", [](std::string& b) { putLe32(b, 0x600, 0x7FFFFE00); },
     gencode::kCorruption, "page offset"},
    {"CDX leaf with a bad entry layout", "cdx", "CUST.DBF", "CUSTCITY.CDX", "CUSTCITY.CDX", [](std::string& b) { b[0xa00 + 23] = 0; },
     gencode::kCorruption, "invalid layout"},
    {"CDX leaf whose keys overrun the entries", "cdx", "CUST.DBF", "CUSTCITY.CDX", "CUSTCITY.CDX",
     [](std::string& b) { patch(b, 0xa00 + 2, "\xA0\x00"); }, gencode::kCorruption, "invalid key entry"},
    {"CDX interior page pointing to itself", "cdx", "BIG.DBF", "BIG.CDX", "BIG.CDX",
     [](std::string& b) {
         // the first root page that is an interior page (attribute 1): its first child becomes itself
         for (std::size_t page = 1024; page + 512 <= b.size(); page += 512)
             if ((b[page] == 1) && b[page + 1] == 0 && b[page + 2] > 0 && b[page + 2] < 40) {
                 // Must equal the key length of the order whose page is found, since the child
                 // pointer sits behind the key.
                 int keyLen = 10;
                 // The first entry follows the 12-byte page header and holds the key, a four-byte
                 // record number and the child page. For the page at 1024 that is 1024 + 12 + 10 +
                 // 4 = 1050.
                 std::size_t child = page + 12 + std::size_t(keyLen) + 4;
                 // Interior entries keep their numbers high byte first, so putLe32 does not fit
                 // here: page 0x600 is stored as 00 00 06 00.
                 for (int i = 0; i < 4; ++i) b[child + std::size_t(i)] = char((page >> (24 - 8 * i)) & 0xFF);
                 break;
             }
     },
     gencode::kCorruption, "reached twice"},
};
// clang-format on

TEST(CorruptFiles, EndInAnErrorObject) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // "CUST.DBF" gives "CUST", the stem shared by the table and its memo file.
        std::string base = std::string(c.table).substr(0, std::string(c.table).find('.'));
        for (const char* ext : {".DBF", ".DBT", ".FPT"})
            if (std::filesystem::exists(fixture(std::string(c.dir) + "/" + base + ext)))
                copyFile(fixture(std::string(c.dir) + "/" + base + ext), dir.file(base + ext));
        // Copied by its own name, because an index such as CUUPNAME.NTX does not share the stem of
        // its table.
        if (*c.index) copyFile(fixture(std::string(c.dir) + "/" + c.index), dir.file(c.index));
        std::string bytes = readFile(dir.file(c.damaged));
        c.damage(bytes);
        writeFile(dir.file(c.damaged), bytes);
        // the structural bag of the copied table is not opened on its own
        ErrorLog log;
        // Damage to a header can already fail here. The handle is then 0, the error is in the log,
        // and there is no area to walk or close.
        int h = DBUseArea(dir.file(c.table), {std::string(c.dir) == "cdx" ? "DBFCDX" : "DBFNTX", "", false, false});
        if (h != 0) {
            WorkArea* a = area(h);
            if (*c.index && a->orderCount() == 0) a->setIndex(dir.file(c.index));
            // Reads the last field of the records only to provoke errors; the values are dropped.
            // The loop ends at the first logged error, so a damaged chain of pages is not followed
            // further.
            for (a->goTop(); !a->eof() && log.empty(); a->skip(1)) a->fieldGet(a->fieldCount());
            closeArea(h);
        }
        // Must be an ASSERT, because the next lines read errors()[0], which an empty log does not
        // have.
        ASSERT_FALSE(log.empty()) << "no error";
        EXPECT_EQ(log.errors()[0].genCode, c.genCode) << log.text();
        EXPECT_NE(log.errors()[0].description.find(c.says), std::string::npos) << log.text();
    }
}

// A file that another program makes shorter while a work area holds it
// open (here through a descriptor of its own): the read of a part the file
// no longer has ends in an error object, not in SIGBUS or in zeros read as
// data, and the work area still closes. The table is held exclusively, so
// nothing looks at the file's size before the read. Cut to 1,024 bytes,
// the file keeps the first page of memory with zeros past its end; cut to
// 8,192, the bytes read lie in pages that the file lost.
TEST(CorruptFiles, FilesCutShortWhileOpenEndInAnErrorObject) {
    struct Case {
        const char* name;
        const char* driver;
        bool cutIndex;  // else the table
        // New length in bytes. Both the table and the index must be longer than this when they are
        // cut.
        std::uint64_t size;
        std::function<void(WorkArea&)> before;  // reads that map the file
        std::function<void(WorkArea&)> after;   // a read that meets the part cut off
    };
    auto seek = [](const char* key) { return [key](WorkArea& a) { a.seek(Usual(std::string(key))); }; };
    auto top = [](WorkArea& a) { a.goTop(); };
    // The limit of 3000 lies above the 2000 records, so a whole file could be walked to its end,
    // while a walk that never reaches eof after the error still stops.
    auto walk = [](WorkArea& a) {
        for (int i = 0; i < 3000 && !a.eof(); ++i) a.skip(1);
    };
    // The header takes 66 bytes and a record 21, so record 60 starts at 66 + 59 * 21 = 1305: past
    // a cut at 1,024 but still in the first 4,096 bytes. Record 1900 starts at 39,945, far beyond
    // either cut.
    auto goTo = [](std::uint32_t r) { return [r](WorkArea& a) { a.goTo(r); }; };
    // Replaces ".DBF" by "2.NTX", so CUT.DBF gets CUT2.NTX beside it. Building a new order has to
    // read the records of the table, including those cut off.
    auto build = [](WorkArea& a) {
        a.ordCreate(a.path().substr(0, a.path().size() - 4) + "2.NTX", "NAME2", "NAME", nullptr, false);
    };
    const Case cases[] = {
        {"table, a record in a lost page", "DBFNTX", false, 1024, goTo(1), goTo(1900)},
        {"table, a record past the end in the last page", "DBFNTX", false, 1024, goTo(1), goTo(60)},
        {"table, a build", "DBFNTX", false, 1024, goTo(1), build},
        {"table, a build over lost pages only", "DBFNTX", false, 8192, goTo(1), build},
        {"CDX table, a record", "DBFCDX", false, 8192, goTo(1), goTo(1900)},
        {"NTX, a seek into lost pages", "DBFNTX", true, 8192, seek("K0001"), seek("K1999")},
        {"NTX, a seek past the end in the last page", "DBFNTX", true, 1024, seek("K0001"), seek("K1999")},
        {"NTX, a walk", "DBFNTX", true, 8192, top, walk},
        {"CDX, a seek into lost pages", "DBFCDX", true, 8192, seek("K0001"), seek("K1999")},
        {"CDX, a seek past the end in the last page", "DBFCDX", true, 1024, seek("K0001"), seek("K1999")},
        {"CDX, a walk", "DBFCDX", true, 8192, top, walk},
        {"CDX, a walk past the end in the last page", "DBFCDX", true, 1536, top, walk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string table = dir.file("CUT.DBF");
        std::string index = dir.file(std::string(c.driver) == "DBFCDX" ? "CUT.CDX" : "CUT.NTX");
        ASSERT_TRUE(DBCreate(table, {{"NAME", 'C', 20, 0}}, c.driver));
        int h = DBUseArea(table, {c.driver, "", false, false});
        // 2000 records make a table of about 42,000 bytes, well over the largest cut. The
        // zero-padded numbers sort as text in record order, which puts K0001 and K1999 at opposite
        // ends of the index.
        for (int r = 1; r <= 2000; ++r) {
            area(h)->append();
            char name[8];
            std::snprintf(name, sizeof name, "K%04d", r);
            area(h)->fieldPut(1, Usual(std::string(name)));
        }
        ASSERT_TRUE(OrdCreate(index, "NAME", "NAME", Usual()));
        closeArea(h);

        ErrorLog log;
        h = DBUseArea(table, {c.driver, "", false, false});
        WorkArea& a = *area(h);
        // A CDX with the stem of its table may already have been opened with it; the index is
        // added only when no order is there.
        if (a.orderCount() == 0) a.setIndex(index);
        ASSERT_EQ(a.orderCount(), 1);
        a.setOrder(1);
        c.before(a);
        // The reads before the cut must succeed, or an earlier error would pass for the one under
        // test.
        ASSERT_TRUE(log.empty()) << log.text();
        std::filesystem::resize_file(c.cutIndex ? index : table, c.size);
        c.after(a);
        ASSERT_FALSE(log.empty()) << "no error";
        EXPECT_EQ(log.errors()[0].genCode, gencode::kCorruption) << log.text();
        // Other damage also reports kCorruption; this text tells a file that shrank from one that
        // was bad when opened.
        EXPECT_NE(log.errors()[0].description.find("made shorter"), std::string::npos) << log.errors()[0].description;
        closeArea(h);
    }
}

TEST(CorruptFiles, MemoBlocksOutsideTheFile) {
    // a record pointing past the end of its memo file
    for (std::string driver : {"DBFNTX", "DBFCDX"}) {
        SCOPED_TRACE(driver);
        TempDir dir;
        ErrorLog log;
        std::string path = dir.file("M.DBF");
        ASSERT_TRUE(DBCreate(path, {{"TEXT", 'M', 10, 0}}, driver));
        int h = DBUseArea(path, {driver, "", false, false});
        area(h)->append();
        area(h)->fieldPut("TEXT", Usual(std::string(700, 'x')));
        closeArea(h);
        std::string bytes = readFile(path);
        // The header is 32 bytes, one field descriptor of 32 and 2 more, and the record begins
        // with its deletion flag, so TEXT starts at byte 67. The ten characters fill the field
        // exactly with block number 999999, right-aligned.
        patch(bytes, 32 * 2 + 2 + 1, "    999999");
        writeFile(path, bytes);
        h = DBUseArea(path, {driver, "", false, false});
        area(h)->goTop();
        // An unreadable memo comes back as NIL, and the count below demands that this read logs
        // one error and the close adds none.
        EXPECT_TRUE(area(h)->fieldGet("TEXT").isNil());
        closeArea(h);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(log.errors()[0].genCode, gencode::kCorruption);
        EXPECT_NE(log.errors()[0].description.find("memo"), std::string::npos) << log.text();
    }
}

// Copies the table without its DBT. The open must fail as a whole, with handle 0 and NetErr set,
// and report kOpen rather than kCorruption.
TEST(CorruptFiles, MissingMemoFileIsAnOpenError) {
    TempDir dir;
    ErrorLog log;
    copyFile(fixture("ntx/CUST.DBF"), dir.file("CUST.DBF"));
    EXPECT_EQ(DBUseArea(dir.file("CUST.DBF")), 0);
    EXPECT_TRUE(NetErr());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].genCode, gencode::kOpen);
}

}  // namespace
}  // namespace kxtest
