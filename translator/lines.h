// Reading Clipper sources as physical and logical lines.
//
// A physical line is the text up to a line end: CR LF as DOS writes it, or
// a lone LF as sources checked out on Unix have it (the translator itself
// always writes CR LF). The line end is not part of the line; a CR that is
// not followed by LF is an ordinary character. Lines may be of any length.
// The last line of a file needs no line end and comes back as exactly the
// bytes that are there; reading at the end of the file gives "".
//
// A logical line is one or more physical lines joined at a trailing ";":
// a physical line whose last character before trailing white space (blanks
// and TABs) is ";" loses the ";", its trailing white space and a "//" or
// "&&" comment that the ";" ended, and is joined to the next physical line
// (without its leading white space) with one blank. A ";" followed by a
// comment on the same line does not continue it.
//
// LineReader reads an open file in large blocks, so a line costs no
// system call of its own. It reads from the handle's current position on
// and, when it is destroyed, leaves the handle positioned just after the
// last line it returned. The handle stays the caller's: the reader never
// closes it. Nothing else should move or read the handle while a reader
// works on it.
//
// Typical use, one logical line at a time until the end of the file:
//
//     LineReader reader(handle);
//     while (!reader.atEnd()) {
//         std::string line;
//         std::vector<std::string> physical = READLINESINCLUDINGCONTINUATION(reader, line);
//         ...
//     }
//     if (reader.readError() != 0) ... stop: the input could not be read to its end
#pragma once

#include "platform/dos/files.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvex {

class LineReader {
public:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    explicit LineReader(kx::dos::Handle handle);
    // The same for a handle whose position the caller knows (0 for a file
    // just opened), which is then not asked of the system.
    LineReader(kx::dos::Handle handle, std::int64_t position) : handle_(handle), blockStart_(position), opened_(true) {}
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // True when no byte is left to read: the end of the file, or a read
    // that failed (readError tells which).
    bool atEnd();
    // The file position just after the last line returned.
    std::int64_t position() const { return blockStart_ + std::int64_t(next_); }
    // 0, or the DOS error number of a read that failed. Reading stops at
    // such a failure as at the end of the file, so a caller that must not
    // work on a partial input checks it.
    int readError() const { return error_; }

    // One physical line without its line end (S_FREADLINE).
    std::string nextLine();
    // The same into a buffer the caller keeps, so that a loop over a whole
    // file reuses one allocation.
    void nextLine(std::string& line);

private:
    // Reads the next block; false when nothing more came.
    bool fill();

    kx::dos::Handle handle_;
    // The block's bytes are only ever written by a read: the buffer is
    // not cleared first.
    std::unique_ptr<char[]> block_;
    std::size_t blockSize_ = 0;    // bytes of the block read
    std::size_t next_ = 0;         // first unread byte of the block
    std::int64_t blockStart_ = 0;  // file position of the block's first byte
    bool opened_ = false;          // the handle could be positioned at all
    bool atEof_ = false;
    int error_ = 0;
};

// One physical line without its line end.
std::string S_FREADLINE(LineReader& reader);

// One physical line without end-of-file marks: when it holds code 26,
// every such mark is removed and trailing blanks are cut.
std::string READLINE(LineReader& reader);

// One logical line, stored into `line`; answers the physical lines it was
// read from (as READLINE gave them), the first one first.
std::vector<std::string> READLINESINCLUDINGCONTINUATION(LineReader& reader, std::string& line);

// The same for the translator's line loop, which keeps its buffers from one
// statement to the next: the physical lines go into physical[0 .. n-1]
// (the vector only grows, its strings keep their capacity) and n is
// answered.
std::size_t READLINESINCLUDINGCONTINUATION(LineReader& reader, std::string& line, std::vector<std::string>& physical);

}  // namespace korvex
