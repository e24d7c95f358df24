// TRANSFORM(): values formatted through a picture.
#include "platform/value/clipper.h"

namespace kx {

std::string Transform(const Usual& value, std::string_view picture, const DateSettings& settings) {
    (void)picture;
    (void)settings;
    if (value.isText()) return value.text();
    if (value.isNumber()) return Str(value.number());
    if (value.isDate()) return DToC(value.date(), settings);
    if (value.isLogical()) return value.logical() ? "T" : "F";
    return {};
}

}  // namespace kx
