// LineBuffer: buffered lines through the run's line writer.
#include "frame/services/linebuffer.h"

#include "frame/services/output.h"
#include "platform/dos/errors.h"

#include <utility>

namespace korvex {

void LineBuffer::WRITE(std::string_view line) {
    if (handle_ == 0 || handle_ == -1) return;
    pending_.append(line);
    pending_.append("\r\n");
    if (pending_.size() >= kFlushSize && !whole_) flush();
}

void LineBuffer::flush() {
    if (pending_.empty()) return;
    // Taken out first: a failure stops the run, and the stop writes its own
    // line, which must not bring these back.
    std::string lines = std::exchange(pending_, std::string());
    // WRITE adds the last CR LF itself.
    korvex::WRITE(handle_, std::string_view(lines).substr(0, lines.size() - 2));
}

void LineBuffer::flushQuietly() {
    if (pending_.empty()) return;
    const int error = kx::dos::lastFileError();
    kx::dos::fileWrite(handle_, std::exchange(pending_, std::string()));
    kx::dos::setLastFileError(error);
}

void LineBuffer::reset(kx::dos::Handle handle) {
    handle_ = handle;
    pending_.clear();
}

}  // namespace korvex
