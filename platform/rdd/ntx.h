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
// slot after the last key carries only the right-most child.
//
// Reading walks the whole tree (every page checked against the file's size,
// every page visited once, the depth bounded) into an Order. Writing packs
// the keys into full pages bottom up, the last two pages of a level shared
// evenly when the last would be less than half full, the root last: the
// shape a fresh build by the other drivers has.
#pragma once

#include "platform/rdd/order.h"
#include "platform/rdd/page_sink.h"

#include <string>
#include <string_view>

namespace kx::rdd {

inline constexpr int kNtxPage = 1024;

// Maximum keys of a page for a key size: (1022 / (size + 10)) - 1, made even.
int ntxMaxKeys(int keySize);

// Reads an NTX file image. The key type comes from the header when it can
// (the caller refines it from the key expression: setKeyType()).
OrderPtr readNtx(std::string_view bytes, const std::string& fileName);
// The file of an order, into a sink / as an image in memory.
void writeNtx(const Order& order, PageSink& out);
std::string writeNtx(const Order& order);

}  // namespace kx::rdd
