// The text functions of the run time: case, trimming, padding, substrings
// and search. Bytes throughout; positions 1-based.
#include "platform/value/clipper.h"

#include <algorithm>
#include <cstring>

namespace kx {

namespace {

// Turns zero and negative lengths into 0 before the cast, since -1 cast straight to std::size_t
// would wrap to a huge length. The padding, repeating and cutting functions below rely on this for
// their int arguments.
std::size_t count(int n) { return n > 0 ? std::size_t(n) : 0; }

// The first occurrence of a non-empty needle at or after `from`, npos when
// there is none. The C library's memmem takes time linear in both texts,
// where a plain find can take their product (a long needle of "a"s ending
// in "b" tried at every place of a long text of "a"s).
std::size_t find(std::string_view haystack, std::string_view needle, std::size_t from = 0) {
    if (from > haystack.size() || haystack.size() - from < needle.size()) return std::string_view::npos;
    const void* at = ::memmem(haystack.data() + from, haystack.size() - from, needle.data(), needle.size());
    return at ? std::size_t(static_cast<const char*>(at) - haystack.data()) : std::string_view::npos;
}

}  // namespace

// The case of one range of letters flipped. Without a branch the loop
// works on many bytes at once.
std::string flipCase(std::string_view text, char first) {
    std::string r(text);
    for (char& c : r) c = char(c ^ (static_cast<unsigned char>(c - first) < 26 ? 0x20 : 0));
    return r;
}

std::string Upper(std::string_view text) { return flipCase(text, 'a'); }

std::string Lower(std::string_view text) { return flipCase(text, 'A'); }

std::string RTrim(std::string_view text) {
    // Only blanks count as trailing; tabs and line ends stay. For "ab  " end is 1, so two bytes
    // are kept.
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string Trim(std::string_view text) { return RTrim(text); }

std::string LTrim(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string AllTrim(std::string_view text) { return LTrim(RTrim(text)); }

std::string_view trimChars(std::string_view text, std::string_view chars) {
    const std::size_t start = text.find_first_not_of(chars);
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(chars);
    return text.substr(start, end - start + 1);
}

std::string PadR(std::string_view text, int length, char fill) {
    const std::size_t n = count(length);
    if (text.size() >= n) return std::string(text.substr(0, n));
    return std::string(text) + std::string(n - text.size(), fill);
}

std::string PadL(std::string_view text, int length, char fill) {
    const std::size_t n = count(length);
    // Text that is too long loses its right end here too, although the padding goes on the left:
    // "12345" at length 3 gives "123".
    if (text.size() >= n) return std::string(text.substr(0, n));
    return std::string(n - text.size(), fill) + std::string(text);
}

std::string PadC(std::string_view text, int length, char fill) {
    const std::size_t n = count(length);
    if (text.size() >= n) return std::string(text.substr(0, n));
    // An odd fill byte goes to the right: "ab" at length 5 gets one on the left and two on the
    // right.
    const std::size_t left = (n - text.size()) / 2;
    return std::string(left, fill) + std::string(text) + std::string(n - text.size() - left, fill);
}

std::string Replicate(std::string_view text, int times) {
    // The work is the result's, whatever the count: an empty text gives ""
    // at once, and the copies double what is already there.
    if (text.empty() || times < 1) return {};
    const std::size_t total = text.size() * std::size_t(times);
    std::string r;
    r.reserve(total);
    r.append(text);
    while (r.size() < total) r.append(r, 0, std::min(r.size(), total - r.size()));
    return r;
}

std::string Space(int n) { return std::string(count(n), ' '); }

std::string Left(std::string_view text, int n) { return std::string(text.substr(0, count(n))); }

std::string Right(std::string_view text, int n) {
    // Capped at the text's size so that the subtraction below cannot wrap; a larger n gives the
    // whole text.
    const std::size_t k = std::min(count(n), text.size());
    return std::string(text.substr(text.size() - k));
}

std::string SubStr(std::string_view text, int start) {
    return SubStr(text, start, int(std::min<std::size_t>(text.size(), 0x7fffffff)));
}

std::string SubStr(std::string_view text, int start, int length) {
    // Offset from the front: start 0 and 1 both mean the first byte; a
    // negative start counts from the end and clamps to the first byte.
    const long long size = (long long)text.size();
    long long offset;
    // With "abcdef", start -2 gives offset 4, the "e"; start -9 gives -3, which becomes 0.
    if (start < 0) {
        offset = size + start;
        if (offset < 0) offset = 0;
    } else {
        offset = start > 0 ? start - 1 : 0;
    }
    // An offset past the end has to return here, because substr throws std::out_of_range for one.
    // A length running past the end needs no check, as substr stops there.
    if (offset >= size || length < 1) return {};
    return std::string(text.substr(std::size_t(offset), count(length)));
}

int At(std::string_view needle, std::string_view haystack) {
    if (needle.empty()) return 0;
    const std::size_t pos = find(haystack, needle);
    return pos == std::string_view::npos ? 0 : int(pos + 1);
}

int RAt(std::string_view needle, std::string_view haystack) {
    if (needle.empty()) return 0;
    // The last occurrence is found, but its position still counts from the front: "a" in "banana"
    // gives 6.
    const std::size_t pos = haystack.rfind(needle);
    return pos == std::string_view::npos ? 0 : int(pos + 1);
}

std::string StrTran(std::string_view text, std::string_view search, std::string_view replace) {
    if (search.empty()) return std::string(text);
    std::string r;
    std::size_t from = 0;
    for (std::size_t pos; (pos = find(text, search, from)) != std::string_view::npos; from = pos + search.size()) {
        r.append(text.substr(from, pos - from));
        r.append(replace);
    }
    r.append(text.substr(from));
    return r;
}

std::string Stuff(std::string_view text, int start, int deleteCount, std::string_view insert) {
    // A start below 2 means the front, and one past the end appends. For "abcdef", start 3,
    // deleteCount 2 and insert "XY", at is 2 and the result is "abXYef".
    const std::size_t at = std::min(start > 1 ? std::size_t(start - 1) : 0, text.size());
    const std::size_t del = std::min(count(deleteCount), text.size() - at);
    std::string r(text.substr(0, at));
    r.append(insert);
    r.append(text.substr(at + del));
    return r;
}

}  // namespace kx
