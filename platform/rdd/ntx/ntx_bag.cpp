// The paged NTX driver (see ntx_bag.h).
#include "platform/rdd/ntx/ntx_bag.h"

#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <algorithm>
#include <cassert>
#include <cstring>

namespace kx::rdd {

namespace {

// Searches and changes one B-tree of 1024-byte pages inside its file, reading pages when they are
// needed. Walks read through view(), from the cached copy or the mapped bytes; changes work on
// cached pages from page(), are marked with touch() and are written through trim() or flush(). The
// cursor path_ holds the pages from the root down with an index in each, and is reused only while
// pathGeneration_ equals generation_. The first write of an update zeroes the signature and
// flush() puts the header back last, so an update cut short can be recognised.
constexpr std::size_t kMaxDepth = 32;

}  // namespace

NtxBag::NtxBag(const std::string& dosPath, bool readOnly, const KeyTypeOf& keyTypeOf)
    : OrderBag(dosPath, IndexKind::Ntx), IndexOrder(IndexKind::Ntx),
      file_(dosPath, readOnly ? HostFile::Mode::ReadOnly : HostFile::Mode::ReadWrite), readOnly_(readOnly) {
    readHeader();
    // Comes after readHeader(), since the callback judges by the info_ filled there; later rereads
    // keep the type it sets.
    if (keyTypeOf) info_.format.type = keyTypeOf(info_);
}

NtxBag::~NtxBag() = default;

// The bytes of a page as the file holds them: from the mapping, or read
// into scratch.
const char* NtxBag::pageBytes(std::uint32_t offset, char* scratch) {
    if (const char* p = map_.at(offset, kNtxPage)) return p;
    file_.readExact(offset, scratch, kNtxPage, "NTX page");
    return scratch;
}

void NtxBag::readHeader() {
    std::string h(kNtxPage, '\0');
    if (file_.size() < std::uint64_t(kNtxPage)) corrupt(path(), "NTX header lies beyond the end of the file");
    file_.readExact(0, h.data(), h.size(), "NTX header");
    NtxHeader header = parseNtxHeader(h, path());
    if (header.marked)
        corrupt(path(), "NTX file was left by an update that did not finish: the index needs to be rebuilt");
    KeyType type = info_.format.type;
    // An empty key expression marks the first read, which takes the header's type; a reread keeps
    // the type already settled, which the header may not tell.
    bool known = !info_.keyExpr.empty();
    info_ = header.info;
    if (known) info_.format.type = type;
    maxKeys_ = header.maxKeys;
    counter_ = header.counter;
    root_ = header.root;
    freeHead_ = header.freeHead;
    // Only whole pages count: a file of 5000 bytes gives 4096, and the next page added at the end
    // starts there.
    end_ = file_.size() / kNtxPage * kNtxPage;
    // the pages are read when needed; their offsets must lie in the file now
    auto bad = [&](std::uint32_t offset) {
        // Offset 0 is the header, so it is never a tree page and can serve as the mark for no
        // page.
        return offset == 0 || offset % kNtxPage != 0 || std::uint64_t(offset) + kNtxPage > end_;
    };
    if (bad(root_)) corrupt(path(), "NTX page offset " + std::to_string(root_) + " is invalid");
    if (freeHead_ != 0 && bad(freeHead_))
        corrupt(path(), "NTX page offset " + std::to_string(freeHead_) + " is invalid");
    identity_ = file_.identity();
    cache_.clear();
    path_.clear();
    ++generation_;
    keyCount_ = -1;
}

// ---- pages ------------------------------------------------------------------------

std::string_view NtxBag::keyAt(const Page& p, int i) const {
    return {p.keys.data() + std::size_t(i) * std::size_t(keySize()), std::size_t(keySize())};
}

// Slots are found through the page's offset table, so they may lie in any order; in memory the
// keys are packed in key order, and kids has one element more than recs.
NtxBag::Page& NtxBag::page(std::uint32_t offset) {
    if (Page* p = cache_.find(offset)) return *p;
    if (offset % kNtxPage != 0 || offset == 0 || std::uint64_t(offset) + kNtxPage > end_)
        corrupt(path(), "NTX page offset " + std::to_string(offset) + " is invalid");
    char scratch[kNtxPage];
    const char* buf = pageBytes(offset, scratch);
    auto p = std::make_unique<Page>();
    int count = int(getLe(buf, 2));
    if (count > maxKeys_) map_.bad(offset, kNtxPage, "NTX page " + std::to_string(offset) + " holds too many keys");
    std::size_t ks = std::size_t(keySize());
    p->keys.reserve(std::size_t(count) * ks);
    p->recs.reserve(std::size_t(count));
    p->kids.reserve(std::size_t(count) + 1);
    for (int i = 0; i <= count; ++i) {
        std::uint32_t slot = getLe(buf + 2 + 2 * i, 2);
        // The slot after the last key needs 8 bytes only: with 10-byte keys an item may start at
        // 1006 at most, the last slot at 1016.
        if (slot < 2 || slot + 8 + std::uint32_t(i < count ? ks : 0) > std::uint32_t(kNtxPage))
            map_.bad(offset, kNtxPage, "NTX page " + std::to_string(offset) + " has an invalid item offset");
        p->kids.push_back(getLe(buf + slot, 4));
        if (i < count) {
            p->recs.push_back(getLe(buf + slot + 4, 4));
            p->keys.append(buf + slot + 8, ks);
        }
    }
    map_.verify();  // (the cache keeps no page that the file lost under the read)
    return *cache_.insert(offset, std::move(p));
}

// A page made anew at offset (allocated or freed): no keys, no children.
NtxBag::Page& NtxBag::fresh(std::uint32_t offset) {
    Page* p = cache_.find(offset);
    if (!p) p = cache_.insert(offset, std::make_unique<Page>());
    p->keys.clear();
    p->recs.clear();
    // One zero child makes it a leaf and keeps the rule of one child more than keys.
    p->kids.assign(1, 0);
    touch(offset, *p);
    return *p;
}

void NtxBag::touch(std::uint32_t offset, Page& p) {
    cache_.markDirty(offset, &p);
    changed_ = true;
}

std::uint32_t NtxBag::allocate() {
    if (freeHead_ != 0) {
        // A free page keeps the offset of the next one in its first child. The page is handed out
        // with that old link still in it, so callers run fresh() on it.
        std::uint32_t offset = freeHead_;
        freeHead_ = page(offset).kids[0];
        headerDirty_ = true;
        return offset;
    }
    // 0xFFFFFC00 is the largest multiple of 1024 that fits in 32 bits; the last page that can be
    // added starts at 0xFFFFF800.
    if (end_ + kNtxPage > 0xFFFFFC00u) fail(gencode::kLimit, "Index file too large", path());
    auto offset = std::uint32_t(end_);
    end_ += kNtxPage;
    return offset;
}

void NtxBag::release(std::uint32_t offset) {
    Page& p = fresh(offset);
    // The list works as a stack: after freeing 3072 and then 5120, the head is 5120, its link is
    // 3072, and allocate() gives 5120 first.
    p.kids[0] = freeHead_;  // the link of the free list
    freeHead_ = offset;
    headerDirty_ = true;
}

void NtxBag::writePage(std::uint32_t offset, const Page& p) {
    beginUpdate();
    char buf[kNtxPage];
    std::memset(buf, 0, sizeof buf);
    int ks = keySize(), item = ks + 8, n = p.count();
    putLe(buf, std::uint32_t(n), 2);
    // Slots start behind the count and maxKeys_ + 1 offsets. With 10-byte keys and 50 keys a page
    // that is 2 + 2 * 51 = 104; slot 50 starts at 104 + 50 * 18 = 1004 and ends at 1022. A page
    // with more than maxKeys_ keys has no place here, so insertKey() splits before it calls
    // trim().
    std::uint32_t first = 2 + 2 * std::uint32_t(maxKeys_ + 1);
    for (int i = 0; i <= maxKeys_; ++i) putLe(buf + 2 + 2 * i, first + std::uint32_t(i * item), 2);
    for (int i = 0; i <= n; ++i) {
        char* slot = buf + first + std::size_t(i) * std::size_t(item);
        putLe(slot, p.kids[std::size_t(i)], 4);
        if (i < n) {
            putLe(slot + 4, p.recs[std::size_t(i)], 4);
            std::memcpy(slot + 8, p.keys.data() + std::size_t(i) * std::size_t(ks), std::size_t(ks));
        }
    }
    file_.write(offset, std::string_view(buf, kNtxPage));
}

// Between operations: a walk that read pages in place from the mapping
// checks that the file still held them.
void NtxBag::trim() {
    map_.verify();
    cache_.trim([this](std::uint32_t offset, const Page& p) { writePage(offset, p); });
}

// ---- updates on disk ----------------------------------------------------------------

void NtxBag::beginUpdate() {
    if (marked_) return;
    if (readOnly_) fail(gencode::kReadOnly, "Index file is read-only", path());
    // The length is given because the text would otherwise end at its first zero byte. A signature
    // of 0 is what refresh() refuses.
    file_.write(0, std::string_view("\0\0", 2));
    marked_ = true;
}

void NtxBag::flush() {
    if (!marked_ && !changed_) return;
    // Pages go first and the header last: it restores the signature, so the mark stays until the
    // changed pages are written.
    cache_.writeDirty([this](std::uint32_t offset, const Page& p) { writePage(offset, p); });
    // The counter steps only for real changes, so a refused duplicate key does not make other
    // readers load the header again; 65535 is followed by 0.
    if (changed_) counter_ = (counter_ + 1) & 0xFFFF;
    file_.write(0, ntxHeader(info_, counter_, root_, freeHead_));
    marked_ = changed_ = headerDirty_ = false;
}

void NtxBag::refresh() {
    // A reread empties the cache and would lose changed pages that were not written.
    assert(!changed_ && "a shared order is written through before another area looks at it");
    struct stat st {};
    if (::stat(file_.host().c_str(), &st) == 0 &&
        std::pair<std::uint64_t, std::uint64_t>(st.st_dev, st.st_ino) != identity_) {
        // the file was replaced (built again) by another area or program
        map_.reset();
        file_ = HostFile(path(), readOnly_ ? HostFile::Mode::ReadOnly : HostFile::Mode::ReadWrite);
        readHeader();
        return;
    }
    char h[12];
    file_.readExact(0, h, sizeof h, "NTX header");
    if (getLe(h, 2) == 0) corrupt(path(), "NTX file is being updated by another program, or its update did not finish");
    if (getLe(h + 2, 2) != counter_ || getLe(h + 4, 4) != root_ || getLe(h + 8, 4) != freeHead_ ||
        file_.size() / kNtxPage * kNtxPage != end_)
        readHeader();
}

// ---- the cursor -------------------------------------------------------------------------

// A page as a walk reads it: the cached copy when there is one (it may hold
// changes not yet written), else the file's bytes where they are mapped,
// checked as the cache checks a page it reads.
NtxBag::View NtxBag::view(std::uint32_t offset) {
    View v;
    v.ks = std::size_t(keySize());
    if (const Page* p = cache_.find(offset)) {
        const Page& page = p ? *p : this->page(offset);
        v.page = &page;
        v.count = page.count();
        return v;
    }
    if (offset % kNtxPage != 0 || offset == 0 || std::uint64_t(offset) + kNtxPage > end_)
        corrupt(path(), "NTX page offset " + std::to_string(offset) + " is invalid");
    char scratch[kNtxPage];
    const char* raw = pageBytes(offset, scratch);
    if (raw == scratch) {  // not mapped (yet): through the cache
        v.page = &page(offset);
        v.count = v.page->count();
        return v;
    }
    v.raw = raw;
    v.count = int(getLe(raw, 2));
    v.bag = this;
    v.offset = offset;
    if (v.count > maxKeys_) map_.bad(offset, kNtxPage, "NTX page " + std::to_string(offset) + " holds too many keys");
    return v;
}

// The slot of item i of a mapped page, checked as it is used.
const char* NtxBag::View::slot(int i) const {
    std::uint32_t at = getLe(raw + 2 + 2 * i, 2);
    if (at < 2 || at + 8 + std::uint32_t(i < count ? ks : 0) > std::uint32_t(kNtxPage))
        bag->map_.bad(offset, kNtxPage, "NTX page " + std::to_string(offset) + " has an invalid item offset");
    return raw + at;
}

std::string_view NtxBag::View::key(int i) const {
    if (page) return {page->keys.data() + std::size_t(i) * ks, ks};
    return {slot(i) + 8, ks};
}
std::uint32_t NtxBag::View::rec(int i) const { return page ? page->recs[std::size_t(i)] : getLe(slot(i) + 4, 4); }
std::uint32_t NtxBag::View::kid(int i) const { return page ? page->kids[std::size_t(i)] : getLe(slot(i), 4); }

// Adds to path_ from its present end, so first() clears it before, and stepForward() hangs the
// subtree under the current page. The leaf may be empty, which is why callers run settleForward()
// next.
void NtxBag::descendFirst(std::uint32_t from) {
    for (std::uint32_t off = from;;) {
        if (path_.size() > kMaxDepth) corrupt(path(), "NTX tree is too deep (a page loop)");
        for (const Step& s : path_)
            if (s.page == off) corrupt(path(), "NTX page " + std::to_string(off) + " is reached twice");
        View p = view(off);
        path_.push_back({off, 0});
        if (p.leaf()) return;
        off = p.kid(0);
    }
}

// Inner pages get the index of the right-most child, one past their last key, so that
// settleBackward() lands on that last key when it comes back up. In an empty leaf the index
// becomes -1, which settleBackward() also leaves upwards.
void NtxBag::descendLast(std::uint32_t from) {
    for (std::uint32_t off = from;;) {
        if (path_.size() > kMaxDepth) corrupt(path(), "NTX tree is too deep (a page loop)");
        for (const Step& s : path_)
            if (s.page == off) corrupt(path(), "NTX page " + std::to_string(off) + " is reached twice");
        View p = view(off);
        int n = p.count;
        path_.push_back({off, n});
        if (p.leaf()) {
            path_.back().index = n - 1;
            return;
        }
        off = p.kid(n);
    }
}

// Past the end of a page: the key after it is the parent's key at the
// slot that was descended.
bool NtxBag::settleForward() {
    while (!path_.empty() && path_.back().index >= view(path_.back().page).count) path_.pop_back();
    // An empty path means that no key follows. With 3 keys in a leaf, index 3 drops the leaf, and
    // the parent's index, the child descended to, is also the number of the next key.
    return !path_.empty();
}

// Before the start of a page: the key before it is the parent's key left
// of the slot that was descended.
bool NtxBag::settleBackward() {
    while (!path_.empty() && path_.back().index < 0) {
        path_.pop_back();
        // The parent's index is the child that was left: the key before child 2 is key 1, and
        // before child 0 there is none, so -1 sends the loop up once more.
        if (!path_.empty()) path_.back().index -= 1;
    }
    return !path_.empty();
}

bool NtxBag::position(std::string_view prefix, bool after) {
    path_.clear();
    // path_ moves away from pathEntry_, so the shortcut in locate() must not apply until an entry
    // is stored again.
    pathGeneration_ = ~0ull;
    for (std::uint32_t off = root_;;) {
        if (path_.size() > kMaxDepth) corrupt(path(), "NTX tree is too deep (a page loop)");
        for (const Step& s : path_)
            if (s.page == off) corrupt(path(), "NTX page " + std::to_string(off) + " is reached twice");
        View p = view(off);
        // Finds the first key not below prefix, or with after the first one above it: for keys A B
        // B C and prefix B the index is 1, or 3. The descent goes on even when an inner key
        // matches, because equal keys can stand in its left subtree; if none do, settleForward()
        // climbs back to that inner key.
        int lo = 0, hi = p.count;
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            int c = cmp(p.key(mid), prefix);
            if (after ? c <= 0 : c < 0) lo = mid + 1;
            else hi = mid;
        }
        path_.push_back({off, lo});
        if (p.leaf()) break;
        off = p.kid(lo);
    }
    return settleForward();
}

bool NtxBag::stepForward() {
    Step& s = path_.back();
    View p = view(s.page);
    int i = s.index;
    // Set before descending, because descendFirst() grows path_ and can leave s dangling. From key
    // 1 of an inner page the index becomes 2, the child entered, and key 2 follows when that
    // subtree is used up.
    s.index = i + 1;
    if (!p.leaf()) descendFirst(p.kid(i + 1));
    return settleForward();
}

bool NtxBag::stepBackward() {
    Step& s = path_.back();
    View p = view(s.page);
    int i = s.index;
    if (!p.leaf()) descendLast(p.kid(i));
    else s.index = i - 1;
    return settleBackward();
}

// Puts the cursor on the entry (true), or where it would stand: on the
// entry after the keys equal to it, or at the end (false).
bool NtxBag::locate(const KeyEntry& at) {
    if (pathGeneration_ == generation_ && !path_.empty() && pathEntry_ == at) return true;
    if (!position(at.key, false)) return false;
    // Equal keys are walked one by one until the record number fits, so a key with many records
    // costs a step for each one before it.
    while (true) {
        const Step& s = path_.back();
        View p = view(s.page);
        if (cmp(p.key(s.index), at.key) != 0) return false;
        if (p.rec(s.index) == at.rec) {
            pathEntry_ = at;
            pathGeneration_ = generation_;
            return true;
        }
        if (!stepForward()) return false;
    }
}

bool NtxBag::answer(KeyEntry& at) {
    const Step& s = path_.back();
    View p = view(s.page);
    // Copied before trim(), after which the page the key points into may be gone. path_ can stay,
    // as it holds offsets and not pointers.
    at.key.assign(p.key(s.index));
    at.rec = p.rec(s.index);
    pathEntry_ = at;
    pathGeneration_ = generation_;
    trim();
    return true;
}

bool NtxBag::first(KeyEntry& at) {
    path_.clear();
    descendFirst(root_);
    if (settleForward()) return answer(at);
    trim();
    return false;
}

bool NtxBag::last(KeyEntry& at) {
    path_.clear();
    descendLast(root_);
    if (settleBackward()) return answer(at);
    trim();
    return false;
}

bool NtxBag::seek(std::string_view prefix, KeyEntry& at, bool after) {
    if (position(prefix, after)) return answer(at);
    trim();
    return false;
}

bool NtxBag::next(KeyEntry& at) {
    // An entry no longer in the tree leaves the path on its successor already, so no step is
    // taken: after C was deleted from A B C D, next() from C gives D.
    bool ok = locate(at) ? stepForward() : !path_.empty();
    if (ok) return answer(at);
    pathGeneration_ = ~0ull;
    trim();
    return false;
}

bool NtxBag::prev(KeyEntry& at) {
    // The result does not matter: the path is on the entry or on the one after its place, and a
    // step back is right for both.
    locate(at);
    bool ok;
    if (path_.empty()) {  // the place is the end: the last entry comes before it
        descendLast(root_);
        ok = settleBackward();
    } else {
        ok = stepBackward();
    }
    if (ok) return answer(at);
    pathGeneration_ = ~0ull;
    trim();
    return false;
}

// ---- changes --------------------------------------------------------------------------

void NtxBag::insertAt(Page& p, int i, std::string_view key, std::uint32_t rec, std::uint32_t rightKid) {
    std::size_t ks = std::size_t(keySize());
    std::string k(key.substr(0, ks));
    k.resize(ks, padByte(info_.format.type));
    p.keys.insert(std::size_t(i) * ks, k);
    p.recs.insert(p.recs.begin() + i, rec);
    p.kids.insert(p.kids.begin() + i + 1, rightKid);
}

// Removes key i with the child right of it.
void NtxBag::eraseAt(Page& p, int i) {
    std::size_t ks = std::size_t(keySize());
    p.keys.erase(std::size_t(i) * ks, ks);
    p.recs.erase(p.recs.begin() + i);
    p.kids.erase(p.kids.begin() + i + 1);
}

bool NtxBag::insertKey(std::string_view key, std::uint32_t rec) {
    beginUpdate();
    if (info_.unique && position(key, false)) {
        const Step& s = path_.back();
        if (cmp(view(s.page).key(s.index), key) == 0) {
            trim();
            return false;
        }
    }
    // down to the leaf, after the keys equal to it
    std::vector<Step> trail;
    for (std::uint32_t off = root_;;) {
        if (trail.size() > kMaxDepth) corrupt(path(), "NTX tree is too deep (a page loop)");
        Page& p = page(off);
        int lo = 0, hi = p.count();
        while (lo < hi) {
            int mid = (lo + hi) / 2;
            // Going right on equality keeps entries with the same key in the order in which they
            // were added.
            if (cmp(keyAt(p, mid), key) <= 0) lo = mid + 1;
            else hi = mid;
        }
        trail.push_back({off, lo});
        if (p.leaf()) break;
        off = p.kids[std::size_t(lo)];
    }
    Page& leaf = page(trail.back().page);
    insertAt(leaf, trail.back().index, key, rec, 0);
    touch(trail.back().page, leaf);
    // a full page splits: its middle key goes up
    std::size_t ks = std::size_t(keySize());
    for (int level = int(trail.size()) - 1;; --level) {
        std::uint32_t off = trail[std::size_t(level)].page;
        Page& p = page(off);
        if (p.count() <= maxKeys_) break;
        // With maxKeys_ 50 a page of 51 keys splits at 25: keys 0 to 24 stay, key 25 goes up and
        // keys 26 to 50 move right, with 26 children on each side.
        int mid = p.count() / 2;
        // p is still used after allocate() and fresh() add pages to the cache, so pages must stay
        // where they are until trim().
        std::uint32_t rightOff = allocate();
        Page& r = fresh(rightOff);
        r.keys = p.keys.substr(std::size_t(mid + 1) * ks);
        r.recs.assign(p.recs.begin() + mid + 1, p.recs.end());
        r.kids.assign(p.kids.begin() + mid + 1, p.kids.end());
        std::string upKey = p.keys.substr(std::size_t(mid) * ks, ks);
        std::uint32_t upRec = p.recs[std::size_t(mid)];
        p.keys.resize(std::size_t(mid) * ks);
        p.recs.resize(std::size_t(mid));
        p.kids.resize(std::size_t(mid) + 1);
        touch(off, p);
        if (level == 0) {
            std::uint32_t rootOff = allocate();
            Page& top = fresh(rootOff);
            top.keys = upKey;
            top.recs = {upRec};
            top.kids = {off, rightOff};
            root_ = rootOff;
            headerDirty_ = true;
            break;
        }
        const Step& up = trail[std::size_t(level - 1)];
        Page& parent = page(up.page);
        insertAt(parent, up.index, upKey, upRec, rightOff);
        touch(up.page, parent);
    }
    ++generation_;
    if (keyCount_ >= 0) ++keyCount_;
    trim();
    return true;
}

bool NtxBag::deleteKey(std::string_view key, std::uint32_t rec) {
    beginUpdate();
    KeyEntry at{std::string(key), rec};
    at.key.resize(std::size_t(keySize()), padByte(info_.format.type));
    if (!locate(at)) {
        trim();
        return false;
    }
    // A copy, since it may be extended down to a leaf below. Each inner index in it names the
    // child taken, which mend() needs to find the neighbours.
    std::vector<Step> trail = path_;
    std::uint32_t off = trail.back().page;
    int i = trail.back().index;
    Page& p = page(off);
    std::size_t ks = std::size_t(keySize());
    if (p.leaf()) {
        eraseAt(p, i);
        touch(off, p);
    } else {
        // the key before it, the last of its left subtree, takes its place
        for (std::uint32_t down = p.kids[std::size_t(i)];;) {
            if (trail.size() > kMaxDepth) corrupt(path(), "NTX tree is too deep (a page loop)");
            Page& q = page(down);
            trail.push_back({down, q.count()});
            if (q.leaf()) break;
            down = q.kids[std::size_t(q.count())];
        }
        std::uint32_t leafOff = trail.back().page;
        Page& leaf = page(leafOff);
        int last = leaf.count() - 1;
        if (last < 0) corrupt(path(), "NTX page " + std::to_string(leafOff) + " has no keys");
        // An inner key separates two children and cannot simply go. Its predecessor sits in a
        // leaf, so the order holds and the loss of a key moves to that leaf, where mend() starts.
        p.keys.replace(std::size_t(i) * ks, ks, keyAt(leaf, last));
        p.recs[std::size_t(i)] = leaf.recs[std::size_t(last)];
        eraseAt(leaf, last);
        touch(off, p);
        touch(leafOff, leaf);
    }
    mend(std::move(trail));
    ++generation_;
    if (keyCount_ > 0) --keyCount_;
    trim();
    return true;
}

// Pages on the path that fell below half full borrow a key through their
// parent from a neighbour that can spare one, or merge with a neighbour
// and the key between them; the emptied page goes onto the free list.
void NtxBag::mend(std::vector<Step> trail) {
    int minKeys = maxKeys_ / 2;
    std::size_t ks = std::size_t(keySize());
    for (std::size_t level = trail.size() - 1; level > 0; --level) {
        std::uint32_t off = trail[level].page;
        Page& node = page(off);
        if (node.count() >= minKeys) break;
        std::uint32_t parentOff = trail[level - 1].page;
        Page& parent = page(parentOff);
        int j = trail[level - 1].index;
        std::uint32_t leftOff = j > 0 ? parent.kids[std::size_t(j - 1)] : 0;
        std::uint32_t rightOff = j < parent.count() ? parent.kids[std::size_t(j + 1)] : 0;
        touch(off, node);
        touch(parentOff, parent);
        // More than the minimum, so that the neighbour is not short itself after giving one key.
        if (leftOff && page(leftOff).count() > minKeys) {
            Page& left = page(leftOff);
            // The key turns through the parent: A B C, D, E becomes A B, C, D E. The last child of
            // the left page moves along with it.
            node.keys.insert(0, keyAt(parent, j - 1));
            node.recs.insert(node.recs.begin(), parent.recs[std::size_t(j - 1)]);
            node.kids.insert(node.kids.begin(), left.kids.back());
            int l = left.count() - 1;
            parent.keys.replace(std::size_t(j - 1) * ks, ks, keyAt(left, l));
            parent.recs[std::size_t(j - 1)] = left.recs.back();
            left.keys.resize(std::size_t(l) * ks);
            left.recs.pop_back();
            left.kids.pop_back();
            touch(leftOff, left);
            break;
        }
        if (rightOff && page(rightOff).count() > minKeys) {
            Page& right = page(rightOff);
            node.keys.append(keyAt(parent, j));
            node.recs.push_back(parent.recs[std::size_t(j)]);
            node.kids.push_back(right.kids.front());
            parent.keys.replace(std::size_t(j) * ks, ks, keyAt(right, 0));
            parent.recs[std::size_t(j)] = right.recs.front();
            right.keys.erase(0, ks);
            right.recs.erase(right.recs.begin());
            right.kids.erase(right.kids.begin());
            touch(rightOff, right);
            break;
        }
        if (leftOff) {
            Page& left = page(leftOff);
            // The merged page fits: with maxKeys_ 50 it has at most 25 + 1 + 24 = 50 keys. The
            // parent loses one, so the loop goes on to check it.
            left.keys.append(keyAt(parent, j - 1));
            left.keys.append(node.keys);
            left.recs.push_back(parent.recs[std::size_t(j - 1)]);
            left.recs.insert(left.recs.end(), node.recs.begin(), node.recs.end());
            left.kids.insert(left.kids.end(), node.kids.begin(), node.kids.end());
            touch(leftOff, left);
            eraseAt(parent, j - 1);  // the key between them and the slot of the node
            release(off);
        } else if (rightOff) {
            Page& right = page(rightOff);
            node.keys.append(keyAt(parent, j));
            node.keys.append(right.keys);
            node.recs.push_back(parent.recs[std::size_t(j)]);
            node.recs.insert(node.recs.end(), right.recs.begin(), right.recs.end());
            node.kids.insert(node.kids.end(), right.kids.begin(), right.kids.end());
            eraseAt(parent, j);
            release(rightOff);
        } else {
            break;  // an only child: nothing to mend it with
        }
    }
    Page& top = page(root_);
    if (top.count() == 0 && !top.leaf()) {
        std::uint32_t old = root_;
        // Read before release(), which overwrites the children. The tree gets one level lower; an
        // empty root that is a leaf stays.
        root_ = top.kids[0];
        release(old);
        headerDirty_ = true;
    }
}

void NtxBag::clear() {
    beginUpdate();
    cache_.clear();
    path_.clear();
    // The mapping goes before the file is cut, as touching mapped pages past the end of a file
    // raises SIGBUS.
    map_.reset();
    file_.truncate(kNtxPage);
    end_ = kNtxPage;
    freeHead_ = 0;
    root_ = allocate();
    fresh(root_);
    headerDirty_ = true;
    ++generation_;
    keyCount_ = 0;
}

std::uint64_t NtxBag::keyCount() {
    // Counted once by a walk over the whole tree; insertKey() and deleteKey() then keep the number
    // up to date until the header is read again.
    if (keyCount_ < 0) {
        std::uint64_t n = 0;
        std::vector<std::pair<std::uint32_t, std::size_t>> todo{{root_, 0}};
        while (!todo.empty()) {
            auto [off, depth] = todo.back();
            todo.pop_back();
            if (depth > kMaxDepth) corrupt(path(), "NTX tree is too deep (a page loop)");
            View p = view(off);
            n += std::uint64_t(p.count);
            if (!p.leaf())
                for (int i = 0; i <= p.count; ++i) todo.push_back({p.kid(i), depth + 1});
            trim();
        }
        keyCount_ = std::int64_t(n);
    }
    return std::uint64_t(keyCount_);
}

}  // namespace kx::rdd
