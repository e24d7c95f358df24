// The Conversion Parameters help dialog, and the "&Help" button that shows it.
#include "frame/run/help_dialog.h"

#include "frame/run/convert_dialog.h"

namespace korvex {

CNVDLGHELP::CNVDLGHELP(kx::gui::Window* owner) : Dialog(owner, "KORVEX", "CNVDLGHELP", true) {
    setName("CNVDLGHELP");
    onButton("PUSHBUTTON1", [this] { PUSHBUTTON1(); });
}

void CNVDLGHELP::PUSHBUTTON1() { endDialog(1); }

void CONVERTPARAMETERSDLG::CNVDLGHELPBUTTON() {
    CNVDLGHELP help(nullptr);
    help.showModal();
}

}  // namespace korvex
