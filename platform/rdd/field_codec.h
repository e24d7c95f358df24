// Field values to and from their bytes in a DBF record.
//
//   C  the text padded with blanks or cut to the width
//   N  Str() at the field's width and decimals, right aligned; a value too
//      wide for the field is stored as asterisks (Clipper's overflow rule)
//      and reads back as 0; a blank field reads as 0
//   D  DToS() "YYYYMMDD", 8 blanks for the empty date
//   L  "T" or "F"; a blank byte (APPEND BLANK) reads as .F.
//   M  the memo's block number, handled by the work area with the memo file
#pragma once

#include "platform/rdd/structure.h"
#include "platform/value/usual.h"

#include <string>
#include <string_view>

namespace kx::rdd {

// The value of a C, N, D or L field's bytes.
Usual decodeField(const FieldDef& field, std::string_view raw);
// The bytes of a value for a C, N, D or L field; a value of another type
// raises a data type error.
std::string encodeField(const FieldDef& field, const Usual& value);
// The same, written over the field's bytes at out (field.length bytes).
void encodeFieldInto(const FieldDef& field, const Usual& value, char* out);
// The blank bytes of a field (as APPEND BLANK leaves it).
inline std::string blankField(const FieldDef& field) { return std::string(std::size_t(field.length), ' '); }

// The memo block number a memo field holds (ASCII digits, or a 4-byte
// little-endian number in a 4-byte field); 0 when empty.
std::uint32_t memoBlock(std::string_view raw);
std::string memoBlockField(const FieldDef& field, std::uint32_t block);

}  // namespace kx::rdd
