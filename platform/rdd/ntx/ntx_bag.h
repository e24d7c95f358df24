// The NTX driver: one open NTX file as an order bag of one order, read
// page by page and changed in place.
//
// Opening reads the header only; pages come through a bounded cache as a
// walk or a seek needs them (read from the file mapped into memory, so that
// a page the cache let go costs no system call to read again). An insert goes into a leaf after the keys
// equal to it and splits full pages upwards (a new root when the root
// splits); a delete takes an interior key's place with the key before it
// and mends pages that fall below half full from a neighbour, or merges
// them. Pages that a merge frees go onto the file's free list, and new
// pages come from that list before the file grows, as the format defines.
//
// Failures: the first change after a flush writes the update mark (a zero
// signature) into the header; flush() writes the changed pages, then the
// header with the real signature and the update counter raised. A process
// that stops in between leaves a file that opens here as needing a
// rebuild and that the other tools refuse for its signature. (Writing the
// pages in an order that kept the tree valid would not do: a page split
// changes two pages and their parent, and no order of three writes keeps
// every key reachable exactly once.)
#pragma once

#include "platform/rdd/host_file.h"
#include "platform/rdd/ntx/ntx_file.h"
#include "platform/rdd/order_bag.h"
#include "platform/rdd/page_cache.h"

#include <memory>
#include <string>
#include <vector>

namespace kx::rdd {

class NtxBag final : public OrderBag, public IndexOrder {
public:
    // Pages kept in memory at most (1 MB).
    static constexpr std::size_t kCachePages = 1024;

    // Opens the file; keyTypeOf refines the key type from the expression.
    NtxBag(const std::string& dosPath, bool readOnly, const KeyTypeOf& keyTypeOf);
    ~NtxBag() override;

    // ---- OrderBag ----
    std::size_t orderCount() const override { return 1; }
    IndexOrder& order(std::size_t) override { return *this; }
    void beginUpdate() override;
    void flush() override;
    void refresh() override;

    // ---- IndexOrder ----
    const OrderInfo& info() const override { return info_; }
    bool first(KeyEntry& at) override;
    bool last(KeyEntry& at) override;
    bool seek(std::string_view prefix, KeyEntry& at, bool after = false) override;
    bool next(KeyEntry& at) override;
    bool prev(KeyEntry& at) override;
    bool insertKey(std::string_view key, std::uint32_t rec) override;
    bool deleteKey(std::string_view key, std::uint32_t rec) override;
    void clear() override;
    std::uint64_t keyCount() override;

    // The update counter of the header.
    std::uint32_t counter() const { return counter_; }

private:
    struct Page {
        std::string keys;                 // count keys of the key size
        std::vector<std::uint32_t> recs;  // count
        std::vector<std::uint32_t> kids;  // count + 1 (all 0 in a leaf)
        bool dirty = false;
        int count() const { return int(recs.size()); }
        bool leaf() const { return kids[0] == 0; }
    };
    // A page read for a walk: the cached copy or the mapped bytes.
    struct View {
        const Page* page = nullptr;
        const char* raw = nullptr;
        std::size_t ks = 0;
        int count = 0;
        NtxBag* bag = nullptr;  // for the errors of a mapped page
        std::uint32_t offset = 0;
        const char* slot(int i) const;
        std::string_view key(int i) const;
        std::uint32_t rec(int i) const;
        std::uint32_t kid(int i) const;
        bool leaf() const { return kid(0) == 0; }
    };
    struct Step {
        std::uint32_t page;
        int index;  // the child slot descended, at the bottom the key
    };

    void readHeader();
    const char* pageBytes(std::uint32_t offset, char* scratch);
    Page& page(std::uint32_t offset);
    View view(std::uint32_t offset);
    Page& fresh(std::uint32_t offset);
    std::uint32_t allocate();
    void release(std::uint32_t offset);
    void touch(std::uint32_t offset, Page& p);
    void writePage(std::uint32_t offset, const Page& p);
    void trim();
    std::string_view keyAt(const Page& p, int i) const;
    int cmp(std::string_view a, std::string_view b) const { return compareKeys(a, b, info_.descending); }

    // The cursor: a path from the root; its bottom step names a key.
    void descendFirst(std::uint32_t from);
    void descendLast(std::uint32_t from);
    bool settleForward();
    bool settleBackward();
    bool position(std::string_view prefix, bool after);
    bool locate(const KeyEntry& at);
    bool stepForward();
    bool stepBackward();
    bool answer(KeyEntry& at);
    void insertAt(Page& p, int i, std::string_view key, std::uint32_t rec, std::uint32_t rightKid);
    void eraseAt(Page& p, int i);
    void mend(std::vector<Step> path);

    HostFile file_;
    bool readOnly_;
    OrderInfo info_;
    int maxKeys_ = 0;
    std::uint32_t counter_ = 0;
    std::uint32_t root_ = 0;
    std::uint32_t freeHead_ = 0;
    std::uint64_t end_ = 0;     // the file's size in whole pages
    bool headerDirty_ = false;  // root or free list changed since the last flush
    bool changed_ = false;      // anything changed since the last flush
    bool marked_ = false;       // the update mark is on disk
    PageCache<Page> cache_{kCachePages};
    std::vector<Step> path_;
    std::uint64_t generation_ = 0;  // changes made (a cursor of an older one is searched again)
    std::uint64_t pathGeneration_ = ~0ull;
    KeyEntry pathEntry_;          // the entry the cursor stands on
    std::int64_t keyCount_ = -1;  // counted once, then kept up to date
    std::pair<std::uint64_t, std::uint64_t> identity_;
    FileMap map_{file_};  // pages come from the system's cache without a copy
};

}  // namespace kx::rdd
