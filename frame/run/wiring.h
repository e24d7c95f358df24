// Start-up wiring of the translator: the dictionary sources of the
// data-source list. (The later steps of a run are wired in
// INSTALLRUNSTEPS, steps.h; both live in wiring.cpp.)
#pragma once

namespace korvex {

// Registers the four dictionary sources in their fixed order (Orvane Qarn,
// Capella DDE, Zachary, Generic Data Dictionary) when the list is still
// empty. A source whose reader is not part of this build yet is listed
// with its caption; asking it about a directory is a STEPUNAVAILABLE.
void REGISTERDATASOURCES();

}  // namespace korvex
