// A bounded cache of decoded index pages, by file offset, least recently
// used first out. Pages stay where they are in memory while they are
// cached, so a driver may hold several of them during one operation; it
// trims the cache between operations, writing a changed page back before
// it lets it go.
#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kx::rdd {

template <class Page>
class PageCache {
public:
    explicit PageCache(std::size_t capacity) : capacity_(capacity) {}

    // The cached page, made the most recently used; nullptr when absent.
    Page* find(std::uint32_t offset) {
        auto it = map_.find(offset);
        if (it == map_.end()) return nullptr;
        lru_.splice(lru_.end(), lru_, it->second.where);
        return it->second.page.get();
    }
    Page* insert(std::uint32_t offset, std::unique_ptr<Page> page) {
        Page* p = page.get();
        lru_.push_back(offset);
        map_[offset] = Slot{std::move(page), std::prev(lru_.end())};
        return p;
    }
    void markDirty(std::uint32_t offset, Page* page) {
        if (!page->dirty) dirty_.push_back(offset);
        page->dirty = true;
    }
    bool hasDirty() const { return !dirty_.empty(); }

    // Writes every changed page through write(offset, page), in file order.
    template <class Write>
    void writeDirty(Write&& write) {
        std::vector<std::uint32_t> offsets;
        offsets.swap(dirty_);
        std::sort(offsets.begin(), offsets.end());
        for (std::uint32_t off : offsets) {
            auto it = map_.find(off);
            if (it == map_.end() || !it->second.page->dirty) continue;
            write(off, *it->second.page);
            it->second.page->dirty = false;
        }
    }
    // Lets the least recently used pages go down to the capacity; a
    // changed one is written first.
    template <class Write>
    void trim(Write&& write) {
        while (map_.size() > capacity_) {
            std::uint32_t off = lru_.front();
            auto it = map_.find(off);
            if (it->second.page->dirty) {
                write(off, *it->second.page);
                it->second.page->dirty = false;
            }
            lru_.pop_front();
            map_.erase(it);
        }
        if (dirty_.size() > 4 * capacity_) std::erase_if(dirty_, [&](std::uint32_t o) { return !map_.contains(o); });
    }
    // Forgets a page (one that went onto the free list).
    void erase(std::uint32_t offset) {
        auto it = map_.find(offset);
        if (it == map_.end()) return;
        lru_.erase(it->second.where);
        map_.erase(it);
    }
    // Forgets every page (the caller has written the changed ones).
    void clear() {
        map_.clear();
        lru_.clear();
        dirty_.clear();
    }
    std::size_t size() const { return map_.size(); }

private:
    struct Slot {
        std::unique_ptr<Page> page;
        std::list<std::uint32_t>::iterator where;
    };
    std::size_t capacity_;
    std::unordered_map<std::uint32_t, Slot> map_;
    std::list<std::uint32_t> lru_;
    std::vector<std::uint32_t> dirty_;
};

}  // namespace kx::rdd
