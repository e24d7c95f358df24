// The input formats: the sources of the data-source list, one per format,
// in their fixed order.
#pragma once

#include "dictionary/source/datasource.h"

#include <vector>

namespace korvex {

// The sources of the data-source list, new objects made without
// arguments, in input-format order: Orvane Qarn, Capella DDE, Zachary,
// Generic Data Dictionary (always last).
std::vector<GDDATASOURCEPTR> GDDSOURCELIST();

}  // namespace korvex
