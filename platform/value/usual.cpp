// Usual: construction, type letters, and the object defaults.
#include "platform/value/usual.h"

namespace kx {

// The base answers no message at all. A derived class signals an unknown name with the same
// nullopt, which differs from an answer of NIL.
std::optional<Usual> Object::send(std::string_view, std::span<const Usual>) { return std::nullopt; }
std::optional<Usual> Object::access(std::string_view) { return std::nullopt; }
bool Object::assign(std::string_view, const Usual&) { return false; }

Usual Usual::array(std::vector<Usual> elements) {
    return Usual(std::make_shared<std::vector<Usual>>(std::move(elements)));
}

// The vector value-initialises its n elements, so each is a default Usual, that is NIL.
Usual Usual::array(std::size_t n) { return Usual(std::make_shared<std::vector<Usual>>(n)); }

char Usual::typeLetter() const {
    // Indexed by Type.
    static constexpr char kLetters[] = {'U', 'L', 'N', 'C', 'D', 'A', 'B', 'O'};
    // type() already reports a shared text as Text, so the index stays within 0 to 7.
    return kLetters[std::size_t(type())];
}

}  // namespace kx
