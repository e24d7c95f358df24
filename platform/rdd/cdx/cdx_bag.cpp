// The paged CDX driver (see cdx_bag.h).
#include "platform/rdd/cdx/cdx_bag.h"

#include "platform/dos/files.h"
#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"
#include "platform/rdd/page_sink.h"
#include "platform/value/clipper.h"

#include <sys/stat.h>
#include <algorithm>
#include <cassert>
#include <cstring>

namespace kx::rdd {

namespace {

constexpr int kMaxDepth = 32;

bool fits(const CdxPage& p, int keyLen, char pad) {
    char scratch[kCdxPage];
    return encodeCdxPage(p, keyLen, pad, scratch);
}

}  // namespace

// One tag: its header, its own page cache and a cursor.
class CdxBag::Tag final : public IndexOrder {
public:
    Tag(CdxBag& bag, std::uint32_t header, const CdxHeader& h) : IndexOrder(IndexKind::Cdx), bag_(bag) {
        reset(header, h);
    }

    void reset(std::uint32_t header, const CdxHeader& h) {
        header_ = header;
        root_ = h.root;
        counter_ = h.counter;
        info_ = h.info;
        ks_ = h.keyLen;
        pad_ = padByte(info_.format.type);
        leaves_.clear();
        inner_.clear();
        ++generation_;
        keyCount_ = -1;
        changed_ = false;
    }
    std::uint32_t header() const { return header_; }
    std::uint32_t root() const { return root_; }
    std::uint32_t counter() const { return counter_; }

    const OrderInfo& info() const override { return info_; }

    // ---- walk order: a descending tag walks the stored order backwards ----
    bool first(KeyEntry& at) override {
        Cur c;
        return done(info_.descending ? sLast(c) : sFirst(c), c, at);
    }
    bool last(KeyEntry& at) override {
        Cur c;
        return done(info_.descending ? sFirst(c) : sLast(c), c, at);
    }
    bool seek(std::string_view prefix, KeyEntry& at, bool after) override {
        Cur c;
        Probe probe;
        if (!info_.descending) {
            bool have = lower(prefix, 0, after ? 1 : 0, c, nullptr, &probe);
            return done(have, c, at, probe.at ? &probe.atEntry : nullptr);
        }
        // the last stored entry not after the prefix (before it, with after)
        bool found = lower(prefix, 0, after ? 0 : 1, c, nullptr, &probe);
        if (found && probe.before) {
            --c.index;
            return done(true, c, at, &probe.beforeEntry);
        }
        bool have = found ? sPrev(c) : sLast(c);
        return done(have, c, at);
    }
    bool next(KeyEntry& at) override {
        Cur c;
        bool exact = locate(at, c);
        bool have;
        if (!info_.descending) have = exact ? sNext(c) : c.leaf != 0;
        else have = c.leaf != 0 ? sPrev(c) : sLast(c);
        return done(have, c, at);
    }
    bool prev(KeyEntry& at) override {
        Cur c;
        bool exact = locate(at, c);
        bool have;
        if (!info_.descending) have = c.leaf != 0 ? sPrev(c) : sLast(c);
        else have = exact ? sNext(c) : c.leaf != 0;
        return done(have, c, at);
    }

    // ---- changes ----
    bool insertKey(std::string_view key, std::uint32_t rec) override {
        bag_.beginUpdate();
        std::string k = padded(key);
        if (info_.unique) {
            Cur c;
            if (lower(k, 0, 0, c, nullptr) && keyAt(page(c.leaf), c.index) == k) return finish(false);
        }
        std::vector<Step> path = descend(k, rec, true);
        Step& bottom = path.back();
        CdxPage& leaf = page(bottom.page);
        leaf.keys.insert(std::size_t(bottom.index) * std::size_t(ks_), k);
        leaf.recs.insert(leaf.recs.begin() + bottom.index, rec);
        touch(bottom.page, leaf);
        fixUp(path);
        if (keyCount_ >= 0) ++keyCount_;
        return finish(true);
    }

    bool deleteKey(std::string_view key, std::uint32_t rec) override {
        bag_.beginUpdate();
        std::string k = padded(key);
        std::vector<Step> path = descend(k, rec, false);
        if (path.empty()) return finish(false);
        Step bottom = path.back();
        CdxPage& leaf = page(bottom.page);
        if (bottom.index >= leaf.count() || keyAt(leaf, bottom.index) != k ||
            leaf.recs[std::size_t(bottom.index)] != rec)
            return finish(false);
        leaf.keys.erase(std::size_t(bottom.index) * std::size_t(ks_), std::size_t(ks_));
        leaf.recs.erase(leaf.recs.begin() + bottom.index);
        touch(bottom.page, leaf);
        // pages left empty go; a parent learns its child's new last key
        for (std::size_t level = path.size() - 1;; --level) {
            std::uint32_t off = path[level].page;
            CdxPage& p = page(off);
            if (level == 0) {
                if (p.count() == 0 && !p.leaf()) {  // the whole tree is empty: the root becomes a leaf
                    p.attr = 3;
                    p.kids.clear();
                    p.left = p.right = kCdxNone;
                    touch(off, p);
                }
                break;
            }
            CdxPage& parent = page(path[level - 1].page);
            int j = path[level - 1].index;
            if (p.count() == 0) {
                if (p.left != kCdxNone) {
                    CdxPage& l = page(p.left);
                    l.right = p.right;
                    touch(p.left, l);
                }
                if (p.right != kCdxNone) {
                    CdxPage& r = page(p.right);
                    r.left = p.left;
                    touch(p.right, r);
                }
                forget(off);
                bag_.release(off);
                parent.keys.erase(std::size_t(j) * std::size_t(ks_), std::size_t(ks_));
                parent.recs.erase(parent.recs.begin() + j);
                parent.kids.erase(parent.kids.begin() + j);
                touch(path[level - 1].page, parent);
                continue;
            }
            if (!setLast(parent, j, p)) break;
            touch(path[level - 1].page, parent);
        }
        if (keyCount_ > 0) --keyCount_;
        return finish(true);
    }

    void clear() override {
        bag_.beginUpdate();
        // every page of the tree onto the free list, a new empty leaf as root
        std::vector<std::pair<std::uint32_t, int>> todo{{root_, 0}};
        while (!todo.empty()) {
            auto [off, depth] = todo.back();
            todo.pop_back();
            if (depth > kMaxDepth) corrupt(bag_.path(), "CDX tree is too deep (a page loop)");
            CdxPage& p = page(off);
            if (!p.leaf())
                for (std::uint32_t kid : p.kids) todo.push_back({kid, depth + 1});
            forget(off);
            bag_.release(off);
        }
        root_ = bag_.allocate();
        CdxPage& r = fresh(root_);
        r.attr = 3;
        changed_ = true;
        keyCount_ = 0;
        finish(true);
    }

    std::uint64_t keyCount() override {
        if (keyCount_ < 0) {
            Cur c;
            std::int64_t n = 0;
            if (sFirst(c)) {
                std::uint64_t steps = bag_.end_ / kCdxPage + 1;
                for (std::uint32_t off = c.leaf; off != kCdxNone && steps-- > 0;) {
                    CdxPage& p = page(off);
                    n += p.count();
                    off = p.right;
                    trim();
                }
            }
            keyCount_ = n;
        }
        return std::uint64_t(keyCount_);
    }

    // ---- the bag's use ----
    // The entries in stored order, one at a time (for writing the bag anew).
    SortedEntries stored() {
        auto c = std::make_shared<Cur>();
        auto started = std::make_shared<bool>(false);
        return [this, c, started](std::string_view& k, std::uint32_t& r) {
            trim();
            bool have = *started ? sNext(*c) : sFirst(*c);
            *started = true;
            if (!have) return false;
            CdxPage& p = page(c->leaf);
            k = keyAt(p, c->index);
            r = p.recs[std::size_t(c->index)];
            return true;
        };
    }
    bool changed() const { return changed_; }
    void writeDirty() {
        auto write = [this](std::uint32_t off, const CdxPage& p) { bag_.writePage(off, p, ks_, pad_); };
        leaves_.writeDirty(write);
        inner_.writeDirty(write);
    }
    // After the pages: the header's root and counter.
    void writeHeader() {
        if (!changed_) return;
        counter_ += 1;
        char b[12];
        putLe(b, root_, 4);
        bag_.file_.write(header_, std::string_view(b, 4));
        putLe(b, counter_, 4);
        bag_.file_.write(header_ + 8, std::string_view(b, 4));
        changed_ = false;
    }
    // Between operations: a search that read pages in place from the
    // mapping checks that the file still held them.
    void trim() {
        bag_.map_.verify();
        auto write = [this](std::uint32_t off, const CdxPage& p) { bag_.writePage(off, p, ks_, pad_); };
        leaves_.trim(write);
        inner_.trim(write);
    }

private:
    struct Cur {
        std::uint32_t leaf = 0;  // 0: none (the end)
        int index = 0;
    };
    struct Step {
        std::uint32_t page;
        int index;
    };
    // The entries a search read on its way when it read the leaf from the
    // file: the one it stopped at and the one before it, in the same leaf.
    struct Probe {
        bool at = false, before = false;
        KeyEntry atEntry, beforeEntry;
    };

    CdxPage* cached(std::uint32_t off) {
        if (CdxPage* p = leaves_.find(off)) return p;
        return inner_.find(off);
    }
    void forget(std::uint32_t off) {
        leaves_.erase(off);
        inner_.erase(off);
    }

    std::string padded(std::string_view key) const {
        std::string k(key.substr(0, std::size_t(ks_)));
        k.resize(std::size_t(ks_), pad_);
        return k;
    }
    std::string_view keyAt(const CdxPage& p, int i) const {
        return {p.keys.data() + std::size_t(i) * std::size_t(ks_), std::size_t(ks_)};
    }

    void checkOffset(std::uint32_t off) const {
        if (off % kCdxPage != 0 || off < 2 * kCdxPage || std::uint64_t(off) + kCdxPage > bag_.end_)
            corrupt(bag_.path(), "CDX page offset " + std::to_string(off) + " is invalid");
    }
    CdxPage& page(std::uint32_t off) {
        if (CdxPage* p = cached(off)) return *p;
        checkOffset(off);
        auto p = std::make_unique<CdxPage>();
        bag_.decodePage(off, ks_, pad_, *p);
        bool leaf = p->leaf();
        return *(leaf ? leaves_ : inner_).insert(off, std::move(p));
    }
    CdxPage& fresh(std::uint32_t off) {
        CdxPage* p = cached(off);
        if (!p) p = leaves_.insert(off, std::make_unique<CdxPage>());
        *p = CdxPage{};
        touch(off, *p);
        return *p;
    }
    void touch(std::uint32_t off, CdxPage& p) {
        (leaves_.find(off) == &p ? leaves_ : inner_).markDirty(off, &p);
        changed_ = true;
        bag_.changed_ = true;
    }
    bool finish(bool result) {
        ++generation_;
        trim();
        return result;
    }
    // The walk's answer: the entry under the cursor (known: read already).
    bool done(bool have, const Cur& c, KeyEntry& at, const KeyEntry* known = nullptr) {
        if (have) {
            if (known) {
                at = *known;
            } else {
                CdxPage& p = page(c.leaf);
                at.key.assign(keyAt(p, c.index));
                at.rec = p.recs[std::size_t(c.index)];
            }
            hint_ = c;
            hintEntry_ = at;
            hintGeneration_ = generation_;
        }
        trim();
        return have;
    }

    // entry i against the target: the key over the target's length, and
    // with `rec` (mode 2) the record number after a full key
    int compare(const CdxPage& p, int i, std::string_view key, std::uint32_t rec, int mode) const {
        int c = std::memcmp(p.keys.data() + std::size_t(i) * std::size_t(ks_), key.data(),
                            std::min(key.size(), std::size_t(ks_)));
        if (c != 0 || mode != 2) return c;
        std::uint32_t r = p.recs[std::size_t(i)];
        return r < rec ? -1 : r > rec ? 1 : 0;
    }
    // The first of count entries in order that is not before the target
    // (after it, when strict); against(i) compares entry i with the target.
    template <class Against>
    static int firstNotBefore(int count, bool strict, Against&& against) {
        int lo = 0, hi = count;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            int c = against(mid);
            if (strict ? c <= 0 : c < 0) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    }
    int bound(const CdxPage& p, std::string_view key, std::uint32_t rec, int mode, bool strict) const {
        return firstNotBefore(p.count(), strict, [&](int i) { return compare(p, i, key, rec, mode); });
    }

    // A page met again on the way down is a loop in the tree.
    void descent(std::uint32_t* down, int depth, std::uint32_t off) const {
        if (depth > kMaxDepth) corrupt(bag_.path(), "CDX tree is too deep (a page loop)");
        for (int i = 0; i < depth; ++i)
            if (down[i] == off) corrupt(bag_.path(), "CDX page " + std::to_string(off) + " is reached twice");
        down[depth] = off;
    }

    // Moves forward from an index at or past the end of its leaf.
    bool settleRight(Cur& c) {
        std::uint64_t steps = bag_.end_ / kCdxPage + 1;
        while (steps-- > 0) {
            CdxPage& p = page(c.leaf);
            if (c.index < p.count()) return true;
            if (p.right == kCdxNone) break;
            c = {p.right, 0};
        }
        c.leaf = 0;
        return false;
    }
    bool settleLeft(Cur& c) {
        std::uint64_t steps = bag_.end_ / kCdxPage + 1;
        while (steps-- > 0) {
            if (c.index >= 0) return true;
            CdxPage& p = page(c.leaf);
            if (p.left == kCdxNone) break;
            c = {p.left, page(p.left).count() - 1};
        }
        c.leaf = 0;
        return false;
    }
    bool sNext(Cur& c) {
        ++c.index;
        return settleRight(c);
    }
    bool sPrev(Cur& c) {
        --c.index;
        return settleLeft(c);
    }
    // The first (last) stored entry: down the left (right) edge of the tree.
    bool sEdge(bool last, Cur& c) {
        std::uint32_t off = root_;
        std::uint32_t down[kMaxDepth + 1];
        for (int depth = 0;; ++depth) {
            descent(down, depth, off);
            CdxPage& p = page(off);
            if (p.leaf()) break;
            if (p.count() == 0) return false;
            off = last ? p.kids.back() : p.kids[0];
        }
        c = {off, last ? page(off).count() - 1 : 0};
        return last ? settleLeft(c) : settleRight(c);
    }
    bool sFirst(Cur& c) { return sEdge(false, c); }
    bool sLast(Cur& c) { return sEdge(true, c); }

    // A tag with no change of its own waiting: every page that its cache
    // holds is as the file holds it.
    bool clean() const { return !leaves_.hasDirty() && !inner_.hasDirty(); }

    // The bytes of a page that the cache does not hold (or that is the same
    // in the file) where the file is mapped; nullptr to read it through the
    // cache.
    const char* fileBytes(std::uint32_t off) {
        if (!clean() && cached(off)) return nullptr;
        checkOffset(off);
        return bag_.mapped(off);
    }

    // Entry i of an interior page as the file holds it, against the target.
    int compareInterior(const char* raw, int i, std::string_view key, std::uint32_t rec, int mode) const {
        const char* e = raw + kCdxInteriorHeader + std::size_t(i) * std::size_t(ks_ + 8);
        int c = std::memcmp(e, key.data(), std::min(key.size(), std::size_t(ks_)));
        if (c != 0 || mode != 2) return c;
        std::uint32_t r = getBe(e + ks_, 4);
        return r < rec ? -1 : r > rec ? 1 : 0;
    }

    // Searches a page as the file holds it, without decoding it into the
    // cache: an interior page by halves, a leaf from its start up to the
    // entry sought (which probe then holds). The index found.
    int boundInFile(const char* raw, std::uint32_t off, bool& leaf, std::string_view key, std::uint32_t rec, int mode,
                    Probe* probe) {
        try {
            return boundIn(raw, off, leaf, key, rec, mode, probe);
        } catch (const Failure&) {
            bag_.map_.expectInFile(off, kCdxPage);  // a page the file lost under the read: that error
            throw;
        }
    }
    int boundIn(const char* raw, std::uint32_t off, bool& leaf, std::string_view key, std::uint32_t rec, int mode,
                Probe* probe) {
        bool strict = mode == 1;
        // the search reads the page here and there: all of it at once from memory
        for (int line = 0; line < kCdxPage; line += 64) __builtin_prefetch(raw + line);
        leaf = (getLe(raw, 2) & 2) != 0;
        if (!leaf) {
            int count = int(getLe(raw + 2, 2));
            if (kCdxInteriorHeader + count * (ks_ + 8) > kCdxPage)
                corrupt(bag_.path(), "CDX page " + std::to_string(off) + " holds too many keys");
            if (count == 0) bag_.map_.expectInFile(off, kCdxPage);  // what zeros read as
            return firstNotBefore(count, strict, [&](int i) { return compareInterior(raw, i, key, rec, mode); });
        }
        CdxLeafReader reader(raw, ks_, pad_, bag_.path(), off);
        char a[kCdxMaxKey], b[kCdxMaxKey];
        char *cur = a, *before = b;
        std::uint32_t r = 0, rBefore = 0;
        int i = 0, n = reader.count();
        for (; i < n; ++i) {
            std::swap(cur, before);
            rBefore = r;
            r = reader.next(cur, before);
            int c = std::memcmp(cur, key.data(), std::min(key.size(), std::size_t(ks_)));
            if (c == 0 && mode == 2) c = r < rec ? -1 : r > rec ? 1 : 0;
            if (strict ? c > 0 : c >= 0) break;
        }
        if (probe && i < n) {
            probe->at = true;
            probe->atEntry.key.assign(cur, std::size_t(ks_));
            probe->atEntry.rec = r;
            if (i > 0) {
                probe->before = true;
                probe->beforeEntry.key.assign(before, std::size_t(ks_));
                probe->beforeEntry.rec = rBefore;
            }
        }
        return i;
    }

    // The first stored entry not before the target (mode 0: the key over
    // the prefix; 1 the same, strictly after; 2: key and record number).
    // A search that changes nothing (no path asked for) reads the pages
    // that the cache does not hold from the file as they are.
    bool lower(std::string_view key, std::uint32_t rec, int mode, Cur& c, std::vector<Step>* path,
               Probe* probe = nullptr) {
        bool strict = mode == 1;
        std::uint32_t off = root_;
        std::uint32_t down[kMaxDepth + 1];
        for (int depth = 0;; ++depth) {
            descent(down, depth, off);
            if (const char* raw = path ? nullptr : fileBytes(off)) {
                bool leaf;
                int i = boundInFile(raw, off, leaf, key, rec, mode, probe);
                if (leaf) {
                    c = {off, i};
                    return (probe && probe->at) || settleRight(c);
                }
                if (i >= int(getLe(raw + 2, 2))) {
                    c.leaf = 0;
                    return false;
                }
                off = getBe(raw + kCdxInteriorHeader + std::size_t(i) * std::size_t(ks_ + 8) + std::size_t(ks_) + 4, 4);
                continue;
            }
            CdxPage& p = page(off);
            int i = bound(p, key, rec, mode, strict);
            if (path) path->push_back({off, i});
            if (p.leaf()) {
                c = {off, i};
                return settleRight(c);
            }
            if (i >= p.count()) {
                c.leaf = 0;
                return false;
            }
            off = p.kids[std::size_t(i)];
        }
    }

    // Puts the cursor on the entry (true) or on the stored entry after the
    // place where it would stand (false; leaf 0 at the end).
    bool locate(const KeyEntry& at, Cur& c) {
        if (hintGeneration_ == generation_ && hintEntry_ == at) {
            c = hint_;
            return true;
        }
        std::string k = padded(at.key);
        if (!lower(k, at.rec, 2, c, nullptr)) return false;
        CdxPage& p = page(c.leaf);
        return keyAt(p, c.index) == k && p.recs[std::size_t(c.index)] == at.rec;
    }

    // The path down to the leaf place of (key, rec): for an insert, the last
    // child takes a key beyond them all.
    std::vector<Step> descend(const std::string& key, std::uint32_t rec, bool inserting) {
        std::vector<Step> path;
        std::uint32_t off = root_;
        std::uint32_t down[kMaxDepth + 1];
        for (int depth = 0;; ++depth) {
            descent(down, depth, off);
            CdxPage& p = page(off);
            int i = bound(p, key, rec, 2, false);
            if (p.leaf()) {
                path.push_back({off, i});
                return path;
            }
            if (i >= p.count()) {
                if (!inserting || p.count() == 0) return {};
                i = p.count() - 1;
            }
            path.push_back({off, i});
            off = p.kids[std::size_t(i)];
        }
    }

    // The parent's entry j takes the child's last key; false when it had it.
    bool setLast(CdxPage& parent, int j, const CdxPage& child) {
        int n = child.count() - 1;
        std::string_view last = keyAt(child, n);
        if (keyAt(parent, j) == last && parent.recs[std::size_t(j)] == child.recs[std::size_t(n)]) return false;
        parent.keys.replace(std::size_t(j) * std::size_t(ks_), std::size_t(ks_), last);
        parent.recs[std::size_t(j)] = child.recs[std::size_t(n)];
        return true;
    }

    // From the leaf up: a page that no longer fits splits in two (its new
    // right half linked between it and its old neighbour), the parent gets
    // the halves' last keys; a new root when the root splits.
    void fixUp(std::vector<Step>& path) {
        std::size_t ks = std::size_t(ks_);
        for (std::size_t level = path.size() - 1;; --level) {
            std::uint32_t off = path[level].page;
            CdxPage& p = page(off);
            if (fits(p, ks_, pad_)) {
                if (level == 0) return;
                CdxPage& parent = page(path[level - 1].page);
                if (!setLast(parent, path[level - 1].index, p)) return;
                touch(path[level - 1].page, parent);
                continue;
            }
            int n = p.count();
            std::uint32_t rightOff = bag_.allocate();
            CdxPage& r = fresh(rightOff);
            CdxPage& q = page(off);  // (the cache may have grown)
            int mid = n / 2;
            auto cut = [&](int at) {
                r.keys.assign(q.keys, std::size_t(at) * ks, std::string::npos);
                r.recs.assign(q.recs.begin() + at, q.recs.end());
                if (!q.leaf()) r.kids.assign(q.kids.begin() + at, q.kids.end());
            };
            r.attr = q.leaf() ? 2 : 0;
            CdxPage left = q;
            auto leftPart = [&](int at) {
                left.keys.assign(q.keys, 0, std::size_t(at) * ks);
                left.recs.assign(q.recs.begin(), q.recs.begin() + at);
                if (!q.leaf()) left.kids.assign(q.kids.begin(), q.kids.begin() + at);
            };
            cut(mid);
            leftPart(mid);
            // keys of different lengths pack unevenly: move the cut until both halves fit
            while (!fits(left, ks_, pad_) && mid > 1) cut(--mid), leftPart(mid);
            while (!fits(r, ks_, pad_) && mid < n - 1) cut(++mid), leftPart(mid);
            left.attr = q.attr & ~1;
            r.left = off;
            r.right = q.right;
            left.left = q.left;
            left.right = rightOff;
            if (q.right != kCdxNone) {
                CdxPage& nb = page(q.right);
                nb.left = rightOff;
                touch(q.right, nb);
            }
            bool wasRoot = level == 0;
            q = std::move(left);
            touch(off, q);
            touch(rightOff, r);
            if (wasRoot) {
                std::uint32_t rootOff = bag_.allocate();
                CdxPage& top = fresh(rootOff);
                CdxPage& a = page(off);
                CdxPage& b = page(rightOff);
                top.attr = 1;
                top.keys.append(keyAt(a, a.count() - 1));
                top.keys.append(keyAt(b, b.count() - 1));
                top.recs = {a.recs.back(), b.recs.back()};
                top.kids = {off, rightOff};
                root_ = rootOff;
                changed_ = true;
                return;
            }
            CdxPage& parent = page(path[level - 1].page);
            int j = path[level - 1].index;
            CdxPage& a = page(off);
            CdxPage& b = page(rightOff);
            setLast(parent, j, a);
            parent.keys.insert(std::size_t(j + 1) * ks, keyAt(b, b.count() - 1));
            parent.recs.insert(parent.recs.begin() + j + 1, b.recs.back());
            parent.kids.insert(parent.kids.begin() + j + 1, rightOff);
            touch(path[level - 1].page, parent);
        }
    }

    CdxBag& bag_;
    std::uint32_t header_ = 0;
    std::uint32_t root_ = 0;
    std::uint32_t counter_ = 0;
    OrderInfo info_;
    int ks_ = 0;
    char pad_ = ' ';
    // Interior pages apart from the leaves: a walk down the tree finds
    // them again whatever leaves it read last.
    PageCache<CdxPage> leaves_{CdxBag::kCachePages};
    PageCache<CdxPage> inner_{CdxBag::kCachePages * 2};
    std::uint64_t generation_ = 0;
    Cur hint_;
    KeyEntry hintEntry_;
    std::uint64_t hintGeneration_ = ~0ull;
    std::int64_t keyCount_ = -1;
    bool changed_ = false;
};

// ---- the bag ------------------------------------------------------------------------

CdxBag::CdxBag(const std::string& dosPath, bool readOnly, const KeyTypeOf& keyTypeOf, bool create)
    : OrderBag(dosPath, IndexKind::Cdx), readOnly_(readOnly), keyTypeOf_(keyTypeOf) {
    if (!create) load();
}

CdxBag::~CdxBag() = default;

IndexOrder& CdxBag::order(std::size_t i) { return *tags_[i]; }

const char* CdxBag::mapped(std::uint32_t offset) { return map_.at(offset, kCdxPage); }

// A page decoded from the file's bytes; a page that the file lost under the
// read (FileMap) is that error, whatever its zeros decode to.
void CdxBag::decodePage(std::uint32_t offset, int keyLen, char pad, CdxPage& out) {
    char scratch[kCdxPage];
    const char* bytes = map_.at(offset, kCdxPage);
    if (!bytes) {
        file_.readExact(offset, scratch, kCdxPage, "CDX page");
        bytes = scratch;
    }
    try {
        decodeCdxPage(std::string_view(bytes, kCdxPage), keyLen, pad, out, path(), offset);
    } catch (const Failure&) {
        map_.expectInFile(offset, kCdxPage);
        throw;
    }
    // an interior page without keys is what zeros read as
    if (!out.leaf() && out.count() == 0) map_.expectInFile(offset, kCdxPage);
    map_.verify();
}

// Reads the headers and the tag directory; tags read before keep their
// objects (the work area holds them) and take the new contents.
void CdxBag::load() {
    map_.reset();
    file_ = HostFile(path(), readOnly_ ? HostFile::Mode::ReadOnly : HostFile::Mode::ReadWrite);
    identity_ = file_.identity();
    std::uint64_t size = file_.size();
    if (size < 3 * kCdxPage) corrupt(path(), "CDX file is truncated");
    end_ = size / kCdxPage * kCdxPage;
    std::string head(2 * kCdxPage, '\0');
    file_.readExact(0, head.data(), head.size(), "CDX header");
    if (getLe(head.data(), 4) == 0)
        corrupt(path(), "CDX file was left by an update that did not finish: the index needs to be rebuilt");
    CdxHeader dir = parseCdxHeader(head, path());
    dirRoot_ = dir.root;
    freeHead_ = dir.freeHead;
    if (freeHead_ != 0 && (freeHead_ % kCdxPage != 0 || std::uint64_t(freeHead_) + kCdxPage > end_))
        corrupt(path(), "CDX free page list is invalid");
    // the directory: tag names and the offsets of their headers
    std::vector<std::pair<std::string, std::uint32_t>> names;
    std::vector<std::pair<std::uint32_t, int>> todo{{dirRoot_, 0}};
    std::vector<std::uint32_t> seen;
    while (!todo.empty()) {
        auto [off, depth] = todo.front();
        todo.erase(todo.begin());
        if (depth > kMaxDepth || off % kCdxPage != 0 || std::uint64_t(off) + kCdxPage > end_ || off == 0 ||
            std::find(seen.begin(), seen.end(), off) != seen.end())
            corrupt(path(), "CDX page offset " + std::to_string(off) + " is invalid");
        seen.push_back(off);
        CdxPage p;
        decodePage(off, dir.keyLen, ' ', p);
        for (int i = 0; i < p.count(); ++i) {
            if (p.leaf())
                names.emplace_back(p.keys.substr(std::size_t(i * dir.keyLen), std::size_t(dir.keyLen)),
                                   p.recs[std::size_t(i)]);
            else todo.push_back({p.kids[std::size_t(i)], depth + 1});
        }
    }
    std::vector<std::unique_ptr<Tag>> tags;
    for (auto& [name, at] : names) {
        if (at % kCdxPage != 0 || at < 2 * kCdxPage || std::uint64_t(at) + 2 * kCdxPage > end_)
            corrupt(path(), "CDX tag header offset is invalid");
        std::string h(2 * kCdxPage, '\0');
        file_.readExact(at, h.data(), h.size(), "CDX tag header");
        CdxHeader th = parseCdxHeader(h, path());
        th.info.tag = Upper(RTrim(name));
        th.info.format.type = keyTypeOf_ ? keyTypeOf_(th.info) : KeyType::Character;
        if (th.root % kCdxPage != 0 || th.root < 2 * kCdxPage || std::uint64_t(th.root) + kCdxPage > end_)
            corrupt(path(), "CDX page offset " + std::to_string(th.root) + " is invalid");
        auto same =
            std::find_if(tags_.begin(), tags_.end(), [&](const auto& t) { return t && t->info().tag == th.info.tag; });
        if (same != tags_.end()) {
            (*same)->reset(at, th);
            tags.push_back(std::move(*same));
        } else {
            tags.push_back(std::make_unique<Tag>(*this, at, th));
        }
    }
    tags_ = std::move(tags);
    freed_.clear();
    marked_ = changed_ = false;
}

void CdxBag::beginUpdate() {
    if (marked_) return;
    if (readOnly_) fail(gencode::kReadOnly, "Index file is read-only", path());
    if (file_.isOpen()) file_.write(0, std::string(4, '\0'));
    marked_ = true;
}

std::uint32_t CdxBag::allocate() {
    changed_ = true;
    if (freeHead_ != 0) {
        std::uint32_t off = freeHead_;
        auto pending = std::find_if(freed_.begin(), freed_.end(), [&](const auto& f) { return f.first == off; });
        if (pending != freed_.end()) {
            freeHead_ = pending->second;
            freed_.erase(pending);
        } else {
            char link[4];
            file_.readExact(off, link, 4, "CDX free page");
            freeHead_ = getLe(link, 4);
            if (freeHead_ != 0 && (freeHead_ % kCdxPage != 0 || std::uint64_t(freeHead_) + kCdxPage > end_))
                corrupt(path(), "CDX free page list is invalid");
        }
        return off;
    }
    if (end_ + kCdxPage > 0xFFFFFE00u) fail(gencode::kLimit, "Index file too large", path());
    auto off = std::uint32_t(end_);
    end_ += kCdxPage;
    return off;
}

void CdxBag::release(std::uint32_t offset) {
    freed_.emplace_back(offset, freeHead_);
    freeHead_ = offset;
    changed_ = true;
}

void CdxBag::writePage(std::uint32_t offset, const CdxPage& p, int keyLen, char pad) {
    beginUpdate();
    char buf[kCdxPage];
    if (!encodeCdxPage(p, keyLen, pad, buf)) fail(gencode::kLimit, "CDX page overflow", path());
    file_.write(offset, std::string_view(buf, kCdxPage));
}

// The pages first, then the freed pages' links, the tags' headers, and the
// directory header last: it takes the update mark away.
void CdxBag::flush() {
    if (!marked_ && !changed_) return;
    for (auto& t : tags_) t->writeDirty();
    for (auto& [off, next] : freed_) {
        std::string page(kCdxPage, '\0');
        putLe(page.data(), next, 4);
        file_.write(off, page);
    }
    freed_.clear();
    for (auto& t : tags_) t->writeHeader();
    char h[8];
    putLe(h, dirRoot_, 4);
    putLe(h + 4, freeHead_, 4);
    if (file_.isOpen()) file_.write(0, std::string_view(h, 8));
    marked_ = changed_ = false;
}

void CdxBag::refresh() {
    if (marked_ || changed_) return;
    struct stat st {};
    if (::stat(file_.host().c_str(), &st) != 0) return;
    if (std::pair<std::uint64_t, std::uint64_t>(st.st_dev, st.st_ino) != identity_ ||
        std::uint64_t(st.st_size) / kCdxPage * kCdxPage != end_) {
        load();
        return;
    }
    // another writer raised a counter or moved a root or the free list
    char h[8];
    file_.readExact(0, h, 8, "CDX header");
    bool same = getLe(h, 4) == dirRoot_ && getLe(h + 4, 4) == freeHead_;
    for (std::size_t i = 0; same && i < tags_.size(); ++i) {
        char th[12];
        file_.readExact(tags_[i]->header(), th, 12, "CDX tag header");
        same = getLe(th, 4) == tags_[i]->root() && getLe(th + 8, 4) == tags_[i]->counter();
    }
    if (!same) load();
}

// The bag written anew from the tags' pages and a new tag's entries, under
// a temporary name; then read again.
void CdxBag::rewrite(const std::string& without, CdxTagSource* added, std::uint32_t maxRec) {
    flush();
    std::vector<CdxTagSource> sources;
    for (auto& t : tags_) {
        if (t->info().tag == without || (added && t->info().tag == added->info.tag)) continue;
        sources.push_back({t->info(), t->counter(), maxRec, t->stored()});
    }
    if (added) {
        for (auto& t : tags_)
            if (t->info().tag == added->info.tag) added->counter = t->counter() + 1;
        sources.push_back(std::move(*added));
    }
    if (sources.empty()) {
        map_.reset();
        file_.close();
        dos::fileErase(path());
        tags_.clear();
        return;
    }
    writeFileThrough(path(), [&](PageSink& out) { writeCdx(sources, out); });
    load();
}

void CdxBag::putTag(const OrderInfo& info, const SortedEntries& entries, std::uint32_t maxRec) {
    CdxTagSource added{info, 1, maxRec, entries};
    rewrite({}, &added, maxRec);
}

bool CdxBag::removeTag(const std::string& tag, std::uint32_t maxRec) {
    auto it = std::find_if(tags_.begin(), tags_.end(), [&](const auto& t) { return t->info().tag == tag; });
    if (it == tags_.end()) return false;
    rewrite(tag, nullptr, maxRec);
    std::erase_if(tags_, [&](const auto& t) { return t->info().tag == tag; });
    return true;
}

}  // namespace kx::rdd
