// Engine settings (see settings.h).
#include "platform/rdd/settings.h"

#include "platform/value/clipper.h"

namespace kx::rdd {

// Keeps one shared Settings object, built on first use, and reduces driver names to the two known
// spellings.
Settings& settings() {
    static Settings s;
    return s;
}

std::string canonicalDriver(const std::string& name) {
    std::string n = Upper(AllTrim(name));
    if (n == kDriverNtx || n == kDriverCdx) return n;
    return {};
}

}  // namespace kx::rdd
