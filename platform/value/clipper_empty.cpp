// EMPTY(): the run time's notion of an empty value of each type.
#include "platform/value/clipper.h"

namespace kx {

bool Empty(const Usual& value) {
    switch (value.type()) {
    case Type::Nil: return true;
    case Type::Logical: return !value.logical();
    case Type::Number: return value.num() == 0;
    case Type::Text:
        for (const char c : value.text())
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
        return true;
    case Type::Date: return value.date().empty();
    case Type::Array: return value.elements().empty();
    default: return false;
    }
}

}  // namespace kx
