// The translator's shell window and application start: the MDI shell with
// its File and Help menus, which opens the one Conversion Parameters dialog
// (Convert), ends the program (Exit), starts the help viewer (Index) and
// shows the About box.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/gui/shell.h"

namespace korvex {

class STANDARDSHELLWINDOW : public kx::gui::ShellWindow {
public:
    // INIT: menu, status bar with the time, caption "Korvex", and the
    // dictionary sources registered.
    explicit STANDARDSHELLWINDOW(kx::gui::Window* owner);

    // Convert: opens the dialog, or gives the open one the focus.
    void FILEOPEN();
    // Exit: posts the close request to the shell.
    void FILEEXIT();
    // Index: starts the help viewer on KORVEX.HLP.
    void HELPINDEX();
    void HELPABOUT();

protected:
    // Closing the shell ends the message loop and the program.
    bool queryClose() override;
};

// The About box: modal, ended by its OK button.
class HELPABOUTDIALOG : public kx::gui::Dialog {
public:
    explicit HELPABOUTDIALOG(kx::gui::Window* owner);
    void PUSHBUTTON1();
};

// APP:START: the shell shown and the message loop run until it quits;
// answers the loop's exit code.
int APPSTART();

}  // namespace korvex
