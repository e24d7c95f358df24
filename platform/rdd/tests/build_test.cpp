// Orders built by the engine over the reference tables walk as the
// reference dumps say, and our NTX files have the pages of a fresh build
// by the other implementation.
#include "support.h"

#include "platform/rdd/ntx/ntx_file.h"
#include "platform/rdd/workareas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

namespace {

struct OrderRow {
    std::string dir, table, file, tag, key, forExpr;
    bool unique, descending;
    std::string dump;
};

std::vector<OrderRow> orderRows() {
    std::vector<OrderRow> rows;
    for (const auto& c : readTsv(fixture("ORDERS.tsv")))
        rows.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6] == "yes", c[7] == "yes", c[11]});
    return rows;
}

// Copies a reference table (and its memo file) into dir; the copy's path.
std::string copyTable(const TempDir& dir, const OrderRow& row) {
    std::string base = row.table.substr(0, row.table.find('.'));
    copyFile(fixture(row.dir + "/" + row.table), dir.file(row.table));
    for (const char* ext : {".DBT", ".FPT"})
        if (std::filesystem::exists(fixture(row.dir + "/" + base + ext)))
            copyFile(fixture(row.dir + "/" + base + ext), dir.file(base + ext));
    return dir.file(row.table);
}

TEST(BuildOrders, FreshBuildsWalkAsTheReferenceDumps) {
    for (const auto& row : orderRows()) {
        SCOPED_TRACE(row.dir + "/" + row.file + " " + row.tag);
        TempDir dir;
        ErrorLog log;
        std::string table = copyTable(dir, row);
        // the structural bag must not open: the table's flag is cleared in the copy
        {
            std::fstream f(table, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(28);
            f.put('\0');
        }
        int h = DBUseArea(table, {row.dir == "cdx" ? "DBFCDX" : "DBFNTX", "", false, false});
        ASSERT_NE(h, 0) << log.text();
        OrdCondSet(row.forExpr.empty() ? Usual() : Usual(row.forExpr), Usual(), {}, {}, {}, {}, {}, {}, {}, {},
                   Usual(row.descending));
        ASSERT_TRUE(OrdCreate(dir.file(row.file), row.tag, row.key, Usual(), row.unique)) << log.text();
        // an NTX file updated in place keeps equal keys in the order written;
        // a fresh build has them in record order, as the CDX tag does
        std::string expected = row.dump;
        if (row.dir == "ntx" && row.table == "INCR.DBF" && row.tag != "INID")
            expected = "cdx/INCR_" + row.tag + ".keys.txt";
        EXPECT_EQ(keyDump(*area(h)), readFile(fixture(expected)));
        closeArea(h);
        // read back from the file just written
        h = DBUseArea(table, {row.dir == "cdx" ? "DBFCDX" : "DBFNTX", "", false, true});
        ASSERT_TRUE(area(h)->setIndex(dir.file(row.file)));
        ASSERT_TRUE(area(h)->setOrder(std::string_view(row.tag)));
        EXPECT_EQ(keyDump(*area(h)), readFile(fixture(expected)));
        closeArea(h);
        EXPECT_TRUE(log.empty()) << log.text();
    }
}

// A fresh NTX build has the header and the tree shape of the reference
// files made by the other implementation: the same header bytes, the same
// number of pages and the same key counts a page (the order in which pages
// are placed in the file may differ).
TEST(BuildOrders, NtxFilesHaveTheReferenceHeaderAndShape) {
    auto pageCounts = [](const std::string& file) {
        std::vector<int> counts;
        for (std::size_t page = 1024; page + 1 < file.size(); page += 1024)
            counts.push_back(std::uint8_t(file[page]) | std::uint8_t(file[page + 1]) << 8);
        std::sort(counts.begin(), counts.end());
        return counts;
    };
    for (const auto& row : orderRows()) {
        if (row.dir != "ntx" || row.table == "INCR.DBF") continue;
        SCOPED_TRACE(row.file);
        TempDir dir;
        ErrorLog log;
        std::string table = copyTable(dir, row);
        int h = DBUseArea(table, {"DBFNTX", "", false, false});
        ASSERT_NE(h, 0);
        OrdCondSet(row.forExpr.empty() ? Usual() : Usual(row.forExpr), Usual(), {}, {}, {}, {}, {}, {}, {}, {},
                   Usual(row.descending));
        std::string tag = row.file == "CUQTY.NTX" ? "" : row.tag;  // made without a tag
        ASSERT_TRUE(OrdCreate(dir.file(row.file), tag, row.key, Usual(), row.unique)) << log.text();
        closeArea(h);
        std::string ours = readFile(dir.file(row.file)), theirs = readFile(fixture("ntx/" + row.file));
        ASSERT_EQ(ours.size(), theirs.size());
        // the root offset (bytes 4-7) depends on the page placement
        EXPECT_EQ(ours.substr(0, 4), theirs.substr(0, 4)) << "signature and version";
        EXPECT_EQ(ours.substr(8, 1024 - 8), theirs.substr(8, 1024 - 8)) << "header";
        EXPECT_EQ(pageCounts(ours), pageCounts(theirs));
    }
}

// The tree of every tag: for each level from the root, the number of pages
// and of keys, read from the raw bytes. Keyed by tag name.
std::map<std::string, std::vector<std::pair<int, int>>> cdxShapes(const std::string& file) {
    auto le = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(file[at + std::size_t(i)]);
        return v;
    };
    auto be = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | std::uint8_t(file[at + std::size_t(i)]);
        return v;
    };
    std::map<std::string, std::vector<std::pair<int, int>>> shapes;
    std::size_t dir = le(0, 4);
    int count = int(le(dir + 2, 2)), bytes = std::uint8_t(file[dir + 23]);
    int recBits = std::uint8_t(file[dir + 20]), dupBits = std::uint8_t(file[dir + 21]),
        trailBits = std::uint8_t(file[dir + 22]);
    std::string prev;
    std::size_t end = dir + 512;
    for (int i = 0; i < count; ++i) {
        std::uint64_t v = 0;
        for (int b = bytes - 1; b >= 0; --b) v = (v << 8) | std::uint8_t(file[dir + 24 + std::size_t(i * bytes + b)]);
        std::size_t header = std::size_t(v & ((1u << recBits) - 1));
        int dup = int((v >> recBits) & ((1u << dupBits) - 1)),
            trail = int((v >> (recBits + dupBits)) & ((1u << trailBits) - 1));
        std::size_t stored = std::size_t(10 - dup - trail);
        end -= stored;
        std::string name = prev.substr(0, std::size_t(dup)) + file.substr(end, stored);
        prev = name;
        int keyLen = int(le(header + 12, 2));
        std::vector<std::pair<int, int>> levels;
        std::function<void(std::size_t, std::size_t)> walk = [&](std::size_t page, std::size_t depth) {
            if (levels.size() <= depth) levels.resize(depth + 1);
            int n = int(le(page + 2, 2));
            levels[depth].first += 1;
            levels[depth].second += n;
            if (le(page, 2) & 2) return;
            for (int k = 0; k < n; ++k) walk(be(page + 12 + std::size_t(k * (keyLen + 8) + keyLen + 4)), depth + 1);
        };
        walk(le(header, 4), 0);
        shapes[name] = levels;
    }
    return shapes;
}

// A fresh CDX build packs its leaves and interior pages as the other
// implementation does: the same number of levels, pages and keys a level
// in every tag (BIG.CDX: three levels, 396 and 250 leaves).
TEST(BuildOrders, CdxTagsHaveTheReferenceTreeShape) {
    for (const char* table : {"BIG", "CUST"}) {
        SCOPED_TRACE(table);
        TempDir dir;
        ErrorLog log;
        OrderRow base{};
        base.dir = "cdx";
        base.table = std::string(table) + ".DBF";
        std::string path = copyTable(dir, base);
        {
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(28);
            f.put('\0');  // the copy's structural bag is not opened
        }
        int h = DBUseArea(path, {"DBFCDX", "", false, false});
        ASSERT_NE(h, 0) << log.text();
        for (const auto& row : orderRows()) {
            if (row.dir != "cdx" || row.file != std::string(table) + ".CDX") continue;
            OrdCondSet(row.forExpr.empty() ? Usual() : Usual(row.forExpr), Usual(), {}, {}, {}, {}, {}, {}, {}, {},
                       Usual(row.descending));
            ASSERT_TRUE(OrdCreate(dir.file(row.file), row.tag, row.key, Usual(), row.unique)) << log.text();
        }
        closeArea(h);
        auto ours = cdxShapes(readFile(dir.file(std::string(table) + ".CDX")));
        auto theirs = cdxShapes(readFile(fixture("cdx/" + std::string(table) + ".CDX")));
        EXPECT_EQ(ours, theirs);
        EXPECT_TRUE(log.empty()) << log.text();
    }
}

// A key or FOR condition that would work for seconds on every record (a
// text of thousands of comparisons of 64 KiB texts) ends the build at the
// first record with the expression's own error, and the table stays usable.
TEST(BuildOrders, CostlyExpressionsEndTheBuildWithTheirError) {
    // (SPACE(65535) = SPACE(65535), ..., NAME): the last one is the value.
    std::string costly = "(";
    while (costly.size() < 60000) costly += "SPACE(65535)=SPACE(65535),";
    costly += "NAME)";
    const struct {
        const char* driver;
        const char* bag;
        std::string key, forExpr;
    } cases[] = {
        {"DBFNTX", "COSTLY.NTX", costly, ""},
        {"DBFNTX", "COSTLY.NTX", "NAME", "LEN" + costly + " > 0"},
        {"DBFCDX", "COSTLY.CDX", costly, ""},
    };
    const OrderRow table{"ntx", "CUST.DBF", "", "", "", "", false, false, ""};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + (c.forExpr.empty() ? " key" : " FOR"));
        TempDir dir;
        ErrorLog log;
        int h = DBUseArea(copyTable(dir, table), {c.driver, "", false, false});
        ASSERT_NE(h, 0) << log.text();
        OrdCondSet(c.forExpr.empty() ? Usual() : Usual(c.forExpr), Usual());
        EXPECT_FALSE(OrdCreate(dir.file(c.bag), "COSTLY", c.key, Usual()));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.errors()[0].genCode, gencode::kComplexity) << log.text();
        EXPECT_NE(log.text().find("Expression too costly"), std::string::npos) << log.text();
        WorkArea* a = area(h);
        a->goTop();
        EXPECT_FALSE(a->eof());
        EXPECT_TRUE(a->fieldGet(1).isText());
        closeArea(h);
    }
}

}  // namespace
}  // namespace kxtest
