// Start-up wiring of the translator: the dictionary sources of the
// data-source list. (The steps of a run are wired in installRunSteps,
// steps.h; both live in wiring.cpp.)
#pragma once

namespace korvex {

// Registers the four dictionary sources in their fixed order (Orvane Qarn,
// Capella DDE, Zachary, Generic Data Dictionary) when the list is still
// empty.
void registerDataSources();

}  // namespace korvex
