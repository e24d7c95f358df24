// Functions callable from compiled expressions: the built-in list and the
// registry of user functions.
//
// Built-in (with the run time's results): UPPER LOWER STR STRZERO VAL SUBSTR
// LEFT RIGHT TRIM RTRIM LTRIM ALLTRIM PADR PADL PADC DTOS STOD DTOC CTOD LEN
// IIF IF EMPTY DESCEND DELETED RECNO DATE YEAR MONTH DAY INT ABS ROUND
// TRANSFORM SPACE REPLICATE AT VALTYPE.
//
// User functions are registered by name; a name is significant on its first
// ten characters, without regard to case. Built-in functions win over user
// functions of the same name. Calls are resolved when the block is
// evaluated, so a block may be compiled before its function is registered.
#pragma once

#include "platform/value/usual.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kx::macro {

// The longest text an expression makes, as in the run time: a longer
// result raises "String overflow" (kStrOverflow) instead.
inline constexpr std::size_t kMaxStringLength = 65535;

using Function = std::function<Usual(std::span<const Usual> args)>;

// Registers (or replaces) a user function.
void registerFunction(std::string_view name, Function function);
// Removes a user function; false when there was none.
bool unregisterFunction(std::string_view name);
// Whether a built-in or user function of that name exists.
bool functionExists(std::string_view name);

// Registers a function for the lifetime of the guard, then removes it
// (tests, and callers whose function lives in a scope).
class FunctionGuard {
public:
    FunctionGuard(std::string_view name, Function function);
    ~FunctionGuard();
    FunctionGuard(const FunctionGuard&) = delete;
    FunctionGuard& operator=(const FunctionGuard&) = delete;

private:
    std::string name_;
};

// DESCEND(): the value that sorts in the opposite order. Text: each byte b
// becomes (256 - b) mod 256; number: its negation; date: the negated day
// number (a number); logical: its negation; anything else NIL.
Usual Descend(const Usual& value);

}  // namespace kx::macro
