// One index order held in memory as one sorted list: its description and
// its keys with their record numbers, kept in the order a walk from the top
// gives them. The readers of whole files make it (for tools that dump an
// order), and the CDX driver keeps its tags in it.
//
// Equal keys: a CDX tag keeps them in record-number order (reversed in a
// descending tag, which is stored ascending and read backwards); an NTX
// order puts a new key after the keys equal to it, so a fresh build lists
// them in record order and later insertions stand in the order written.
//
// The keys live in one flat buffer (key size bytes each) beside a vector of
// record numbers, so an order of a million 20-byte keys takes 24 MB.
#pragma once

#include "platform/rdd/key.h"
#include "platform/rdd/order_bag.h"
#include "platform/value/usual.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kx::rdd {

class Order {
public:
    static constexpr std::size_t npos = std::size_t(-1);

    Order(IndexKind kind, OrderInfo info) : kind_(kind), info_(std::move(info)) {}

    IndexKind kind() const { return kind_; }
    const OrderInfo& info() const { return info_; }
    OrderInfo& info() { return info_; }
    int keySize() const { return info_.format.size; }

    std::size_t size() const { return recs_.size(); }
    std::string_view key(std::size_t i) const {
        return {keys_.data() + i * std::size_t(keySize()), std::size_t(keySize())};
    }
    std::uint32_t rec(std::size_t i) const { return recs_[i]; }

    // Compares two keys (or a key with a shorter prefix, over the prefix's
    // length) in walk order: < 0 when a comes first.
    int compare(std::string_view a, std::string_view b) const;

    // First position whose key, over prefix.size() bytes, is not before the prefix.
    std::size_t lowerBound(std::string_view prefix) const;
    // Position of the entry (key, rec), or npos.
    std::size_t find(std::string_view key, std::uint32_t rec) const;
    // Position where (key, rec) stands or would stand.
    std::size_t positionOf(std::string_view key, std::uint32_t rec) const;

    // Adds an entry at the place the kind dictates; a key equal to one
    // present is refused by a unique order. True when added.
    bool insert(std::string_view key, std::uint32_t rec);
    // Removes the entry; true when it was there.
    bool erase(std::string_view key, std::uint32_t rec);
    void clear();
    // Appends without ordering (readers and builders; sort() afterwards
    // when the input was in record order).
    void pushBack(std::string_view key, std::uint32_t rec);
    void reserve(std::size_t n);
    // Sorts entries pushed in record order into walk order, dropping the
    // later duplicates of a unique order.
    void sortBuilt();

    // Changed since it was read or written.
    bool dirty() const { return dirty_; }
    void setDirty(bool d) { dirty_ = d; }
    // The update counter kept in the file header.
    std::uint32_t version() const { return version_; }
    void setVersion(std::uint32_t v) { version_ = v; }

private:
    IndexKind kind_;
    OrderInfo info_;
    std::string keys_;
    std::vector<std::uint32_t> recs_;
    bool dirty_ = false;
    std::uint32_t version_ = 0;
};

using OrderPtr = std::shared_ptr<Order>;

}  // namespace kx::rdd
