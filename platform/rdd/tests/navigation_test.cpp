// Navigation, SEEK and FOUND, the deleted-record and filter rules, and
// field conversions, under both drivers.
#include "support.h"

#include "platform/macro/compile.h"
#include "platform/rdd/settings.h"
#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

namespace {

// Restores the process settings a test changes.
struct SettingsGuard {
    Settings saved = settings();
    ~SettingsGuard() { settings() = saved; }
};

// NAME C(10), BAL N(8,2), JOINED D: records 1..6; record 1 deleted.
class Navigation : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        path_ = dir_.file("PEOPLE.DBF");
        ASSERT_TRUE(DBCreate(path_, {{"NAME", 'C', 10, 0}, {"BAL", 'N', 8, 2}, {"JOINED", 'D', 8, 0}}, GetParam()));
        handle_ = DBUseArea(path_, {GetParam(), "", false, false});
        ASSERT_NE(handle_, 0);
        a_ = area(handle_);
        struct Row {
            const char* name;
            double bal;
            const char* joined;
        };
        for (Row r : {Row{"Smith", 10, "19950101"}, Row{"Smithers", -5, "19960101"}, Row{"Jones", 0, ""},
                      Row{"Brown", 250.5, "19940101"}, Row{"Smith", 7, "19970101"}, Row{"Adams", -100, "19930101"}}) {
            a_->append();
            a_->fieldPut("NAME", Usual(r.name));
            a_->fieldPut("BAL", Usual(Number(r.bal, 8, 2)));
            a_->fieldPut("JOINED", Usual(SToD(r.joined)));
        }
        a_->goTo(1);
        a_->deleteRecord();
        ASSERT_TRUE(OrdCreate(dir_.file(GetParam() == "DBFCDX" ? "PEOPLE.CDX" : "BYNAME.NTX"), "BYNAME", "UPPER(NAME)",
                              Usual()));
        ASSERT_TRUE(OrdCreate(dir_.file(GetParam() == "DBFCDX" ? "PEOPLE.CDX" : "BYBAL.NTX"), "BYBAL", "BAL", Usual()));
        ASSERT_TRUE(
            OrdCreate(dir_.file(GetParam() == "DBFCDX" ? "PEOPLE.CDX" : "BYDATE.NTX"), "BYDATE", "JOINED", Usual()));
        a_->setOrder(std::string_view("BYNAME"));
    }
    void TearDown() override { closeArea(handle_); }

    std::string walk() {
        std::string out;
        for (a_->goTop(); !a_->eof(); a_->skip(1)) out += std::to_string(a_->currentRecord());
        return out;
    }

    TempDir dir_;
    ErrorLog log_;
    SettingsGuard settingsGuard_;
    std::string path_;
    int handle_ = 0;
    WorkArea* a_ = nullptr;
};

TEST_P(Navigation, SeekMatchesOnTheSeekValuesLength) {
    struct Case {
        const char* order;
        Usual value;
        bool deletedOn, exact, soft;
        bool found;
        std::uint32_t recno;  // 0: at the end of the table
        // clang-format off
    } cases[] = {
        {"BYNAME", Usual("SMITH"), false, false, false, true, 1},
        {"BYNAME", Usual("SMITH"), true, false, false, true, 5},      // deleted record 1 is passed over
        {"BYNAME", Usual("SMI"), false, false, false, true, 1},       // partial key
        {"BYNAME", Usual("SMITHE"), false, false, false, true, 2},
        {"BYNAME", Usual("JO"), false, false, false, true, 3},
        {"BYNAME", Usual("X"), false, false, false, false, 0},        // not found: EOF
        {"BYNAME", Usual("C"), false, false, false, false, 0},
        {"BYNAME", Usual("C"), false, false, true, false, 3},         // soft: the next key
        {"BYNAME", Usual("Z"), false, false, true, false, 0},
        {"BYNAME", Usual("SMIT"), false, true, false, false, 0},      // SET EXACT ON: the whole key
        {"BYNAME", Usual("SMITH"), false, true, false, true, 1},
        {"BYNAME", Usual(""), false, false, false, true, 6},          // an empty text matches the first key
        {"BYBAL", Usual(Number(-5, 10, 0)), false, false, false, true, 2},
        {"BYBAL", Usual(Number(250.5, 10, 2)), false, false, false, true, 4},
        {"BYBAL", Usual(Number(1, 10, 0)), false, false, false, false, 0},
        {"BYBAL", Usual(Number(1, 10, 0)), false, false, true, false, 5},
        {"BYDATE", Usual(SToD("19940101")), false, false, false, true, 4},
        {"BYDATE", Usual(Date()), false, false, false, true, 3},      // the empty date sorts first
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.order) + " " +
                     (c.value.isText() ? c.value.text() : Str(c.value.isNumber() ? c.value.number() : Number())));
        settings().deleted = c.deletedOn;
        settings().exact = c.exact;
        ASSERT_TRUE(a_->setOrder(std::string_view(c.order)));
        EXPECT_EQ(a_->seek(c.value, c.soft), c.found);
        EXPECT_EQ(a_->found(), c.found);
        if (c.recno == 0) {
            EXPECT_TRUE(a_->eof());
            EXPECT_EQ(a_->currentRecord(), a_->recCount() + 1);
        } else {
            EXPECT_FALSE(a_->eof());
            EXPECT_EQ(a_->currentRecord(), c.recno);
        }
    }
    EXPECT_TRUE(log_.empty()) << log_.text();
}

TEST_P(Navigation, SeekInADescendingOrder) {
    OrdCondSet(Usual(), Usual(), {}, {}, {}, {}, {}, {}, {}, {}, Usual(true));
    ASSERT_TRUE(
        OrdCreate(dir_.file(GetParam() == "DBFCDX" ? "PEOPLE.CDX" : "DESC.NTX"), "DESC", "UPPER(NAME)", Usual()));
    // walk: SMITHERS, the two SMITHs (record order; reversed in a CDX tag), JONES, BROWN, ADAMS
    EXPECT_EQ(walk(), GetParam() == "DBFCDX" ? "251346" : "215346");
    // clang-format off
    struct Case { const char* value; bool soft, found; std::uint32_t recno; } cases[] = {
        {"SMITH", false, true, 2},    // SMITHERS comes first and matches over five bytes
        {"SMITHX", true, false, 2},   // soft: the next key in descending order
        {"JONES", false, true, 3},
        {"A", false, true, 6},
        {"0", false, false, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(a_->seek(Usual(c.value), c.soft), c.found);
        EXPECT_EQ(a_->eof() ? 0u : a_->currentRecord(), c.recno);
    }
    EXPECT_TRUE(log_.empty()) << log_.text();
}

TEST_P(Navigation, SeekOfTheWrongTypeIsAnError) {
    a_->setOrder(std::string_view("BYBAL"));
    EXPECT_FALSE(a_->seek(Usual("10")));
    ASSERT_EQ(log_.errors().size(), 1u);
    EXPECT_EQ(log_.errors()[0].genCode, gencode::kDataType);
}

TEST_P(Navigation, WalksHonourDeletedAndFilter) {
    EXPECT_EQ(walk(), "643152");
    settings().deleted = true;
    EXPECT_EQ(walk(), "64352");
    a_->setFilter(macro::compile("BAL >= 0"), "BAL >= 0");
    EXPECT_EQ(walk(), "435");
    a_->goBottom();
    EXPECT_EQ(a_->currentRecord(), 5u);
    a_->skip(-1);
    EXPECT_EQ(a_->currentRecord(), 3u);
    a_->clearFilter();
    a_->setOrder(0);
    EXPECT_EQ(walk(), "23456");
    settings().deleted = false;
    EXPECT_EQ(walk(), "123456");
}

TEST_P(Navigation, BeginAndEndOfTable) {
    a_->goTop();
    a_->skip(-1);
    EXPECT_TRUE(a_->bof());
    EXPECT_FALSE(a_->eof());
    EXPECT_EQ(a_->currentRecord(), 6u);  // stays on the top record
    a_->goBottom();
    a_->skip(1);
    EXPECT_TRUE(a_->eof());
    EXPECT_EQ(a_->currentRecord(), 7u);
    EXPECT_EQ(a_->fieldGet("NAME").text(), std::string(10, ' '));  // the blank record
    EXPECT_EQ(a_->fieldGet("BAL").num(), 0);
    a_->skip(-1);  // from the end back onto the last record
    EXPECT_FALSE(a_->eof());
    EXPECT_EQ(a_->currentRecord(), 2u);
    a_->skip(-3);
    EXPECT_EQ(a_->currentRecord(), 3u);
    a_->goTo(99);
    EXPECT_TRUE(a_->eof());
    a_->goTo(4);
    EXPECT_EQ(a_->fieldGet("NAME").text(), "Brown     ");
    a_->skip(2);
    EXPECT_EQ(a_->currentRecord(), 1u);  // BROWN(4), JONES(3), SMITH(1) in key order
    EXPECT_TRUE(log_.empty()) << log_.text();
}

TEST_P(Navigation, LocateAndContinue) {
    a_->setOrder(0);
    EXPECT_TRUE(a_->locate(macro::compile("BAL < 1")));
    EXPECT_EQ(a_->currentRecord(), 2u);
    EXPECT_TRUE(a_->continueLocate());
    EXPECT_EQ(a_->currentRecord(), 3u);
    EXPECT_TRUE(a_->continueLocate());
    EXPECT_EQ(a_->currentRecord(), 6u);
    EXPECT_FALSE(a_->continueLocate());
    EXPECT_TRUE(a_->eof());
}

INSTANTIATE_TEST_SUITE_P(Drivers, Navigation, ::testing::Values("DBFNTX", "DBFCDX"));

// SEEK in orders of many pages (several levels, runs of equal keys across
// leaves) finds the entry that a walk of the order meets first (or last):
// after the build, and again with changed keys not yet written (pages the
// cache changed beside pages read from the file).
class LargeOrders : public ::testing::TestWithParam<std::string> {
protected:
    bool cdx() const { return GetParam() == "DBFCDX"; }

    void SetUp() override {
        path_ = dir_.file("LARGE.DBF");
        ASSERT_TRUE(DBCreate(path_, {{"CODE", 'C', 6, 0}}, GetParam()));
        handle_ = DBUseArea(path_, {GetParam(), "", false, false});
        a_ = area(handle_);
        for (std::uint32_t r = 1; r <= 6000; ++r) {
            a_->append();
            a_->fieldPut("CODE", Usual(code()));
            codes_[r] = PadR(a_->fieldGet("CODE").text(), 6);
        }
        ASSERT_TRUE(OrdCreate(dir_.file(cdx() ? "LARGE.CDX" : "UP.NTX"), "UP", "CODE", Usual()));
        OrdCondSet(Usual(), Usual(), {}, {}, {}, {}, {}, {}, {}, {}, Usual(true));
        ASSERT_TRUE(OrdCreate(dir_.file(cdx() ? "LARGE.CDX" : "DOWN.NTX"), "DOWN", "CODE", Usual()));
        // read again from the files as written
        closeArea(handle_);
        handle_ = DBUseArea(path_, {GetParam(), "", false, false});
        a_ = area(handle_);
        if (!cdx())
            for (const char* f : {"UP.NTX", "DOWN.NTX"}) a_->setIndex(dir_.file(f));
        ASSERT_EQ(a_->orderCount(), 2);
    }
    void TearDown() override { closeArea(handle_); }

    std::string code() {
        std::string c(1 + rng_() % 6, ' ');
        for (auto& ch : c) ch = "ABCD"[rng_() % 4];  // few letters: long runs of equal keys
        return c;
    }
    // The entries as a walk from the top meets them (how equal keys follow
    // each other depends on the format and on the order's history); the
    // keys in order and every record there once.
    std::vector<std::pair<std::string, std::uint32_t>> entries(bool down) {
        std::vector<std::pair<std::string, std::uint32_t>> out;
        for (a_->goTop(); !a_->eof(); a_->skip(1))
            out.emplace_back(codes_.at(a_->currentRecord()), a_->currentRecord());
        EXPECT_EQ(out.size(), codes_.size());
        EXPECT_TRUE(std::is_sorted(out.begin(), out.end(), [&](const auto& x, const auto& y) {
            return down ? x.first > y.first : x.first < y.first;
        }));
        return out;
    }
    // Every prefix of up to three letters (E is in no key), SEEK soft and
    // SEEK LAST, against the walk.
    void seekEverything() {
        std::vector<std::string> prefixes;
        for (std::string a : {"A", "B", "C", "D", "E"}) {
            prefixes.push_back(a);
            for (char b : std::string("ABCDE")) {
                prefixes.push_back(a + b);
                for (char c : std::string("ABCE")) prefixes.push_back(a + b + c);
            }
        }
        for (bool down : {false, true}) {
            ASSERT_TRUE(a_->setOrder(std::string_view(down ? "DOWN" : "UP")));
            auto all = entries(down);
            for (const auto& p : prefixes)
                for (bool last : {false, true}) {
                    SCOPED_TRACE(std::string(down ? "DOWN " : "UP ") + p + (last ? " last" : ""));
                    auto notBefore = [&](const auto& e) {
                        std::string head = e.first.substr(0, p.size());
                        return down ? head <= p : head >= p;
                    };
                    auto at = std::find_if(all.begin(), all.end(), notBefore);
                    bool match = at != all.end() && at->first.compare(0, p.size(), p) == 0;
                    if (match && last)
                        while (at + 1 != all.end() && (at + 1)->first.compare(0, p.size(), p) == 0) ++at;
                    EXPECT_EQ(a_->seek(Usual(p), true, last), match);
                    EXPECT_EQ(a_->eof() ? 0u : a_->currentRecord(), at == all.end() ? 0u : at->second);
                }
        }
    }

    TempDir dir_;
    ErrorLog log_;
    std::mt19937 rng_{3};
    std::string path_;
    int handle_ = 0;
    WorkArea* a_ = nullptr;
    std::map<std::uint32_t, std::string> codes_;
};

TEST_P(LargeOrders, SeekFindsWhatAWalkMeets) {
    seekEverything();
    for (int i = 0; i < 300; ++i) {
        auto r = std::uint32_t(1 + rng_() % 6000);
        a_->goTo(r);
        a_->fieldPut("CODE", Usual(code()));
        codes_[r] = PadR(a_->fieldGet("CODE").text(), 6);
    }
    seekEverything();
    EXPECT_TRUE(log_.empty()) << log_.text();
}

INSTANTIATE_TEST_SUITE_P(Drivers, LargeOrders, ::testing::Values("DBFNTX", "DBFCDX"));

TEST(FieldValues, ConversionsFollowTheRunTimeRules) {
    TempDir dir;
    ErrorLog log;
    std::string path = dir.file("T.DBF");
    ASSERT_TRUE(DBCreate(path, {{"C", 'C', 5, 0}, {"N", 'N', 6, 2}, {"D", 'D', 8, 0}, {"L", 'L', 1, 0}}));
    int h = DBUseArea(path);
    WorkArea* a = area(h);
    a->append();
    EXPECT_EQ(a->fieldGet("N").num(), 0);  // blank N reads as 0
    EXPECT_EQ(a->fieldGet("N").number().width, 6);
    EXPECT_EQ(a->fieldGet("N").number().decimals, 2);
    EXPECT_FALSE(a->fieldGet("L").logical());  // blank L reads as .F.
    EXPECT_TRUE(a->fieldGet("D").date().empty());
    // clang-format off
    struct Case { const char* field; Usual value; std::string stored; } cases[] = {
        {"C", Usual("abcdefgh"), "abcde"},                // cut to the width
        {"C", Usual("ab"), "ab   "},                      // padded
        {"N", Usual(Number(12.345, 10, 3)), " 12.35"},   // rounded to the decimals
        {"N", Usual(Number::literal(-1.5, 1)), " -1.50"},
        {"N", Usual(Number::literal(1234.5, 1)), "******"},                   // too wide: asterisks
        // whole numbers, written without Str(): the same bytes
        {"N", Usual(5), "  5.00"},
        {"N", Usual(-12), "-12.00"},
        {"N", Usual(999), "999.00"},                     // just fits
        {"N", Usual(1000), "******"},
        {"N", Usual(Number(-0.0, 6, 2)), "  0.00"},      // no minus for zero
        {"D", Usual(SToD("19991231")), "19991231"},
        {"L", Usual(true), "T"},
        {"L", Usual(false), "F"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field + std::string(" ") + c.stored);
        ASSERT_TRUE(a->fieldPut(c.field, c.value));
        a->commit();
        std::string raw = readFile(path);
        const auto& f = a->structure()[std::size_t(a->fieldPos(c.field) - 1)];
        EXPECT_EQ(raw.substr(32 * 5 + 2 + std::size_t(f.offset), std::size_t(f.length)), c.stored);
    }
    EXPECT_EQ(a->fieldGet("N").num(), 0);  // asterisks read back as 0
    EXPECT_TRUE(log.empty()) << log.text();
    EXPECT_FALSE(a->fieldPut("N", Usual("text")));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].genCode, gencode::kDataType);
    closeArea(h);
}

}  // namespace
}  // namespace kxtest
