// The run time's comparison and arithmetic operators over Usuals.
#include "platform/value/usual.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kx {

namespace {

int sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// A computed number: the integer width the run time gives its own results
// and the decimals of the operation.
Number computed(double v, int decimals) { return Number::literal(v, decimals); }

// The whole days of a number added to or taken from a date. A count beyond
// the distance between any two dates gives the empty date whatever its
// size, so it is held at a bound that is beyond too, and its conversion to
// an integer stays defined; NaN counts no days of any date either.
std::int64_t days(double count) {
    constexpr double kBeyondEveryDate = 1e10;
    if (std::isnan(count)) return std::int64_t(kBeyondEveryDate);
    return std::int64_t(std::clamp(std::trunc(count), -kBeyondEveryDate, kBeyondEveryDate));
}

}  // namespace

int compareText(std::string_view left, std::string_view right, bool exact) {
    if (exact) {
        // Trailing blanks of the longer text do not count, down to the
        // length of the shorter one.
        while (left.size() > right.size() && left.back() == ' ') left.remove_suffix(1);
        while (right.size() > left.size() && right.back() == ' ') right.remove_suffix(1);
    }
    // Bytes compare as unsigned values, as memcmp compares them.
    const std::size_t common = std::min(left.size(), right.size());
    if (const int c = common ? std::memcmp(left.data(), right.data(), common) : 0; c != 0) return c < 0 ? -1 : 1;
    if (left.size() == right.size()) return 0;
    // Without EXACT only the right text's length counts: a longer left text
    // whose start matches is equal. Otherwise the longer text is greater.
    if (!exact && left.size() > right.size()) return 0;
    return left.size() < right.size() ? -1 : 1;
}

std::optional<int> compare(const Usual& left, const Usual& right, bool exact) {
    if (left.type() != right.type()) return std::nullopt;
    switch (left.type()) {
    case Type::Logical: return int(left.logical()) - int(right.logical());
    case Type::Number: return sign(left.num() - right.num());
    case Type::Text: return compareText(left.text(), right.text(), exact);
    case Type::Date: {
        const auto d = left.date().daysSince(right.date());
        return d < 0 ? -1 : d > 0 ? 1 : 0;
    }
    default: return std::nullopt;
    }
}

std::optional<bool> equal(const Usual& left, const Usual& right, bool exact) {
    // Nil is settled before compare(), which has no result for it. Nil equals only Nil; against
    // another type the answer is a plain false, not an empty result.
    if (left.isNil() || right.isNil()) return left.isNil() && right.isNil();
    const auto c = compare(left, right, exact);
    if (!c) return std::nullopt;
    return *c == 0;
}

std::optional<bool> identical(const Usual& left, const Usual& right) {
    if (left.isNil() || right.isNil()) return left.isNil() && right.isNil();
    if (left.type() != right.type()) return std::nullopt;
    switch (left.type()) {
    case Type::Text: return left.text() == right.text();
    case Type::Array: return left.arrayRef() == right.arrayRef();
    case Type::Codeblock: return left.codeblock() == right.codeblock();
    case Type::Object: return left.object() == right.object();
    default: return *compare(left, right, true) == 0;
    }
}

std::optional<Usual> plus(const Usual& left, const Usual& right) {
    if (left.isNumber() && right.isNumber()) {
        const double v = left.num() + right.num();
        return Usual(computed(v, std::max(left.number().decimals, right.number().decimals)));
    }
    if (left.isText() && right.isText()) return Usual(left.text() + right.text());
    if (left.isDate() && right.isNumber()) return Usual(left.date().plusDays(days(right.num())));
    if (left.isNumber() && right.isDate()) return Usual(right.date().plusDays(days(left.num())));
    return std::nullopt;
}

std::optional<Usual> minus(const Usual& left, const Usual& right) {
    if (left.isNumber() && right.isNumber()) {
        const double v = left.num() - right.num();
        return Usual(computed(v, std::max(left.number().decimals, right.number().decimals)));
    }
    if (left.isText() && right.isText()) {
        // The left text's trailing blanks move behind the right text.
        const std::string& l = left.text();
        const std::size_t end = l.find_last_not_of(' ');
        const std::size_t keep = end == std::string::npos ? 0 : end + 1;
        return Usual(l.substr(0, keep) + right.text() + std::string(l.size() - keep, ' '));
    }
    if (left.isDate() && right.isNumber()) return Usual(left.date().plusDays(-days(right.num())));
    if (left.isDate() && right.isDate()) return Usual(Number(left.date().daysSince(right.date())));
    return std::nullopt;
}

std::optional<Usual> times(const Usual& left, const Usual& right) {
    if (!left.isNumber() || !right.isNumber()) return std::nullopt;
    const double v = left.num() * right.num();
    // The decimals add up, as in written multiplication: 1.25 * 0.5 is 0.625, with 2 + 1 decimals.
    return Usual(computed(v, left.number().decimals + right.number().decimals));
}

std::optional<Usual> divide(const Usual& left, const Usual& right) {
    // A zero divisor gives the same empty result as operands of the wrong type, so a caller who
    // must tell them apart has to look at the operands.
    if (!left.isNumber() || !right.isNumber() || right.num() == 0) return std::nullopt;
    return Usual(computed(left.num() / right.num(), kDefaultDecimals));
}

std::optional<Usual> modulo(const Usual& left, const Usual& right) {
    if (!left.isNumber() || !right.isNumber() || right.num() == 0) return std::nullopt;
    // fmod takes the sign of the left operand: -7 modulo 3 is -1, not 2.
    const double v = std::fmod(left.num(), right.num());
    return Usual(computed(v, std::max(left.number().decimals, right.number().decimals)));
}

std::optional<Usual> negate(const Usual& operand) {
    if (!operand.isNumber()) return std::nullopt;
    // Works on a copy of the operand, so its width and decimals carry over instead of being set
    // anew by computed().
    Number n = operand.number();
    n.value = -n.value;
    return Usual(n);
}

}  // namespace kx
