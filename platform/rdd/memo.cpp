// DBT and FPT memo files (see memo.h).
#include "platform/rdd/memo.h"

#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"
#include "platform/rdd/page_sink.h"

#include <algorithm>

namespace kx::rdd {

namespace {

// Reads and writes memo texts in numbered blocks, in the DBT and the FPT layout. openMemo() picks
// the class, whose constructor checks the header before read() or write() can run. In both layouts
// write() reuses the old blocks when the new text fits them, otherwise appends at the end of the
// file, and then stores the next free block in the header. The caller must keep the block number
// that write() returns, because a longer text moves.
constexpr std::uint32_t kDbtBlock = 512;
constexpr std::uint32_t kFptBlock = 64;
constexpr std::uint32_t kFptHeader = 512;

// Rounds up: 512 bytes take one block of 512, 513 take two, and 0 bytes take none.
std::uint32_t blocksFor(std::uint64_t bytes, std::uint32_t blockSize) {
    return std::uint32_t((bytes + blockSize - 1) / blockSize);
}

class DbtMemo : public MemoFile {
public:
    DbtMemo(const std::string& path, bool readOnly) : MemoFile(path, readOnly) {
        if (file_.size() < kDbtBlock) corrupt(path, "DBT header is truncated");
    }

    std::string read(std::uint32_t block) const override {
        if (block == 0) return {};
        std::uint64_t offset = std::uint64_t(block) * kDbtBlock;
        std::uint64_t size = file_.size();
        if (offset >= size) corrupt(path(), "memo block " + std::to_string(block) + " lies beyond the end of the file");
        std::string text;
        char buf[kDbtBlock];
        // The memo's length is not stored, so blocks are read until the first 0x1A. A memo without
        // one ends at the end of the file.
        while (offset < size) {
            std::size_t n = file_.readSome(offset, buf, sizeof buf);
            if (n == 0) break;
            auto end = std::find(buf, buf + n, '\x1A');
            text.append(buf, end);
            if (end != buf + n) break;
            offset += n;
        }
        return text;
    }

    std::uint32_t write(std::string_view text, std::uint32_t oldBlock) override {
        if (text.empty()) return 0;
        // read() would stop at this byte and lose the rest of the text, so such a text is refused
        // before anything is written.
        if (text.find('\x1A') != std::string_view::npos)
            fail(gencode::kDataType, "A DBT memo cannot hold the byte 0x1A", path());
        // The two closing 0x1A bytes count as well: 510 bytes of text fit one block, 511 need two.
        std::uint32_t need = blocksFor(text.size() + 2, kDbtBlock);
        std::uint32_t block = 0;
        if (oldBlock != 0 && std::uint64_t(oldBlock) * kDbtBlock < file_.size()) {
            // The room is measured from the text now stored there, not from what the blocks once
            // held. A memo of three blocks cut down to 100 bytes counts as one block from then on.
            std::uint32_t had = blocksFor(read(oldBlock).size() + 2, kDbtBlock);
            if (need <= had) block = oldBlock;
        }
        // Taken from the file's size, not from the header, and before the write changes that size.
        // A file of 524 bytes gives block 2; one with just the header gives block 1.
        std::uint32_t nextFree = std::max<std::uint32_t>(1, blocksFor(file_.size(), kDbtBlock));
        if (block == 0) block = nextFree;
        std::string bytes(text);
        bytes += "\x1A\x1A";
        file_.write(std::uint64_t(block) * kDbtBlock, bytes);
        // A reused block starts inside the file and so lies below nextFree; equality therefore
        // means the text was appended.
        if (block == nextFree) nextFree += need;
        char h[4];
        putLe(h, nextFree, 4);
        file_.write(0, std::string_view(h, 4));
        return block;
    }

    void zap() override {
        file_.truncate(0);
        std::string h(kDbtBlock, '\0');
        putLe(&h[0], 1, 4);
        putLe(&h[4], kDbtBlock, 4);
        file_.write(0, h);
    }
};

class FptMemo : public MemoFile {
public:
    FptMemo(const std::string& path, bool readOnly) : MemoFile(path, readOnly) {
        char h[8];
        if (file_.size() < kFptHeader) corrupt(path, "FPT header is truncated");
        file_.readExact(0, h, 8, "FPT header");
        blockSize_ = getBe(h + 6, 2);
        // With bytes 6-7 zero, the four bytes from 4 on can only give a multiple of 65536, so
        // 65536 itself is the one size that passes the next check this way.
        if (blockSize_ == 0) blockSize_ = getBe(h + 4, 4);
        if (blockSize_ < 1 || blockSize_ > 65536) corrupt(path, "FPT block size is invalid");
    }

    std::string read(std::uint32_t block) const override {
        if (block == 0) return {};
        std::uint64_t offset = std::uint64_t(block) * blockSize_;
        std::uint64_t size = file_.size();
        char h[8];
        // Blocks that start inside the header are refused too: with 64-byte blocks these are 1 to
        // 7. The second test also keeps the subtraction in the length check below from wrapping.
        if (offset < kFptHeader || offset + 8 > size)
            corrupt(path(), "memo block " + std::to_string(block) + " lies outside the file");
        file_.readExact(offset, h, 8, "FPT memo block header");
        std::uint32_t length = getBe(h + 4, 4);
        // Checked before the string is allocated, so a damaged length cannot ask for up to 4 GB.
        if (length > size - offset - 8)
            corrupt(path(), "memo at block " + std::to_string(block) + " is longer than the file");
        std::string text(length, '\0');
        file_.readExact(offset + 8, text.data(), length, "FPT memo");
        return text;
    }

    std::uint32_t write(std::string_view text, std::uint32_t oldBlock) override {
        if (text.empty()) return 0;
        if (text.size() > 0xFFFFFFF0u - 8) fail(gencode::kLimit, "Memo too long", path());
        // The 8 bytes of type and length share the first block: with 64-byte blocks 56 bytes of
        // text need one block, 57 need two.
        std::uint32_t need = blocksFor(text.size() + 8, blockSize_);
        std::uint32_t block = 0;
        std::uint64_t size = file_.size();
        if (oldBlock != 0 && std::uint64_t(oldBlock) * blockSize_ + 8 <= size) {
            char h[8];
            file_.readExact(std::uint64_t(oldBlock) * blockSize_, h, 8, "FPT memo block header");
            if (need <= blocksFor(std::uint64_t(getBe(h + 4, 4)) + 8, blockSize_)) block = oldBlock;
        }
        // The first memo must start after the header, so the number is at least 8 with 64-byte
        // blocks.
        std::uint32_t nextFree = std::max(blocksFor(kFptHeader, blockSize_), blocksFor(size, blockSize_));
        if (block == 0) block = nextFree;
        std::string bytes(8, '\0');
        putBe(&bytes[0], 1, 4);
        putBe(&bytes[4], std::uint32_t(text.size()), 4);
        bytes.append(text);
        file_.write(std::uint64_t(block) * blockSize_, bytes);
        if (block == nextFree) nextFree += need;
        char h[4];
        putBe(h, nextFree, 4);
        file_.write(0, std::string_view(h, 4));
        return block;
    }

    void zap() override {
        // The header stays and only its first 8 bytes are rewritten, with the block size the file
        // was opened with rather than the 64 of a new file.
        file_.truncate(kFptHeader);
        char h[8] = {};
        putBe(h, blocksFor(kFptHeader, blockSize_), 4);
        putBe(h + 6, blockSize_, 2);
        file_.write(0, std::string_view(h, 8));
    }

private:
    std::uint32_t blockSize_ = kFptBlock;
};

}  // namespace

std::string memoPath(const std::string& tablePath, MemoKind kind) {
    return withExtension(tablePath, kind == MemoKind::Fpt ? ".FPT" : ".DBT");
}

void createMemo(const std::string& dosPath, MemoKind kind) {
    std::string h;
    if (kind == MemoKind::Fpt) {
        h.assign(kFptHeader, '\0');
        // 512 / 64 = 8, the first block after the header.
        putBe(&h[0], kFptHeader / kFptBlock, 4);
        putBe(&h[6], kFptBlock, 2);
    } else {
        h.assign(kDbtBlock, '\0');
        putLe(&h[0], 1, 4);
        putLe(&h[4], kDbtBlock, 4);
    }
    writeFileThrough(dosPath, [&](PageSink& out) { out.append(h); });
}

std::unique_ptr<MemoFile> openMemo(const std::string& dosPath, MemoKind kind, bool readOnly) {
    if (kind == MemoKind::Fpt) return std::make_unique<FptMemo>(dosPath, readOnly);
    return std::make_unique<DbtMemo>(dosPath, readOnly);
}

}  // namespace kx::rdd
