// Class syntax of the Clipper class libraries in Visual Objects form.
//
// CLASS x FROM y, CREATE CLASS x FROM y and S_CLSCREATE x S_CLSINHERIT y
// become CLASS x INHERIT y; VAR lines become EXPORT or PROTECT instance
// variables by the visibility in force; a METHOD implementation names its
// class (METHOD Show() CLASS Customer), a METHOD _Name becomes an ASSIGN;
// the constructor New becomes INIT; SELF:SUPER becomes super.
//
// The dispatcher keeps the class name (set by CONVLINECCREATE) and the
// visibility, drops the class end and visibility lines, and turns "::"
// into "self:" after these converters. A comment of a line stays at its
// end, after whatever a converter appends.
#pragma once

#include "translator/linework.h"

#include <string>
#include <string_view>

namespace korvex {

// A class creation line in Visual Objects form; the class name becomes
// that of the line when one of the three forms matched (the line comes
// back unchanged otherwise).
std::string CONVLINECCREATE(std::string_view line, std::string& class_name);

// One creation form: when the line holds the creation keyword as a word,
// the line becomes "CLASS " + the text after the keyword (what stood
// before it goes), with the inherit keyword, when the text names one after
// the class, replaced by INHERIT; the class name is the first word after
// the keyword. False, with line and class name untouched, otherwise.
bool CONVLINEC1(std::string_view creation_keyword, std::string_view inherit_keyword, std::string& line,
                std::string& class_name);

// VAR nTotal becomes EXPORT nTotal (no visibility yet, or exported) or
// PROTECT nTotal (protected or hidden); the indentation stays.
std::string CONVLINECVAR(std::string_view line, Visibility visibility);

// A METHOD implementation outside a class declaration: " CLASS " + the
// class name is appended unless the line names its class already. METHOD
// _Name(c) becomes ASSIGN Name(c) (without indentation) and is reported,
// for the user has to write the ACCESS method.
std::string CONVLINECMETHOD(std::string_view line, const std::string& class_name);

// CONSTRUCTOR New(c) becomes METHOD INIT(c) CLASS x; any other name stays.
std::string CONVLINECLSCONSTRUCTOR(std::string_view line, const std::string& class_name);

// Whether the upper-case test text is a line that these converters turn
// into an entity header although the source's own header words do not
// start it: CREATE CLASS Order FROM Base and S_CLSCREATE Order (both
// become CLASS Order ..., the entity ORDER) and CONSTRUCTOR New(c) (it
// becomes METHOD INIT(c), the entity INIT; CONSTRUCTOR Show stays the
// entity SHOW). The entity name goes to `name`, as it reads in the
// converted line.
bool classEntityStart(std::string_view test, std::string& name);

// SELF:SUPER():Init() becomes super:Init(), Self:Super:Show() becomes
// Super:Show(); names that only begin with it (Self:SuperUser) stay.
std::string CONVLINECLSSUPER(std::string_view line);

}  // namespace korvex
