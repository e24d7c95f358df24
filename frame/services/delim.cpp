// Literal quoting for generated code.
#include "frame/services/delim.h"

namespace korvex {

std::string CDELIM(std::string_view text, int side) {
    if (text.find('"') == std::string_view::npos) return "\"";
    if (text.find('\'') == std::string_view::npos) return "'";
    // Both quote characters occur: square brackets, whether or not the
    // text also holds "]" (the generated code then needs a person's look).
    return side == 1 ? "[" : "]";
}

std::string DELIM(std::string_view text) { return CDELIM(text, 1) + std::string(text) + CDELIM(text, 2); }

}  // namespace korvex
