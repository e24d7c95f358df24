// The CDX driver: one open compound index file as an order bag of tags.
//
// The tags are held in memory as the file reader makes them, and the bag
// is written whole, under a temporary name that replaces the file only when
// complete. The first change after a flush puts the update mark (cdx_file.h)
// into the file on disk, so a process that stops before the flush leaves a
// bag that opens as needing a rebuild rather than one that is out of step
// with its table.
#pragma once

#include "platform/rdd/cdx/cdx_file.h"
#include "platform/rdd/order.h"
#include "platform/rdd/order_bag.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kx::rdd {

class CdxBag final : public OrderBag {
public:
    // Opens an existing bag, or (create) starts an empty one.
    CdxBag(const std::string& dosPath, bool readOnly, const KeyTypeOf& keyTypeOf, bool create = false);
    ~CdxBag() override;

    std::size_t orderCount() const override { return tags_.size(); }
    IndexOrder& order(std::size_t i) override;
    void beginUpdate() override;
    void flush() override;
    void refresh() override;

    // Puts a tag built in memory in the place of the one of its name, or
    // after the others; the bag is written at once. Its order.
    IndexOrder& putTag(OrderPtr tag);
    // Removes a tag; the bag is written at once (erased when it was the
    // last). False when it has no such tag.
    bool removeTag(const std::string& tag);

private:
    class Tag;
    void load();
    void writeWhole();

    bool readOnly_;
    KeyTypeOf keyTypeOf_;
    std::vector<std::unique_ptr<Tag>> tags_;
    bool marked_ = false;
    std::array<std::int64_t, 5> stamp_{};
};

// An order held in memory as one sorted list, walked by entries (the CDX
// driver's tags, and the orders the readers of whole files make).
std::unique_ptr<IndexOrder> listOrder(OrderPtr order);

}  // namespace kx::rdd
