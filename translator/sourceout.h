// The converted file being written: lines gathered in memory and handed to
// the line writer WRITE in large pieces.
//
// A converted file has as many lines as its source; writing each through
// its own system call would cost more than converting it. The lines are
// kept with their CR LF and written when the buffer is full and at
// FLUSH, through WRITE, so a failed write stops the run with WRITE's own
// message. What was not flushed when a run stops is not written: the file
// of a failed run is incomplete anyway.
#pragma once

#include "platform/dos/files.h"

#include <string>
#include <string_view>

namespace korvex {

class S_SOURCEOUTPUT {
public:
    static constexpr std::size_t kFlushSize = 64 * 1024;

    explicit S_SOURCEOUTPUT(kx::dos::Handle handle) : handle_(handle) {}
    S_SOURCEOUTPUT(const S_SOURCEOUTPUT&) = delete;
    S_SOURCEOUTPUT& operator=(const S_SOURCEOUTPUT&) = delete;

    // One line; CR LF is added.
    void WRITE(std::string_view line);
    // Everything gathered so far goes to the file.
    void FLUSH();

    kx::dos::Handle HANDLE() const { return handle_; }

private:
    kx::dos::Handle handle_;
    std::string pending_;  // whole lines, each ending in CR LF
};

}  // namespace korvex
