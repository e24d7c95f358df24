// The module list of the current run.
#include "frame/services/modlist.h"

namespace korvex {
namespace {
std::vector<ModListEntry> module_list;
}

void MODLISTRESET() { module_list = {}; }

void MODLISTADD(const std::string& path, const std::string& name) {
    module_list.push_back(ModListEntry{path, name, std::nullopt});
}

std::vector<ModListEntry>& MODLIST() { return module_list; }

}  // namespace korvex
