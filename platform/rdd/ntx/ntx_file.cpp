// NTX format, builder and whole-file reader (see ntx_file.h).
#include "platform/rdd/ntx/ntx_file.h"

#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kx::rdd {

namespace {

// Turns a sorted stream of keys into an NTX index file and reads such a file back into an
// in-memory order. Both directions share one page layout: a key count, a table of item offsets,
// then items of left child, record number and key, plus one item for the right-most child.
// buildNtx works bottom-up through NtxWriter, leaves before the levels over them, and fills in the
// header last because only then is the root's offset known. readNtx checks the header, then walks
// down from the root in key order. A child offset of 0 means no child, since the header occupies
// offset 0.
constexpr int kMaxDepth = 32;

// Appends the tree's entries to order by an in-order walk. seen holds a flag per page, so a page
// with two parents, or a loop, is refused instead of loaded twice; the depth limit bounds the
// recursion.
struct NtxReader {
    ByteView file;
    Order& order;
    int keySize;
    int maxKeys;
    std::vector<bool> seen;

    void walk(std::uint32_t page, int depth) {
        if (depth > kMaxDepth) corrupt(file.file(), "NTX tree is too deep (a page loop)");
        // The sum is made in 64 bits because an offset near the 32-bit limit would wrap and pass.
        // Passing this test also keeps the index into seen in range.
        if (page % kNtxPage != 0 || page == 0 || std::uint64_t(page) + kNtxPage > file.size())
            corrupt(file.file(), "NTX page offset " + std::to_string(page) + " is invalid");
        std::size_t index = page / kNtxPage;
        if (seen[index]) corrupt(file.file(), "NTX page " + std::to_string(page) + " is reached twice");
        seen[index] = true;
        auto p = file.at(page, kNtxPage, "NTX page");
        int count = int(getLe(p.data(), 2));
        if (count > maxKeys) corrupt(file.file(), "NTX page " + std::to_string(page) + " holds too many keys");
        // Runs one past the last key: slot count holds the right-most child, so there the item
        // needs 8 bytes and no key.
        for (int i = 0; i <= count; ++i) {
            std::uint32_t slot = getLe(p.data() + 2 + 2 * i, 2);
            if (slot < 2 || slot + 8 + std::uint32_t(i < count ? keySize : 0) > std::uint32_t(kNtxPage))
                corrupt(file.file(), "NTX page " + std::to_string(page) + " has an invalid item offset");
            std::uint32_t child = getLe(p.data() + slot, 4);
            // The child's keys come before the item's own key, so the descent must precede the
            // append.
            if (child != 0) walk(child, depth + 1);
            if (i < count) order.pushBack(p.substr(slot + 8, std::size_t(keySize)), getLe(p.data() + slot + 4, 4));
        }
    }
};

}  // namespace

// A key costs keySize + 10 bytes: 2 in the offset table, 4 for the child, 4 for the record number,
// and the key. One item is set aside for the right-most child, and rounding down to even makes
// half a page a whole number. Key size 10 gives 1022 / 20 - 1 = 50; key size 8 gives 56 - 1 = 55,
// so 54.
int ntxMaxKeys(int keySize) {
    int m = 1022 / (keySize + 10) - 1;
    return m - (m % 2);
}

// A marked header is parsed and reported, not refused, which leaves the decision to the caller;
// readNtx turns it down.
NtxHeader parseNtxHeader(std::string_view h, const std::string& fileName) {
    if (h.size() < std::size_t(kNtxPage)) corrupt(fileName, "NTX header lies beyond the end of the file");
    NtxHeader out;
    int signature = int(getLe(h.data(), 2));
    out.marked = signature == 0;
    if (signature != 6 && signature != 7 && !out.marked)
        corrupt(fileName, "not an NTX file (signature " + std::to_string(signature) + ")");
    OrderInfo& info = out.info;
    out.counter = getLe(h.data() + 2, 2);
    out.root = getLe(h.data() + 4, 4);
    out.freeHead = getLe(h.data() + 8, 4);
    int itemSize = int(getLe(h.data() + 12, 2));
    int keySize = int(getLe(h.data() + 14, 2));
    info.format.decimals = int(getLe(h.data() + 16, 2));
    out.maxKeys = int(getLe(h.data() + 18, 2));
    if (keySize < 1 || keySize > 256 || itemSize != keySize + 8) corrupt(fileName, "NTX key size is invalid");
    // The capacity stored in the file is used, not ntxMaxKeys, as long as it fits. With key size
    // 10, 50 keys need 2 + 51 * 20 = 1022 bytes and pass; 51 need 1042 and fail.
    if (out.maxKeys < 2 || 2 + (out.maxKeys + 1) * (2 + itemSize) > kNtxPage)
        corrupt(fileName, "NTX page capacity is invalid");
    info.keyExpr = RTrim(cText(h.substr(22, 256)));
    info.unique = h[278] != 0;
    info.descending = h[280] != 0;
    info.forExpr = RTrim(cText(h.substr(282, 256)));
    info.tag = Upper(RTrim(cText(h.substr(538, 12))));
    info.format.size = keySize;
    // No field read here gives the key type, so numeric keys are reported as Character too.
    info.format.type = KeyType::Character;
    if (info.keyExpr.empty()) corrupt(fileName, "NTX key expression is empty");
    return out;
}

std::string ntxHeader(const OrderInfo& info, std::uint32_t counter, std::uint32_t root, std::uint32_t freeHead,
                      bool marked) {
    int ks = info.format.size;
    int maxKeys = ntxMaxKeys(ks);
    std::string header(kNtxPage, '\0');
    char* h = header.data();
    putLe(h, marked ? 0 : info.forExpr.empty() ? 6 : 7, 2);
    putLe(h + 2, counter & 0xFFFF, 2);
    putLe(h + 4, root, 4);
    putLe(h + 8, freeHead, 4);
    putLe(h + 12, std::uint32_t(ks + 8), 2);
    putLe(h + 14, std::uint32_t(ks), 2);
    putLe(h + 16, std::uint32_t(info.format.type == KeyType::Numeric ? info.format.decimals : 0), 2);
    putLe(h + 18, std::uint32_t(maxKeys), 2);
    putLe(h + 20, std::uint32_t(maxKeys / 2), 2);
    // The page starts zero-filled and the copy stops one byte short of the field, so a longer
    // expression is cut but still ends in a zero.
    std::memcpy(h + 22, info.keyExpr.data(), std::min<std::size_t>(info.keyExpr.size(), 255));
    h[278] = info.unique ? 1 : 0;
    h[280] = info.descending ? 1 : 0;
    std::memcpy(h + 282, info.forExpr.data(), std::min<std::size_t>(info.forExpr.size(), 255));
    std::memcpy(h + 538, info.tag.data(), std::min<std::size_t>(info.tag.size(), 10));
    return header;
}

OrderPtr readNtx(std::string_view bytes, const std::string& fileName) {
    ByteView f(bytes, fileName);
    NtxHeader h = parseNtxHeader(f.at(0, kNtxPage, "NTX header"), fileName);
    if (h.marked) corrupt(fileName, "NTX file was left by an update that did not finish: rebuild the index");
    auto order = std::make_shared<Order>(IndexKind::Ntx, h.info);
    order->setVersion(h.counter);
    NtxReader reader{f, *order, h.info.format.size, h.maxKeys, std::vector<bool>(bytes.size() / kNtxPage + 1)};
    reader.walk(h.root, 0);
    order->setDirty(false);
    return order;
}

// ---- the builder ----------------------------------------------------------------

namespace {

// An entry of a level above the leaves: the page left of it and its key.
struct UpItem {
    std::uint32_t child = 0;
    std::uint32_t rec = 0;
    std::string key;
};

// Lays out pages in one reused buffer and appends them to the sink. Offsets count from base, and
// the header page must already be there, or the first page would get offset 0.
class NtxWriter {
public:
    // base: where the file starts in the sink (its header is there)
    NtxWriter(PageSink& out, std::uint64_t base, int keySize)
        : out_(out), ks_(keySize), maxKeys_(ntxMaxKeys(keySize)), base_(base) {}

    int maxKeys() const { return maxKeys_; }

    // Appends a page of n items (itemAt(i) gives child, rec, key) with the
    // right-most child; its offset.
    template <class ItemAt>
    std::uint32_t page(std::size_t n, ItemAt itemAt, std::uint32_t rightChild) {
        std::uint64_t offset = out_.size() - base_;
        // The last page boundary that a 32-bit offset can hold.
        if (offset > 0xFFFFFC00u) fail(gencode::kLimit, "Index file too large");
        std::fill(buf_.begin(), buf_.end(), '\0');
        char* p = buf_.data();
        int item = ks_ + 8;
        putLe(p, std::uint32_t(n), 2);
        std::uint32_t first = 2 + 2 * std::uint32_t(maxKeys_ + 1);
        // Unused slots get their offsets too. With key size 10, first is 2 + 2 * 51 = 104 and the
        // last of 51 items ends at 104 + 51 * 18 = 1022.
        for (int i = 0; i <= maxKeys_; ++i) putLe(p + 2 + 2 * i, first + std::uint32_t(i * item), 2);
        for (std::size_t i = 0; i < n; ++i) {
            char* slot = p + first + i * std::size_t(item);
            auto [child, rec, key] = itemAt(i);
            putLe(slot, child, 4);
            putLe(slot + 4, rec, 4);
            std::memcpy(slot + 8, key.data(), std::size_t(ks_));
        }
        putLe(p + first + n * std::size_t(item), rightChild, 4);
        out_.append(buf_);
        return std::uint32_t(offset);
    }

private:
    PageSink& out_;
    int ks_;
    int maxKeys_;
    std::uint64_t base_;
    std::string buf_ = std::string(kNtxPage, '\0');
};

struct LeafItem {
    std::uint32_t child;
    std::uint32_t rec;
    std::string_view key;
};

}  // namespace

// entries must deliver keys already in index order and at least ks bytes long; nothing here sorts
// or compares them. No entries at all gives one empty leaf as the root.
void buildNtx(const OrderInfo& info, std::uint32_t counter, const SortedEntries& entries, PageSink& out) {
    std::uint64_t base = out.size();
    out.append(std::string(kNtxPage, '\0'));  // the header, written last
    int ks = info.format.size;
    NtxWriter writer(out, base, ks);
    std::size_t m = std::size_t(writer.maxKeys());

    // The leaves stream: a full leaf is held back until the next one is
    // full too, so that the last two can still be shared evenly; the key
    // between two leaves goes up.
    std::vector<UpItem> level;  // the level above the leaves
    std::string cur, held;      // keys and record numbers of the current and the held leaf
    auto entrySize = std::size_t(ks) + 4;
    auto count = [&](const std::string& leaf) { return leaf.size() / entrySize; };
    auto leafItem = [&](const std::string& leaf) {
        return [&leaf, ks, entrySize](std::size_t i) {
            const char* e = leaf.data() + i * entrySize;
            return LeafItem{0, getLe(e + ks, 4), std::string_view(e, std::size_t(ks))};
        };
    };
    bool haveHeld = false;
    // level.back() is still the separator that followed the held leaf, so this must run before the
    // next separator is pushed.
    auto writeHeld = [&] {
        level.back().child = writer.page(count(held), leafItem(held), 0);
        haveHeld = false;
    };
    std::string_view key;
    std::uint32_t rec = 0;
    char r[4];
    while (entries(key, rec)) {
        // The key that finds the leaf full goes up and is stored in no leaf. With m = 50, keys 1
        // to 50 fill a leaf, 51 goes up and 52 to 101 fill the next; key 102 gets the first leaf
        // written and goes up in turn.
        if (count(cur) == m) {
            if (haveHeld) writeHeld();
            held.swap(cur);
            cur.clear();
            haveHeld = true;
            level.push_back({0, rec, std::string(key)});
            continue;
        }
        cur.append(key.data(), std::size_t(ks));
        putLe(r, rec, 4);
        cur.append(r, 4);
    }
    std::uint32_t rightmost;
    // Input can end right after a separator, leaving cur empty. With m = 50 and 51 entries, both
    // is 50 and left is 25: keys 1 to 25 stay, 26 becomes the separator and 27 to 51 form the last
    // leaf.
    if (haveHeld && count(cur) < m / 2) {
        // share the held leaf, the key between them and the last leaf evenly
        std::string all = held;
        all.append(level.back().key);
        putLe(r, level.back().rec, 4);
        all.append(r, 4);
        all += cur;
        std::size_t both = count(all) - 1, left = (both + 1) / 2;
        held = all.substr(0, left * entrySize);
        const char* sep = all.data() + left * entrySize;
        level.back().key.assign(sep, std::size_t(ks));
        level.back().rec = getLe(sep + ks, 4);
        cur = all.substr((left + 1) * entrySize);
    }
    if (haveHeld) writeHeld();
    rightmost = writer.page(count(cur), leafItem(cur), 0);

    // The levels above: groups of up to m items, one item between two
    // groups going up again.
    while (level.size() > m) {
        std::size_t n = level.size();
        // n items have n + 1 children and a page takes m + 1 of them, so this is (n + 1) / (m + 1)
        // rounded up.
        std::size_t pages = (n + 1 + m) / (m + 1);
        std::vector<std::size_t> sizes(pages, m);
        std::size_t last = n - (pages - 1) * (m + 1);
        sizes.back() = last;
        // With m = 50 and n = 120 there are 3 pages and last is 18; the final two share 68 items,
        // giving 50, 34 and 34, plus 2 separators.
        if (pages > 1 && last < m / 2) {
            std::size_t both = m + last;
            sizes[pages - 2] = (both + 1) / 2;
            sizes[pages - 1] = both / 2;
        }
        std::vector<UpItem> up;
        up.reserve(pages);
        std::size_t at = 0;
        for (std::size_t pg = 0; pg < pages; ++pg) {
            bool isLast = pg + 1 == pages;
            // The separator's left child becomes this page's right-most child; the separator
            // itself goes up with the new page as its child.
            std::uint32_t right = isLast ? rightmost : level[at + sizes[pg]].child;
            auto item = [&](std::size_t i) {
                const UpItem& u = level[at + i];
                return LeafItem{u.child, u.rec, u.key};
            };
            std::uint32_t offset = writer.page(sizes[pg], item, right);
            at += sizes[pg];
            if (!isLast) {
                up.push_back({offset, level[at].rec, std::move(level[at].key)});
                ++at;
            } else {
                rightmost = offset;
            }
        }
        level = std::move(up);
    }
    // At most m items remain, so they fit one root, which may be less than half full. An empty
    // level means the single leaf is the root.
    std::uint32_t root = level.empty() ? rightmost
                                       : writer.page(
                                             level.size(),
                                             [&](std::size_t i) {
                                                 return LeafItem{level[i].child, level[i].rec, level[i].key};
                                             },
                                             rightmost);
    out.patch(base, ntxHeader(info, counter == 0 ? 1 : counter, root, 0));
}

}  // namespace kx::rdd
