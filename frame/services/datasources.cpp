// The data-source list, built once at start-up.
#include "frame/services/datasources.h"

#include <utility>

namespace korvex {
namespace {
std::vector<KxDataSourcePtr> data_sources;
}

void KXDSLISTADD(KxDataSourcePtr source) { data_sources.push_back(std::move(source)); }

std::vector<KxDataSourcePtr>& KXDSLIST() { return data_sources; }

}  // namespace korvex
