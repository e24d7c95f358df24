// Physical and logical lines of a source file, read in large blocks.
#include "translator/lines.h"

#include "platform/dos/errors.h"
#include "platform/value/clipper.h"
#include "translator/textfuncs.h"

#include <cstring>

namespace korvex {

namespace {

constexpr char kEofMark = '\x1A';

// Where the comment that a continuation ";" ends begins in the text, or
// npos: the first "//" outside a string literal, else the first "&&"
// outside one. Unlike COMMENTSTRIP this looks at quotes, because here the
// comment is dropped for good: a "//" in "http://..." + ; must not take
// the rest of the statement with it.
std::size_t continuedComment(std::string_view text) {
    std::size_t ampersands = std::string_view::npos;
    char quote = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '/' && text[i + 1] == '/') {
            return i;
        } else if (c == '&' && text[i + 1] == '&' && ampersands == std::string_view::npos) {
            ampersands = i;
        }
    }
    return ampersands;
}

// The text without its trailing white space, in place.
void rtrimInPlace(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && isWhite(text[end - 1])) --end;
    text.resize(end);
}

// Step b of a continuation: the comment (with one white-space character
// before it) and the white space before that are cut off. Only the text
// from `from` on (the last physical line joined) can hold it: the lines
// before had theirs cut when they were joined, and a literal never runs
// from one line into the next.
void cutContinuedComment(std::string& text, std::size_t from) {
    std::size_t p = continuedComment(std::string_view(text).substr(from));
    if (p == std::string::npos) return;
    p += from;
    if (p > 0 && isWhite(text[p - 1])) --p;
    text.resize(p);
    rtrimInPlace(text);
}

// True when the text's last character before trailing white space is ";".
bool continues(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && isWhite(text[end - 1])) --end;
    return end > 0 && text[end - 1] == ';';
}

}  // namespace

LineReader::LineReader(kx::dos::Handle handle) : handle_(handle) {
    const std::int64_t start = kx::dos::fileSeek(handle_, 0, kx::dos::seek_from::current);
    if (start < 0) {
        error_ = kx::dos::lastFileError();
        if (error_ == 0) error_ = kx::dos::error::invalid_handle;
        atEof_ = true;
    } else {
        blockStart_ = start;
        opened_ = true;
    }
}

LineReader::~LineReader() {
    // The handle's own position is wherever the last block ended; put it
    // back just after the last line handed out (where it stands already
    // when the block was used up).
    if (opened_ && next_ < blockSize_) kx::dos::fileSeek(handle_, position(), kx::dos::seek_from::start);
}

bool LineReader::fill() {
    if (atEof_) return false;
    if (!block_) block_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
    blockStart_ += std::int64_t(blockSize_);
    blockSize_ = 0;
    next_ = 0;
    const std::int64_t got = kx::dos::fileRead(handle_, block_.get(), std::int64_t(kBlockSize));
    // A read gives less than asked only at the end of the file or when it
    // failed: either way nothing more is to be read after this block.
    if (got < std::int64_t(kBlockSize)) {
        atEof_ = true;
        error_ = kx::dos::lastFileError();
    }
    if (got <= 0) return false;
    blockSize_ = std::size_t(got);
    return true;
}

bool LineReader::atEnd() {
    if (next_ < blockSize_) return false;
    return !fill();
}

std::string LineReader::nextLine() {
    std::string line;
    nextLine(line);
    return line;
}

void LineReader::nextLine(std::string& line) {
    line.clear();
    while (next_ < blockSize_ || fill()) {
        const char* begin = block_.get() + next_;
        const std::size_t available = blockSize_ - next_;
        const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', available));
        if (lf) {
            const std::size_t length = std::size_t(lf - begin);
            line.append(begin, length);
            next_ += length + 1;
            // CR LF ends a line as a lone LF does; the CR may have come at
            // the end of the block before.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return;
        }
        line.append(begin, available);
        next_ = blockSize_;
    }
    // The last line without a line end, or "" at the end.
}

std::string S_FREADLINE(LineReader& reader) { return reader.nextLine(); }

namespace {

// READLINE into a kept buffer.
void readLineInto(LineReader& reader, std::string& line) {
    reader.nextLine(line);
    if (line.find(kEofMark) != std::string::npos) {
        std::erase(line, kEofMark);
        line = kx::RTrim(line);
    }
}

}  // namespace

std::string READLINE(LineReader& reader) {
    std::string line;
    readLineInto(reader, line);
    return line;
}

std::size_t READLINESINCLUDINGCONTINUATION(LineReader& reader, std::string& line, std::vector<std::string>& physical) {
    std::size_t count = 0;
    auto nextPhysical = [&]() -> std::string& {
        if (physical.size() <= count) physical.emplace_back();
        std::string& slot = physical[count++];
        readLineInto(reader, slot);
        return slot;
    };
    line = nextPhysical();
    // Each join works on the line just joined, never on the whole text
    // so far: a statement continued over many lines takes time in
    // proportion to its length.
    std::size_t last = 0;      // where the last physical line's text begins
    while (continues(line)) {  // the white space it passes over is the last line's
        rtrimInPlace(line);
        line.pop_back();  // the ";"
        rtrimInPlace(line);
        cutContinuedComment(line, std::min(last, line.size()));
        const std::string& next = nextPhysical();
        line += ' ';
        last = line.size();
        line.append(next, leadingWhiteLength(next));
    }
    return count;
}

std::vector<std::string> READLINESINCLUDINGCONTINUATION(LineReader& reader, std::string& line) {
    std::vector<std::string> physical;
    physical.resize(READLINESINCLUDINGCONTINUATION(reader, line, physical));
    return physical;
}

}  // namespace korvex
