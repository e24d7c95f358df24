// Lines of a file gathered in memory and handed to the line writer WRITE
// (output.h) in large pieces.
//
// Writing every line of a converted or generated file, or of the log,
// through a system call of its own costs more than making the line. The
// lines are kept with their CR LF and go out when the buffer is full and
// at flush, through WRITE, so a failed write stops the run with WRITE's own
// message ("Error (n, text) writing file") wherever it is found. The owner
// of the file decides what happens to the lines still gathered when a run
// stops: flushQuietly writes them without a word about a failure (the run
// is stopping already), destruction forgets them.
//
// A buffer of handle 0 or -1 (a file that is not open) gathers nothing and
// never fails, as WRITE does with such a handle.
#pragma once

#include "platform/dos/files.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace korvex {

class LineBuffer {
public:
    static constexpr std::size_t kFlushSize = 64 * 1024;

    explicit LineBuffer(kx::dos::Handle handle = 0) : handle_(handle) {}
    // A buffer that writes nothing before flush when `whole` is true, so
    // that the whole text can still be changed (GATHERED) before it goes.
    LineBuffer(kx::dos::Handle handle, bool whole) : handle_(handle), whole_(whole) {}
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    // One line; CR LF is added.
    void WRITE(std::string_view line);
    // Everything gathered so far goes to the file through WRITE. What a
    // failed write could not store is not tried again.
    void flush();
    // The same, with no fatal stop when it fails, and the platform's last
    // file error left as it was.
    void flushQuietly();

    kx::dos::Handle handle() const { return handle_; }
    // The lines gathered and not yet written, each ending in CR LF; a
    // change must leave whole lines.
    std::string& GATHERED() { return pending_; }
    // Another file: what was gathered for the last one is forgotten.
    void reset(kx::dos::Handle handle);

private:
    kx::dos::Handle handle_;
    bool whole_ = false;
    std::string pending_;  // whole lines, each ending in CR LF
};

}  // namespace korvex
