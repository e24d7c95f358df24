// Host-side helpers of the platform layer: the one way a whole file's
// contents are replaced (the file functions, profiles and the xBase engine
// all use it), and the DOS error of a failed path operation. Only
// platform/ code works on host paths; system code stays with DOS text.
#pragma once

#include "platform/dos/errors.h"

#include <string>
#include <string_view>

namespace kx::dos {

// Writes `bytes` to a temporary file beside `host_path` and renames it
// over the path, so that a failure leaves the old file (or none) in
// place. An existing file keeps its permission bits; a path that is a
// symbolic link has its target replaced. 0 or the DOS error number.
// The new contents of an existing file are on the disk before the rename,
// so that a crash leaves the old contents or the new ones, never an empty
// file; a file that did not exist has nothing to lose and is not waited
// for.
int replace_file_contents(const std::string& host_path, std::string_view bytes, unsigned new_file_mode = 0666);

// The DOS error of a failed operation on `host_path` with host error `err`:
// a missing entry is 2 (file not found) when its directory exists and 3
// (path not found) when it does not; other errors as dos_error_from_errno().
int dos_error_for_path(int err, const std::string& host_path);

// Sets the last file error and hands back the result: the tail of every
// file function.
template <class T>
T with_file_error(int code, T result) {
    set_last_file_error(code);
    return result;
}

// Everything up to the last "/" ("/" for a top-level entry).
std::string host_parent(const std::string& host_path);

}  // namespace kx::dos
