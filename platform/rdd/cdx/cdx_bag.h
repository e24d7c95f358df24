// The CDX driver: one open compound index file as an order bag of tags,
// read page by page and changed in place.
//
// Opening reads the headers and the tag directory only; pages come
// through a bounded cache (from the file mapped into memory) as a walk or a
// change needs them. A seek decodes nothing into the cache: it reads the
// pages that the cache does not hold where the file is mapped, an interior
// page by halves and a leaf from its start up to the key sought (a tag of
// a million keys has some 40,000 leaves, and a random seek would otherwise
// decode a whole leaf that the cache soon lets go). Each tag is a B+ tree: leaves hold every entry in key
// order (equal keys by record number; a descending tag is stored ascending
// and walked backwards) and are linked to their neighbours; an interior
// entry holds the last key of its child. An insert goes into its leaf and
// splits a page that no longer fits into two, upwards to a new root; a
// delete takes the entry out and lets a page that it empties go, onto the
// free list of the directory header, from which new pages come before the
// file grows.
//
// Failures: the first change after a flush writes the update mark (the
// directory's root 0, cdx_file.h) into the file; flush() writes the changed
// pages, then the changed tag headers with their counters raised, then the
// directory header. A process that stops in between leaves a file that
// opens here as needing a rebuild and in which the other tools find no tag.
// (No order of page writes keeps a leaf split valid for a reader: the
// split changes the leaf, its new neighbour, the next leaf's link and the
// parent.)
//
// Creating and removing a tag writes the whole bag anew (under a temporary
// name that replaces the file when complete).
#pragma once

#include "platform/rdd/cdx/cdx_file.h"
#include "platform/rdd/host_file.h"
#include "platform/rdd/order.h"
#include "platform/rdd/order_bag.h"
#include "platform/rdd/page_cache.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kx::rdd {

class CdxBag final : public OrderBag {
public:
    // Pages kept in memory a tag at most (1 MB).
    static constexpr std::size_t kCachePages = 2048;

    // Opens an existing bag, or (create) one that does not exist yet (its
    // first tag writes it).
    CdxBag(const std::string& dosPath, bool readOnly, const KeyTypeOf& keyTypeOf, bool create = false);
    ~CdxBag() override;

    std::size_t orderCount() const override { return tags_.size(); }
    IndexOrder& order(std::size_t i) override;
    void beginUpdate() override;
    void flush() override;
    void refresh() override;

    // Puts a tag made from its entries in stored order in the place of the
    // one of its name, or after the others; the bag is written anew at once
    // (no tag is held whole: the others are copied page by page). maxRec:
    // the table's record count.
    void putTag(const OrderInfo& info, const SortedEntries& entries, std::uint32_t maxRec);
    // Removes a tag (the bag is written anew, or erased when it was the
    // last); false when it has no such tag.
    bool removeTag(const std::string& tag, std::uint32_t maxRec);

private:
    class Tag;
    friend class Tag;

    void load();
    void rewrite(const std::string& without, CdxTagSource* added, std::uint32_t maxRec);
    std::uint32_t allocate();
    void release(std::uint32_t offset);
    void writePage(std::uint32_t offset, const CdxPage& p, int keyLen, char pad);
    void decodePage(std::uint32_t offset, int keyLen, char pad, CdxPage& out);
    // The page where the file is mapped; nullptr when it is not.
    const char* mapped(std::uint32_t offset);

    bool readOnly_;
    KeyTypeOf keyTypeOf_;
    HostFile file_;
    FileMap map_{file_};
    std::vector<std::unique_ptr<Tag>> tags_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> freed_;  // pages freed since the flush, with their links
    std::uint32_t dirRoot_ = 0;
    std::uint32_t freeHead_ = 0;
    std::uint64_t end_ = 0;
    bool marked_ = false;
    bool changed_ = false;
    std::pair<std::uint64_t, std::uint64_t> identity_{};
};

}  // namespace kx::rdd
