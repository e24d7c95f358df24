// External merge sort of index keys (see key_sorter.h).
#include "platform/rdd/key_sorter.h"

#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"

#include <algorithm>
#include <cstring>

namespace kx::rdd {

namespace {

constexpr std::size_t kRunBuffer = 256 * 1024;
constexpr std::size_t kPrefetch = 16;  // entries read ahead of the sorted walk

[[noreturn]] void scratchFailed() { fail(gencode::kWrite, "Cannot write the sort's scratch file"); }

}  // namespace

// One sorted run in the scratch file, read back through a small buffer.
struct KeySorter::Run {
    long offset;       // of its next unread byte
    std::size_t left;  // entries not yet read
    std::string buffer;
    std::size_t at = 0;  // of the current entry in buffer
    std::size_t runNo;

    const char* current() const { return buffer.data() + at; }
};

KeySorter::KeySorter(int keySize, bool descending, bool unique, std::size_t budget)
    : keySize_(std::size_t(keySize)), entrySize_(std::size_t(keySize) + 4), descending_(descending), unique_(unique) {
    // the buffer and the sort's (prefix, entry) items, which then hold the
    // sorted entry numbers
    perRun_ = std::max<std::size_t>(1024, budget / (entrySize_ + 16));
}

KeySorter::~KeySorter() {
    if (scratch_) std::fclose(scratch_);
}

int KeySorter::compare(const char* a, const char* b) const {
    int c = std::memcmp(a, b, keySize_);
    return descending_ ? -c : c;
}

void KeySorter::add(std::string_view key, std::uint32_t rec) {
    if (buffer_.capacity() == 0) buffer_.reserve(perRun_ * entrySize_);  // no doubling past the budget
    if (buffer_.size() / entrySize_ >= perRun_) spill();
    std::size_t at = buffer_.size();
    buffer_.resize(at + entrySize_, ' ');
    std::memcpy(buffer_.data() + at, key.data(), std::min(key.size(), keySize_));
    putLe(buffer_.data() + at + keySize_, rec, 4);
}

// Sorts (first 12 key bytes as two numbers, entry) items of 16 bytes: most
// comparisons end on the numbers, the rest compare the remaining bytes;
// the entry number breaks ties, so equal keys stay in the order they came.
// The sorted entry numbers then take the items' place (order(i)).
void KeySorter::sortBuffer() {
    std::size_t n = buffer_.size() / entrySize_;
    // keys that came in order (a number or a date counting up with the
    // records) are taken as they stand
    inOrder_ = true;
    for (std::size_t i = 1; i < n && inOrder_; ++i)
        inOrder_ = compare(buffer_.data() + (i - 1) * entrySize_, buffer_.data() + i * entrySize_) <= 0;
    order_.reset();
    if (inOrder_) return;
    using Item = SortItem;
    static_assert(sizeof(Item) == 16);
    order_ = std::make_unique_for_overwrite<Item[]>(n);
    Item* items = order_.get();
    const char* base = buffer_.data();
    char prefix[12] = {};
    std::size_t head = std::min<std::size_t>(keySize_, 12);
    for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(prefix, base + i * entrySize_, head);
        items[i] = {getBe64(prefix), getBe(prefix + 8, 4), std::uint32_t(i)};
    }
    std::size_t rest = keySize_ > 12 ? keySize_ - 12 : 0;
    bool desc = descending_;
    auto before = [&](const Item& a, const Item& b) {
        int c = a.high != b.high ? (a.high < b.high ? -1 : 1) : a.low != b.low ? (a.low < b.low ? -1 : 1) : 0;
        if (c == 0 && rest)
            c = std::memcmp(base + std::size_t(a.entry) * entrySize_ + 12,
                            base + std::size_t(b.entry) * entrySize_ + 12, rest);
        if (desc) c = -c;
        if (c != 0) return c < 0;
        return a.entry < b.entry;
    };
    std::sort(items, items + n, before);
    // entry i's number goes to bytes 4i..4i+3, which no later item occupies
    char* numbers = reinterpret_cast<char*>(items);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t e = items[i].entry;
        std::memcpy(numbers + 4 * i, &e, 4);
    }
}

const char* KeySorter::sorted(std::size_t i) const {
    if (inOrder_) return buffer_.data() + i * entrySize_;
    const char* numbers = reinterpret_cast<const char*>(order_.get());
    // the entries lie all over the buffer: ask for one a little ahead now,
    // so that it is in the cache when its turn comes
    if (std::size_t ahead = i + kPrefetch; ahead < buffer_.size() / entrySize_) {
        std::uint32_t a;
        std::memcpy(&a, numbers + 4 * ahead, 4);
        __builtin_prefetch(buffer_.data() + std::size_t(a) * entrySize_);
    }
    std::uint32_t e;
    std::memcpy(&e, numbers + 4 * i, 4);
    return buffer_.data() + std::size_t(e) * entrySize_;
}

void KeySorter::spill() {
    if (!scratch_) {
        scratch_ = std::tmpfile();
        if (!scratch_) scratchFailed();
    }
    sortBuffer();
    auto run = std::make_unique<Run>();
    run->offset = std::ftell(scratch_);
    run->left = buffer_.size() / entrySize_;
    run->runNo = runs_.size();
    std::string out;
    out.reserve(kRunBuffer + entrySize_);
    std::size_t n = buffer_.size() / entrySize_;
    for (std::size_t i = 0; i < n; ++i) {
        out.append(sorted(i), entrySize_);
        if (out.size() >= kRunBuffer) {
            if (std::fwrite(out.data(), 1, out.size(), scratch_) != out.size()) scratchFailed();
            out.clear();
        }
    }
    if (!out.empty() && std::fwrite(out.data(), 1, out.size(), scratch_) != out.size()) scratchFailed();
    runs_.push_back(std::move(run));
    buffer_.clear();
    order_.reset();
}

void KeySorter::refill(Run& r) {
    std::size_t n = std::min(r.left, std::max<std::size_t>(1, kRunBuffer / entrySize_));
    r.buffer.resize(n * entrySize_);
    if (std::fseek(scratch_, r.offset, SEEK_SET) != 0 ||
        std::fread(r.buffer.data(), 1, r.buffer.size(), scratch_) != r.buffer.size())
        fail(gencode::kRead, "Cannot read the sort's scratch file");
    r.offset += long(r.buffer.size());
    r.left -= n;
    r.at = 0;
}

// The heap's order: run a comes after run b (equal keys: the earlier run,
// whose records come first, goes first).
bool KeySorter::later(int a, int b) const {
    const Run& x = *runs_[std::size_t(a)];
    const Run& y = *runs_[std::size_t(b)];
    int c = compare(x.current(), y.current());
    return c != 0 ? c > 0 : x.runNo > y.runNo;
}

void KeySorter::startMerge() {
    started_ = true;
    if (!scratch_) {  // one run: straight from memory
        sortBuffer();
        return;
    }
    if (!buffer_.empty()) spill();
    buffer_ = std::string();
    merging_ = true;
    if (std::fflush(scratch_) != 0) scratchFailed();
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        refill(*runs_[i]);
        if (!runs_[i]->buffer.empty()) heap_.push_back(int(i));
    }
    std::make_heap(heap_.begin(), heap_.end(), [this](int a, int b) { return later(a, b); });
}

bool KeySorter::next(std::string_view& key, std::uint32_t& rec) {
    if (!started_) startMerge();
    auto cmp = [this](int a, int b) { return later(a, b); };
    while (true) {
        const char* e = nullptr;
        if (!merging_) {
            if (emitted_ >= buffer_.size() / entrySize_) return false;
            e = sorted(emitted_++);
        } else {
            if (heap_.empty()) return false;
            std::pop_heap(heap_.begin(), heap_.end(), cmp);
            Run& r = *runs_[std::size_t(heap_.back())];
            current_.assign(r.current(), entrySize_);  // outlives a refill of the run's buffer
            e = current_.data();
            r.at += entrySize_;
            if (r.at >= r.buffer.size() && r.left > 0) refill(r);
            if (r.at < r.buffer.size()) std::push_heap(heap_.begin(), heap_.end(), cmp);
            else heap_.pop_back();
        }
        if (unique_) {
            if (haveLast_ && std::memcmp(lastKey_.data(), e, keySize_) == 0) continue;
            lastKey_.assign(e, keySize_);
            haveLast_ = true;
        }
        key = std::string_view(e, keySize_);
        rec = getLe(e + keySize_, 4);
        return true;
    }
}

}  // namespace kx::rdd
