// CDX reader and writer (see cdx.h).
#include "platform/rdd/cdx/cdx_file.h"

#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <cstring>

namespace kx::rdd {

namespace {

// Levels below the root that a walk will follow. It also bounds the recursion of TreeReader::walk,
// since each level is one nested call holding a decoded page.
constexpr int kMaxDepth = 32;
constexpr int kLeafHeader = 24;
constexpr int kInteriorHeader = kCdxInteriorHeader;

CdxHeader readHeader(const ByteView& f, std::uint32_t offset) {
    if (offset % kCdxPage != 0) corrupt(f.file(), "CDX tag header offset is invalid");
    return parseCdxHeader(f.at(offset, 2 * kCdxPage, "CDX tag header"), f.file());
}

// Walks a tree depth first by the child offsets alone; the links between neighbouring pages are
// not followed or checked. Leaves are therefore met left to right, and order receives its entries
// in stored order.
struct TreeReader {
    const ByteView& f;
    Order& order;
    int keyLen;
    char pad;
    // One slot a page, shared by the directory and the tag trees of a file, so a page that two
    // trees claim is refused just like a loop within one tree.
    std::vector<bool>& seen;

    void walk(std::uint32_t page, int depth) {
        if (depth > kMaxDepth) corrupt(f.file(), "CDX tree is too deep (a page loop)");
        // The sum is taken in 64 bits because an offset near the top of the range would wrap:
        // 0xFFFFFE00 plus 512 is 0 in 32 bits and would pass. The check must also come before the
        // offset is used as an index into seen.
        if (page % kCdxPage != 0 || page == 0 || std::uint64_t(page) + kCdxPage > f.size())
            corrupt(f.file(), "CDX page offset " + std::to_string(page) + " is invalid");
        if (seen[page / kCdxPage]) corrupt(f.file(), "CDX page " + std::to_string(page) + " is reached twice");
        seen[page / kCdxPage] = true;
        CdxPage p;
        decodeCdxPage(f.at(page, kCdxPage, "CDX page"), keyLen, pad, p, f.file(), page);
        for (int i = 0; i < p.count(); ++i) {
            if (p.leaf())
                order.pushBack(std::string_view(p.keys).substr(std::size_t(i * keyLen), std::size_t(keyLen)),
                               p.recs[std::size_t(i)]);
            else walk(p.kids[std::size_t(i)], depth + 1);
        }
    }
};

void readTree(const ByteView& f, std::uint32_t root, Order& order, std::vector<bool>& seen) {
    TreeReader r{f, order, order.keySize(), padByte(order.info().format.type), seen};
    r.walk(root, 0);
}

// ---- Writing ----------------------------------------------------------------

int bitsFor(std::uint64_t v) {
    // Counts the binary digits of v: 10 is 1010 and gives 4, 0 gives 0.
    int b = 0;
    while (v) ++b, v >>= 1;
    return b;
}

constexpr std::uint32_t kNone = kCdxNone;

// Writes one tree from its entries in stored order at the end of the sink
// and answers its root: leaves packed full one after the other (so each
// knows its neighbours), the interior levels on top, the root last. The
// bytes of a leaf entry follow the highest record number.
std::uint32_t writeTree(PageSink& out, std::uint64_t base, const SortedEntries& next, std::uint32_t maxRec, int keyLen,
                        char pad) {
    // The shared and the trailing count each run from 0 to keyLen, so both fields get the bits
    // that keyLen itself needs: 4 for a key of 10 bytes.
    int dupBits = std::max(1, bitsFor(std::uint64_t(keyLen)));
    // An entry packs the record number and both counts into whole bytes. With 4-bit counts, 3
    // bytes leave 16 bits for the record number; a maxRec of 70000 needs 17, so entries take 4
    // bytes. maxRec must not be below a record number that next delivers, or the room reckoned
    // here may be too generous and encodeCdxPage refuses the page.
    int bytes = 3;
    while (bytes < 8 && bytes * 8 - 2 * dupBits < bitsFor(maxRec)) ++bytes;
    // Offsets count from base, not from the start of the sink, so that they hold within the bag
    // wherever it begins there.
    auto here = [&] {
        std::uint64_t at = out.size() - base;
        if (at > 0xFFFFFE00u) fail(gencode::kLimit, "Index file too large");
        return std::uint32_t(at);
    };
    struct Ref {
        std::uint32_t offset;
        std::string last;  // its last key and record number
        std::uint32_t rec;
    };
    // The finished pages of the level below, left to right. While leaves are being written its
    // last element is also the left neighbour of the next one.
    std::vector<Ref> level;
    std::size_t ks = std::size_t(keyLen);
    CdxPage cur;
    char buf[kCdxPage];
    std::size_t room = kCdxPage - kLeafHeader;
    // Closes the current leaf. more must be true only when another entry is waiting: the right
    // link is set to the page directly behind, which holds because nothing else is appended
    // between two leaves.
    auto emit = [&](bool more) {
        std::uint32_t off = here();
        // 2 marks a leaf and 1 a root, so a tree of a single leaf gets 3. The interior levels
        // below use 0 and 1 in the same way.
        cur.attr = level.empty() && !more ? 3 : 2;
        cur.left = level.empty() ? kNone : level.back().offset;
        cur.right = more ? off + kCdxPage : kNone;
        if (!encodeCdxPage(cur, keyLen, pad, buf)) fail(gencode::kLimit, "CDX page overflow");
        out.append(std::string_view(buf, kCdxPage));
        level.push_back({off, cur.keys.size() >= ks ? cur.keys.substr(cur.keys.size() - ks) : std::string(),
                         cur.recs.empty() ? 0 : cur.recs.back()});
        cur.keys.clear();
        cur.recs.clear();
        room = kCdxPage - kLeafHeader;
    };
    std::string_view key;
    std::uint32_t rec = 0;
    while (next(key, rec)) {
        // Trailing pad is counted first and the shared prefix may only cover what remains, so the
        // two never overlap. With 10-byte keys padded with blanks, ANNA after ANN has 6 trailing
        // and 3 shared bytes, which leaves 1 byte to store; a repeat of ANNA stores none and costs
        // only its entry.
        std::size_t trail = 0;
        while (trail < ks && key[ks - 1 - trail] == pad) ++trail;
        auto storedOf = [&] {
            std::size_t dup = 0;
            if (!cur.recs.empty()) {
                const char* prev = cur.keys.data() + cur.keys.size() - ks;
                while (dup < ks - trail && key[dup] == prev[dup]) ++dup;
            }
            return ks - dup - trail + std::size_t(bytes);
        };
        std::size_t need = storedOf();
        // An empty leaf is never closed here, even if the entry exceeds the room; encodeCdxPage
        // then decides whether it fits alone.
        if (need > room && !cur.recs.empty()) {
            emit(true);
            // Reckoned again because the first key of a leaf has no predecessor to share bytes
            // with, so the entry may now need more room than before.
            need = storedOf();
        }
        // The min keeps the unsigned room from wrapping round to a huge value.
        room -= std::min(room, need);
        cur.keys.append(key.substr(0, ks));
        cur.recs.push_back(rec);
    }
    // Runs for a tree without entries too, so that there is always a root: an empty leaf.
    emit(false);
    if (level.size() == 1) return level[0].offset;

    // Interior entries are not compressed: the key, then 4 bytes each for record number and child.
    // Every pass of the loop below must shrink the level to end, which takes at least two entries
    // a page.
    std::size_t perPage = std::size_t((kCdxPage - kInteriorHeader) / (keyLen + 8));
    while (true) {
        std::vector<Ref> up;
        // Known before the first page is written, since a level of one page is the root and must
        // be marked so. 60 children at 27 a page make three pages of 27, 27 and 6, and then one
        // more level.
        std::size_t pages = (level.size() + perPage - 1) / perPage;
        for (std::size_t k = 0; k < level.size(); k += perPage) {
            std::uint32_t off = here();
            std::size_t count = std::min(perPage, level.size() - k);
            CdxPage p;
            p.attr = pages == 1 ? 1 : 0;
            p.left = up.empty() ? kNone : up.back().offset;
            p.right = k + perPage >= level.size() ? kNone : off + kCdxPage;
            for (std::size_t e = 0; e < count; ++e) {
                p.keys.append(level[k + e].last);
                p.recs.push_back(level[k + e].rec);
                p.kids.push_back(level[k + e].offset);
            }
            encodeCdxPage(p, keyLen, pad, buf);
            out.append(std::string_view(buf, kCdxPage));
            // The last entry of the page stands for the whole page one level up, which keeps the
            // rule that an interior entry carries the last key below it.
            up.push_back({off, level[k + count - 1].last, level[k + count - 1].rec});
        }
        if (up.size() == 1) return up[0].offset;
        level = std::move(up);
    }
}

}  // namespace

std::string cdxHeaderBytes(std::uint32_t root, int keyLen, std::uint8_t options, const OrderInfo* info,
                           std::uint32_t counter) {
    // Bytes not set below stay zero, among them the free list head at 4: a header made here starts
    // without free pages.
    std::string header(2 * kCdxPage, '\0');
    char* h = header.data();
    putLe(h, root, 4);
    putLe(h + 8, counter, 4);
    putLe(h + 12, std::uint32_t(keyLen), 2);
    h[14] = char(options);
    h[15] = 1;
    putLe(h + 16, 2 * kCdxPage, 2);
    putLe(h + 18, kCdxPage, 2);
    // Both expressions share the second page, each closed by a zero byte. The key expression gets
    // up to 255 characters and the filter what is left of 510: 409 after a key expression of 100.
    std::string key = info ? info->keyExpr.substr(0, 255) : "";
    std::string forExpr = info ? info->forExpr.substr(0, 510 - key.size() - 1) : "";
    putLe(h + 502, info && info->descending ? 1 : 0, 2);
    // Positions count from the start of the expression page and lengths include the closing zero.
    // A key expression of 4 characters and a filter of 5 give filter position 5 and length 6, key
    // position 0 and length 5; an absent filter has length 1.
    putLe(h + 504, std::uint32_t(key.size() + 1), 2);
    putLe(h + 506, std::uint32_t(forExpr.size() + 1), 2);
    putLe(h + 508, 0, 2);
    putLe(h + 510, std::uint32_t(key.size() + 1), 2);
    char* expr = h + kCdxPage;
    std::memcpy(expr, key.data(), key.size());
    std::memcpy(expr + key.size() + 1, forExpr.data(), forExpr.size());
    return header;
}

CdxHeader parseCdxHeader(std::string_view h, const std::string& fileName) {
    if (h.size() < std::size_t(2 * kCdxPage)) corrupt(fileName, "CDX tag header lies beyond the end of the file");
    CdxHeader out;
    out.root = getLe(h.data(), 4);
    out.freeHead = getLe(h.data() + 4, 4);
    out.counter = getLe(h.data() + 8, 4);
    out.keyLen = int(getLe(h.data() + 12, 2));
    out.options = std::uint8_t(h[14]);
    // Key sizes, entry counts and buffer offsets are all reckoned from this length, so it is
    // checked before anything uses it.
    if (out.keyLen < 1 || out.keyLen > kCdxMaxKey) corrupt(fileName, "CDX key length is invalid");
    out.info.descending = getLe(h.data() + 502, 2) != 0;
    std::uint32_t forPos = getLe(h.data() + 504, 2), forLen = getLe(h.data() + 506, 2);
    std::uint32_t keyPos = getLe(h.data() + 508, 2), keyLen = getLe(h.data() + 510, 2);
    auto expr = h.substr(kCdxPage);
    // Each value comes from a 16-bit field, so the sums cannot overflow.
    if (keyPos + keyLen > std::uint32_t(kCdxPage) || forPos + forLen > std::uint32_t(kCdxPage))
        corrupt(fileName, "CDX expression area is invalid");
    out.info.keyExpr = RTrim(cText(expr.substr(keyPos, keyLen)));
    out.info.forExpr = RTrim(cText(expr.substr(forPos, forLen)));
    out.info.unique = (out.options & 0x01) != 0;
    // The key type and the tag name are not in these fields; readCdx fills them in from its
    // callback and from the directory.
    out.info.format.size = out.keyLen;
    return out;
}

void decodeCdxPage(std::string_view p, int keyLen, char pad, CdxPage& out, const std::string& fileName,
                   std::uint32_t page) {
    out.attr = int(getLe(p.data(), 2));
    int count = int(getLe(p.data() + 2, 2));
    out.left = getLe(p.data() + 4, 4);
    out.right = getLe(p.data() + 8, 4);
    // The page object may be reused, so the entries of its last page must go first. Leaves leave
    // kids empty.
    out.keys.clear();
    out.recs.clear();
    out.kids.clear();
    out.free = false;
    std::size_t ks = std::size_t(keyLen);
    if (!out.leaf()) {
        int entry = keyLen + 8;
        if (count < 0 || kInteriorHeader + count * entry > kCdxPage)
            corrupt(fileName, "CDX page " + std::to_string(page) + " holds too many keys");
        for (int i = 0; i < count; ++i) {
            const char* e = p.data() + kInteriorHeader + i * entry;
            out.keys.append(e, ks);
            // Record numbers and children in interior entries have the high byte first, unlike the
            // page header fields.
            out.recs.push_back(getBe(e + keyLen, 4));
            out.kids.push_back(getBe(e + keyLen + 4, 4));
        }
        return;
    }
    CdxLeafReader reader(p.data(), keyLen, pad, fileName, page);
    int n = reader.count();
    out.keys.resize(std::size_t(n) * ks);
    out.recs.resize(std::size_t(n));
    char* keys = out.keys.data();
    for (int i = 0; i < n; ++i) {
        char* k = keys + std::size_t(i) * ks;
        // Each key is built from the one directly before it in the same buffer. The first has none
        // and passes itself, which next() takes to mean that nothing is to be copied.
        out.recs[std::size_t(i)] = reader.next(k, i > 0 ? k - ks : k);
    }
}

CdxLeafReader::CdxLeafReader(const char* p, int keyLen, char pad, const std::string& fileName, std::uint32_t offset)
    : page_(p), entry_(reinterpret_cast<const unsigned char*>(p) + kLeafHeader), keyLen_(keyLen), pad_(pad),
      count_(int(getLe(p + 2, 2))), fileName_(fileName), offset_(offset) {
    recMask_ = getLe(p + 14, 4);
    dupMask_ = std::uint8_t(p[18]);
    trailMask_ = std::uint8_t(p[19]);
    recBits_ = std::uint8_t(p[20]);
    dupBits_ = std::uint8_t(p[21]);
    int trailBits = std::uint8_t(p[22]);
    bytes_ = std::uint8_t(p[23]);
    // These widths come from the file and drive the shifts and reads in next(), so they must fit
    // the entry and the entry table must fit the page: 100 entries of 4 bytes end at 424.
    if (bytes_ < 1 || bytes_ > 8 || recBits_ + dupBits_ + trailBits > bytes_ * 8 || recBits_ > 32 ||
        kLeafHeader + count_ * bytes_ > kCdxPage)
        corrupt(fileName, "CDX leaf page " + std::to_string(offset) + " has an invalid layout");
    // Entries grow up from the header while key bytes grow down from the page's end. This is the
    // floor that the key bytes may not cross.
    entriesEnd_ = std::size_t(kLeafHeader + count_ * bytes_);
}

void CdxLeafReader::bad() const {
    corrupt(fileName_, "CDX leaf page " + std::to_string(offset_) + " has an invalid key entry");
}

// Each key written in its place: the bytes shared with the key before it,
// the bytes stored from the page's end, the trailing pad.
std::uint32_t CdxLeafReader::next(char* k, const char* before) {
    if (read_ >= count_) bad();
    std::uint64_t v = 0;
    // Puts the entry together low byte first. From the low end it holds record number, shared
    // count and trailing count: with 16 and 4 bits, 0x630005 is record 5, 3 shared and 6 trailing,
    // so a 10-byte key has 1 stored byte.
    for (int b = bytes_ - 1; b >= 0; --b) v = (v << 8) | entry_[b];
    entry_ += bytes_;
    std::uint32_t rec = std::uint32_t(v & recMask_);
    int dup = int((v >> recBits_) & dupMask_);
    int trail = int((v >> (recBits_ + dupBits_)) & trailMask_);
    int stored = keyLen_ - dup - trail;
    // The counts can add up to more than the key length, which makes stored negative; that must be
    // caught before it becomes an unsigned size. A first key that claims shared bytes has nothing
    // to take them from.
    if (stored < 0 || dataEnd_ < entriesEnd_ + std::size_t(stored) || (read_ == 0 && dup > 0)) bad();
    ++read_;
    dataEnd_ -= std::size_t(stored);
    // With before equal to k the shared bytes are already in place, so a caller can read a leaf
    // through one buffer as long as it leaves the last key in there.
    if (before != k) std::memcpy(k, before, std::size_t(dup));
    std::memcpy(k + dup, page_ + dataEnd_, std::size_t(stored));
    std::memset(k + dup + stored, pad_, std::size_t(trail));
    return rec;
}

// Answers false when the entries do not fit, and p then holds a partly written page that must not
// be used. The caller can take this as the sign to split.
bool encodeCdxPage(const CdxPage& pg, int keyLen, char pad, char* p) {
    std::memset(p, 0, kCdxPage);
    int n = pg.count();
    std::size_t ks = std::size_t(keyLen);
    // A free page carries only the link to the next free one, 0 when there is none.
    if (pg.free) {
        putLe(p, pg.kids.empty() ? 0 : pg.kids[0], 4);
        return true;
    }
    putLe(p, std::uint32_t(pg.attr), 2);
    putLe(p + 2, std::uint32_t(n), 2);
    putLe(p + 4, pg.left, 4);
    putLe(p + 8, pg.right, 4);
    if (!pg.leaf()) {
        if (kInteriorHeader + n * (keyLen + 8) > kCdxPage) return false;
        for (int i = 0; i < n; ++i) {
            char* e = p + kInteriorHeader + i * (keyLen + 8);
            std::memcpy(e, pg.keys.data() + std::size_t(i) * ks, ks);
            putBe(e + keyLen, pg.recs[std::size_t(i)], 4);
            putBe(e + keyLen + 4, pg.kids[std::size_t(i)], 4);
        }
        return true;
    }
    int dupBits = std::max(1, bitsFor(std::uint64_t(keyLen)));
    std::uint32_t maxRec = 0;
    for (std::uint32_t r : pg.recs) maxRec = std::max(maxRec, r);
    // The width follows the highest record number of this page alone, so leaves of one tree may
    // differ. One new high number can widen every entry: with 10-byte keys, adding record 70000 to
    // 100 entries of 3 bytes costs 100 bytes more besides its own entry.
    int bytes = 3;
    while (bytes < 8 && bytes * 8 - 2 * dupBits < bitsFor(maxRec)) ++bytes;
    int recBits = bytes * 8 - 2 * dupBits;
    std::size_t room = kCdxPage - kLeafHeader, dataEnd = kCdxPage;
    for (int i = 0; i < n; ++i) {
        std::string_view k(pg.keys.data() + std::size_t(i) * ks, ks);
        std::size_t trail = 0;
        while (trail < ks && k[ks - 1 - trail] == pad) ++trail;
        std::size_t dup = 0;
        if (i > 0) {
            std::string_view prev(pg.keys.data() + std::size_t(i - 1) * ks, ks);
            while (dup < ks - trail && k[dup] == prev[dup]) ++dup;
        }
        std::size_t stored = ks - dup - trail;
        if (stored + std::size_t(bytes) > room) return false;
        room -= stored + std::size_t(bytes);
        std::uint64_t v = std::uint64_t(pg.recs[std::size_t(i)]) | (std::uint64_t(dup) << recBits) |
                          (std::uint64_t(trail) << (recBits + dupBits));
        for (int b = 0; b < bytes; ++b, v >>= 8) p[kLeafHeader + std::size_t(i * bytes + b)] = char(v & 0xFF);
        dataEnd -= stored;
        std::memcpy(p + dataEnd, k.data() + dup, stored);
    }
    putLe(p + 12, std::uint32_t(room), 2);
    // Shifting a 32-bit one by 32 is undefined, so the full mask is spelled out. That case arises
    // with 10-byte keys once a record number passes 16777215 and entries take 5 bytes.
    putLe(p + 14, recBits >= 32 ? 0xFFFFFFFFu : ((1u << recBits) - 1), 4);
    p[18] = char((1u << dupBits) - 1);
    p[19] = char((1u << dupBits) - 1);
    p[20] = char(recBits);
    p[21] = char(dupBits);
    p[22] = char(dupBits);
    p[23] = char(bytes);
    return true;
}

CdxImage readCdx(std::string_view bytes, const std::string& fileName, const KeyTypeOf& keyTypeOf) {
    ByteView f(bytes, fileName);
    if (bytes.size() < 3 * kCdxPage) corrupt(fileName, "CDX file is truncated");
    // Tested before the header is parsed so that an interrupted update gets its own message rather
    // than one about a bad page offset.
    if (getLe(bytes.data(), 4) == 0)
        corrupt(fileName, "CDX file was left by an update that did not finish: the index needs to be rebuilt");
    CdxHeader dir = readHeader(f, 0);
    // The extra slot gives the clamped index below a valid place for a header offset past the end
    // of the file.
    std::vector<bool> seen(bytes.size() / kCdxPage + 1);
    seen[0] = seen[1] = true;
    OrderInfo dirInfo;
    // The directory is read as an ordinary tree whose keys are tag names and whose record numbers
    // are the offsets of the tag headers.
    dirInfo.format = {KeyType::Character, dir.keyLen, 0};
    Order directory(IndexKind::Cdx, dirInfo);
    readTree(f, dir.root, directory, seen);
    CdxImage bag;
    for (std::size_t t = 0; t < directory.size(); ++t) {
        std::uint32_t at = directory.rec(t);
        if (at % kCdxPage != 0 || at < 2 * kCdxPage || seen[std::min<std::size_t>(at / kCdxPage, seen.size() - 1)])
            corrupt(fileName, "CDX tag header offset is invalid");
        CdxHeader h = readHeader(f, at);
        seen[at / kCdxPage] = seen[at / kCdxPage + 1] = true;
        h.info.tag = Upper(RTrim(std::string(directory.key(t))));
        // The type must be settled before the tree is read, because the pad byte that fills up the
        // keys depends on it.
        h.info.format.type = keyTypeOf ? keyTypeOf(h.info) : KeyType::Character;
        auto order = std::make_shared<Order>(IndexKind::Cdx, h.info);
        order->setVersion(h.counter);
        readTree(f, h.root, *order, seen);
        if (h.info.descending) {
            // stored ascending: the walk reads it backwards
            std::vector<std::pair<std::string, std::uint32_t>> all;
            // The entries are copied out as strings first, since clear() empties the order that
            // they are read from.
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
    // A member of a local is not moved on return by itself; without the move the whole file image
    // would be copied.
    return std::move(sink.bytes);
}

void writeCdx(const CdxImage& bag, PageSink& out) {
    std::vector<CdxTagSource> tags;
    for (const auto& tag : bag.tags) {
        // a descending tag is stored ascending
        std::size_t n = tag->size(), i = 0;
        bool desc = tag->info().descending;
        std::uint32_t maxRec = 0;
        for (std::size_t e = 0; e < n; ++e) maxRec = std::max(maxRec, tag->rec(e));
        tags.push_back(
            {tag->info(), tag->version(), maxRec, [tag, n, desc, i](std::string_view& k, std::uint32_t& r) mutable {
                 if (i >= n) return false;
                 // A descending order is handed out from its end: with three entries, 2, 1, 0. The
                 // position lives in the closure, so a source can be run through only once.
                 std::size_t at = desc ? n - 1 - i : i;
                 ++i;
                 k = tag->key(at);
                 r = tag->rec(at);
                 return true;
             }});
    }
    writeCdx(tags, out);
}

void writeCdx(std::vector<CdxTagSource>& tags, PageSink& out) {
    std::uint64_t base = out.size();
    constexpr std::uint32_t kDirectoryLeaf = 2 * kCdxPage;
    out.append(std::string(3 * kCdxPage, '\0'));  // directory header and its one leaf, written last
    struct Name {
        std::string tag;
        std::uint32_t header;
    };
    std::vector<Name> names;
    for (auto& tag : tags) {
        const auto& info = tag.info;
        std::uint64_t at = out.size() - base;
        if (at > 0xFFFFF000u) fail(gencode::kLimit, "Index file too large");
        std::uint32_t headerAt = std::uint32_t(at);
        // The header stands before its tree but needs the root, which is known only when the tree
        // is written; its two pages are reserved here and patched afterwards.
        out.append(std::string(2 * kCdxPage, '\0'));
        std::uint32_t root = writeTree(out, base, tag.entries, tag.maxRec, info.format.size, padByte(info.format.type));
        std::uint8_t options = 0x60 | (info.unique ? 0x01 : 0) | (info.forExpr.empty() ? 0 : 0x08);
        out.patch(base + headerAt, cdxHeaderBytes(root, info.format.size, options, &info, tag.counter));
        names.push_back({PadR(info.tag, 10).substr(0, 10), headerAt});
    }
    // Tags lie in the file in the order given, but the directory tree needs its keys ascending.
    // readCdx therefore returns them by name.
    std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) { return a.tag < b.tag; });
    // Built apart at offset 0 and then moved into the reserved page. This works only for a single
    // leaf, which holds no offsets of other pages, and is why more than one page is refused below.
    StringSink directory;
    std::uint32_t maxHeader = 0;
    // Header offsets take the place of record numbers in the directory, so the highest of them
    // sets the entry width.
    for (const auto& n : names) maxHeader = std::max(maxHeader, n.header);
    std::size_t i = 0;
    writeTree(
        directory, 0,
        [&](std::string_view& k, std::uint32_t& r) {
            if (i >= names.size()) return false;
            k = names[i].tag;
            r = names[i++].header;
            return true;
        },
        maxHeader, 10, ' ');
    if (directory.bytes.size() != std::size_t(kCdxPage)) fail(gencode::kLimit, "Too many tags for one CDX file");
    out.patch(base + kDirectoryLeaf, directory.bytes);
    // Comes last: until this patch the root in the directory header is 0, which readCdx reports as
    // an unfinished update.
    out.patch(base, cdxHeaderBytes(kDirectoryLeaf, 10, 0xE0, nullptr, 0));
}

}  // namespace kx::rdd
