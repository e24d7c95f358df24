// CDX compound index files: a bag of tags, 512-byte pages.
//
// The file starts with the tag directory, itself a compact index whose keys
// are the tag names (upper case, 10 bytes) and whose record numbers are the
// offsets of the tags' headers. Every header (directory and tags) is 512
// bytes followed by a 512-byte expression area: root page (0-3), free page
// list (4-7), update counter (8-11), key length (12-13), options (14: 0x20
// compact, 0x40 compound, 0x01 unique, 0x08 FOR, 0x80 structure), signature
// (15), header and page lengths (16-19), all little endian; the descending
// flag at 502, then position and length of the FOR and of the key
// expression in the expression area (504-511).
//
// Interior pages: attribute (0, or 1 for the root), key count, left and
// right siblings, then entries of key, record number and child page (both
// big endian); an entry's key is the last key of its child. Leaf pages
// (attribute 2, 3 for a root leaf): after the counts and siblings, free
// space, record-number mask, duplicate and trail masks and bit counts,
// bytes per entry; entries from byte 24 on, each packing the record number,
// the count of leading bytes shared with the previous key and the count of
// trailing pad bytes left off; the key bytes themselves from the page's end
// backwards. Keys are stored ascending, also in a descending tag.
//
// Reading walks every tag tree (pages checked, visited once, depth bounded).
// Writing rebuilds the whole bag: leaves packed full, interior levels on
// top, no free pages.
//
// The update mark: the directory's root (bytes 0-3 of the file) is 0 while
// an update is under way; no reader finds a tag in such a file.
#pragma once

#include "platform/rdd/order.h"
#include "platform/rdd/order_bag.h"
#include "platform/rdd/page_sink.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::rdd {

inline constexpr int kCdxPage = 512;
inline constexpr int kCdxMaxKey = 240;                  // the longest key a tag may have
inline constexpr int kCdxInteriorHeader = 12;           // attribute, count, siblings
inline constexpr std::uint32_t kCdxNone = 0xFFFFFFFFu;  // no sibling

// One page decoded: a leaf's entries, or an interior page's entries (the
// last key and record number of each child) with their children.
struct CdxPage {
    int attr = 3;  // 0 interior, 1 interior root, 2 leaf, 3 leaf root
    std::uint32_t left = kCdxNone, right = kCdxNone;
    std::string keys;  // the entries' keys, each of the key length
    std::vector<std::uint32_t> recs;
    std::vector<std::uint32_t> kids;  // interior pages
    bool dirty = false;
    bool free = false;  // on the free list: kids[0] is the next free page
    bool leaf() const { return (attr & 2) != 0; }
    int count() const { return int(recs.size()); }
};
// Decodes a page; a bad layout raises a corruption error naming the file.
void decodeCdxPage(std::string_view bytes, int keyLen, char pad, CdxPage& out, const std::string& fileName,
                   std::uint32_t offset);
// A leaf page's entries read one after the other, each checked as it is
// read, so that a search can stop at the key it looks for (the keys are
// packed against the key before them, so they cannot be read out of turn).
class CdxLeafReader {
public:
    // Checks the page's layout; a bad one raises a corruption error.
    CdxLeafReader(const char* page, int keyLen, char pad, const std::string& fileName, std::uint32_t offset);
    int count() const { return count_; }
    // The next entry: its key into out (keyLen bytes) and its record
    // number. `before` holds the key read last (it may be out itself).
    std::uint32_t next(char* out, const char* before);

private:
    [[noreturn]] void bad() const;
    const char* page_;
    const unsigned char* entry_;
    std::size_t dataEnd_ = kCdxPage;
    std::size_t entriesEnd_;
    int keyLen_;
    char pad_;
    int count_;
    int read_ = 0;
    int bytes_, recBits_, dupBits_;
    std::uint32_t recMask_, dupMask_, trailMask_;
    const std::string& fileName_;
    std::uint32_t offset_;
};

// Encodes a page into 512 bytes; false (nothing written) when its entries
// do not fit.
bool encodeCdxPage(const CdxPage& page, int keyLen, char pad, char* out);

// The header of a tag (or of the directory) at some offset.
struct CdxHeader {
    std::uint32_t root = 0;
    std::uint32_t freeHead = 0;
    std::uint32_t counter = 0;
    int keyLen = 0;
    std::uint8_t options = 0;
    OrderInfo info;
};
CdxHeader parseCdxHeader(std::string_view twoPages, const std::string& fileName);
std::string cdxHeaderBytes(std::uint32_t root, int keyLen, std::uint8_t options, const OrderInfo* info,
                           std::uint32_t counter);

// The tags of a whole file, in memory.
struct CdxImage {
    std::vector<OrderPtr> tags;  // in the file's directory order
};

// Reads a CDX file image; keyTypeOf tells the key type of a tag from its
// header (the trailing bytes left off a key depend on it). Without it,
// keys count as characters.
CdxImage readCdx(std::string_view bytes, const std::string& fileName, const KeyTypeOf& keyTypeOf = {});
// One tag to write: its description, update counter, highest record
// number and entries in stored order (ascending, also for a descending tag).
struct CdxTagSource {
    OrderInfo info;
    std::uint32_t counter = 0;
    std::uint32_t maxRec = 0;
    SortedEntries entries;
};
// The file of a bag (tags in the given order), into a sink / in memory:
// every tag written as its entries come, so that no tag is held whole.
void writeCdx(std::vector<CdxTagSource>& tags, PageSink& out);
void writeCdx(const CdxImage& bag, PageSink& out);
std::string writeCdx(const CdxImage& bag);

}  // namespace kx::rdd
