// Program and file-system services of the run: the program's directory,
// the count of free file handles and the directory test.
#pragma once

#include <string>

namespace korvex {

// The directory of the running program, ending in "\".
std::string EXEDIR();

// How many more files can be opened: opens the device "NUL" again and
// again until an open fails or `maximum` are open, closes them all and
// answers how many it opened.
int S_FHANDLESFREE(int maximum = 250);

// 1 when the path names an existing directory or a bare drive ("C:",
// "C:\"), else 0. A file, a missing path or a pattern matching several
// entries gives 0.
//
// POSIX's <sys/stat.h> has a function-like macro of the same name, so the
// name is written in parentheses, which no macro expands: call it as
// (S_ISDIR)(path).
int(S_ISDIR)(const std::string& path);

}  // namespace korvex
