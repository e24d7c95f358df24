// The two progress windows of a run: "Conversion Progress" (phase lines)
// and "Conversion Progress Detail" (detail lines). Modeless dialogs without
// controls, side by side over the dialog that owns them; the lines are
// drawn on their canvas by PROGRESS (output.h).
#pragma once

#include "platform/gui/dialog.h"

namespace korvex {

class PROGRESSWIN1 : public kx::gui::Dialog {
public:
    explicit PROGRESSWIN1(kx::gui::Window* owner);

protected:
    // The windows go with the run that made them, not by the close box.
    bool queryClose() override { return false; }
};

class PROGRESSWIN2 : public kx::gui::Dialog {
public:
    explicit PROGRESSWIN2(kx::gui::Window* owner);

protected:
    bool queryClose() override { return false; }
};

}  // namespace korvex
