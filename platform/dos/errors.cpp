// The DOS error texts and the last file error.
#include "platform/dos/errors.h"

#include <cerrno>

namespace kx::dos {
namespace {

// Holds two constant tables, one from DOS error numbers to texts and one from host errno values to
// DOS numbers, and a per-thread variable for the last file error. A failing file function
// typically turns errno into a number with dosErrorFromErrno() and stores it with
// setLastFileError(), from where lastFileError() and dosErrorText() bring it to the user.
struct ErrorText {
    int code;
    const char* text;
};

// The DOS extended error texts, by number.
constexpr ErrorText error_texts[] = {
    {0, "No error"},
    {1, "Invalid function"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "Access denied"},
    {6, "Invalid handle"},
    {7, "Memory control blocks destroyed"},
    {8, "Insufficient memory"},
    {9, "Invalid memory block address"},
    {10, "Invalid environment"},
    {11, "Invalid format"},
    {12, "Invalid access code"},
    {13, "Invalid data"},
    {15, "Invalid drive"},
    {16, "Attempt to remove current directory"},
    {17, "Not same device"},
    {18, "No more files"},
    {19, "Attempt to write on write-protected disk"},
    {20, "Unknown unit"},
    {21, "Drive not ready"},
    {22, "Unknown command"},
    {23, "Data error (CRC)"},
    {24, "Bad request structure length"},
    {25, "Seek error"},
    {26, "Unknown media type"},
    {27, "Sector not found"},
    {28, "Printer out of paper"},
    {29, "Write fault"},
    {30, "Read fault"},
    {31, "General failure"},
    {32, "Sharing violation"},
    {33, "Lock violation"},
    {34, "Invalid disk change"},
    {36, "Sharing buffer overflow"},
    {39, "Disk full"},
    {80, "File exists"},
    {82, "Cannot make directory entry"},
};

// Several host errors may share one DOS number, so the translation cannot be reversed: ENOSPC,
// EDQUOT and EFBIG all give 39.
struct ErrnoCode {
    int err;
    int code;
};

// Host errors as DOS would have reported the same failure.
// clang-format off
constexpr ErrnoCode errno_codes[] = {
    {ENOENT, 2},  {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3},   {EMFILE, 4},  {ENFILE, 4},
    {EACCES, 5},  {EPERM, 5},   {EISDIR, 5},       {ENOTEMPTY, 5}, {EEXIST, 80}, {EBADF, 6},
    {ENOMEM, 8},  {EINVAL, 1},  {EXDEV, 17},       {EROFS, 19},  {ESPIPE, 25}, {EIO, 29},
    {EBUSY, 32},  {ETXTBSY, 32}, {EWOULDBLOCK, 32}, {ENOLCK, 36}, {ENOSPC, 39}, {EDQUOT, 39},
    {EFBIG, 39},
};
// clang-format on

thread_local int lastError = 0;

}  // namespace

// Gaps in the numbering, such as 14, fall through to the general text.
std::string dosErrorText(int code) {
    for (const auto& e : error_texts)
        if (e.code == code) return e.text;
    return "Unknown error";
}

int lastFileError() { return lastError; }
// Stores the number unchecked and overwrites the previous one, so a caller that cleans up after a
// failure must set its code last.
void setLastFileError(int code) { lastError = code; }

// Meant for a failed call only: 0 is not in the table and would give 31 like any unlisted value.
int dosErrorFromErrno(int err) {
    for (const auto& e : errno_codes)
        if (e.err == err) return e.code;
    return 31;
}

}  // namespace kx::dos
