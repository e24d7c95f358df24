// Engine settings (see settings.h).
#include "platform/rdd/settings.h"

#include "platform/value/clipper.h"

namespace kx::rdd {

// Kept for the whole process, as the work areas are: the areas still open
// at its end may read the settings while they close.
Settings& settings() {
    static Settings* const s = new Settings;
    return *s;
}

std::string canonicalDriver(const std::string& name) {
    std::string n = Upper(AllTrim(name));
    if (n == kDriverNtx || n == kDriverCdx) return n;
    return {};
}

}  // namespace kx::rdd
