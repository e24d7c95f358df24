// Values of xBase files as JSON.
#include "tools/kxdb/kxdb_json.h"

#include "platform/value/clipper.h"

namespace kxdb {

Json bytesJson(const std::string& bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    // The bytes are taken as unsigned, since a negative char would pass the test for ASCII. Byte
    // 0x81 becomes the two bytes C2 81, the UTF-8 form of U+0081.
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            utf8 += char(c);
        } else {
            utf8 += char(0xC0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    return Json(utf8);
}

Json valueJson(const kx::Usual& value) {
    if (value.isText()) return bytesJson(value.text());
    if (value.isLogical()) return Json(value.logical());
    if (value.isNumber()) {
        const kx::Number& n = value.number();
        // Within this range a double holds whole numbers exactly, so they are written without a
        // decimal point; larger ones stay floating point.
        if (n.decimals == 0 && n.value >= -9.0e15 && n.value <= 9.0e15) return Json(static_cast<long long>(n.value));
        return Json(n.value);
    }
    if (value.isDate()) return bytesJson(kx::DToS(value.date()));
    return Json(nullptr);
}

}  // namespace kxdb
