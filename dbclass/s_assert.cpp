// S_ASSERT and the names of its codes.
#include "dbclass/s_assert.h"

#include "platform/dos/errors.h"
#include "platform/error/error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace korvex {

namespace {

// Turns a failed condition into an error object and raises it. S_ASSERT first settles the
// effective code, then fills the object, using the code table for a description when the caller
// gave no text.
struct CodeName {
    int code;
    std::string_view name;
};

constexpr std::array<CodeName, 4> kCodeNames = {{
    {assertcode::fault, "Assertion fault"},
    {assertcode::unknown, "Unknown"},
    {assertcode::argument_type, "Argument type"},
    {assertcode::special, "Special"},
}};

// A code as the error object keeps it (whole, within int).
int wholeCode(double v) {
    // clamp would pass NaN through, and converting NaN to int is undefined.
    if (std::isnan(v)) return 0;
    return int(std::clamp(v, -2147483648.0, 2147483647.0));
}

}  // namespace

std::string S_ASSERTN2C(const kx::Usual& code) {
    // The negated comparison also turns NaN away. Codes are compared as doubles, so 2.5 has no
    // name although wholeCode() stores it as 2.
    if (!code.isNumber() || !(code.num() > 0)) return {};
    for (const auto& row : kCodeNames)
        if (double(row.code) == code.num()) return std::string(row.name);
    return {};
}

kx::Usual S_ASSERT(const kx::Usual& condition, const kx::Usual& code, const kx::Usual& args,
                   const kx::Usual& description) {
    if (condition.isLogical() && condition.logical()) return {};

    kx::Usual effective;
    // The type of the condition is tested first, so a condition that is no logical gives code 1
    // even when the caller passed another code.
    if (!condition.isLogical()) effective = kx::Usual(assertcode::fault);
    else if (!code.isNumber()) effective = kx::Usual(assertcode::special);
    else effective = code;

    kx::Error e;
    if (args.isArray()) e.args = args;
    else if (!args.isNil()) e.args = kx::Usual::array({args});
    e.canDefault = false;
    e.canRetry = false;
    e.canSubstitute = false;
    e.fileName = "";
    e.genCode = wholeCode(effective.num());
    e.description = description.isText() ? description.text() : S_ASSERTN2C(effective);
    e.osCode = kx::dos::lastFileError();
    e.subCode = 0;
    e.severity = kx::Severity::Error;
    e.subSystem = "KORVEX";
    e.tries = 0;
    kx::raise(e);
    return {};
}

}  // namespace korvex
