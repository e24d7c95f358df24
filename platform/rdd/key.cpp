// Key encoding (see key.h).
#include "platform/rdd/key.h"

#include "platform/rdd/errors.h"
#include "platform/value/clipper.h"

#include <bit>
#include <cstring>

namespace kx::rdd {

namespace {

// Turns values into key bytes that sort by plain byte comparison, and back again. keyFormatOf()
// takes type and size from a sample value, and the other functions need that same format and index
// kind. CDX numbers and dates become eight-byte doubles, NTX ones become text. fieldKey() builds a
// key straight from a field's raw bytes without making a value first; it answers false when the
// bytes are not in the exact form it handles.
std::string doubleKey(double v) {
    if (v == 0) v = 0;  // -0 sorts as 0
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    // Positive numbers get the top bit set and negative ones have every bit flipped, so larger
    // values give larger bytes: 1.0 goes from 3FF0... to BFF0..., -1.0 from BFF0... to 400F....
    bits = (bits & (1ull << 63)) ? ~bits : (bits | (1ull << 63));
    std::string out(8, '\0');
    // The highest byte goes first, as byte comparison needs, whatever the host's byte order.
    for (int i = 7; i >= 0; --i, bits >>= 8) out[std::size_t(i)] = char(bits & 0xFF);
    return out;
}

double keyDouble(std::string_view s) {
    std::uint64_t bits = 0;
    // A key shorter than eight bytes is read as if zero bytes followed.
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | std::uint8_t(i < int(s.size()) ? s[std::size_t(i)] : 0);
    // Undoes doubleKey(): a set top bit means the number was not negative.
    bits = (bits & (1ull << 63)) ? (bits & ~(1ull << 63)) : ~bits;
    return std::bit_cast<double>(bits);
}

std::string ntxNumber(double v, int width, int decimals) {
    std::string s = Str(v, width, decimals);
    bool negative = s.find('-') != std::string::npos;
    for (char& c : s)
        if (c == ' ' || c == '-') c = '0';
    // Each digit of a negative number becomes 0x2C minus the digit, which lies below the character
    // 0 and falls as the digit grows. So -12.5 at width 6 is first 0012.5 and then the bytes 2C 2C
    // 2B 2A 2E 27, sorting before every number that is not negative.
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
    case Type::Text:
        f.type = KeyType::Character;
        // The sample's length fixes the key size, at most 240; encodeKey() pads or cuts later
        // values to it.
        f.size = int(std::min<std::size_t>(v.text().size(), 240));
        break;
    case Type::Number:
        f.type = KeyType::Numeric;
        if (kind == IndexKind::Cdx) f.size = 8;
        else {
            // Width is held between 1 and 19 and decimals at 0 or more, whatever the sample
            // carries.
            f.size = std::max(1, std::min(v.number().width, 19));
            f.decimals = std::max(0, v.number().decimals);
        }
        break;
    case Type::Date:
        f.type = KeyType::Date;
        f.size = 8;
        break;
    case Type::Logical:
        f.type = KeyType::Logical;
        f.size = 1;
        break;
    // Size 0 marks a value of a type that has no key form.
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
        // The NTX form, YYYYMMDD, already sorts by date as text.
        return kind == IndexKind::Cdx ? doubleKey(double(v.date().dayNumber())) : DToS(v.date());
    case KeyType::Logical:
        if (!v.isLogical()) keyTypeError();
        return v.logical() ? "T" : "F";
    }
    keyTypeError();
}

std::string seekKey(IndexKind kind, const KeyFormat& f, const Usual& v, bool exact) {
    if (f.type == KeyType::Character) {
        if (!v.isText()) keyTypeError();
        std::string s = v.text().substr(0, std::size_t(f.size));
        // Without exact the key stays as short as the text given, so it can serve as a prefix;
        // with exact, AB is padded with blanks to the full size. Other key types ignore exact.
        return exact ? PadR(s, f.size) : s;
    }
    return encodeKey(kind, f, v);
}

bool fieldKey(IndexKind kind, const KeyFormat& f, char type, int decimals, std::string_view raw, std::string& out) {
    switch (f.type) {
    case KeyType::Character:
        if (type != 'C') return false;
        out.assign(raw.substr(0, std::size_t(f.size)));
        out.resize(std::size_t(f.size), ' ');
        return true;
    case KeyType::Logical:
        if (type != 'L') return false;
        out.assign(!raw.empty() && (raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y') ? "T" : "F");
        return true;
    case KeyType::Date: {
        if (type != 'D' || raw.size() != 8) return false;
        // Blank dates are taken out here because the digit test below would refuse them.
        if (raw == "        ") {
            if (kind == IndexKind::Cdx) out = doubleKey(0);
            else out.assign(raw);
            return true;
        }
        int ymd[3] = {0, 0, 0};
        static constexpr int kStart[3] = {0, 4, 6}, kLength[3] = {4, 2, 2};
        for (int p = 0; p < 3; ++p)
            for (int i = 0; i < kLength[p]; ++i) {
                char c = raw[std::size_t(kStart[p] + i)];
                if (c < '0' || c > '9') return false;
                ymd[p] = ymd[p] * 10 + (c - '0');
            }
        // Digits that form no real date, such as 19990230, give no key here.
        if (!Date::validYmd(ymd[0], ymd[1], ymd[2])) return false;
        if (kind == IndexKind::Cdx) out = doubleKey(double(Date::fromYmd(ymd[0], ymd[1], ymd[2]).dayNumber()));
        else out.assign(raw);
        return true;
    }
    case KeyType::Numeric: {
        if (type != 'N' && type != 'F') return false;
        // the form Str() gives at the field's width and decimals: blanks,
        // an optional minus, the integer digits (no leading zero), the point
        // and exactly the decimals
        std::size_t i = 0, n = raw.size();
        while (i < n && raw[i] == ' ') ++i;
        bool negative = i < n && raw[i] == '-';
        if (negative) ++i;
        std::size_t digits = i;
        std::uint64_t mantissa = 0;
        int count = 0;
        while (i < n && raw[i] >= '0' && raw[i] <= '9')
            mantissa = mantissa * 10 + std::uint64_t(raw[i++] - '0'), ++count;
        // At least one integer digit is needed and no leading zero: 0 passes, 007 and .5 do not.
        if (count == 0 || (count > 1 && raw[digits] == '0')) return false;
        if (decimals > 0) {
            if (i >= n || raw[i] != '.') return false;
            ++i;
            for (int d = 0; d < decimals; ++d, ++i) {
                if (i >= n || raw[i] < '0' || raw[i] > '9') return false;
                mantissa = mantissa * 10 + std::uint64_t(raw[i] - '0');
                ++count;
            }
        }
        // Refuses trailing bytes and a negative zero such as -0.0.
        if (i != n || (negative && mantissa == 0)) return false;
        if (kind == IndexKind::Cdx) {
            // one correctly rounded division: the double strtod() makes
            static constexpr double kTens[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            // Up to 15 digits, both the mantissa and the power of ten are exact doubles, so the
            // division rounds just once: 12.5 is 125 / 10.
            if (count > 15 || decimals > 15) return false;
            double v = double(mantissa) / kTens[decimals];
            out = doubleKey(negative ? -v : v);
            return true;
        }
        // The raw text can serve as the key only when the field has the key's own width and
        // decimals.
        if (f.size != int(n) || f.decimals != decimals) return false;
        out.assign(raw);
        // The same mapping as in ntxNumber(); the two must stay in step, or keys of equal numbers
        // would differ.
        for (char& c : out)
            if (c == ' ' || c == '-') c = '0';
        if (negative)
            for (char& c : out)
                if (c >= '0' && c <= '9') c = char(0x2C - (c - '0'));
        return true;
    }
    }
    return false;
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
        // Only negative keys hold bytes other than digits and the point, so one such byte gives
        // the sign.
        for (char c : t)
            if (c != '.' && (c < '0' || c > '9')) negative = true;
        // The mapping is its own inverse: byte 27 gives 0x2C - 0x27 = 5. The sign is put back
        // after Val() has read the digits.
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
