// File-name functions of the database layer: the full names of tables,
// memo files and index files.
//
// S_FPATHEXTENSION completes a file name with a directory and an
// extension; S_NTXFILE names the n-th separate index file of a table
// within the eight characters of a DOS name. Both take names apart with
// S_FILESPEC and follow its rules for each part.
//
// A file is never relocated: when the file name or the directory given
// for it is refused by S_FILESPEC (a directory with a "." in its name, a
// doubled "\", characters outside the DOS set), the answer is an empty
// text and *refusal (when given) holds a message that says which name was
// refused and why. The caller stops there; it must not go on with the
// name alone, which would place the file in the current directory.
#pragma once

#include "dbclass/s_filespec.h"
#include "platform/value/usual.h"

#include <string>

namespace korvex {

// Modes of S_FPATHEXTENSION: fill a part in only when the name lacks it,
// or always. A mode that is not a number counts as fill-in-when-missing;
// any other number leaves the part alone.
namespace fpathmode {
inline constexpr int when_missing = 1;
inline constexpr int always = 2;
}  // namespace fpathmode

// The full path of `file` completed with `directory` (C:\GDD\, \GDD\ or
// C:) and `extension` (with or without its "."). The file is a text or an
// S_FILESPEC object held in the value; any other value, an empty text, or
// a name that S_FILESPEC refuses gives an empty text. An extension that
// S_FILESPEC refuses is left out (the rest of the name still stands).
std::string S_FPATHEXTENSION(const kx::Usual& file, const kx::Usual& directory = kx::Usual(),
                             const kx::Usual& pathMode = kx::Usual(), const kx::Usual& extension = kx::Usual(),
                             const kx::Usual& extensionMode = kx::Usual(), std::string* refusal = nullptr);

// The same on a file specification itself: its parts are changed in
// place. When the directory is refused the specification is left as it
// was (SPECERR holds the refusal) and the answer is an empty text.
std::string S_FPATHEXTENSION(S_FILESPEC& file, const kx::Usual& directory = kx::Usual(),
                             const kx::Usual& pathMode = kx::Usual(), const kx::Usual& extension = kx::Usual(),
                             const kx::Usual& extensionMode = kx::Usual(), std::string* refusal = nullptr);

// The name part (no drive, directory or extension) of the index file of
// order `order` of the table `file`: the table's name shortened so that it
// and the order number fit eight characters ("CUSTOMER", 12 gives
// "CUSTOM12"). Without an order number (a value that is not a number),
// the plain name part. A file name that S_FILESPEC refuses gives an empty
// text, with *refusal as for S_FPATHEXTENSION.
std::string S_NTXFILE(const std::string& file, const kx::Usual& order = kx::Usual(), std::string* refusal = nullptr);

}  // namespace korvex
