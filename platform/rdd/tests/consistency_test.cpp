// Orders kept up to date in place stay sound: after long random runs of
// appends, key changes, deletes and packs, a walk of the raw pages (written
// here from the formats, not through the drivers) finds every key of the
// table in order and every page of the file either in the tree or on the
// free list, and perl's XBase::Index walks the records in the same order.
// A process killed in the middle of such a run leaves an index that is
// either sound or refused as needing a rebuild.
#include "support.h"

#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

namespace {

std::uint32_t le(const std::string& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}
std::uint32_t be(const std::string& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

struct Entry {
    std::string key;
    std::uint32_t rec;
};

// What a walk of the raw pages found: the entries in tree order, and
// whether every page is used exactly once (tree, free list or header).
struct RawWalk {
    std::vector<Entry> entries;
    std::string problem;  // "" when sound
};

RawWalk walkNtx(const std::string& file) {
    RawWalk out;
    if (file.size() < 1024 || file.size() % 1024 != 0) return {{}, "file size is not whole pages"};
    if (le(file, 0, 2) != 6 && le(file, 0, 2) != 7) return {{}, "signature " + std::to_string(le(file, 0, 2))};
    int ks = int(le(file, 14, 2));
    std::vector<int> uses(file.size() / 1024);
    uses[0] = 1;
    std::function<void(std::uint32_t, int)> walk = [&](std::uint32_t page, int depth) {
        if (!out.problem.empty()) return;
        if (page == 0 || page % 1024 || page >= file.size() || depth > 40) {
            out.problem = "bad page " + std::to_string(page);
            return;
        }
        if (uses[page / 1024]++) out.problem = "page " + std::to_string(page) + " used twice";
        int n = int(le(file, page, 2));
        for (int i = 0; i <= n; ++i) {
            std::size_t slot = page + le(file, page + 2 + 2 * std::size_t(i), 2);
            std::uint32_t child = le(file, slot, 4);
            if (child) walk(child, depth + 1);
            if (i < n) out.entries.push_back({file.substr(slot + 8, std::size_t(ks)), le(file, slot + 4, 4)});
        }
    };
    walk(le(file, 4, 4), 0);
    for (std::uint32_t f = le(file, 8, 4); f != 0 && out.problem.empty();) {
        if (f % 1024 || f >= file.size() || uses[f / 1024]++) out.problem = "free list broken at " + std::to_string(f);
        else f = le(file, f + le(file, f + 2, 2), 4);
    }
    for (std::size_t p = 0; p < uses.size() && out.problem.empty(); ++p)
        if (uses[p] != 1) out.problem = "page " + std::to_string(p * 1024) + " is lost";
    return out;
}

// One tag of a CDX file (its header at `header`): interior pages hold the
// last key of each child; leaves pack record number, duplicate and trail
// counts into a few bytes, the keys from the page's end backwards.
RawWalk walkCdxTag(const std::string& file, std::size_t header, char pad, std::vector<int>& uses) {
    RawWalk out;
    int ks = int(le(file, header + 12, 2));
    std::function<void(std::uint32_t, int)> walk = [&](std::uint32_t page, int depth) {
        if (!out.problem.empty()) return;
        if (page == 0 || page % 512 || page >= file.size() || depth > 40) {
            out.problem = "bad page " + std::to_string(page);
            return;
        }
        if (uses[page / 512]++) out.problem = "page " + std::to_string(page) + " used twice";
        int attr = int(le(file, page, 2)), n = int(le(file, page + 2, 2));
        if (!(attr & 2)) {
            for (int i = 0; i < n; ++i) walk(be(file, page + 12 + std::size_t(i * (ks + 8) + ks + 4), 4), depth + 1);
            return;
        }
        std::uint32_t recMask = le(file, page + 14, 4);
        int dupMask = std::uint8_t(file[page + 18]), trailMask = std::uint8_t(file[page + 19]);
        int recBits = std::uint8_t(file[page + 20]), dupBits = std::uint8_t(file[page + 21]),
            bytes = std::uint8_t(file[page + 23]);
        std::string prev;
        std::size_t end = page + 512;
        for (int i = 0; i < n; ++i) {
            std::uint64_t v = 0;
            for (int b = bytes - 1; b >= 0; --b)
                v = (v << 8) | std::uint8_t(file[page + 24 + std::size_t(i * bytes + b)]);
            int dup = int((v >> recBits) & std::uint64_t(dupMask)),
                trail = int((v >> (recBits + dupBits)) & std::uint64_t(trailMask));
            std::size_t stored = std::size_t(ks - dup - trail);
            end -= stored;
            std::string key =
                prev.substr(0, std::size_t(dup)) + file.substr(end, stored) + std::string(std::size_t(trail), pad);
            out.entries.push_back({key, std::uint32_t(v & recMask)});
            prev = key;
        }
    };
    walk(le(file, header, 4), 0);
    return out;
}

// Every tag of a CDX file by name (keys of `pads[tag]` padding).
std::map<std::string, RawWalk> walkCdx(const std::string& file, const std::map<std::string, char>& pads,
                                       std::string& problem) {
    std::map<std::string, RawWalk> tags;
    std::vector<int> uses(file.size() / 512);
    if (file.size() % 512 || file.size() < 1536) {
        problem = "file size is not whole pages";
        return tags;
    }
    uses[0] = uses[1] = 1;
    std::map<std::string, char> dirPad{{"", ' '}};
    RawWalk dir = walkCdxTag(file, 0, ' ', uses);
    if (!dir.problem.empty()) problem = "directory: " + dir.problem;
    for (const auto& e : dir.entries) {
        std::string name = RTrim(e.key);
        uses[e.rec / 512]++;
        uses[e.rec / 512 + 1]++;
        auto pad = pads.count(name) ? pads.at(name) : ' ';
        tags[name] = walkCdxTag(file, e.rec, pad, uses);
        if (!tags[name].problem.empty() && problem.empty()) problem = name + ": " + tags[name].problem;
    }
    for (std::uint32_t f = le(file, 4, 4); f != 0 && problem.empty();) {
        if (f % 512 || f >= file.size() || uses[f / 512]++) problem = "free list broken at " + std::to_string(f);
        else f = le(file, f, 4);
    }
    for (std::size_t p = 0; p < uses.size() && problem.empty(); ++p)
        if (uses[p] != 1) problem = "page " + std::to_string(p * 512) + " is lost";
    return tags;
}

// The orders kept through the runs: ascending, descending and unique.
struct OrderCase {
    const char* tag;
    const char* key;
    bool descending;
    bool unique;
    char type;  // of the key, for perl
};
const OrderCase kOrders[] = {
    {"BYCODE", "CODE", false, false, 'C'},
    {"BYID", "ID", false, false, 'N'},
    {"BYDESC", "CODE", true, false, 'C'},
    {"BYUNIQ", "ID", false, true, 'N'},
};

// The table's records as the test reads them: record number -> code, ID.
using Records = std::map<std::uint32_t, std::pair<std::string, long>>;

class Consistency : public ::testing::TestWithParam<std::string> {
protected:
    bool cdx() const { return GetParam() == "DBFCDX"; }
    std::string bag(const char* tag) const { return dir_.file(cdx() ? "RUN.CDX" : std::string(tag) + ".NTX"); }

    void SetUp() override {
        path_ = dir_.file("RUN.DBF");
        ASSERT_TRUE(DBCreate(path_, {{"ID", 'N', 6, 0}, {"CODE", 'C', 8, 0}}, GetParam()));
    }

    int open(bool withOrders) {
        int h = DBUseArea(path_, {GetParam(), "", false, false});
        EXPECT_NE(h, 0) << log_.text();
        if (withOrders && !cdx())
            for (const auto& o : kOrders) area(h)->setIndex(bag(o.tag));
        return h;
    }
    void createOrders() {
        for (const auto& o : kOrders) {
            OrdCondSet(Usual(), Usual(), {}, {}, {}, {}, {}, {}, {}, {}, Usual(o.descending));
            ASSERT_TRUE(OrdCreate(bag(o.tag), o.tag, o.key, Usual(), o.unique)) << o.tag;
        }
    }
    void removeIndexes() {
        std::filesystem::remove(dir_.file("RUN.CDX"));
        for (const auto& o : kOrders) std::filesystem::remove(dir_.file(std::string(o.tag) + ".NTX"));
    }

    // A random run on the open area.
    void churn(WorkArea& a, std::mt19937& rng, int steps, bool packs) {
        auto code = [&] {
            std::string c(1 + rng() % 8, ' ');
            for (auto& ch : c) ch = "ABCDE"[rng() % 5];  // few letters: many equal keys
            return c;
        };
        for (int i = 0; i < steps; ++i) {
            unsigned what = rng() % 100;
            std::uint32_t n = a.recCount();
            if (what < 45 || n == 0) {
                a.append();
                a.fieldPut("ID", Usual(int(rng() % 100000)));
                a.fieldPut("CODE", Usual(code()));
            } else if (what < 80) {
                a.goTo(1 + rng() % n);
                a.fieldPut("CODE", Usual(code()));
                if (rng() % 2) a.fieldPut("ID", Usual(int(rng() % 100000)));
            } else if (what < 97) {
                a.goTo(1 + rng() % n);
                a.deleteRecord();
            } else if (what < 99) {
                a.commit();
            } else if (packs) {
                a.pack();
            }
        }
    }

    Records records(WorkArea& a) {
        Records out;
        a.setOrder(0);
        for (a.goTop(); !a.eof(); a.skip(1))
            out[a.currentRecord()] = {PadR(a.fieldGet("CODE").text(), 8), long(a.fieldGet("ID").num())};
        return out;
    }
    // Every order walked by the engine from the top: record numbers.
    std::map<std::string, std::vector<std::uint32_t>> walks(WorkArea& a) {
        std::map<std::string, std::vector<std::uint32_t>> out;
        for (const auto& o : kOrders) {
            a.setOrder(std::string_view(o.tag));
            for (a.goTop(); !a.eof(); a.skip(1)) out[o.tag].push_back(a.currentRecord());
            EXPECT_EQ(a.ordKeyCount(), long(out[o.tag].size())) << o.tag;
        }
        return out;
    }

    // Checks the closed files: the raw pages against the table and the
    // engine's walks, and perl's walk against the raw pages.
    void checkFiles(const Records& table, std::map<std::string, std::vector<std::uint32_t>> ours) {
        std::map<std::string, RawWalk> raw;
        if (cdx()) {
            std::string problem;
            std::map<std::string, char> pads;
            for (const auto& o : kOrders) pads[o.tag] = o.type == 'C' ? ' ' : '\0';
            raw = walkCdx(readFile(bag("")), pads, problem);
            ASSERT_EQ(problem, "");
        } else {
            for (const auto& o : kOrders) {
                raw[o.tag] = walkNtx(readFile(bag(o.tag)));
                ASSERT_EQ(raw[o.tag].problem, "") << o.tag;
            }
        }
        for (const auto& o : kOrders) {
            SCOPED_TRACE(o.tag);
            const auto& entries = raw[o.tag].entries;
            bool storedDown = o.descending && !cdx();  // CDX stores a descending tag ascending
            std::vector<std::uint32_t> recs;
            std::set<std::string> keys;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (i > 0) {
                    int c = entries[i - 1].key.compare(entries[i].key);
                    ASSERT_TRUE(storedDown ? c >= 0 : c <= 0) << "keys out of order at " << i;
                    if (cdx() && c == 0) ASSERT_LT(entries[i - 1].rec, entries[i].rec) << "CDX equal keys by record";
                }
                ASSERT_TRUE(table.count(entries[i].rec)) << "record " << entries[i].rec;
                if (o.type == 'C')
                    ASSERT_EQ(entries[i].key, table.at(entries[i].rec).first) << "record " << entries[i].rec;
                recs.push_back(entries[i].rec);
                keys.insert(entries[i].key);
            }
            std::vector<std::uint32_t> sorted = recs;
            std::sort(sorted.begin(), sorted.end());
            if (o.unique) {
                EXPECT_EQ(keys.size(), entries.size()) << "a unique order holds one entry a key";
                EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
            } else {
                std::vector<std::uint32_t> all;
                for (const auto& [r, v] : table) all.push_back(r);
                EXPECT_TRUE(sorted == all) << entries.size() << " entries, " << table.size() << " records";
            }
            std::vector<std::uint32_t> walked = ours[o.tag];
            if (o.descending && cdx()) std::reverse(walked.begin(), walked.end());
            EXPECT_TRUE(walked == recs) << "the engine walks the order as its pages hold it";
        }
        if (!haveCommand("perl -MXBase::Index -e 1")) return;
        for (const auto& o : kOrders) {
            std::string perl = cdx() ? "my $i = XBase::Index->new($ARGV[0], tag => $ARGV[1], type => $ARGV[2])"
                                     : "my $i = XBase::Index->new($ARGV[0], type => $ARGV[2])";
            perl +=
                " or die XBase::Index->errstr; $i->prepare_select; while (my @k = $i->fetch) { print \"$k[1]\\n\" }";
            int status = -1;
            std::string out = run("perl -MXBase::Index -e '" + perl + "' " + bag(o.tag) + " " + o.tag + " " +
                                      std::string(1, o.type) + " 2>&1",
                                  &status);
            ASSERT_EQ(status, 0) << out.substr(0, 300);
            std::string expected;
            for (const auto& e : raw[o.tag].entries) expected += std::to_string(e.rec) + "\n";
            EXPECT_TRUE(out == expected) << o.tag << ": perl listed " << std::count(out.begin(), out.end(), '\n')
                                         << " entries";
        }
    }

    TempDir dir_;
    ErrorLog log_;
    std::string path_;
};

TEST_P(Consistency, LongRandomRunsKeepEveryKeyAndPage) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        int h = open(false);
        createOrders();
        churn(*area(h), rng, 4000, true);
        // and once more after a reopen, from the files as written
        closeArea(h);
        h = open(true);
        churn(*area(h), rng, 2000, false);
        Records table = records(*area(h));
        auto ours = walks(*area(h));
        closeArea(h);
        checkFiles(table, ours);
        ASSERT_TRUE(log_.empty()) << log_.text();
        removeIndexes();
        ASSERT_TRUE(DBCreate(path_, {{"ID", 'N', 6, 0}, {"CODE", 'C', 8, 0}}, GetParam()));
    }
}

// A child process runs changes without end; it is killed at some moment.
// Opening the index afterwards either fails as needing a rebuild, or gives
// orders that hold exactly the table's keys.
TEST_P(Consistency, AKilledWriterLeavesASoundOrMarkedIndex) {
    {
        int h = open(false);
        std::mt19937 rng(9);
        createOrders();
        churn(*area(h), rng, 3000, false);
        closeArea(h);
    }
    int marked = 0, sound = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            HandlerGuard quiet([](const Error&) { return Usual(); });
            int h = open(true);
            std::mt19937 rng(unsigned(100 + round));
            // commits now and then, so that the kill lands both inside and
            // between batches of changes
            for (int i = 0;; ++i) {
                churn(*area(h), rng, 50, false);
                if (i % 4 == 0) area(h)->commit();
            }
        }
        ::usleep(useconds_t(20000 + 15000 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ErrorLog log;
        // (a CDX bag named like its table opens with it: a marked one
        // refuses the table's open)
        int h = DBUseArea(path_, {GetParam(), "", false, false});
        bool opened = h != 0;
        if (opened && !cdx())
            for (const auto& o : kOrders) opened = area(h)->setIndex(bag(o.tag)) && opened;
        if (!opened || area(h)->orderCount() < int(std::size(kOrders))) {
            ASSERT_FALSE(log.empty());
            EXPECT_NE(log.errors()[0].description.find("needs to be rebuilt"), std::string::npos) << log.text();
            ++marked;
            // the user rebuilds it
            if (h) closeArea(h);
            removeIndexes();
            h = open(false);
            createOrders();
            closeArea(h);
            continue;
        }
        ++sound;
        Records table = records(*area(h));
        auto ours = walks(*area(h));
        closeArea(h);
        checkFiles(table, ours);
    }
    EXPECT_GT(marked, 0);
    std::printf("killed writers: %d indexes marked for rebuild, %d sound\n", marked, sound);
}

INSTANTIATE_TEST_SUITE_P(Drivers, Consistency, ::testing::Values("DBFNTX", "DBFCDX"));

}  // namespace
}  // namespace kxtest
