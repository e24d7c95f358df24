// Whether two DOS directory texts name the same directory on disk, however
// they are spelled ("C:\SRC", "c:\src\", a second drive letter mapped to
// the same host directory, a link). The DOS layer turns the texts into host
// paths; this is the one place where the frame then asks the host whether
// the two are one directory (the DOS layer has no such question of its own).
#pragma once

#include <string>

namespace korvex {

// False when either text is empty or either directory does not exist.
bool sameDirectory(const std::string& first, const std::string& second);

}  // namespace korvex
