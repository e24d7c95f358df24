// The named constants of resource scripts: window, dialog and control
// styles, virtual keys, and the predefined dialog ids.
//
// These are the numbers the Windows resource compiler gives the names; our
// scripts are written with the names, so both backends and the tests can
// ask for a style by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kx::res {

struct NamedConstant {
    std::string_view name;
    std::uint32_t value;
    // For type fields (the button type, static type, edit alignment, combo
    // type, ...) the bits that make up the field; 0 for a plain flag.
    std::uint32_t field;
};

// The constant of that name (exact, upper case as written); nullopt when
// unknown.
std::optional<NamedConstant> namedConstant(std::string_view name);

// True when style carries the named style (a type field compared whole).
// Unknown names are false.
bool styleHas(std::uint32_t style, std::string_view name);

// Style bits the keyword statements imply (EDITTEXT: ES_LEFT | WS_BORDER |
// WS_TABSTOP, ...), besides WS_CHILD | WS_VISIBLE which every control has.
std::uint32_t keywordDefaultStyle(std::string_view keyword);

// The name of a virtual-key code for key texts ("F4", "Delete", "A"); ""
// when it has none.
std::string_view virtualKeyName(int code);

}  // namespace kx::res
