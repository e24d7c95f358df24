// Memo files: DBT (dBASE III, as DBFNTX writes them) and FPT (FoxPro, as
// DBFCDX writes them). A memo field of the table holds the number of the
// memo's first block; 0 (a blank field) is the empty memo.
//
// DBT: 512-byte blocks; block 0 is the header (bytes 0-3 the next free
// block, little endian); a memo is its bytes followed by 0x1A 0x1A from a
// block boundary on. Reading stops at the first 0x1A, as Clipper does.
//
// FPT: the header holds the next free block (bytes 0-3) and the block size
// (bytes 6-7), both big endian; we write 64-byte blocks after a 512-byte
// header (a plain FoxPro file). A memo starts on a block boundary with its
// type (1 = text) and length, 4 bytes each, big endian, then its bytes, so
// it holds any byte. Files with other block sizes and FlexFile-style
// headers read the same way.
//
// A memo rewritten so that it still fits its old blocks stays where it
// was; a longer one gets new blocks at the end, the old ones are left
// unused (no free-space bookkeeping), as the drivers do.
#pragma once

#include "platform/rdd/dbf.h"
#include "platform/rdd/host_file.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kx::rdd {

class MemoFile {
public:
    virtual ~MemoFile() = default;
    // The memo that starts at block; "" for block 0.
    virtual std::string read(std::uint32_t block) const = 0;
    // Stores text in place of the memo at oldBlock (0: none); the new block
    // number, 0 for an empty text.
    virtual std::uint32_t write(std::string_view text, std::uint32_t oldBlock) = 0;
    // Empties the file (ZAP).
    virtual void zap() = 0;
    const std::string& path() const { return file_.dosPath(); }

protected:
    MemoFile(const std::string& dosPath, bool readOnly)
        : file_(dosPath, readOnly ? HostFile::Mode::ReadOnly : HostFile::Mode::ReadWrite), readOnly_(readOnly) {}
    HostFile file_;
    bool readOnly_;
};

// The memo file name of a table: its name with ".DBT" or ".FPT".
std::string memoPath(const std::string& tablePath, MemoKind kind);
// Writes an empty memo file.
void createMemo(const std::string& dosPath, MemoKind kind);
// Opens a memo file; a bad header raises a corruption error.
std::unique_ptr<MemoFile> openMemo(const std::string& dosPath, MemoKind kind, bool readOnly);

}  // namespace kx::rdd
