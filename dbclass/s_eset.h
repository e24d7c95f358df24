// S_ESET: the database layer's store of process-wide settings.
//
// 78 built-in settings addressed by number (1 P_ALT_C ... 78 P_BRHITBOTTOM),
// each with a name and a default, and any number of user settings added by
// name. S_ESET reads a setting and, when given a new value, changes it,
// answering the value it had before. A new value is accepted only when its
// type suits the setting (rules at S_ESET); a setting may carry an on-set
// block, evaluated with the new value after every accepted change.
//
// The built-in table is built on first use (by any function here) and
// keeps every change until the program ends; S_ESETINIT restores all
// defaults. The user list starts empty and only grows.
//
// The settings the system uses:
//   49 P_DBLOCKSHORT  5     tries of append, file lock and record lock (0: until success)
//   52 P_NTXBAR       .T.   index creation shows progress through setting 73
//   73 P_NTXBARBLOCK  NIL   the progress block of index creation
#pragma once

#include "platform/value/usual.h"

#include <string>

namespace korvex {

// The number of built-in settings.
inline constexpr int kEsetCount = 78;

// Numbers of the settings the system reads or writes.
namespace eset {
inline constexpr int P_DBLOCKSHORT = 49;
inline constexpr int P_NTXBAR = 52;
inline constexpr int P_READCURSOR = 58;
inline constexpr int P_NTXBARBLOCK = 73;
}  // namespace eset

// Reads a setting: a number 1..78 (a built-in setting) or a text (a user
// setting, by its name upper-cased). NIL for a setting that does not exist.
kx::Usual S_ESET(const kx::Usual& setting);

// Reads a setting and offers it a new value (NIL included); answers the
// value it had before. The value is accepted when its type letter equals
// the current value's, when it is NIL, when the current value is NIL, or
// (built-in settings only) when the setting's allowed type letters hold
// its type letter. A user setting that does not exist is created with the
// value and the on-set block when the value is not NIL (the block is not
// evaluated then); onSet is used only then.
kx::Usual S_ESET(const kx::Usual& setting, const kx::Usual& value, const kx::Usual& onSet = kx::Usual());

// Builds the built-in table with its defaults, replacing the one before.
void S_ESETINIT();

// The number of the built-in setting of that name (trailing blanks removed,
// any case); 0 when there is none or the argument is no text.
int S_ESETC2N(const kx::Usual& name);

// The name of the built-in setting of that number; "" when the argument is
// not a number from 1 to 78.
std::string S_ESETN2C(const kx::Usual& number);

}  // namespace korvex
