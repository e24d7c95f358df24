// Streaming index files through a temporary name (see page_sink.h).
#include "platform/rdd/page_sink.h"

#include "platform/dos/errors.h"
#include "platform/rdd/errors.h"

#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>

namespace kx::rdd {

namespace {

// Builds a file under a temporary name through a buffer and renames it over the target once it is
// complete. FileSink holds the tail of the file in memory: flushed_ is the file offset where
// buffer_ begins, and flush() moves that border forward. writeFileThrough must flush the sink
// after fill(), since the last part may still be in the buffer.
constexpr std::size_t kBuffer = 1 << 20;

class FileSink : public PageSink {
public:
    explicit FileSink(HostFile& file) : file_(file) {}
    std::uint64_t size() const override { return flushed_ + buffer_.size(); }
    void append(std::string_view b) override {
        buffer_.append(b);
        if (buffer_.size() >= kBuffer) flush();
    }
    void patch(std::uint64_t offset, std::string_view b) override {
        if (offset >= flushed_) buffer_.replace(std::size_t(offset - flushed_), b.size(), b);
        else {
            // A patch that starts before the border may run past it; flushing first puts its whole
            // range in the file.
            flush();
            file_.write(offset, b);
        }
    }
    void flush() {
        file_.write(flushed_, buffer_);
        flushed_ += buffer_.size();
        buffer_.clear();
    }

private:
    HostFile& file_;
    std::string buffer_;
    std::uint64_t flushed_ = 0;
};

std::atomic<unsigned> counter{0};

}  // namespace

void writeFileThrough(const std::string& dosPath, const std::function<void(PageSink&)>& fill) {
    std::string target = hostPath(dosPath);
    // The process id and the counter keep simultaneous writers of one target apart.
    std::string tempDos = dosPath + ".kx" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::string temp = hostPath(tempDos);
    try {
        HostFile file(tempDos, HostFile::Mode::Create);
        FileSink sink(file);
        fill(sink);
        sink.flush();
        struct stat st;
        // The replacement takes over the permission bits of the file it replaces.
        if (::stat(target.c_str(), &st) == 0) ::chmod(temp.c_str(), st.st_mode & 07777);
        file.close();
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            int code = dos::dosErrorFromErrno(errno);
            fail(gencode::kWrite, "Write error: " + dos::dosErrorText(code), dosPath, {}, code);
        }
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

}  // namespace kx::rdd
