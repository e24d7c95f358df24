// Usual: the dynamic value of the xBase run time.
//
// A Usual holds NIL, a logical, a number, a text, a date, an array, a
// codeblock or an object. It is used only where a value really is dynamic
// (record fields, expression results, error arguments); elsewhere code uses
// plain C++ types.
//
// Numbers carry their display width and decimals as the run time keeps them:
// a field value carries the field's length and decimals, a literal carries
// the decimals it was written with, and arithmetic results follow the rules
// below (see Number). Str() with no width shows a number with exactly that
// width and those decimals.
//
// Text is bytes in the DOS code page, never transcoded. Texts are
// immutable inside a Usual; a long one is held once and shared by every
// copy (copying a Usual costs the same whatever its text's length).
//
// Arrays have reference semantics: copying a Usual that holds an array
// copies the reference, so both see the same elements (as assignment of an
// array in Clipper does). Codeblocks and objects are shared the same way.
#pragma once

#include "platform/value/date.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace kx {

class Usual;

// A number with the width and decimals Str() shows it with.
//
// `width` is the whole display width: sign, integer digits, the decimal
// point and the decimals (a field N(8,2) has width 8, decimals 2). Rules for
// the numbers the run time makes itself:
// - whole numbers (integer constructor, RECNO(), LEN() ...): width 10, or 20
//   when the integer part needs more room (see intWidth);
// - literals (Number::literal): the decimals as written, width 10 (20) +
//   decimals + 1 when there are decimals; Val() has a rule of its own;
// - a + b, a - b: decimals = max of both; a * b: decimals = sum of both;
//   a % b: decimals = max of both; a / b: the default decimals (2), also
//   for a whole quotient (10 / 2 shows "5.00"); width from the rules above.
struct Number {
    double value = 0.0;
    int width = 10;
    int decimals = 0;

    constexpr Number() = default;
    // A whole number (width 10 or 20, no decimals).
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) constexpr Number(I v)
        : value(double(v)), width(intWidth(double(v))), decimals(0) {}
    // A number with an explicit width and decimals (a field value).
    constexpr Number(double v, int w, int d) : value(v), width(w), decimals(d) {}

    // A number written with `decimals` decimals: width 10 (or 20) for the
    // integer part, plus the decimal point and the decimals.
    static constexpr Number literal(double v, int decimals) {
        return Number(v, intWidth(v) + (decimals > 0 ? decimals + 1 : 0), decimals);
    }

    // Width of the integer part of a number the run time makes: 10, or 20
    // from 10^10 up (from -10^9 down: the sign takes a place).
    static constexpr int intWidth(double v) { return (v >= 1e10 || v <= -1e9) ? 20 : 10; }
};

// Decimals of computed quotients when nothing else says (SET DECIMALS TO 2).
inline constexpr int kDefaultDecimals = 2;

// An evaluable expression (made by the expression compiler, platform/macro).
class Codeblock {
public:
    virtual ~Codeblock() = default;
    // Evaluates the block with its parameters bound to args (missing ones NIL).
    virtual Usual eval(std::span<const Usual> args) = 0;
    // The source text the block was compiled from, when known.
    virtual std::string text() const { return {}; }
};

// Base of late-bound objects. Messages by name, case-insensitively as the
// run time sends them; an implementation answers those it knows.
class Object {
public:
    virtual ~Object() = default;
    // The class name in upper case ("S_DBSERVER").
    virtual std::string className() const = 0;
    // Sends a method message; nullopt when the object has no such method.
    virtual std::optional<Usual> send(std::string_view method, std::span<const Usual> args);
    // Reads an instance variable or access; nullopt when there is none.
    virtual std::optional<Usual> access(std::string_view name);
    // Assigns an instance variable; false when there is none.
    virtual bool assign(std::string_view name, const Usual& value);
};

using Array = std::shared_ptr<std::vector<Usual>>;
using CodeblockPtr = std::shared_ptr<Codeblock>;
using ObjectPtr = std::shared_ptr<Object>;

enum class Type { Nil, Logical, Number, Text, Date, Array, Codeblock, Object };

class Usual {
public:
    Usual() = default;  // NIL
    Usual(bool b) : v_(b) {}
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char>) Usual(I n) : v_(Number(n)) {}
    Usual(Number n) : v_(n) {}
    // A bare double would otherwise turn into a logical; say which decimals
    // it carries instead: Usual(Number::literal(v, decimals)).
    template <std::floating_point F>
    Usual(F) = delete;
    // Neither a char nor a null pointer is a text (both would convert to
    // something else without a word).
    Usual(char) = delete;
    Usual(std::nullptr_t) = delete;
    Usual(const char* s) : Usual(std::string(s)) {}
    Usual(std::string s) {
        if (s.size() > kSharedTextLength) v_ = std::make_shared<const std::string>(std::move(s));
        else v_ = std::move(s);
    }
    Usual(std::string_view s) : Usual(std::string(s)) {}
    Usual(Date d) : v_(d) {}
    Usual(Array a) : v_(std::move(a)) {}
    Usual(CodeblockPtr b) : v_(std::move(b)) {}
    Usual(ObjectPtr o) : v_(std::move(o)) {}

    // A new array holding these elements.
    static Usual array(std::vector<Usual> elements = {});
    // A new array of n NIL elements (ARRAY(n)).
    static Usual array(std::size_t n);

    Type type() const {
        const std::size_t i = v_.index();
        return i == kSharedIndex ? Type::Text : Type(i);
    }
    // The type letter of VALTYPE(): "U", "L", "N", "C", "D", "A", "B", "O".
    char typeLetter() const;

    bool isNil() const { return type() == Type::Nil; }
    bool isLogical() const { return type() == Type::Logical; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isCodeblock() const { return type() == Type::Codeblock; }
    bool isObject() const { return type() == Type::Object; }

    // Typed getters. Each throws std::bad_variant_access on another type;
    // use the type tests first (or the *Or forms) where the type is open.
    bool logical() const { return std::get<bool>(v_); }
    const Number& number() const { return std::get<Number>(v_); }
    double num() const { return number().value; }
    const std::string& text() const {
        if (const auto* s = std::get_if<std::string>(&v_)) return *s;
        return *std::get<SharedText>(v_);
    }
    Date date() const { return std::get<Date>(v_); }
    // The shared element vector: changes are seen by every holder.
    std::vector<Usual>& elements() const { return *std::get<Array>(v_); }
    const Array& arrayRef() const { return std::get<Array>(v_); }
    const CodeblockPtr& codeblock() const { return std::get<CodeblockPtr>(v_); }
    const ObjectPtr& object() const { return std::get<ObjectPtr>(v_); }

    bool logicalOr(bool fallback) const { return isLogical() ? logical() : fallback; }
    double numOr(double fallback) const { return isNumber() ? num() : fallback; }
    std::string textOr(std::string_view fallback) const { return isText() ? text() : std::string(fallback); }

private:
    // Texts up to this length are held in place (a copy copies them);
    // longer ones are shared.
    static constexpr std::size_t kSharedTextLength = 256;
    using SharedText = std::shared_ptr<const std::string>;
    // The alternatives up to ObjectPtr are in the order of Type; a shared
    // text comes last.
    static constexpr std::size_t kSharedIndex = 8;
    std::variant<std::monostate, bool, Number, std::string, Date, Array, CodeblockPtr, ObjectPtr, SharedText> v_;
    static_assert(std::is_same_v<std::variant_alternative_t<kSharedIndex, decltype(v_)>, SharedText>);
};

// ---- Comparison ---------------------------------------------------------
//
// Text comparison follows the run time (bytes compared unsigned):
// - exact == false (SET EXACT OFF, the default): the left text is compared
//   over the length of the right one, so "ABC" = "AB" and "ABC" = "" are
//   true, "AB" = "ABC" is false;
// - exact == true (SET EXACT ON): trailing blanks of the longer text do not
//   count ("AB " = "AB"); past them the longer text is the greater.
// The `==` operator is identical(): texts equal byte for byte and length.

// <0, 0, >0 as a relational operator (<, <=, =, >=, >) sees the texts.
int compareText(std::string_view left, std::string_view right, bool exact);

// `=` (and `!=`, `<>` negated): nullopt when the types cannot be compared
// (the run time raises an argument error). NIL = NIL is true; a NIL on
// either side otherwise gives false. Logicals, numbers (by value), texts,
// dates compare; arrays, codeblocks and objects do not.
std::optional<bool> equal(const Usual& left, const Usual& right, bool exact);

// `==`: like equal() but texts compare exactly, and arrays, codeblocks and
// objects compare by identity.
std::optional<bool> identical(const Usual& left, const Usual& right);

// Order for <, <=, >, >=: nullopt when the types differ or do not order
// (NIL, arrays, codeblocks, objects). .F. < .T.
std::optional<int> compare(const Usual& left, const Usual& right, bool exact);

// ---- Arithmetic ---------------------------------------------------------
//
// The operators of the run time over Usuals, with the width/decimals rules
// of Number. Each gives nullopt when the operand types do not fit (the
// caller raises the argument error with its operator); plus/minus also
// handle text (concatenation; "-" moves the left text's trailing blanks to
// the end) and dates (date + days, date - days, date - date).
// Division by zero gives nullopt too (the caller raises the zero-divide).
std::optional<Usual> plus(const Usual& left, const Usual& right);
std::optional<Usual> minus(const Usual& left, const Usual& right);
std::optional<Usual> times(const Usual& left, const Usual& right);
std::optional<Usual> divide(const Usual& left, const Usual& right);
std::optional<Usual> modulo(const Usual& left, const Usual& right);
std::optional<Usual> negate(const Usual& operand);

}  // namespace kx
