// DOS error numbers, their texts, and the last file error.
//
// Every function of files.h, directory.h and profile.h sets the last file
// error: 0 on success, else the DOS error number of the failure, as FError()
// reports it. The number is kept per thread.
//
// A disk that fills up is not an error to DOS: a write simply writes
// fewer bytes. Here a write that writes fewer bytes than asked is an error,
// reported as 39, "Disk full" (the DOS extended error for a full disk).
#pragma once

#include <string>

namespace kx::dos {

namespace error {
inline constexpr int none = 0;
inline constexpr int invalid_function = 1;
inline constexpr int file_not_found = 2;
inline constexpr int path_not_found = 3;
inline constexpr int too_many_open_files = 4;
inline constexpr int access_denied = 5;
inline constexpr int invalid_handle = 6;
inline constexpr int invalid_access_code = 12;
inline constexpr int invalid_data = 13;
inline constexpr int invalid_drive = 15;
inline constexpr int currentDirectory = 16;
inline constexpr int not_same_device = 17;
inline constexpr int no_more_files = 18;
inline constexpr int write_protected = 19;
inline constexpr int seek_error = 25;
inline constexpr int write_fault = 29;
inline constexpr int read_fault = 30;
inline constexpr int general_failure = 31;
inline constexpr int sharing_violation = 32;
inline constexpr int lock_violation = 33;
inline constexpr int disk_full = 39;
inline constexpr int fileExists = 80;
inline constexpr int cannot_make = 82;
}  // namespace error

// The text of a DOS error number ("File not found" for 2); numbers
// without a text of their own give "Unknown error".
std::string dosErrorText(int code);

// The last file error (FError()) and its change.
int lastFileError();
void setLastFileError(int code);

// The DOS error number for a host errno value; a host error DOS had no
// counterpart for is 31, "General failure".
int dosErrorFromErrno(int err);

}  // namespace kx::dos
