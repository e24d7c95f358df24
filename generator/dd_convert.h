// The data-dictionary step of a conversion run (DDCONVERTALL): prepares the
// Generic Data Dictionary in its directory, lets the reader of the chosen
// design tool fill it (or takes an existing GDD as the input), runs the
// generators over it in their fixed order (table classes, menus, forms,
// data windows, help project), closes it and erases it when the erase
// switch (ERASEGDD) is on.
//
// The run controller calls it after KORVEX.RPT and KORVEX.LOG are open.
// Its ways out are a normal return and the fatal stop: a stop inside ends
// the step with "Data dictionary conversion failed!", which stops the run.
// Readers and generators other than the table classes plug in through
// dd_plugins.h.
#pragma once

#include <string>

namespace kx::gui {
class Window;
}

namespace korvex {

// The arguments in the order the run controller passes them:
//   owner       the conversion-parameters dialog
//   dictPath    dictionary directory, as entered
//   outputPath  output directory, as entered
//   gddPath     GDD directory; empty means the dictionary directory
//   format      the input-format number (dictionary/formats.h: 1 Orvane
//               Qarn, 2 Capella DDE, 3 Zachary; the last: the GDD itself)
//   dictPrefix  Orvane Qarn dictionary prefix (format 1 only)
//   menuPrefix  Orvane Qarn menu prefix (format 1 only)
//   gddState    1 every GDD table exists, 0 none, -1 some
//   sourcePath  Clipper source directory (format 1 only)
void DDCONVERTALL(kx::gui::Window& owner, const std::string& dictPath, const std::string& outputPath,
                  const std::string& gddPath, int format, const std::string& dictPrefix, const std::string& menuPrefix,
                  int gddState, const std::string& sourcePath);

}  // namespace korvex
