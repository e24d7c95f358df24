// In-memory order (see order.h).
#include "platform/rdd/order.h"

#include "platform/rdd/errors.h"

#include <algorithm>
#include <cstring>

namespace kx::rdd {

// Lookups, inserts and erases all start from the binary search in lowerBound and then walk the run
// of equal keys, so they give right answers only while the list stands in walk order. insert and
// erase keep that order one entry at a time; pushBack appends blindly, so a load from input in
// record order has to end with sortBuilt before the first lookup. Each change must touch keys_ and
// recs_ at the same index, since nothing but the position ties a key to its record number.
int Order::compare(std::string_view a, std::string_view b) const { return compareKeys(a, b, info_.descending); }

// Halves [lo, hi) with everything before lo known to sort before the prefix and everything from hi
// on known not to. An empty prefix compares equal to every key and gives 0; a prefix after all
// keys gives size(), so callers check the bound before reading the entry.
std::size_t Order::lowerBound(std::string_view prefix) const {
    std::size_t lo = 0, hi = size();
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (compare(key(mid).substr(0, prefix.size()), prefix) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// Among equal keys with records 3, 7, 9 in a CDX tag, record 8 gets the third place; in a
// descending tag (9, 7, 3) it gets the second. An NTX run is in no record order, so it is searched
// to its end for the record itself.
std::size_t Order::positionOf(std::string_view k, std::uint32_t rec) const {
    std::size_t i = lowerBound(k);
    if (kind_ == IndexKind::Cdx) {
        // equal keys by record number (reversed when descending)
        while (i < size() && compare(key(i), k) == 0 && (info_.descending ? recs_[i] > rec : recs_[i] < rec)) ++i;
        return i;
    }
    std::size_t j = i;
    while (j < size() && compare(key(j), k) == 0) {
        if (recs_[j] == rec) return j;
        ++j;
    }
    return j;  // NTX: after the equal keys
}

std::size_t Order::find(std::string_view k, std::uint32_t rec) const {
    for (std::size_t i = lowerBound(k); i < size() && compare(key(i), k) == 0; ++i)
        if (recs_[i] == rec) return i;
    return npos;
}

bool Order::insert(std::string_view k, std::uint32_t rec) {
    // Keys are cut or padded to the exact key size first, because entry i is located by
    // multiplication and one odd length would shift every key after it.
    std::string padded(k.substr(0, std::size_t(keySize())));
    padded.resize(std::size_t(keySize()), padByte(info_.format.type));
    std::size_t lb = lowerBound(padded);
    // lowerBound gives the first of any equal keys, so testing this one entry is enough. The
    // refusal comes before any change and leaves dirty_ as it was.
    if (info_.unique && lb < size() && compare(key(lb), padded) == 0) return false;
    std::size_t at = positionOf(padded, rec);
    keys_.insert(at * std::size_t(keySize()), padded);
    recs_.insert(recs_.begin() + std::ptrdiff_t(at), rec);
    dirty_ = true;
    return true;
}

bool Order::erase(std::string_view k, std::uint32_t rec) {
    std::string padded(k.substr(0, std::size_t(keySize())));
    padded.resize(std::size_t(keySize()), padByte(info_.format.type));
    // The key alone is not enough: other records may share it, so the entry is matched on both.
    std::size_t at = find(padded, rec);
    if (at == npos) return false;
    keys_.erase(at * std::size_t(keySize()), std::size_t(keySize()));
    recs_.erase(recs_.begin() + std::ptrdiff_t(at));
    dirty_ = true;
    return true;
}

void Order::clear() {
    keys_.clear();
    recs_.clear();
    dirty_ = true;
}

// Leaves dirty_ alone, so an order just filled by a reader does not count as changed.
void Order::pushBack(std::string_view k, std::uint32_t rec) {
    std::size_t ks = std::size_t(keySize());
    std::size_t n = std::min(k.size(), ks);
    keys_.append(k.data(), n);
    if (n < ks) keys_.append(ks - n, padByte(info_.format.type));
    recs_.push_back(rec);
}

void Order::reserve(std::size_t n) {
    keys_.reserve(n * std::size_t(keySize()));
    recs_.reserve(n);
}

void Order::sortBuilt() {
    std::size_t n = size(), ks = std::size_t(keySize());
    bool desc = info_.descending, cdx = kind_ == IndexKind::Cdx;
    // Sort (first 8 key bytes as a number, entry) pairs: most comparisons
    // end on the number, the rest compare the remaining bytes. Entries
    // arrive in record order, so the entry number breaks ties: equal keys
    // stay in record order (reversed in a descending CDX tag).
#pragma pack(push, 4)
    struct Item {
        std::uint64_t prefix;
        std::uint32_t entry;
    };
#pragma pack(pop)
    std::vector<Item> items(n);
    const char* base = keys_.data();
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t p = 0;
        const char* k = base + i * ks;
        // The first byte lands in the highest position, so comparing the numbers gives the same
        // result as comparing the bytes unsigned. A 2-byte key "AB" becomes 0x4142000000000000;
        // the missing bytes count as zero for every key alike.
        for (std::size_t b = 0; b < 8; ++b) p = (p << 8) | (b < ks ? std::uint8_t(k[b]) : 0u);
        items[i] = {p, std::uint32_t(i)};
    }
    std::size_t rest = ks > 8 ? ks - 8 : 0;
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        int c = a.prefix < b.prefix ? -1 : a.prefix > b.prefix ? 1 : 0;
        if (c == 0 && rest)
            c = std::memcmp(base + std::size_t(a.entry) * ks + 8, base + std::size_t(b.entry) * ks + 8, rest);
        if (desc) c = -c;
        if (c != 0) return c < 0;
        // No two items compare equal, so std::sort, which is not stable, still gives one definite
        // result.
        return desc && cdx ? a.entry > b.entry : a.entry < b.entry;
    });
    // Put the entries in place by following the permutation's cycles, so
    // no second copy of the keys is needed.
    std::string saved(ks, '\0');
    char* keys = keys_.data();
    // items[i].entry names the old place of the entry that belongs at i. With entries 2, 0, 1: key
    // 0 is saved, key 2 moves to 0, key 1 to 2, and the saved key goes to 1.
    for (std::size_t i = 0; i < n; ++i) {
        if (items[i].entry == i) continue;
        std::memcpy(saved.data(), keys + i * ks, ks);
        std::uint32_t savedRec = recs_[i];
        std::size_t j = i;
        while (true) {
            std::size_t from = items[j].entry;
            // Marks the place as settled, so the outer loop skips it when it gets there.
            items[j].entry = std::uint32_t(j);
            if (from == i) break;
            std::memcpy(keys + j * ks, keys + from * ks, ks);
            recs_[j] = recs_[from];
            j = from;
        }
        std::memcpy(keys + j * ks, saved.data(), ks);
        recs_[j] = savedRec;
    }
    items = {};
    if (info_.unique) {
        // one entry a key: the first record in record order
        std::size_t w = 0;
        for (std::size_t r = 0; r < n; ++r) {
            if (w > 0 && std::memcmp(keys + (w - 1) * ks, keys + r * ks, ks) == 0) {
                // In a descending CDX tag equal keys arrive with the highest record first, say 9
                // then 4; the minimum still keeps 4.
                recs_[w - 1] = std::min(recs_[w - 1], recs_[r]);
                continue;
            }
            if (w != r) {
                std::memcpy(keys + w * ks, keys + r * ks, ks);
                recs_[w] = recs_[r];
            }
            ++w;
        }
        keys_.resize(w * ks);
        recs_.resize(w);
    }
    dirty_ = true;
}

}  // namespace kx::rdd
