// Field value conversion (see field_codec.h).
#include "platform/rdd/field_codec.h"

#include "platform/rdd/bytes.h"
#include "platform/rdd/errors.h"
#include "platform/value/clipper.h"

namespace kx::rdd {

// Converts between the bytes of a record's field and values, with the field's type, width and
// decimals steering both directions. Memo fields take a separate path: the last two functions
// translate only block numbers, and encodeField() refuses type M.
Usual decodeField(const FieldDef& field, std::string_view raw) {
    switch (field.type) {
    case 'N': case 'F': {
        auto n = Val(raw);
        return Number(n.value, field.length, field.decimals);
    }
    case 'D': return SToD(raw);
    case 'L': return !raw.empty() && (raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y');
    // C fields keep their trailing blanks, and memo fields come back as their raw block bytes.
    default: return std::string(raw);
    }
}

namespace {
[[noreturn]] void typeError(const FieldDef& field) {
    fail(gencode::kDataType, "Data type error", {}, field.name);
}
}  // namespace

std::string encodeField(const FieldDef& field, const Usual& value) {
    switch (field.type) {
    case 'C':
        if (!value.isText()) typeError(field);
        return PadR(value.text(), field.length);
    case 'N': case 'F':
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
    // The width alone selects the binary form, so four ASCII digits would be read as a
    // little-endian number.
    if (raw.size() == 4) return getLe(raw.data(), 4);
    std::uint64_t n = 0;
    for (char c : raw) {
        if (c >= '0' && c <= '9') n = n * 10 + std::uint64_t(c - '0');
        else if (c != ' ' && c != '\0') return 0;
        // Checking after each digit keeps n small enough that the next multiplication cannot
        // overflow 64 bits.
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
    // Zero means no memo and is stored as blanks, which memoBlock() reads back as 0.
    if (block == 0) return blankField(field);
    return PadL(std::to_string(block), field.length);
}

}  // namespace kx::rdd
