// The key repair of index files: the key expression stored in the header
// of an NTX, NDX or IDX file, read and, when it names fields by more than
// ten characters, rewritten with those names cut to ten.
//
// DBF field names have at most ten characters, and the drivers of the
// dictionaries' design tools wrote index keys with the long names of their
// own dictionaries ("UPPER(CUSTOMER_NAME)"). Such a key names no field;
// cut to "UPPER(CUSTOMER_N)" it names the field the tool meant.
//
// The repair rewrites the key-expression field of the header and nothing
// else, because the file belongs to the user's dictionary and must stay
// correct for the tool that made it:
//
//   format  header  key-expression field   left alone
//   NTX     1024    bytes 22..277 (256)    unique flag 278, descending 280, FOR from 282
//   NDX      512    bytes 24..511 (488)    bytes 0..23 and every page from 512
//   IDX      512    bytes 16..235 (220)    bytes 0..15, FOR 236..455 and the rest
//
// Identifiers are a letter or "_" followed by letters, digits and "_" (so
// ADDRESS_LINE1 is one name and becomes ADDRESS_LI); quoted texts ("...",
// '...', and [...] where a text can stand) and numbers are left as they
// are; letters keep their case.
#pragma once

#include "platform/value/usual.h"

#include <string>
#include <string_view>

namespace korvex {

// The longest field name of a DBF file.
inline constexpr std::size_t kFieldNameMax = 10;

// Reads the key expression stored in the index file's header: the field's
// text up to its first NUL (all of it when it has none), trailing blanks
// removed; "" when the file cannot be opened for reading and writing or its
// header is shorter than the field. With a new key that is a non-empty text
// the field is rewritten: the key (trailing blanks removed), then NUL bytes
// to the end of the field. A key that does not fit the field with its NUL
// is refused and nothing is written.
//
// The format comes from `extension` ("NTX", "NDX" or "IDX", a leading "."
// allowed; anything else is NTX), by default the current driver's index
// extension. A file name without an extension gets that extension.
std::string S_NTXKEY(const std::string& file, const kx::Usual& newKey = kx::Usual(),
                     const kx::Usual& extension = kx::Usual());

// Whether the key names an identifier longer than ten characters (outside
// quoted texts): exactly when S_NTXCONVERT would change it.
bool S_NTXCONVERSIONREQUIRED(std::string_view key);

// The key with every identifier longer than ten characters cut to its
// first ten; everything else copied unchanged.
std::string S_NTXCONVERT(std::string_view key);

}  // namespace korvex
