// Statements that Visual Objects spells differently: INIT and EXIT
// procedures, SET FORMAT, CALL, the "!" shell escape, a statement-level
// "=" assignment and the instantiation Class():New(...).
//
// Each converter takes the logical line and answers its replacement; a
// replacement of several lines holds CR LF between them. A comment of the
// line stays at its end, after what a converter appends.
#pragma once

#include <string>
#include <string_view>

namespace korvex {

// INIT PROCEDURE Setup() becomes PROCEDURE Setup() _INIT2; an INIT
// FUNCTION becomes a PROCEDURE too (a start-up routine returns nothing).
std::string CONVLINEINITPROCFUNC(std::string_view line);

// EXIT PROCEDURE Cleanup becomes a start-up procedure AutoExit<n> that
// registers Cleanup to run at the end, followed by PROCEDURE Cleanup:
//
//     PROCEDURE AutoExit1 _INIT2
//     _RegisterExit(@Cleanup)
//     RETURN
//     PROCEDURE Cleanup
//
// n counts the EXIT procedures converted since the program started; it is
// never reset, so a second run of the same program goes on counting. An
// EXIT PROCEDURE without a name gives the PROCEDURE line alone.
std::string CONVLINEEXITPROC(std::string_view line);

// SET FORMAT TO EditCust becomes EditCust() without indentation; an empty
// line when nothing follows TO.
std::string CONVLINESETFORMAT(std::string_view line);

// CALL Init WITH a, b becomes Init (a, b); CALL Init becomes Init().
std::string CONVLINECALL(std::string_view line);

// !dir becomes RUN dir.
std::string CONVLINERUN(std::string_view line);

// x = 1 becomes x := 1 when the left side is a plain name, an M-> memory
// variable or an array element; anything else (IF x = 1, o:Name = x,
// x <= 1, x == 1) comes back unchanged.
std::string CONVLINESINGLEEQUALSASSIGNMENT(std::string_view line);
// Where that ":" goes (0-based: the position of the "="); npos when the
// line stays as it is. Every statement that is no command is tested, so
// the chain inserts the ":" in place rather than copying the line.
std::size_t singleEqualsAt(std::string_view line);

// The first Class():New(...) of the line becomes Class{...}, the white
// space of its code removed: o := Customer():New(1, 2) becomes
// o:=Customer{1,2}. String literals and a comment keep their text, and a
// blank between two words (LOCAL o, RETURN o) stays.
std::string CONVLINEINSTANTIATOR(std::string_view line);

}  // namespace korvex
