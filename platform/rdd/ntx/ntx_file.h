// NTX index files: one order a file, 1024-byte pages.
//
// Header (page 0): signature 0x0006 (0x0007 with a FOR condition), update
// counter, root page offset, head of the free page list, item size (key
// size + 8), key size, key decimals, maximum keys a page, half of that; the
// key expression at byte 22 (256 bytes, NUL padded), unique flag at 278,
// descending flag at 280, the FOR expression at 282 (256 bytes), the tag
// name at 538 (up to 10 characters). All numbers little endian.
//
// A page: a 2-byte key count, (maximum + 1) 2-byte offsets of its item
// slots, then the slots: child page offset (4), record number (4), key. The
// slot after the last key carries only the right-most child. The tree is a
// B-tree: keys stand in the interior pages too, between their children. A
// free page has no keys; the child of its first slot is the next free page.
//
// This file holds the format's rules, the builder of a new file and a
// reader of a whole file image (for tools that dump an order); the work
// area uses the paged driver (ntx_bag.h).
#pragma once

#include "platform/rdd/order.h"
#include "platform/rdd/order_bag.h"
#include "platform/rdd/page_sink.h"

#include <string>
#include <string_view>

namespace kx::rdd {

inline constexpr int kNtxPage = 1024;

// Maximum keys of a page for a key size: (1022 / (size + 10)) - 1, made even.
int ntxMaxKeys(int keySize);

// What a header says. `marked`: the signature is 0, the mark of an update
// under way (the other tools refuse such a file: its signature is invalid).
struct NtxHeader {
    OrderInfo info;
    std::uint32_t counter = 0;
    std::uint32_t root = 0;
    std::uint32_t freeHead = 0;
    int maxKeys = 0;
    bool marked = false;
};
// Reads and checks the first page of a file; a bad header raises a
// corruption error naming the file.
NtxHeader parseNtxHeader(std::string_view page, const std::string& fileName);
// The header page of an order (the update mark instead of the signature
// when `marked`).
std::string ntxHeader(const OrderInfo& info, std::uint32_t counter, std::uint32_t root, std::uint32_t freeHead,
                      bool marked = false);

// Writes a new file of the order from its entries in walk order: pages
// packed full bottom up, the last two pages of a level shared evenly when
// the last would be less than half full, the root last (the shape a fresh
// build by the other drivers has). Only the leaf level streams; the levels
// above (one entry in every maxKeys + 1) are held until the end.
void buildNtx(const OrderInfo& info, std::uint32_t counter, const SortedEntries& entries, PageSink& out);

// Reads a whole NTX file image into an order (every page checked against
// the file's size, visited once, the depth bounded). The key type comes
// from the header; callers that know better set it afterwards.
OrderPtr readNtx(std::string_view bytes, const std::string& fileName);

}  // namespace kx::rdd
