// The program's database defaults, in the engine's settings.
#include "frame/run/database_defaults.h"

#include "platform/rdd/settings.h"

namespace korvex {

void setDatabaseDefaults() {
    kx::rdd::Settings& settings = kx::rdd::settings();
    settings.deleted = true;
    settings.exclusive = true;
    // The engine never translates between the ANSI and OEM character sets:
    // text stays the bytes it was written as, which is the OEM setting the
    // program asks for. There is nothing to switch.
}

}  // namespace korvex
