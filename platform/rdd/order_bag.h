// The order-bag interface between the work area and the index drivers.
//
// An order bag is one open index file: an NTX file holds one order, a CDX
// bag holds several (its tags). Each format has its driver (ntx/, cdx/),
// which owns the file's layout, its page cache and its writes; the work
// area only walks and changes orders through IndexOrder and saves them
// through OrderBag::flush().
//
// Positions are entries: a key (exactly the order's key size) with its
// record number. Moving from an entry that is not in the order (a record
// that fails the FOR condition, or whose key changed) moves from the place
// where it would stand. Keys compare as bytes, unsigned, in walk order
// (reversed in a descending order).
//
// Updates and failures. A change is made in the driver's page cache; the
// first change after a flush marks the file on disk as being updated (in
// the header, in a way that the other xBase tools refuse to read), and
// flush() writes the changed pages and then the clean header. A process
// that stops in between leaves a file that opens as "needing a rebuild"
// here, and that the other tools refuse, never one that reads wrong. The
// work area marks every open bag before it changes the table, so the mark
// also covers the table's records written before the index.
#pragma once

#include "platform/rdd/key.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kx::rdd {

struct OrderInfo {
    std::string tag;      // order name, upper case (NTX: may be empty in the file)
    std::string keyExpr;  // as given, case kept
    std::string forExpr;  // "" when none
    bool unique = false;
    bool descending = false;
    KeyFormat format;
};

struct KeyEntry {
    std::string key;
    std::uint32_t rec = 0;
    bool operator==(const KeyEntry&) const = default;
};

// Compares keys in walk order over the shorter of the two (a prefix equal
// to the start of a key counts as equal): < 0 when a comes first.
inline int compareKeys(std::string_view a, std::string_view b, bool descending) {
    int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return descending ? -c : c;
}

class IndexOrder {
public:
    virtual ~IndexOrder() = default;
    virtual const OrderInfo& info() const = 0;
    IndexKind kind() const { return kind_; }
    int keySize() const { return info().format.size; }

    // Each answers false, and leaves `at` alone, when there is no such
    // entry (the end of the order).
    virtual bool first(KeyEntry& at) = 0;
    virtual bool last(KeyEntry& at) = 0;
    // The first entry whose key over prefix.size() bytes is not before the
    // prefix; with `after`, the first one after it.
    virtual bool seek(std::string_view prefix, KeyEntry& at, bool after = false) = 0;
    virtual bool next(KeyEntry& at) = 0;
    virtual bool prev(KeyEntry& at) = 0;

    // Adds an entry where the format puts it (NTX: after the keys equal to
    // it; CDX: among them by record number); a unique order refuses a key
    // that is present. True when added.
    virtual bool insertKey(std::string_view key, std::uint32_t rec) = 0;
    // Removes the entry; true when it was there.
    virtual bool deleteKey(std::string_view key, std::uint32_t rec) = 0;
    bool replaceKey(std::string_view oldKey, std::string_view newKey, std::uint32_t rec) {
        deleteKey(oldKey, rec);
        return insertKey(newKey, rec);
    }
    // Removes every entry (ZAP).
    virtual void clear() = 0;
    virtual std::uint64_t keyCount() = 0;

protected:
    explicit IndexOrder(IndexKind kind) : kind_(kind) {}

private:
    IndexKind kind_;
};

class OrderBag {
public:
    virtual ~OrderBag() = default;
    const std::string& path() const { return path_; }
    IndexKind kind() const { return kind_; }
    virtual std::size_t orderCount() const = 0;
    virtual IndexOrder& order(std::size_t i) = 0;

    // Marks the file as being updated (once until the next flush).
    virtual void beginUpdate() = 0;
    // Writes the changed pages, then the clean header with its update
    // counter raised. Nothing when nothing changed.
    virtual void flush() = 0;
    // A shared table: when another area or program changed the file since
    // it was read (its header counter, or the file itself), the cached
    // pages are dropped. Never with changes of our own pending.
    virtual void refresh() = 0;

protected:
    OrderBag(std::string path, IndexKind kind) : path_(std::move(path)), kind_(kind) {}

private:
    std::string path_;
    IndexKind kind_;
};

// Tells a reader the key type of an order from its header (the key size
// and expression); the type decides how keys compare and pad.
using KeyTypeOf = std::function<KeyType(const OrderInfo& info)>;

// Entries in the order a new order stores them, one at a time: false after
// the last.
using SortedEntries = std::function<bool(std::string_view& key, std::uint32_t& rec)>;

}  // namespace kx::rdd
