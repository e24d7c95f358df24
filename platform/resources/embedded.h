// The resource files built into the programs.
//
// Every *.rc, *.ico and *.bmp file in resources/ is compiled into
// kx_resources, so that a program finds its scripts and icons by name at run
// time without looking for files beside it. Names ignore case and may be
// given with or without the extension: script("KORVEX") reads korvex.rc.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/script.h"

namespace kx::res {

// The parsed script of that name ("KORVEX", "TIVERSET"), read once and kept.
// Throws std::out_of_range when no such script is built in, ParseError when
// it cannot be read.
const Script& script(std::string_view name);

// The bytes of a built-in file ("ORVANE.ICO"); nullptr when there is none.
const std::string* embeddedFile(std::string_view fileName);

// File names of every built-in file, upper case, sorted.
std::vector<std::string> embeddedNames();

// The bytes of an icon named in a script (ICON resource -> its file).
// nullptr when the script has no such icon or its file is not built in.
const std::string* iconData(const Script& script, std::string_view iconName);

}  // namespace kx::res
