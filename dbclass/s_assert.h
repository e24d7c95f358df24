// S_ASSERT: the one way the database layer raises a fault in its own
// descriptions (an unknown table in a relation, a cyclic relation, a
// structure mismatch, an index without a table, a driver without a host).
//
// The fault becomes an error object handed to the error handler in force;
// the layer shows no box of its own and never stops the run itself. When
// the handler returns, S_ASSERT returns and its caller carries on.
//
// The error object: GENCODE the assertion code, SUBCODE 0, SEVERITY 2
// (error), SUBSYSTEM "KORVEX", FILENAME "", TRIES 0, no retry, default or
// substitution, OSCODE the last DOS error at the moment of the assertion,
// DESCRIPTION the text given or else the name of the code (S_ASSERTN2C),
// ARGS the arguments (a single value wrapped into a one-element array; NIL
// leaves ARGS unset).
#pragma once

#include "platform/value/usual.h"

#include <string>

namespace korvex {

// Assertion codes.
namespace assertcode {
inline constexpr int fault = 1;          // "Assertion fault": the condition was no logical
inline constexpr int unknown = 2;        // "Unknown"
inline constexpr int argument_type = 3;  // "Argument type"
inline constexpr int special = 4;        // "Special": every fault the layer raises
}  // namespace assertcode

// Does nothing when the condition is .T.. Otherwise raises the error
// object: code 1 when the condition is no logical at all, else 4 when the
// code is no number, else the code. Answers NIL.
kx::Usual S_ASSERT(const kx::Usual& condition, const kx::Usual& code = kx::Usual(), const kx::Usual& args = kx::Usual(),
                   const kx::Usual& description = kx::Usual());

// The name of an assertion code; "" for anything but the numbers 1 to 4.
std::string S_ASSERTN2C(const kx::Usual& code);

}  // namespace korvex
