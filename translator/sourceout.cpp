// Buffered writing of a converted file through the run's line writer.
#include "translator/sourceout.h"

#include "frame/services/output.h"

namespace korvex {

void S_SOURCEOUTPUT::WRITE(std::string_view line) {
    pending_.append(line);
    pending_.append("\r\n");
    if (pending_.size() >= kFlushSize) FLUSH();
}

void S_SOURCEOUTPUT::FLUSH() {
    if (pending_.empty()) return;
    // WRITE adds the last CR LF itself.
    std::string_view lines(pending_);
    lines.remove_suffix(2);
    korvex::WRITE(handle_, lines);
    pending_.clear();
}

}  // namespace korvex
