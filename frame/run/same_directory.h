// Whether two DOS directory texts name the same directory on disk, however
// they are spelled ("C:\SRC", "c:\src\", a second drive letter mapped to
// the same host directory, a link).
#pragma once

#include <string>

namespace korvex {

// False when either text is empty or either directory does not exist.
bool SAMEDIRECTORY(const std::string& first, const std::string& second);

}  // namespace korvex
