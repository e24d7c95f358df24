// NTX reader and writer (see ntx.h).
#include "platform/rdd/ntx.h"

#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kx::rdd {

namespace {

// Converts between an NTX file image and an Order, a flat run of keys with record numbers.
// readNtx() checks the header first, because NtxReader relies on its key size and page capacity,
// then walks the tree from the root and appends the entries in key order. writeNtx() goes the
// other way, from the leaves up: each level is cut into pages, the keys between pages form the
// next level, and the header is filled in once the root's offset is known. Page offset 0 means no
// child, which works because the header occupies that place.
constexpr int kMaxDepth = 32;

struct NtxReader {
    ByteView file;
    Order& order;
    int keySize;
    int maxKeys;
    // One flag for each page of the file, so a page reached by two paths or by a loop is caught.
    std::vector<bool> seen;

    void walk(std::uint32_t page, int depth) {
        // The seen flags already end a loop; this bounds the recursion on a long chain of distinct
        // pages as well.
        if (depth > kMaxDepth) corrupt(file.file(), "NTX tree is too deep (a page loop)");
        if (page % kNtxPage != 0 || page == 0 || std::uint64_t(page) + kNtxPage > file.size())
            corrupt(file.file(), "NTX page offset " + std::to_string(page) + " is invalid");
        std::size_t index = page / kNtxPage;
        if (seen[index]) corrupt(file.file(), "NTX page " + std::to_string(page) + " is reached twice");
        seen[index] = true;
        auto p = file.at(page, kNtxPage, "NTX page");
        int count = int(getLe(p.data(), 2));
        if (count > maxKeys) corrupt(file.file(), "NTX page " + std::to_string(page) + " holds too many keys");
        // In-order walk: the child left of a key comes before the key itself, and the pass with i
        // == count visits only the right-most child. Changing this order would append the keys
        // unsorted.
        for (int i = 0; i <= count; ++i) {
            // Items are found through the offset table, so their slots need not lie in key order
            // within the page.
            std::uint32_t slot = getLe(p.data() + 2 + 2 * i, 2);
            if (slot < 2 || slot + 8 + std::uint32_t(i < count ? keySize : 0) > std::uint32_t(kNtxPage))
                corrupt(file.file(), "NTX page " + std::to_string(page) + " has an invalid item offset");
            std::uint32_t child = getLe(p.data() + slot, 4);
            if (child != 0) walk(child, depth + 1);
            if (i < count) order.pushBack(p.substr(slot + 8, std::size_t(keySize)), getLe(p.data() + slot + 4, 4));
        }
    }
};

}  // namespace

// Each key costs its size plus 8 bytes of item head and 2 of offset, and one extra slot is needed
// for the right-most child. Size 10 gives 1022 / 20 - 1 = 50; size 12 gives 45, made 44. Size 256
// still gives 2, the least that readNtx() accepts.
int ntxMaxKeys(int keySize) {
    int m = 1022 / (keySize + 10) - 1;
    return m - (m % 2);
}

OrderPtr readNtx(std::string_view bytes, const std::string& fileName) {
    ByteView f(bytes, fileName);
    auto h = f.at(0, kNtxPage, "NTX header");
    int signature = int(getLe(h.data(), 2));
    if (signature != 6 && signature != 7) corrupt(fileName, "not an NTX file (signature " + std::to_string(signature) + ")");
    OrderInfo info;
    std::uint32_t version = getLe(h.data() + 2, 2);
    std::uint32_t root = getLe(h.data() + 4, 4);
    int itemSize = int(getLe(h.data() + 12, 2));
    int keySize = int(getLe(h.data() + 14, 2));
    info.format.decimals = int(getLe(h.data() + 16, 2));
    int maxKeys = int(getLe(h.data() + 18, 2));
    if (keySize < 1 || keySize > 256 || itemSize != keySize + 8)
        corrupt(fileName, "NTX key size is invalid");
    // The offset table and maxKeys + 1 full slots must fit the page. For key size 10 and 50 keys
    // that is 2 + 51 * 20 = 1022 bytes.
    if (maxKeys < 2 || 2 + (maxKeys + 1) * (2 + itemSize) > kNtxPage)
        corrupt(fileName, "NTX page capacity is invalid");
    info.keyExpr = RTrim(cText(h.substr(22, 256)));
    info.unique = h[278] != 0;
    info.descending = h[280] != 0;
    info.forExpr = RTrim(cText(h.substr(282, 256)));
    info.tag = Upper(RTrim(cText(h.substr(538, 12))));
    info.format.size = keySize;
    info.format.type = KeyType::Character;
    if (info.keyExpr.empty()) corrupt(fileName, "NTX key expression is empty");
    auto order = std::make_shared<Order>(IndexKind::Ntx, info);
    order->setVersion(version);
    NtxReader reader{f, *order, keySize, maxKeys, std::vector<bool>(bytes.size() / kNtxPage + 1)};
    reader.walk(root, 0);
    // Cleared after the walk, so that filling the order does not leave it marked as changed.
    order->setDirty(false);
    return order;
}

std::string writeNtx(const Order& order) {
    StringSink sink;
    writeNtx(order, sink);
    return std::move(sink.bytes);
}

void writeNtx(const Order& order, PageSink& out) {
    const auto& info = order.info();
    int ks = order.keySize();
    int maxKeys = ntxMaxKeys(ks);
    int item = ks + 8;
    // The sink may already hold bytes; page offsets count from here, not from the sink's start.
    std::uint64_t base = out.size();
    out.append(std::string(kNtxPage, '\0'));  // the header, written last

    // An item of a level: the page left of it (0 at the leaves) and its entry.
    struct Item {
        std::uint32_t child;
        std::uint32_t entry;
    };
    std::string page(kNtxPage, '\0');
    auto newPage = [&](auto itemAt, std::size_t from, std::size_t n, std::uint32_t rightChild) {
        std::uint64_t offset = out.size() - base;
        if (offset > 0xFFFFFC00u) fail(gencode::kLimit, "Index file too large");
        // The buffer serves page after page, so keys left from the one before must be wiped.
        std::fill(page.begin(), page.end(), '\0');
        char* p = page.data();
        putLe(p, std::uint32_t(n), 2);
        std::uint32_t first = 2 + 2 * std::uint32_t(maxKeys + 1);
        // All maxKeys + 1 offsets are written, also those of unused slots. For key size 10 they
        // run 104, 122 and so on up to 1004, whose slot ends at byte 1022.
        for (int i = 0; i <= maxKeys; ++i) putLe(p + 2 + 2 * i, first + std::uint32_t(i * item), 2);
        for (std::size_t i = 0; i < n; ++i) {
            char* slot = p + first + i * std::size_t(item);
            Item it = itemAt(from + i);
            putLe(slot, it.child, 4);
            putLe(slot + 4, order.rec(it.entry), 4);
            std::memcpy(slot + 8, order.key(it.entry).data(), std::size_t(ks));
        }
        putLe(p + first + n * std::size_t(item), rightChild, 4);
        out.append(page);
        return std::uint32_t(offset);
    };

    // Bottom up: groups of up to maxKeys keys, one key between two groups
    // going up to the next level; the leaves are the order's entries as
    // they are, the levels above are small.
    std::vector<Item> level;
    bool leaves = true;
    // The last page written for the level below; it has no key to its right, so it hangs under the
    // last page of the next level. At the leaves it is 0.
    std::uint32_t rightmost = 0;
    auto sizeOf = [&] { return leaves ? order.size() : level.size(); };
    auto itemAt = [&](std::size_t i) { return leaves ? Item{0, std::uint32_t(i)} : level[i]; };
    while (sizeOf() > std::size_t(maxKeys)) {
        std::size_t n = sizeOf(), m = std::size_t(maxKeys);
        // Every page but the last uses up maxKeys keys and one separator. With 120 keys and 50 a
        // page this gives 171 / 51 = 3 pages, the last with 120 - 102 = 18 keys.
        std::size_t pages = (n + 1 + m) / (m + 1);
        std::vector<std::size_t> sizes(pages, m);
        std::size_t last = n - (pages - 1) * (m + 1);
        sizes.back() = last;
        // In that example 18 is below 25, so the last two pages get 34 keys each. The last count
        // can even be 0, as with 51 keys, which become 25 and 25 around one separator.
        if (pages > 1 && last < m / 2) {  // share the last two pages evenly
            std::size_t both = m + last;
            sizes[pages - 2] = (both + 1) / 2;
            sizes[pages - 1] = both / 2;
        }
        std::vector<Item> up;
        up.reserve(pages);
        std::size_t at = 0;
        for (std::size_t pg = 0; pg < pages; ++pg) {
            bool isLast = pg + 1 == pages;
            // The separator after this page moves up and takes this page as its left child, so the
            // child it had until now must become this page's right-most one.
            std::uint32_t right = isLast ? rightmost : itemAt(at + sizes[pg]).child;
            std::uint32_t offset = newPage(itemAt, at, sizes[pg], right);
            at += sizes[pg];
            if (!isLast) up.push_back({offset, itemAt(at).entry}), ++at;
            else rightmost = offset;
        }
        // Replaced only after the loop, since itemAt() reads the old level until its last page is
        // written.
        level = std::move(up);
        leaves = false;
    }
    // What is left fits one page. An empty order also gets its root here, a leaf without keys.
    std::uint32_t root = newPage(itemAt, 0, sizeOf(), rightmost);

    std::string header(kNtxPage, '\0');
    char* h = header.data();
    putLe(h, info.forExpr.empty() ? 6 : 7, 2);
    putLe(h + 2, order.version() == 0 ? 1 : order.version(), 2);
    putLe(h + 4, root, 4);
    // The pages are written without gaps, so the free page list is empty.
    putLe(h + 8, 0, 4);
    putLe(h + 12, std::uint32_t(item), 2);
    putLe(h + 14, std::uint32_t(ks), 2);
    putLe(h + 16, std::uint32_t(info.format.type == KeyType::Numeric ? info.format.decimals : 0), 2);
    putLe(h + 18, std::uint32_t(maxKeys), 2);
    putLe(h + 20, std::uint32_t(maxKeys / 2), 2);
    // At most 255 of the 256 bytes are used, which leaves a closing NUL for the reader.
    std::memcpy(h + 22, info.keyExpr.data(), std::min<std::size_t>(info.keyExpr.size(), 255));
    h[278] = info.unique ? 1 : 0;
    h[280] = info.descending ? 1 : 0;
    std::memcpy(h + 282, info.forExpr.data(), std::min<std::size_t>(info.forExpr.size(), 255));
    std::memcpy(h + 538, info.tag.data(), std::min<std::size_t>(info.tag.size(), 10));
    out.patch(base, header);
}

}  // namespace kx::rdd
