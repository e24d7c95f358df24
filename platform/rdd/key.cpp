// Key encoding (see key.h).
#include "platform/rdd/key.h"

#include "platform/rdd/errors.h"
#include "platform/value/clipper.h"

#include <bit>
#include <cstring>

namespace kx::rdd {

namespace {

// Turns values into index key bytes and back, for NTX and CDX orders. keyFormatOf() takes type and
// size from a sample value, and the same KeyFormat must then go to encodeKey(), seekKey() and
// decodeKey(), since the stored bytes do not tell their own type. NTX numbers stay text through
// ntxNumber(), while CDX numbers and dates pass through doubleKey() and its inverse keyDouble().
// The functions share no state, and a value that does not match the format ends in keyTypeError().
std::string doubleKey(double v) {
    if (v == 0) v = 0;  // -0 sorts as 0
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    bits = (bits & (1ull << 63)) ? ~bits : (bits | (1ull << 63));
    std::string out(8, '\0');
    for (int i = 7; i >= 0; --i, bits >>= 8) out[std::size_t(i)] = char(bits & 0xFF);
    return out;
}

double keyDouble(std::string_view s) {
    std::uint64_t bits = 0;
    // Bytes missing at the end count as 0x00, so a key stored without its trailing zero bytes
    // gives the same double.
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | std::uint8_t(i < int(s.size()) ? s[std::size_t(i)] : 0);
    bits = (bits & (1ull << 63)) ? (bits & ~(1ull << 63)) : ~bits;
    return std::bit_cast<double>(bits);
}

// With width 3 and no decimals, 5 gives "005", while -5 goes from " -5" to "005" and then to the
// bytes 2C 2C 27. These lie below '.' and '0', and a larger digit gives a smaller byte, so -7
// sorts before -5.
std::string ntxNumber(double v, int width, int decimals) {
    std::string s = Str(v, width, decimals);
    bool negative = s.find('-') != std::string::npos;
    for (char& c : s)
        if (c == ' ' || c == '-') c = '0';
    if (negative)
        for (char& c : s)
            if (c >= '0' && c <= '9') c = char(0x2C - (c - '0'));
    return s;
}

[[noreturn]] void keyTypeError() { fail(gencode::kDataType, "Key value of the wrong type for its order"); }

}  // namespace

KeyFormat keyFormatOf(IndexKind kind, const Usual& v) {
    KeyFormat f;
    switch (v.type()) {
    case Type::Text: f.type = KeyType::Character; f.size = int(std::min<std::size_t>(v.text().size(), 240)); break;
    case Type::Number:
        f.type = KeyType::Numeric;
        if (kind == IndexKind::Cdx) f.size = 8;
        else {
            f.size = std::max(1, std::min(v.number().width, 19));
            f.decimals = std::max(0, v.number().decimals);
        }
        break;
    case Type::Date: f.type = KeyType::Date; f.size = 8; break;
    case Type::Logical: f.type = KeyType::Logical; f.size = 1; break;
    default: f.size = 0;
    }
    return f;
}

std::string encodeKey(IndexKind kind, const KeyFormat& f, const Usual& v) {
    switch (f.type) {
    case KeyType::Character:
        if (!v.isText()) keyTypeError();
        return PadR(v.text(), f.size);
    case KeyType::Numeric:
        if (!v.isNumber()) keyTypeError();
        return kind == IndexKind::Cdx ? doubleKey(v.num()) : ntxNumber(v.num(), f.size, f.decimals);
    case KeyType::Date:
        if (!v.isDate()) keyTypeError();
        return kind == IndexKind::Cdx ? doubleKey(double(v.date().dayNumber())) : DToS(v.date());
    case KeyType::Logical:
        if (!v.isLogical()) keyTypeError();
        return v.logical() ? "T" : "F";
    }
    // Reached only when the format's type is none of the enumerators; the call does not return, so
    // no key is made up.
    keyTypeError();
}

std::string seekKey(IndexKind kind, const KeyFormat& f, const Usual& v, bool exact) {
    if (f.type == KeyType::Character) {
        if (!v.isText()) keyTypeError();
        std::string s = v.text().substr(0, std::size_t(f.size));
        return exact ? PadR(s, f.size) : s;
    }
    return encodeKey(kind, f, v);
}

Usual decodeKey(IndexKind kind, const KeyFormat& f, std::string_view s) {
    switch (f.type) {
    case KeyType::Character: return std::string(s);
    case KeyType::Logical: return !s.empty() && s[0] == 'T';
    case KeyType::Date:
        if (kind == IndexKind::Cdx) return Date::fromDayNumber(std::int32_t(keyDouble(s)));
        return SToD(s);
    case KeyType::Numeric: {
        if (kind == IndexKind::Cdx) return Number::literal(keyDouble(s), kDefaultDecimals);
        std::string t(s);
        bool negative = false;
        // A byte that is neither digit nor point marks a negative key. Subtracting it from 0x2C
        // gives the digit back: 0x27 becomes 5.
        for (char c : t)
            if (c != '.' && (c < '0' || c > '9')) negative = true;
        if (negative)
            for (char& c : t)
                if (c != '.') c = char('0' + (0x2C - c));
        double value = Val(t).value;
        return Number(negative ? -value : value, f.size, f.decimals);
    }
    }
    return {};
}

}  // namespace kx::rdd
