// File handles over DOS paths: the low-level file functions of the run
// time (FCreate, FOpen, FRead, FWrite, FSeek, FClose, FErase, FRename,
// File()) and file copy.
//
// Handles are small numbers of our own, from 5 on; they are never host
// descriptors. 0 and -1 are never a file: writing to them does nothing,
// returns 0 and leaves the last file error at 0, so a log that failed to
// open is simply not written. Every other function sets the last file
// error (errors.h). The DOS device "NUL" (in any directory, any case, with
// or without extension) opens the host's null device.
//
// Share modes follow DOS: an exclusive open fails with 32 while the file
// is open elsewhere, and any open fails while it is open exclusively; deny
// write and deny read refuse the other's writers or readers. The rules hold
// between the handles of this process; towards other processes an
// exclusive open also holds a host advisory lock.
//
// The number of handles that can be open at once is limited (default 255,
// as FILES= would set it); setFileHandleLimit() lets tests lower it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx::dos {

using Handle = int;

// Access in the low two bits, share mode in bits 4-6, as DOS takes them.
namespace open_mode {
inline constexpr int read = 0;
inline constexpr int write = 1;
inline constexpr int read_write = 2;
inline constexpr int compatible = 0x00;  // treated as deny none
inline constexpr int exclusive = 0x10;
inline constexpr int deny_write = 0x20;
inline constexpr int deny_read = 0x30;
inline constexpr int deny_none = 0x40;
inline constexpr int shared = deny_none;
inline constexpr int no_inherit = 0x80;  // accepted; no handle is ever inherited
}  // namespace open_mode

// Seek origins.
namespace seek_from {
inline constexpr int start = 0;
inline constexpr int current = 1;
inline constexpr int end = 2;
}  // namespace seek_from

// FCreate: creates the file, or empties an existing one, open for
// reading and writing. An existing file with contents is replaced by a
// new one of the same name, permission bits and owner (a symbolic link, a
// file of several names or one open on another handle is truncated
// instead). -1 on failure (3 when the directory is missing, 5 when it may
// not be written).
Handle fileCreate(const std::string& dosPath);

// New contents for a file, written ahead of its create into a new file
// without a name in the file's directory (prepareFile), so that the
// writing can be done away from the thread that creates the file. The fileCreate that
// is given them puts the prepared file in the place of the file it
// replaces by a new one (a plain file with contents), instead of an empty
// new file: the contents are then there already and taken() is true. In
// every other case the create does what fileCreate does and the caller
// writes the contents itself. Prepared contents no create took are removed
// with their PreparedFile, and nothing of them is left when the program
// ends before a create took them.
class PreparedFile {
public:
    PreparedFile() = default;
    ~PreparedFile();
    PreparedFile(PreparedFile&& other) noexcept;
    PreparedFile& operator=(PreparedFile&& other) noexcept;
    // Whether there are contents to take.
    explicit operator bool() const { return fd_ >= 0; }
    bool taken() const { return taken_; }

private:
    friend PreparedFile prepareFile(const std::string& dosPath, std::string_view contents);
    friend Handle fileCreate(const std::string& dosPath, PreparedFile& prepared);
    void discard();

    int fd_ = -1;
    bool taken_ = false;
    std::string target_;  // the host file it is for
    // The prepared file's identity, permission bits and owner.
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    unsigned mode_ = 0;
    unsigned owner_ = 0;
    unsigned group_ = 0;
};
// The contents prepared for the file the DOS path names when that file is
// now a plain file with contents and one name, and no protected file (the
// case in which fileCreate makes it anew), on a file system with room to
// spare (256 MiB besides them); an empty PreparedFile in any other case and
// on any failure, which leaves nothing behind. Sets no last
// file error and tells no observer.
PreparedFile prepareFile(const std::string& dosPath, std::string_view contents);
// fileCreate, taking the prepared contents where it makes the file anew.
Handle fileCreate(const std::string& dosPath, PreparedFile& prepared);
// The old file a create replaced is freed, and its temporary name removed,
// on a closing thread; this returns once all of that is done.
void finishLateCloses();
// FOpen: opens an existing file; -1 on failure (2 file not found,
// 3 path not found, 5 access denied, 32 sharing violation, 4 no handle
// left, 12 an access mode other than 0-2).
Handle fileOpen(const std::string& dosPath, int mode = open_mode::read);

// FRead: up to `count` bytes from the position; fewer at the end of the
// file. 0 and error 6 for a handle that is not open.
std::int64_t fileRead(Handle handle, char* buffer, std::int64_t count);
std::string fileRead(Handle handle, std::int64_t count);
// FWrite: the bytes written. Writing fewer than asked is an error: the
// last file error is then 39 (disk full) or the host's error.
std::int64_t fileWrite(Handle handle, std::string_view bytes);
// FSeek: the new position, or -1 (error 25 for a negative position,
// 6 for a bad handle).
std::int64_t fileSeek(Handle handle, std::int64_t offset, int origin = seek_from::start);
// The file's size through its handle, position unchanged; -1 on failure.
std::int64_t fileSize(Handle handle);
// FClose: false (error 6) when the handle is not open.
bool fileClose(Handle handle);

// FErase and FRename: true on success. A rename onto an existing file
// fails with 5, as DOS refuses it.
bool fileErase(const std::string& dosPath);
bool fileRename(const std::string& fromDosPath, const std::string& toDosPath);
// Renames a file over another in one step, as a finished copy takes the
// place of the file it replaces: an existing target is replaced (keeping
// its permission bits), and on failure both stay as they were.
bool fileReplace(const std::string& fromDosPath, const std::string& toDosPath);
// Copies a file's bytes, replacing the target; false on failure (the
// target is then left as it was, or removed when it did not exist).
bool fileCopy(const std::string& fromDosPath, const std::string& toDosPath);
// File(): true when the path names an existing file or directory. Like
// File(), it leaves the last file error alone.
bool fileExists(const std::string& dosPath);

// A whole file at once: its bytes, or nothing (with the last file error).
std::optional<std::string> readWholeFile(const std::string& dosPath);
// Writes a whole file, replacing it: true on success.
bool writeWholeFile(const std::string& dosPath, std::string_view bytes);

// How many handles are open, and the limit of open handles; a limit
// below the open count lets no further open succeed.
int openHandleCount();
void setFileHandleLimit(int limit);
int fileHandleLimit();

}  // namespace kx::dos
