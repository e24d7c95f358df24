// The About box.
#include "frame/run/about_dialog.h"

namespace korvex {

// The true handed to Dialog makes this box modal; the modeless Conversion Parameters dialog passes
// false there.
HELPABOUT::HELPABOUT(kx::gui::Window* owner) : Dialog(owner, "KORVEX", "HelpAbout", true) {
    setName("HELPABOUT");
    setCaption("About Korvex");
    onButton("PUSHBUTTON1", [this] { PUSHBUTTON1(); });
}

void HELPABOUT::PUSHBUTTON1() { endDialog(1); }

}  // namespace korvex
