// Index keys as bytes: how a key value is stored in an NTX or a CDX order,
// so that comparing the stored bytes (unsigned, byte by byte) gives the
// order of the values.
//
//   character  the text, padded with blanks or cut to the key size (both)
//   numeric    NTX: Str() at the key's width and decimals with leading
//              blanks as "0"; a negative number turns its "-" into "0" and
//              then every digit d into the byte 0x2C - d, so that it sorts
//              below the positive ones. CDX: the IEEE double, big endian,
//              with the sign bit set for values of 0 and above and all bits
//              inverted for negative ones (8 bytes)
//   date       NTX: DToS(), 8 blanks when empty. CDX: the day number as
//              such a double (0 for the empty date)
//   logical    "T" or "F"
#pragma once

#include "platform/value/usual.h"

#include <string>
#include <string_view>

namespace kx::rdd {

enum class IndexKind { Ntx, Cdx };
enum class KeyType : char { Character = 'C', Numeric = 'N', Date = 'D', Logical = 'L' };

struct KeyFormat {
    KeyType type = KeyType::Character;
    int size = 0;      // bytes of a stored key
    int decimals = 0;  // NTX numeric keys
};

// The format of keys whose value looks like `sample` (the key expression
// evaluated on a record); nullopt-like: type Character, size 0 for a value
// that cannot be a key (NIL, arrays, an empty text).
KeyFormat keyFormatOf(IndexKind kind, const Usual& sample);

// The stored bytes of a key value (exactly format.size bytes). A value of
// another type than the format's raises a data type error.
std::string encodeKey(IndexKind kind, const KeyFormat& format, const Usual& value);

// The bytes a SEEK compares with: characters as given (cut to the key
// size; padded when `exact`), other types as encodeKey().
std::string seekKey(IndexKind kind, const KeyFormat& format, const Usual& value, bool exact);

// The key of a key expression that is a plain field, made from the field's
// bytes in the record (`type` its letter, `decimals` its decimals) into
// `out`, exactly as encodeKey() of the field's value would make it, but
// without turning the bytes into a value and back. False, with `out` left
// undefined, when the bytes are not in the form the engine writes them
// (the caller then takes that way round).
bool fieldKey(IndexKind kind, const KeyFormat& format, char type, int decimals, std::string_view raw, std::string& out);

// The value of stored key bytes, as OrdKeyVal() answers it.
Usual decodeKey(IndexKind kind, const KeyFormat& format, std::string_view stored);

// The byte that CDX leaves off the end of keys: blank for characters,
// 0x00 for the binary keys.
inline char padByte(KeyType type) { return type == KeyType::Character || type == KeyType::Logical ? ' ' : '\0'; }

}  // namespace kx::rdd
