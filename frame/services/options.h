// The six option switches of a conversion run.
//
// Each accessor returns the current value when called without an argument;
// with an argument it stores it and returns the value it replaces. The run
// controller sets all six from the dialog at the start of every run; the
// converters and the dictionary conversion only read them. Values stay as
// the last run left them.
#pragma once

#include <optional>
#include <string>

namespace korvex {

// Convert class syntax (initially true).
bool CONVERTCLASSES(std::optional<bool> value = std::nullopt);
// Convert database commands that name no alias by inferring it (false).
bool ALIASINFERENCING(std::optional<bool> value = std::nullopt);
// Erase the GDD at the end of the dictionary conversion (true).
bool ERASEGDD(std::optional<bool> value = std::nullopt);

// Database commands: "1" to server objects, "2" not at all, "3" database
// commands only, "0" none chosen (initially "1").
std::string CONVERTDML(std::optional<std::string> value = std::nullopt);
// Work-area changes: "1" remove, "2" comment out, "3" leave alone, "0" none
// chosen (initially "0").
std::string WORKAREACHANGES(std::optional<std::string> value = std::nullopt);
// FIELD declarations: "1" move inside functions, "2" remove, "3" comment
// out, "0" leave alone (initially "1").
std::string DECLARATIONS(std::optional<std::string> value = std::nullopt);

}  // namespace korvex
