// The module list: one entry per source module written in the current run,
// in the order written. The source translation and the generators add to
// it; the repository import reads it at the end of the run and records the
// repository module it created for each entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

struct ModListEntry {
    std::string path;                    // full DOS path of the file written
    std::string name;                    // module name in the repository
    std::optional<std::int64_t> handle;  // the repository module, once imported
};

// A new empty list (the run controller, before every run).
void MODLISTRESET();
// Appends {path, name, no handle}.
void MODLISTADD(const std::string& path, const std::string& name);
// The list itself, not a copy: the repository import fills in handle.
std::vector<ModListEntry>& MODLIST();

}  // namespace korvex
