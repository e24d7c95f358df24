// Field value conversion (see field_codec.h).
#include "platform/rdd/field_codec.h"

#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"
#include "platform/value/clipper.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace kx::rdd {

// Converts between the raw bytes of a record's field and values, choosing by the field's type
// letter. Reading raises no type error itself, while writing checks the value's type first and
// throws when it does not fit. encodeFieldInto() writes text and whole numbers straight into the
// record and sends the rest through encodeField(). Memo fields hold a block number and go through
// memoBlock() and memoBlockField() instead.
Usual decodeField(const FieldDef& field, std::string_view raw) {
    switch (field.type) {
    case 'N':
    case 'F': {
        auto n = Val(raw);
        return Number(n.value, field.length, field.decimals);
    }
    case 'D': return SToD(raw);
    case 'L': return !raw.empty() && (raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y');
    default: return std::string(raw);
    }
}

namespace {
[[noreturn]] void typeError(const FieldDef& field) { fail(gencode::kDataType, "Data type error", {}, field.name); }
}  // namespace

static bool wholeNumberInto(const FieldDef& field, double v, char* out);

// A whole number as Str() writes it at the field's width and decimals
// (the digits, a minus, the point and zero decimals), straight into the
// field; false when the value is not whole or too large for exact digits.
static bool wholeNumberInto(const FieldDef& field, double v, char* out) {
    // The comparison is negated so that NaN fails it too; below 1e15 the cast to long long is
    // exact.
    if (!(std::fabs(v) < 1e15) || v != std::floor(v)) return false;
    auto whole = static_cast<long long>(v);
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, whole < 0 ? -whole : whole);
    std::size_t n = std::size_t(end - digits);
    // For -12 at width 8 with 2 decimals, n is 2 and need is 2 + 1 + 3 = 6, so two blanks go
    // before -12.00.
    std::size_t need = n + (whole < 0 ? 1 : 0) + (field.decimals > 0 ? std::size_t(field.decimals) + 1 : 0);
    std::size_t width = std::size_t(field.length);
    if (need > width) {
        std::memset(out, '*', width);  // too wide: the overflow mark
        return true;
    }
    char* p = out;
    std::memset(p, ' ', width - need);
    p += width - need;
    if (whole < 0) *p++ = '-';
    std::memcpy(p, digits, n);
    p += n;
    if (field.decimals > 0) {
        *p++ = '.';
        std::memset(p, '0', std::size_t(field.decimals));
    }
    return true;
}

void encodeFieldInto(const FieldDef& field, const Usual& value, char* out) {
    std::size_t width = std::size_t(field.length);
    switch (field.type) {
    case 'C': {
        if (!value.isText()) typeError(field);
        const std::string& t = value.text();
        std::size_t n = std::min(t.size(), width);
        std::memcpy(out, t.data(), n);
        std::memset(out + n, ' ', width - n);
        return;
    }
    case 'N':
    case 'F':
        if (!value.isNumber()) typeError(field);
        // False means nothing was written yet, and the value takes the Str() path below.
        if (wholeNumberInto(field, value.num(), out)) return;
        break;
    default: break;
    }
    std::string raw = encodeField(field, value);
    // The record's next field starts right after width bytes, so a longer text must be cut here.
    std::memcpy(out, raw.data(), std::min(raw.size(), width));
}

std::string encodeField(const FieldDef& field, const Usual& value) {
    switch (field.type) {
    case 'C':
        if (!value.isText()) typeError(field);
        return PadR(value.text(), field.length);
    case 'N':
    case 'F':
        if (!value.isNumber()) typeError(field);
        return Str(value.num(), field.length, field.decimals);
    case 'D':
        if (!value.isDate()) typeError(field);
        return DToS(value.date());
    case 'L':
        if (!value.isLogical()) typeError(field);
        return value.logical() ? "T" : "F";
    default: typeError(field);
    }
}

std::uint32_t memoBlock(std::string_view raw) {
    // The size alone tells the two forms apart: four bytes are read as binary even if they look
    // like digits.
    if (raw.size() == 4) return getLe(raw.data(), 4);
    std::uint64_t n = 0;
    for (char c : raw) {
        if (c >= '0' && c <= '9') n = n * 10 + std::uint64_t(c - '0');
        else if (c != ' ' && c != '\0') return 0;
        // Testing after each character keeps n within 32 bits before the next multiplication, so
        // the 64-bit sum cannot wrap however long the field is.
        if (n > 0xFFFFFFFFu) return 0;
    }
    return std::uint32_t(n);
}

std::string memoBlockField(const FieldDef& field, std::uint32_t block) {
    if (field.length == 4) {
        std::string raw(4, '\0');
        putLe(raw.data(), block, 4);
        return raw;
    }
    // Block 0 stands for no memo; the blanks written for it read back as 0 in memoBlock().
    if (block == 0) return blankField(field);
    return PadL(std::to_string(block), field.length);
}

}  // namespace kx::rdd
