// Disk facts the system checks before it works: the free space of a drive,
// the number of file handles still free, and the program's own directory.
// Each can be fixed by tests (and by the front ends' options).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kx::dos {

// DiskFree: the free bytes of a drive numbered as DOS numbers them
// (0 = the current drive, 1 = A:, 3 = C:), or nothing when the drive is
// not mapped or cannot be read.
std::optional<std::uint64_t> diskFree(int driveNumber = 0);
// Replaces the measurement (nullptr: measure the host file system again).
// The function gets the drive letter.
void setDiskFreeSource(std::function<std::optional<std::uint64_t>(char)> source);

// How many more files can be opened now, at most `maximum`: the handle
// limit (files.h) less the handles open, and never more than the host
// lets this process open.
int freeFileHandles(int maximum = 250);

// The directory of the running program in DOS form, ending in "\"
// ("C:\USR\LOCAL\BIN\"), as EXEDIR gives it. By default made from the
// host's name of the executable with hostToDos().
std::string programDirectory();
// Fixes the program directory (DOS text; a missing final "\" is added);
// an empty text restores the default.
void setProgramDirectory(const std::string& dosDir);

}  // namespace kx::dos
