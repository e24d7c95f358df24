// HELPABOUT: the modal "About Korvex" box of the Help menu.
#pragma once

#include "platform/gui/dialog.h"

namespace korvex {

class HELPABOUT : public kx::gui::Dialog {
public:
    // INIT: the modal dialog from template "HelpAbout", hyperlabel
    // HELPABOUT with caption "About Korvex".
    explicit HELPABOUT(kx::gui::Window* owner);
    // The OK button: ends the dialog.
    void PUSHBUTTON1();
};

}  // namespace korvex
