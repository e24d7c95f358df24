// Host-side helpers of the platform layer: the one way a whole file's
// contents are replaced (the file functions, profiles and the xBase engine
// all use it), and the DOS error of a failed path operation. Only
// platform/ code works on host paths; system code stays with DOS text.
#pragma once

#include "platform/dos/errors.h"

#include <string>
#include <string_view>

namespace kx::dos {

// Writes `bytes` to a temporary file beside `hostPath` and renames it
// over the path, so that a failure leaves the old file (or none) in
// place. An existing file keeps its permission bits; a path that is a
// symbolic link has its target replaced. 0 or the DOS error number.
// The new contents of an existing file are on the disk before the rename,
// so that a crash leaves the old contents or the new ones, never an empty
// file; a file that did not exist has nothing to lose and is not waited
// for.
int replaceFileContents(const std::string& hostPath, std::string_view bytes, unsigned newFileMode = 0666);

// The DOS error of a failed operation on `hostPath` with host error `err`:
// a missing entry is 2 (file not found) when its directory exists and 3
// (path not found) when it does not; other errors as dosErrorFromErrno().
int dosErrorForPath(int err, const std::string& hostPath);

// Sets the last file error and hands back the result: the tail of every
// file function.
template <class T>
T withFileError(int code, T result) {
    setLastFileError(code);
    return result;
}

// Everything up to the last "/" ("/" for a top-level entry).
std::string hostParent(const std::string& hostPath);

}  // namespace kx::dos
