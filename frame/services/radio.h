// Radio buttons to and from the one-character codes of the option
// switches and the settings file: "1" to "3" for the first to third
// button, "0" for none.
#pragma once

#include <string>
#include <string_view>

namespace kx::gui {
class RadioButton;
}

namespace korvex {

// "1", "2" or "3" for the first pressed of the three, in argument order;
// "0" when none is. A fourth button is accepted and ignored (so "Leave
// declarations alone" gives "0").
std::string RADIOBUTTONS2CHR(const kx::gui::RadioButton& first, const kx::gui::RadioButton& second,
                             const kx::gui::RadioButton& third, const kx::gui::RadioButton* ignored = nullptr);

// Releases all three, then presses the button the code "1", "2" or "3"
// names (exact comparison). Any other code sets the default button, when
// one is given, to `state`, and does nothing more otherwise.
void CHR2RADIOBUTTONS(std::string_view code, kx::gui::RadioButton& first, kx::gui::RadioButton& second,
                      kx::gui::RadioButton& third, kx::gui::RadioButton* default_button = nullptr, bool state = true);

}  // namespace korvex
