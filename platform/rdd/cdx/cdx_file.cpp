// CDX reader and writer (see cdx.h).
#include "platform/rdd/cdx/cdx_file.h"

#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <cstring>

namespace kx::rdd {

namespace {

constexpr int kMaxDepth = 32;
constexpr int kLeafHeader = 24;
constexpr int kInteriorHeader = 12;

struct Header {
    std::uint32_t root = 0;
    std::uint32_t counter = 0;
    int keyLen = 0;
    std::uint8_t options = 0;
    OrderInfo info;
};

Header readHeader(const ByteView& f, std::uint32_t offset) {
    if (offset % kCdxPage != 0) corrupt(f.file(), "CDX tag header offset is invalid");
    auto h = f.at(offset, 2 * kCdxPage, "CDX tag header");
    Header out;
    out.root = getLe(h.data(), 4);
    out.counter = getLe(h.data() + 8, 4);
    out.keyLen = int(getLe(h.data() + 12, 2));
    out.options = std::uint8_t(h[14]);
    if (out.keyLen < 1 || out.keyLen > 240) corrupt(f.file(), "CDX key length is invalid");
    out.info.descending = getLe(h.data() + 502, 2) != 0;
    std::uint32_t forPos = getLe(h.data() + 504, 2), forLen = getLe(h.data() + 506, 2);
    std::uint32_t keyPos = getLe(h.data() + 508, 2), keyLen = getLe(h.data() + 510, 2);
    auto expr = h.substr(kCdxPage);
    if (keyPos + keyLen > std::uint32_t(kCdxPage) || forPos + forLen > std::uint32_t(kCdxPage))
        corrupt(f.file(), "CDX expression area is invalid");
    out.info.keyExpr = RTrim(cText(expr.substr(keyPos, keyLen)));
    out.info.forExpr = RTrim(cText(expr.substr(forPos, forLen)));
    out.info.unique = (out.options & 0x01) != 0;
    out.info.format.size = out.keyLen;
    return out;
}

struct TreeReader {
    const ByteView& f;
    Order& order;
    int keyLen;
    char pad;
    std::vector<bool>& seen;

    void walk(std::uint32_t page, int depth) {
        if (depth > kMaxDepth) corrupt(f.file(), "CDX tree is too deep (a page loop)");
        if (page % kCdxPage != 0 || page == 0 || std::uint64_t(page) + kCdxPage > f.size())
            corrupt(f.file(), "CDX page offset " + std::to_string(page) + " is invalid");
        if (seen[page / kCdxPage]) corrupt(f.file(), "CDX page " + std::to_string(page) + " is reached twice");
        seen[page / kCdxPage] = true;
        auto p = f.at(page, kCdxPage, "CDX page");
        int attr = int(getLe(p.data(), 2));
        int count = int(getLe(p.data() + 2, 2));
        if (attr & 2) leaf(p, count, page);
        else interior(p, count, page, depth);
    }

    void interior(std::string_view p, int count, std::uint32_t page, int depth) {
        int entry = keyLen + 8;
        if (count < 0 || kInteriorHeader + count * entry > kCdxPage)
            corrupt(f.file(), "CDX page " + std::to_string(page) + " holds too many keys");
        for (int i = 0; i < count; ++i)
            walk(getBe(p.data() + kInteriorHeader + i * entry + keyLen + 4, 4), depth + 1);
    }

    void leaf(std::string_view p, int count, std::uint32_t page) {
        std::uint32_t recMask = getLe(p.data() + 14, 4);
        int dupBits = std::uint8_t(p[21]), trailBits = std::uint8_t(p[22]), recBits = std::uint8_t(p[20]);
        int bytes = std::uint8_t(p[23]);
        std::uint32_t dupMask = std::uint8_t(p[18]), trailMask = std::uint8_t(p[19]);
        if (bytes < 1 || bytes > 8 || recBits + dupBits + trailBits > bytes * 8 || recBits > 32 ||
            kLeafHeader + count * bytes > kCdxPage)
            corrupt(f.file(), "CDX leaf page " + std::to_string(page) + " has an invalid layout");
        std::string prev(std::size_t(keyLen), pad);
        std::size_t dataEnd = kCdxPage;
        std::size_t entriesEnd = std::size_t(kLeafHeader + count * bytes);
        for (int i = 0; i < count; ++i) {
            std::uint64_t v = 0;
            for (int b = bytes - 1; b >= 0; --b) v = (v << 8) | std::uint8_t(p[std::size_t(kLeafHeader + i * bytes + b)]);
            std::uint32_t rec = std::uint32_t(v & recMask);
            int dup = int((v >> recBits) & dupMask);
            int trail = int((v >> (recBits + dupBits)) & trailMask);
            int stored = keyLen - dup - trail;
            if (stored < 0 || dataEnd < entriesEnd + std::size_t(stored))
                corrupt(f.file(), "CDX leaf page " + std::to_string(page) + " has an invalid key entry");
            dataEnd -= std::size_t(stored);
            std::string k = prev.substr(0, std::size_t(dup));
            k.append(p.substr(dataEnd, std::size_t(stored)));
            k.append(std::size_t(trail), pad);
            order.pushBack(k, rec);
            prev = std::move(k);
        }
    }
};

void readTree(const ByteView& f, std::uint32_t root, Order& order, std::vector<bool>& seen) {
    TreeReader r{f, order, order.keySize(), padByte(order.info().format.type), seen};
    r.walk(root, 0);
}

// ---- Writing ----------------------------------------------------------------

int bitsFor(std::uint64_t v) {
    int b = 0;
    while (v) ++b, v >>= 1;
    return b;
}

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// Writes one tree of n keys (keyAt(i) ascending, full length; recAt(i)
// their record numbers) at the end of the sink and answers its root. The
// pages of a level follow one another, so each knows its siblings.
template <class KeyAt, class RecAt>
std::uint32_t writeTree(PageSink& out, std::uint64_t base, std::size_t n, KeyAt keyAt, RecAt recAt, int keyLen,
                        char pad) {
    int dupBits = std::max(1, bitsFor(std::uint64_t(keyLen)));
    std::uint32_t maxRec = 0;
    for (std::size_t e = 0; e < n; ++e) maxRec = std::max(maxRec, recAt(e));
    int bytes = 3;
    while (bytes < 8 && bytes * 8 - 2 * dupBits < bitsFor(maxRec)) ++bytes;
    int recBits = bytes * 8 - 2 * dupBits;
    auto here = [&] {
        std::uint64_t at = out.size() - base;
        if (at > 0xFFFFFE00u) fail(gencode::kLimit, "Index file too large");
        return std::uint32_t(at);
    };

    struct PageRef {
        std::uint32_t offset;
        std::size_t last;  // index of its last key
    };
    std::vector<PageRef> level;
    std::string page(kCdxPage, '\0');
    std::vector<std::uint64_t> infos;
    std::vector<std::string_view> chunks;
    std::size_t i = 0;
    do {
        std::uint32_t off = here();
        std::size_t first = i, room = kCdxPage - kLeafHeader, dataEnd = kCdxPage;
        infos.clear();
        chunks.clear();
        std::string_view prevKey;
        while (i < n) {
            std::string_view k = keyAt(i);
            std::size_t trail = 0;
            while (trail < k.size() && k[k.size() - 1 - trail] == pad) ++trail;
            std::size_t dup = 0;
            if (i > first)
                while (dup < k.size() - trail && dup < prevKey.size() && k[dup] == prevKey[dup]) ++dup;
            std::size_t stored = k.size() - dup - trail;
            if (stored + std::size_t(bytes) > room) break;
            room -= stored + std::size_t(bytes);
            infos.push_back(std::uint64_t(recAt(i)) | (std::uint64_t(dup) << recBits) |
                            (std::uint64_t(trail) << (recBits + dupBits)));
            chunks.push_back(k.substr(dup, stored));
            prevKey = k;
            ++i;
        }
        std::fill(page.begin(), page.end(), '\0');
        char* p = page.data();
        bool only = level.empty() && i >= n;
        putLe(p, only ? 3 : 2, 2);
        putLe(p + 2, std::uint32_t(infos.size()), 2);
        putLe(p + 4, level.empty() ? kNone : level.back().offset, 4);
        putLe(p + 8, i < n ? off + kCdxPage : kNone, 4);
        putLe(p + 12, std::uint32_t(room), 2);
        putLe(p + 14, recBits >= 32 ? 0xFFFFFFFFu : ((1u << recBits) - 1), 4);
        p[18] = char((1u << dupBits) - 1);
        p[19] = char((1u << dupBits) - 1);
        p[20] = char(recBits);
        p[21] = char(dupBits);
        p[22] = char(dupBits);
        p[23] = char(bytes);
        for (std::size_t e = 0; e < infos.size(); ++e) {
            std::uint64_t v = infos[e];
            for (int b = 0; b < bytes; ++b, v >>= 8) p[kLeafHeader + e * std::size_t(bytes) + std::size_t(b)] = char(v & 0xFF);
            dataEnd -= chunks[e].size();
            std::memcpy(p + dataEnd, chunks[e].data(), chunks[e].size());
        }
        out.append(page);
        level.push_back({off, i == 0 ? 0 : i - 1});
    } while (i < n);
    if (level.size() == 1) return level[0].offset;

    std::size_t perPage = std::size_t((kCdxPage - kInteriorHeader) / (keyLen + 8));
    while (true) {
        std::vector<PageRef> up;
        std::size_t pages = (level.size() + perPage - 1) / perPage;
        for (std::size_t k = 0; k < level.size(); k += perPage) {
            std::uint32_t off = here();
            std::fill(page.begin(), page.end(), '\0');
            char* p = page.data();
            std::size_t count = std::min(perPage, level.size() - k);
            bool last = k + perPage >= level.size();
            putLe(p, pages == 1 ? 1 : 0, 2);
            putLe(p + 2, std::uint32_t(count), 2);
            putLe(p + 4, up.empty() ? kNone : up.back().offset, 4);
            putLe(p + 8, last ? kNone : off + kCdxPage, 4);
            for (std::size_t e = 0; e < count; ++e) {
                char* q = p + kInteriorHeader + e * std::size_t(keyLen + 8);
                std::size_t lastKey = level[k + e].last;
                std::memcpy(q, keyAt(lastKey).data(), std::size_t(keyLen));
                putBe(q + keyLen, recAt(lastKey), 4);
                putBe(q + keyLen + 4, level[k + e].offset, 4);
            }
            out.append(page);
            up.push_back({off, level[k + count - 1].last});
        }
        if (up.size() == 1) return up[0].offset;
        level = std::move(up);
    }
}

std::string headerBytes(std::uint32_t root, int keyLen, std::uint8_t options, const OrderInfo* info,
                        std::uint32_t counter) {
    std::string header(2 * kCdxPage, '\0');
    char* h = header.data();
    putLe(h, root, 4);
    putLe(h + 8, counter, 4);
    putLe(h + 12, std::uint32_t(keyLen), 2);
    h[14] = char(options);
    h[15] = 1;
    putLe(h + 16, 2 * kCdxPage, 2);
    putLe(h + 18, kCdxPage, 2);
    std::string key = info ? info->keyExpr.substr(0, 255) : "";
    std::string forExpr = info ? info->forExpr.substr(0, 510 - key.size() - 1) : "";
    putLe(h + 502, info && info->descending ? 1 : 0, 2);
    putLe(h + 504, std::uint32_t(key.size() + 1), 2);
    putLe(h + 506, std::uint32_t(forExpr.size() + 1), 2);
    putLe(h + 508, 0, 2);
    putLe(h + 510, std::uint32_t(key.size() + 1), 2);
    char* expr = h + kCdxPage;
    std::memcpy(expr, key.data(), key.size());
    std::memcpy(expr + key.size() + 1, forExpr.data(), forExpr.size());
    return header;
}

}  // namespace

CdxImage readCdx(std::string_view bytes, const std::string& fileName, const KeyTypeOf& keyTypeOf) {
    ByteView f(bytes, fileName);
    if (bytes.size() < 3 * kCdxPage) corrupt(fileName, "CDX file is truncated");
    if (getLe(bytes.data(), 4) == 0)
        corrupt(fileName, "CDX file was left by an update that did not finish: the index needs to be rebuilt");
    Header dir = readHeader(f, 0);
    std::vector<bool> seen(bytes.size() / kCdxPage + 1);
    seen[0] = seen[1] = true;
    OrderInfo dirInfo;
    dirInfo.format = {KeyType::Character, dir.keyLen, 0};
    Order directory(IndexKind::Cdx, dirInfo);
    readTree(f, dir.root, directory, seen);
    CdxImage bag;
    for (std::size_t t = 0; t < directory.size(); ++t) {
        std::uint32_t at = directory.rec(t);
        if (at % kCdxPage != 0 || at < 2 * kCdxPage || seen[std::min<std::size_t>(at / kCdxPage, seen.size() - 1)])
            corrupt(fileName, "CDX tag header offset is invalid");
        Header h = readHeader(f, at);
        seen[at / kCdxPage] = seen[at / kCdxPage + 1] = true;
        h.info.tag = Upper(RTrim(std::string(directory.key(t))));
        h.info.format.type = keyTypeOf ? keyTypeOf(h.info) : KeyType::Character;
        auto order = std::make_shared<Order>(IndexKind::Cdx, h.info);
        order->setVersion(h.counter);
        readTree(f, h.root, *order, seen);
        if (h.info.descending) {
            // stored ascending: the walk reads it backwards
            std::vector<std::pair<std::string, std::uint32_t>> all;
            for (std::size_t i = order->size(); i-- > 0;) all.emplace_back(std::string(order->key(i)), order->rec(i));
            order->clear();
            for (auto& [k, r] : all) order->pushBack(k, r);
        }
        order->setDirty(false);
        bag.tags.push_back(order);
    }
    return bag;
}

std::string writeCdx(const CdxImage& bag) {
    StringSink sink;
    writeCdx(bag, sink);
    return std::move(sink.bytes);
}

void writeCdx(const CdxImage& bag, PageSink& out) {
    std::uint64_t base = out.size();
    constexpr std::uint32_t kDirectoryLeaf = 2 * kCdxPage;
    out.append(std::string(3 * kCdxPage, '\0'));  // directory header and its one leaf, written last
    struct Name {
        std::string tag;
        std::uint32_t header;
    };
    std::vector<Name> names;
    for (const auto& tag : bag.tags) {
        const auto& info = tag->info();
        std::uint64_t at = out.size() - base;
        if (at > 0xFFFFF000u) fail(gencode::kLimit, "Index file too large");
        std::uint32_t headerAt = std::uint32_t(at);
        out.append(std::string(2 * kCdxPage, '\0'));
        // a descending tag is stored ascending
        std::size_t n = tag->size();
        bool desc = info.descending;
        auto pos = [&](std::size_t i) { return desc ? n - 1 - i : i; };
        std::uint32_t root = writeTree(
            out, base, n, [&](std::size_t i) { return tag->key(pos(i)); }, [&](std::size_t i) { return tag->rec(pos(i)); },
            tag->keySize(), padByte(info.format.type));
        std::uint8_t options = 0x60 | (info.unique ? 0x01 : 0) | (info.forExpr.empty() ? 0 : 0x08);
        out.patch(base + headerAt, headerBytes(root, tag->keySize(), options, &info, tag->version()));
        names.push_back({PadR(info.tag, 10).substr(0, 10), headerAt});
    }
    std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) { return a.tag < b.tag; });
    StringSink directory;
    writeTree(
        directory, 0, names.size(), [&](std::size_t i) { return std::string_view(names[i].tag); },
        [&](std::size_t i) { return names[i].header; }, 10, ' ');
    if (directory.bytes.size() != std::size_t(kCdxPage)) fail(gencode::kLimit, "Too many tags for one CDX file");
    out.patch(base + kDirectoryLeaf, directory.bytes);
    out.patch(base, headerBytes(kDirectoryLeaf, 10, 0xE0, nullptr, 0));
}

}  // namespace kx::rdd
