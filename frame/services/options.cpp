// The option switches: process-wide values behind get-or-set accessors.
#include "frame/services/options.h"

#include <utility>

namespace korvex {
namespace {

// The test is whether a value was passed, not what it is, so false and "" are stored too. With
// convert_dml at "1", CONVERTDML("3") returns "1" and the next CONVERTDML() returns "3".
template <typename T>
T exchangeIfGiven(T& state, std::optional<T> value) {
    if (!value) return state;
    return std::exchange(state, std::move(*value));
}

// Shared by all threads without a lock, so set them before other threads start reading.
bool convert_classes = true;
bool alias_inferencing = false;
bool erase_gdd = true;
std::string convert_dml = "1";
std::string workarea_changes = "0";
std::string declarations = "1";

}  // namespace

bool CONVERTCLASSES(std::optional<bool> value) { return exchangeIfGiven(convert_classes, value); }
bool ALIASINFERENCING(std::optional<bool> value) { return exchangeIfGiven(alias_inferencing, value); }
bool ERASEGDD(std::optional<bool> value) { return exchangeIfGiven(erase_gdd, value); }
// The code is stored unchecked; a string outside the documented ones comes back unchanged.
std::string CONVERTDML(std::optional<std::string> value) { return exchangeIfGiven(convert_dml, std::move(value)); }
std::string WORKAREACHANGES(std::optional<std::string> value) {
    return exchangeIfGiven(workarea_changes, std::move(value));
}
std::string DECLARATIONS(std::optional<std::string> value) { return exchangeIfGiven(declarations, std::move(value)); }

}  // namespace korvex
