// The sort of an index build in bounded memory: keys arrive in record
// order and are kept in a buffer of fixed size; a full buffer is sorted and
// written to a scratch file as a run, and the runs are merged at the end.
// An order that fits the buffer is never written out. Equal keys keep their
// record order; a unique order keeps the first of them.
#pragma once

#include "platform/rdd/order_bag.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kx::rdd {

class KeySorter {
public:
    // The buffer takes at most `budget` bytes with its sort index.
    static constexpr std::size_t kBudget = std::size_t(40) << 20;

    KeySorter(int keySize, bool descending, bool unique, std::size_t budget = kBudget);
    ~KeySorter();
    KeySorter(const KeySorter&) = delete;
    KeySorter& operator=(const KeySorter&) = delete;

    // A key of exactly keySize bytes, in record order.
    void add(std::string_view key, std::uint32_t rec);
    // After the last add(): the entries in order, as SortedEntries.
    bool next(std::string_view& key, std::uint32_t& rec);
    SortedEntries entries() {
        return [this](std::string_view& k, std::uint32_t& r) { return next(k, r); };
    }

private:
    struct Run;
    void sortBuffer();
    // The i-th entry of the sorted buffer.
    const char* sorted(std::size_t i) const;
    void spill();
    void startMerge();
    void refill(Run& run);
    bool later(int a, int b) const;
    int compare(const char* a, const char* b) const;

    std::size_t keySize_;
    std::size_t entrySize_;
    bool descending_;
    bool unique_;
    std::size_t perRun_;
    std::string buffer_;  // entries: key, then the record number (4 bytes)
    // the sort's items, then the entry numbers of buffer_ in sorted order
    // (4 bytes each, from the start)
    struct SortItem {
        std::uint64_t high;
        std::uint32_t low, entry;
    };
    std::unique_ptr<SortItem[]> order_;
    bool inOrder_ = false;  // buffer_ came sorted: order_ is not needed
    std::size_t emitted_ = 0;
    bool merging_ = false;
    bool started_ = false;
    std::FILE* scratch_ = nullptr;
    std::vector<std::unique_ptr<Run>> runs_;
    std::vector<int> heap_;
    std::string current_;  // the entry last answered while merging
    std::string lastKey_;  // unique: the key last answered
    bool haveLast_ = false;
};

}  // namespace kx::rdd
