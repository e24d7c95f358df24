// In-memory order (see order.h).
#include "platform/rdd/order.h"

#include "platform/rdd/errors.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace kx::rdd {

int Order::compare(std::string_view a, std::string_view b) const {
    std::size_t n = std::min(a.size(), b.size());
    int c = std::memcmp(a.data(), b.data(), n);
    // a text equal over the shorter length counts as equal (prefix match)
    return info_.descending ? -c : c;
}

std::size_t Order::lowerBound(std::string_view prefix) const {
    std::size_t lo = 0, hi = size();
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (compare(key(mid).substr(0, prefix.size()), prefix) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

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
    std::string padded(k.substr(0, std::size_t(keySize())));
    padded.resize(std::size_t(keySize()), padByte(info_.format.type));
    std::size_t lb = lowerBound(padded);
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
    std::vector<std::uint32_t> idx(n);
    std::iota(idx.begin(), idx.end(), 0u);
    const char* base = keys_.data();
    bool desc = info_.descending, cdx = kind_ == IndexKind::Cdx;
    // Entries arrive in record order: a stable sort keeps equal keys in it;
    // a descending CDX tag lists them in reverse record order.
    std::stable_sort(idx.begin(), idx.end(), [&](std::uint32_t a, std::uint32_t b) {
        int c = std::memcmp(base + a * ks, base + b * ks, ks);
        if (desc) c = -c;
        if (c == 0 && desc && cdx) return a > b;
        return c < 0;
    });
    std::string keys;
    keys.reserve(n * ks);
    std::vector<std::uint32_t> recs;
    recs.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char* k = base + std::size_t(idx[i]) * ks;
        if (info_.unique && !recs.empty()) {
            // keep the first record (in record order) of each key
            if (std::memcmp(keys.data() + keys.size() - ks, k, ks) == 0) {
                if (desc && cdx && recs.back() > recs_[idx[i]]) {
                    recs.back() = recs_[idx[i]];
                }
                continue;
            }
        }
        keys.append(k, ks);
        recs.push_back(recs_[idx[i]]);
    }
    keys_ = std::move(keys);
    recs_ = std::move(recs);
    dirty_ = true;
}

}  // namespace kx::rdd
