// The build's sort gives what a stable sort of the keys in record order
// gives, whether the keys fit its buffer or go through runs in a scratch
// file: ascending and descending, unique orders keeping the first record
// of a key, keys that come in order.
#include "platform/rdd/key_sorter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

namespace {

TEST(KeySorter, SortsLikeAStableSortInAnyNumberOfRuns) {
    struct Case {
        const char* name;
        bool descending, unique, inOrder;
        std::size_t budget;  // 1: the smallest runs (1,024 entries), many of them
        int keySize = 12;
        int shared = 0;  // leading bytes every key has in common
    };
    const Case cases[] = {
        {"in the buffer", false, false, false, KeySorter::kBudget},
        {"through runs", false, false, false, 1},
        {"descending through runs", true, false, false, 1},
        {"unique through runs", false, true, false, 1},
        {"unique descending in the buffer", true, true, false, KeySorter::kBudget},
        {"keys in order through runs", false, false, true, 1},
        {"keys in order in the buffer", false, true, true, KeySorter::kBudget},
        // the sort looks at a key's first bytes apart from the rest
        {"short keys", false, false, false, KeySorter::kBudget, 2},
        {"keys that differ only after their first 12 bytes", false, false, false, KeySorter::kBudget, 20, 14},
        {"the same descending through runs", true, false, false, 1, 20, 14},
        {"keys that differ only after their first 8 bytes", false, true, false, KeySorter::kBudget, 16, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(5);
        std::vector<std::pair<std::string, std::uint32_t>> input;
        for (std::uint32_t r = 1; r <= 5000; ++r) {
            std::string k =
                std::string(std::size_t(c.shared), 'K') +
                (c.inOrder ? std::to_string(100000 + r / 3) : std::to_string(rng() % 700));  // many equal keys
            k.resize(std::size_t(c.keySize), ' ');
            input.emplace_back(k, r);
        }
        auto want = input;
        std::stable_sort(want.begin(), want.end(), [&](const auto& a, const auto& b) {
            return c.descending ? a.first > b.first : a.first < b.first;
        });
        if (c.unique)
            want.erase(
                std::unique(want.begin(), want.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                want.end());
        KeySorter sorter(c.keySize, c.descending, c.unique, c.budget);
        for (const auto& [k, r] : input) sorter.add(k, r);
        std::vector<std::pair<std::string, std::uint32_t>> got;
        std::string_view k;
        std::uint32_t r = 0;
        while (sorter.next(k, r)) got.emplace_back(std::string(k), r);
        EXPECT_TRUE(got == want) << got.size() << " entries, " << want.size() << " wanted";
    }
}

}  // namespace
}  // namespace kxtest
