// The resource files built into the programs.
//
// Each program has its own resource set, its scripts and icons compiled in
// (korvex_resource_set() in platform/resources/CMakeLists.txt), so that it
// finds them by name at run time without looking for files beside it; this
// layer holds none of its own. Names ignore case and may be given with or
// without the extension: script("KORVEX") reads korvex.rc.
#pragma once

#include <cstddef>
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

namespace detail {

struct EmbeddedFile {
    const char* name;  // upper case, with extension
    const unsigned char* data;
    std::size_t size;
};

// Adds the files of one resource set. The generated source of each set
// calls it while the program starts, before main(), so look-ups need no
// lock; a file name already built in keeps the bytes it came with first.
bool addEmbeddedFiles(const EmbeddedFile* files, std::size_t count);

}  // namespace detail

}  // namespace kx::res
