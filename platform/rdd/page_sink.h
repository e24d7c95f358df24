// Where an index writer puts the file it makes: pages appended in order,
// and a few patches of bytes already written (headers whose root page is
// known only at the end). A memory image serves tests and the fuzz target;
// the file sink streams a large index to disk without holding it whole,
// into a temporary file that replaces the index only when complete.
#pragma once

#include "platform/rdd/host_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kx::rdd {

class PageSink {
public:
    virtual ~PageSink() = default;
    // Bytes written so far (the offset of the next append).
    virtual std::uint64_t size() const = 0;
    virtual void append(std::string_view bytes) = 0;
    virtual void patch(std::uint64_t offset, std::string_view bytes) = 0;
};

class StringSink : public PageSink {
public:
    std::uint64_t size() const override { return bytes.size(); }
    void append(std::string_view b) override { bytes.append(b); }
    void patch(std::uint64_t offset, std::string_view b) override { bytes.replace(std::size_t(offset), b.size(), b); }
    std::string bytes;
};

// Makes the file at dosPath through fill(): written under a temporary name
// beside it and renamed into place when fill() returns; on any failure the
// temporary file is removed and the old file (if any) stays as it was.
void writeFileThrough(const std::string& dosPath, const std::function<void(PageSink&)>& fill);

}  // namespace kx::rdd
