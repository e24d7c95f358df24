// The built-in functions of compiled expressions, with the run time's results.
//
// The table at the end lists them by name. Each function checks its
// arguments as the run time does: an argument of the wrong type raises an
// argument error with the function's name and subcode; a NIL argument in an
// optional position counts as not given.
#include "platform/macro/builtins.h"

#include "platform/macro/budget.h"
#include "platform/macro/functions.h"
#include "platform/macro/runtime_error.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kx::macro {

Usual Descend(const Usual& value) {
    switch (value.type()) {
    case Type::Text: {
        std::string out = value.text();
        for (char& c : out) c = char((256 - static_cast<unsigned char>(c)) & 0xFF);
        return Usual(std::move(out));
    }
    case Type::Number: {
        if (auto r = negate(value)) return *r;
        return Usual();
    }
    case Type::Date: return Usual(Number(-std::int64_t(value.date().dayNumber())));
    case Type::Logical: return Usual(!value.logical());
    default: return Usual();
    }
}

namespace detail {

namespace {

using Args = std::span<const Usual>;

// The most decimals ROUND() keeps; a double has no more significant digits.
constexpr int kMaxRoundDecimals = 17;

// The argument at i, NIL when not given.
const Usual& arg(Args a, std::size_t i) {
    static const Usual nil;
    return i < a.size() ? a[i] : nil;
}

std::vector<Usual> copy(Args a) { return {a.begin(), a.end()}; }

// The argument error of the named built-in.
Usual bad(std::string_view name, Args a);
// Its string overflow: asked for a text longer than kMaxStringLength.
Usual overflow(std::string_view name, Args a);

// A numeric argument as an int: NaN counts as 0, and magnitudes beyond
// any length or position are clamped so that the conversion is defined.
int toInt(double v) {
    if (std::isnan(v)) return 0;
    return int(std::clamp(v, -1e9, 1e9));
}

bool fits(double length) { return length <= double(kMaxStringLength); }
// Whether STR() of the number, as it carries its width, fits a text.
bool fits(const Usual& v) { return !v.isNumber() || fits(double(v.number().width)); }

DateSettings dates(Environment* env) { return env ? env->dateSettings() : DateSettings{}; }

// Width and decimals of whole-number results.
Usual whole(double v, int width) { return Usual(Number(v, width, 0)); }

// Round half away from zero at `decimals` places, as the run time does.
// A value that binary floating point holds a hair below the half (1.005)
// counts as the half, as its decimal text says.
double roundHalfAway(double value, int decimals) {
    const double scale = std::pow(10.0, std::abs(decimals));
    const double x = decimals >= 0 ? value * scale : value / scale;
    const double t = std::trunc(x);
    const double frac = std::fabs(x - t);
    double r;
    if (std::fabs(frac - 0.5) <= 1e-9 * std::max(1.0, std::fabs(x))) r = t + (x < 0 ? -1 : 1);
    else r = std::round(x);
    return decimals >= 0 ? r / scale : r * scale;
}

// ---- Case, trimming, substrings ----

Usual fnUpper(Args a, Environment*) {
    if (!arg(a, 0).isText()) return bad("UPPER", a);
    return Usual(Upper(a[0].text()));
}
Usual fnLower(Args a, Environment*) {
    if (!arg(a, 0).isText()) return bad("LOWER", a);
    return Usual(Lower(a[0].text()));
}
Usual fnTrim(Args a, Environment*) {
    if (!arg(a, 0).isText()) return bad("TRIM", a);
    return Usual(RTrim(a[0].text()));
}
Usual fnRTrim(Args a, Environment*) {
    if (!arg(a, 0).isText()) return bad("RTRIM", a);
    return Usual(RTrim(a[0].text()));
}
Usual fnLTrim(Args a, Environment*) {
    if (!arg(a, 0).isText()) return bad("LTRIM", a);
    return Usual(LTrim(a[0].text()));
}
Usual fnAllTrim(Args a, Environment*) {
    if (!arg(a, 0).isText()) return bad("ALLTRIM", a);
    return Usual(AllTrim(a[0].text()));
}
Usual fnSubStr(Args a, Environment*) {
    const Usual& n = arg(a, 2);
    if (!arg(a, 0).isText() || !arg(a, 1).isNumber() || !(n.isNil() || n.isNumber())) return bad("SUBSTR", a);
    const int start = toInt(a[1].num());
    if (n.isNil()) return Usual(SubStr(a[0].text(), start));
    return Usual(SubStr(a[0].text(), start, toInt(n.num())));
}
Usual fnLeft(Args a, Environment*) {
    if (!arg(a, 0).isText() || !arg(a, 1).isNumber()) return bad("LEFT", a);
    return Usual(Left(a[0].text(), toInt(a[1].num())));
}
Usual fnRight(Args a, Environment*) {
    if (!arg(a, 0).isText() || !arg(a, 1).isNumber()) return bad("RIGHT", a);
    return Usual(Right(a[0].text(), toInt(a[1].num())));
}
Usual fnAt(Args a, Environment*) {
    if (!arg(a, 0).isText() || !arg(a, 1).isText()) return bad("AT", a);
    return Usual(At(a[0].text(), a[1].text()));
}
Usual fnSpace(Args a, Environment*) {
    if (!arg(a, 0).isNumber()) return bad("SPACE", a);
    if (!fits(a[0].num())) return overflow("SPACE", a);
    return Usual(Space(toInt(a[0].num())));
}
Usual fnReplicate(Args a, Environment*) {
    if (!arg(a, 0).isText() || !arg(a, 1).isNumber()) return bad("REPLICATE", a);
    if (!fits(double(a[0].text().size()) * a[1].num())) return overflow("REPLICATE", a);
    return Usual(Replicate(a[0].text(), toInt(a[1].num())));
}

// ---- Padding: texts, numbers (as STR() without leading blanks) and dates;
// any other value, or a length that is no number, gives "" ----

using Padder = std::string (*)(std::string_view, int, char);
Usual pad(Args a, Environment* env, Padder padder, std::string_view name) {
    const Usual& v = arg(a, 0);
    if (!arg(a, 1).isNumber()) return Usual(std::string());
    if (!fits(a[1].num()) || !fits(v)) return overflow(name, a);
    std::string text;
    if (v.isText()) text = v.text();
    else if (v.isNumber()) text = LTrim(Str(v.number()));
    else if (v.isDate()) text = DToC(v.date(), dates(env));
    else return Usual(std::string());  // other types have no text to pad
    const Usual& fill = arg(a, 2);
    const char f = fill.isText() && !fill.text().empty() ? fill.text()[0] : ' ';
    return Usual(padder(text, toInt(a[1].num()), f));
}
Usual fnPadR(Args a, Environment* env) { return pad(a, env, PadR, "PADR"); }
Usual fnPadL(Args a, Environment* env) { return pad(a, env, PadL, "PADL"); }
Usual fnPadC(Args a, Environment* env) { return pad(a, env, PadC, "PADC"); }

// ---- Numbers ----

// STR() and STRZERO(): (number [, width [, decimals]]).
template <std::string (*ByNumber)(const Number&), std::string (*ByWidth)(double, int),
          std::string (*ByWidthDecimals)(double, int, int)>
Usual strLike(Args a, std::string_view name) {
    const Usual &n = arg(a, 0), &w = arg(a, 1), &d = arg(a, 2);
    if (!n.isNumber() || !(w.isNil() || w.isNumber()) || !(d.isNil() || d.isNumber())) return bad(name, a);
    if (!fits(n) || !fits(w.numOr(0)) || !fits(d.numOr(0))) return overflow(name, a);
    if (w.isNil()) {
        if (d.isNil()) return Usual(ByNumber(n.number()));
        // Decimals without a width: the number's own width for its integer part.
        const int dec = toInt(d.num());
        const int intPart = n.number().width - (n.number().decimals > 0 ? n.number().decimals + 1 : 0);
        return Usual(ByWidthDecimals(n.num(), intPart + (dec > 0 ? dec + 1 : 0), dec));
    }
    if (d.isNil()) return Usual(ByWidth(n.num(), toInt(w.num())));
    return Usual(ByWidthDecimals(n.num(), toInt(w.num()), toInt(d.num())));
}
std::string strNumber(const Number& n) { return Str(n); }
std::string strWidth(double v, int w) { return Str(v, w); }
std::string strWidthDec(double v, int w, int d) { return Str(v, w, d); }
std::string zeroNumber(const Number& n) { return StrZero(n); }
std::string zeroWidth(double v, int w) { return StrZero(v, w); }
std::string zeroWidthDec(double v, int w, int d) { return StrZero(v, w, d); }

Usual fnStr(Args a, Environment*) { return strLike<strNumber, strWidth, strWidthDec>(a, "STR"); }
Usual fnStrZero(Args a, Environment*) { return strLike<zeroNumber, zeroWidth, zeroWidthDec>(a, "STRZERO"); }
Usual fnVal(Args a, Environment*) {
    if (!arg(a, 0).isText()) return bad("VAL", a);
    return Usual(Val(a[0].text()));
}
Usual fnInt(Args a, Environment*) {
    if (!arg(a, 0).isNumber()) return bad("INT", a);
    const Number& n = a[0].number();
    // The integer part keeps the width the number's integer digits had.
    const int intWidth = std::max(1, n.width - (n.decimals > 0 ? n.decimals + 1 : 0));
    return whole(std::trunc(n.value), intWidth);
}
Usual fnAbs(Args a, Environment*) {
    if (!arg(a, 0).isNumber()) return bad("ABS", a);
    const Number& n = a[0].number();
    return Usual(Number(std::fabs(n.value), n.width, n.decimals));
}
Usual fnRound(Args a, Environment*) {
    if (!arg(a, 0).isNumber() || !arg(a, 1).isNumber()) return bad("ROUND", a);
    // Beyond the decimals a double holds, rounding changes nothing.
    const int decimals = std::clamp(toInt(a[1].num()), -kMaxRoundDecimals, kMaxRoundDecimals);
    return Usual(Number::literal(roundHalfAway(a[0].num(), decimals), std::max(0, decimals)));
}
Usual fnLen(Args a, Environment*) {
    const Usual& v = arg(a, 0);
    if (v.isText()) return Usual(Number(std::int64_t(v.text().size())));
    if (v.isArray()) return Usual(Number(std::int64_t(v.elements().size())));
    return bad("LEN", a);
}

// ---- Dates ----

Usual fnDToS(Args a, Environment*) {
    if (!arg(a, 0).isDate()) return bad("DTOS", a);
    return Usual(DToS(a[0].date()));
}
Usual fnSToD(Args a, Environment*) {
    if (!arg(a, 0).isText()) return bad("STOD", a);
    return Usual(SToD(a[0].text()));
}
Usual fnDToC(Args a, Environment* env) {
    if (!arg(a, 0).isDate()) return bad("DTOC", a);
    return Usual(DToC(a[0].date(), dates(env)));
}
Usual fnCToD(Args a, Environment* env) {
    if (!arg(a, 0).isText()) return bad("CTOD", a);
    return Usual(CToD(a[0].text(), dates(env)));
}
Usual fnDate(Args, Environment* env) { return Usual(env ? env->today() : Environment::hostToday()); }
// YEAR() shows five places, MONTH() and DAY() three, as in the run time.
Usual fnYear(Args a, Environment*) {
    if (!arg(a, 0).isDate()) return bad("YEAR", a);
    return whole(a[0].date().year(), 5);
}
Usual fnMonth(Args a, Environment*) {
    if (!arg(a, 0).isDate()) return bad("MONTH", a);
    return whole(a[0].date().month(), 3);
}
Usual fnDay(Args a, Environment*) {
    if (!arg(a, 0).isDate()) return bad("DAY", a);
    return whole(a[0].date().day(), 3);
}

// ---- Work area ----

Usual fnDeleted(Args, Environment* env) { return Usual(env ? env->deleted() : false); }
Usual fnRecNo(Args, Environment* env) { return Usual(Number(std::int64_t(env ? env->recNo() : 0))); }

// ---- Values ----

Usual fnEmpty(Args a, Environment*) { return Usual(Empty(arg(a, 0))); }
Usual fnDescend(Args a, Environment*) { return Descend(arg(a, 0)); }
Usual fnValType(Args a, Environment*) { return Usual(std::string(1, arg(a, 0).typeLetter())); }
Usual fnTransform(Args a, Environment* env) {
    if (!arg(a, 1).isText()) return bad("TRANSFORM", a);
    if (!fits(a[0])) return overflow("TRANSFORM", a);
    return Usual(Transform(a[0], a[1].text(), dates(env)));
}

// Sorted by name for the binary search in findBuiltin().
constexpr std::array kBuiltins = {
    Builtin{"ABS", 1089, fnAbs},
    Builtin{"ALLTRIM", 2022, fnAllTrim, kScanCost},
    Builtin{"AT", 1108, fnAt, 1, kWriteCost, kSearchCost},
    Builtin{"CTOD", 1119, fnCToD, 16},
    Builtin{"DATE", 0, fnDate},
    Builtin{"DAY", 1114, fnDay},
    Builtin{"DELETED", 0, fnDeleted},
    Builtin{"DESCEND", 0, fnDescend},
    Builtin{"DTOC", 1118, fnDToC},
    Builtin{"DTOS", 1120, fnDToS},
    Builtin{"EMPTY", 0, fnEmpty, kScanCost},
    Builtin{"INT", 1090, fnInt},
    Builtin{"LEFT", 1124, fnLeft, 0},
    Builtin{"LEN", 1111, fnLen, 0},
    Builtin{"LOWER", 1103, fnLower, kScanCost},
    Builtin{"LTRIM", 1101, fnLTrim, kScanCost},
    Builtin{"MONTH", 1113, fnMonth},
    Builtin{"PADC", 0, fnPadC, 1, 4 * kWriteCost},
    Builtin{"PADL", 0, fnPadL, 1, 4 * kWriteCost},
    Builtin{"PADR", 0, fnPadR, 1, 4 * kWriteCost},
    Builtin{"RECNO", 0, fnRecNo},
    Builtin{"REPLICATE", 1106, fnReplicate},
    Builtin{"RIGHT", 1124, fnRight, 0},
    Builtin{"ROUND", 1094, fnRound},
    Builtin{"RTRIM", 1100, fnRTrim, kScanCost},
    Builtin{"SPACE", 1105, fnSpace},
    Builtin{"STOD", 0, fnSToD},
    Builtin{"STR", 1099, fnStr},
    Builtin{"STRZERO", 1099, fnStrZero},
    Builtin{"SUBSTR", 1110, fnSubStr, 0},
    Builtin{"TRANSFORM", 1122, fnTransform, 112},
    Builtin{"TRIM", 1100, fnTrim, kScanCost},
    Builtin{"UPPER", 1102, fnUpper, kScanCost},
    Builtin{"VAL", 1098, fnVal, 48},
    Builtin{"VALTYPE", 0, fnValType, 0},
    Builtin{"YEAR", 1112, fnYear},
};

static_assert(std::is_sorted(kBuiltins.begin(), kBuiltins.end(),
                             [](const Builtin& x, const Builtin& y) { return x.name < y.name; }));

Usual bad(std::string_view name, Args a) {
    const Builtin* b = findBuiltin(name);
    return argumentError(name, b ? b->subCode : 0, copy(a));
}

Usual overflow(std::string_view name, Args a) {
    const Builtin* b = findBuiltin(name);
    return stringOverflow(name, b ? b->subCode : 0, copy(a));
}

}  // namespace

const Builtin* findBuiltin(std::string_view name) {
    const std::string key = significantName(name);
    const auto it = std::lower_bound(kBuiltins.begin(), kBuiltins.end(), key,
                                     [](const Builtin& b, const std::string& k) { return b.name < k; });
    return it != kBuiltins.end() && it->name == key ? &*it : nullptr;
}

}  // namespace detail

}  // namespace kx::macro
