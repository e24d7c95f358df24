// The data-source list, built once at start-up.
#include "frame/services/datasources.h"

#include <utility>

namespace korvex {
namespace {
std::vector<KXDATASOURCEPTR> data_sources;
}

void KXDSLISTADD(KXDATASOURCEPTR source) { data_sources.push_back(std::move(source)); }

std::vector<KXDATASOURCEPTR>& KXDSLIST() { return data_sources; }

}  // namespace korvex
