// Process-wide settings of the engine: SET DELETED, SET EXACT, SET
// EXCLUSIVE and the default driver (DBSetDriver()).
#pragma once

#include <string>

namespace kx::rdd {

struct Settings {
    bool deleted = false;   // SET DELETED ON hides deleted records
    bool exact = false;     // SET EXACT: seeks and comparisons over the whole key
    bool exclusive = true;  // SET EXCLUSIVE: the default sharing of a table open
    std::string driver = "DBFNTX";
};

Settings& settings();

// The two drivers of the engine.
inline constexpr const char* kDriverNtx = "DBFNTX";
inline constexpr const char* kDriverCdx = "DBFCDX";

// The known driver name of a text (trimmed, any case), or "" when unknown.
std::string canonicalDriver(const std::string& name);

}  // namespace kx::rdd
