// Radio-button codes.
#include "frame/services/radio.h"

#include "platform/gui/controls.h"

namespace korvex {

// Turns three radio buttons into a one-character code and back; the tests run in argument order,
// so the first pressed button wins.
std::string RADIOBUTTONS2CHR(const kx::gui::RadioButton& first, const kx::gui::RadioButton& second,
                             const kx::gui::RadioButton& third, const kx::gui::RadioButton*) {
    if (first.pressed()) return "1";
    if (second.pressed()) return "2";
    if (third.pressed()) return "3";
    return "0";
}

void CHR2RADIOBUTTONS(std::string_view code, kx::gui::RadioButton& first, kx::gui::RadioButton& second,
                      kx::gui::RadioButton& third, kx::gui::RadioButton* default_button, bool state) {
    // Released before the code is looked at, so an unknown code without a default button leaves
    // all three up.
    first.setPressed(false);
    second.setPressed(false);
    third.setPressed(false);
    if (code == "1") {
        first.setPressed(true);
    } else if (code == "2") {
        second.setPressed(true);
    } else if (code == "3") {
        third.setPressed(true);
    } else if (default_button != nullptr) {
        // The default may be a button outside the three, and a state of false releases it.
        default_button->setPressed(state);
    }
}

}  // namespace korvex
