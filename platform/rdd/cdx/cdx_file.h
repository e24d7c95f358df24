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

// The tags of a whole file, in memory.
struct CdxImage {
    std::vector<OrderPtr> tags;  // in the file's directory order
};

// Reads a CDX file image; keyTypeOf tells the key type of a tag from its
// header (the trailing bytes left off a key depend on it). Without it,
// keys count as characters.
CdxImage readCdx(std::string_view bytes, const std::string& fileName, const KeyTypeOf& keyTypeOf = {});
// The file of a bag (tags in the given order), into a sink / in memory.
void writeCdx(const CdxImage& bag, PageSink& out);
std::string writeCdx(const CdxImage& bag);

}  // namespace kx::rdd
