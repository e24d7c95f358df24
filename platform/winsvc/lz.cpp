// SZDD expansion through libmspack, over bytes held in memory.
#include "platform/winsvc/lz.h"

#include <mspack.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/dos/files.h"

namespace kx::winsvc {

namespace {

// libmspack reaches its files only through the system it is given; here a
// "file" is a piece of memory to read, or a string to append to. The name
// handed to libmspack, and the file it hands back, is the address of one.
struct MemoryFile {
    std::string_view in;
    std::size_t position = 0;
    std::string* out = nullptr;
    std::size_t limit = 0;  // bytes the output keeps; the rest is dropped
};

MemoryFile* memoryFile(mspack_file* file) { return reinterpret_cast<MemoryFile*>(file); }

constexpr char kMagic[8] = {'S', 'Z', 'D', 'D', '\x88', '\xF0', '\x27', '\x33'};

mspack_file* memOpen(mspack_system*, const char* name, int) {
    return reinterpret_cast<mspack_file*>(const_cast<char*>(name));
}

void memClose(mspack_file*) {}

int memRead(mspack_file* handle, void* buffer, int bytes) {
    MemoryFile* file = memoryFile(handle);
    if (bytes < 0) return -1;
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes), file->in.size() - file->position);
    std::memcpy(buffer, file->in.data() + file->position, n);
    file->position += n;
    return static_cast<int>(n);
}

int memWrite(mspack_file* handle, void* buffer, int bytes) {
    MemoryFile* file = memoryFile(handle);
    if (!file->out || bytes < 0) return -1;
    std::size_t room = file->limit - std::min(file->limit, file->out->size());
    file->out->append(static_cast<const char*>(buffer), std::min<std::size_t>(room, static_cast<std::size_t>(bytes)));
    return bytes;
}

int memSeek(mspack_file* handle, off_t offset, int mode) {
    MemoryFile* file = memoryFile(handle);
    off_t base = mode == MSPACK_SYS_SEEK_START ? 0
                 : mode == MSPACK_SYS_SEEK_CUR ? static_cast<off_t>(file->position)
                                               : static_cast<off_t>(file->in.size());
    off_t to = base + offset;
    if (to < 0 || to > static_cast<off_t>(file->in.size())) return -1;
    file->position = static_cast<std::size_t>(to);
    return 0;
}

off_t memTell(mspack_file* handle) { return static_cast<off_t>(memoryFile(handle)->position); }

void memMessage(mspack_file*, const char*, ...) {}
void* memAlloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void memFree(void* p) { std::free(p); }
void memCopy(void* from, void* to, size_t bytes) { std::memmove(to, from, bytes); }

mspack_system memorySystem = {memOpen,    memClose, memRead, memWrite, memSeek, memTell,
                              memMessage, memAlloc, memFree, memCopy,  nullptr};

int lzError(int mspackError) {
    switch (mspackError) {
    case MSPACK_ERR_OK: return 0;
    case MSPACK_ERR_DATAFORMAT: return lz_error::unknown_algorithm;
    case MSPACK_ERR_NOMEMORY: return lz_error::global_alloc;
    default: return lz_error::read;
    }
}

}  // namespace

bool isSzdd(std::string_view bytes) {
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

Expanded expandSzdd(std::string_view in) {
    Expanded out;
    // libmspack also reads a variant that the LZ library does not know.
    if (!isSzdd(in)) {
        out.error = lz_error::read;
        return out;
    }
    msszdd_decompressor* szdd = mspack_create_szdd_decompressor(&memorySystem);
    if (!szdd) {
        out.error = lz_error::global_alloc;
        return out;
    }
    MemoryFile source{in};
    msszddd_header* header = szdd->open(szdd, reinterpret_cast<const char*>(&source));
    if (!header) {
        out.error = lzError(szdd->last_error(szdd));
        mspack_destroy_szdd_decompressor(szdd);
        return out;
    }
    out.size = static_cast<std::uint32_t>(header->length);
    // The stated size is only a hint for the reservation: a damaged header
    // must not make us reserve gigabytes for a small file.
    out.bytes.reserve(std::min<std::size_t>(out.size, in.size() * 9));
    MemoryFile target{{}, 0, &out.bytes, out.size};
    int error = szdd->extract(szdd, header, reinterpret_cast<const char*>(&target));
    szdd->close(szdd, header);
    mspack_destroy_szdd_decompressor(szdd);
    out.error = lzError(error);
    // libmspack expands until its input ends: data cut short end "well".
    if (out.error == 0 && out.bytes.size() < out.size) out.error = lz_error::read;
    return out;
}

bool LzFile::open(const std::string& dosPath) {
    bytes_.clear();
    size_ = 0;
    position_ = 0;
    compressed_ = false;
    error_ = 0;
    pendingError_ = 0;
    std::optional<std::string> bytes = dos::readWholeFile(dosPath);
    if (!bytes) {
        error_ = lz_error::bad_in_handle;
        return false;
    }
    if (!isSzdd(*bytes)) {
        bytes_ = std::move(*bytes);
        size_ = static_cast<std::int64_t>(bytes_.size());
        return true;
    }
    Expanded expanded = expandSzdd(*bytes);
    pendingError_ = expanded.error;
    bytes_ = std::move(expanded.bytes);
    size_ = expanded.size;
    compressed_ = true;
    return true;
}

std::int64_t LzFile::read(char* buffer, std::int64_t count) {
    if (count <= 0) return 0;
    std::size_t left = bytes_.size() - position_;
    if (pendingError_ != 0 && static_cast<std::uint64_t>(count) >= left) {
        error_ = pendingError_;
        return pendingError_;
    }
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), left);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return static_cast<std::int64_t>(n);
}

}  // namespace kx::winsvc
