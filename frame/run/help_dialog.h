// CNVDLGHELP: the modal "Conversion Parameters Help" dialog that "&Help"
// of the Conversion Parameters dialog shows: one line of explanation for
// each parameter, and an OK button.
#pragma once

#include "platform/gui/dialog.h"

namespace korvex {

class CNVDLGHELP : public kx::gui::Dialog {
public:
    // INIT: the modal dialog from template CNVDLGHELP.
    explicit CNVDLGHELP(kx::gui::Window* owner);
    // The OK button: ends the dialog with 1.
    void PUSHBUTTON1();
};

}  // namespace korvex
