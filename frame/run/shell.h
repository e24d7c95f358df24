// The translator's shell window and application start: the MDI shell with
// its File and Help menus, which opens the one Conversion Parameters dialog
// (Convert), ends the program (Exit), starts the help viewer (Index) and
// shows the About box (About...).
#pragma once

#include "platform/gui/shell.h"

#include <vector>

namespace korvex {

class STANDARDSHELLWINDOW : public kx::gui::ShellWindow {
public:
    // INIT: the database defaults of the whole program, the status bar
    // with the time, menu, icon, caption "Korvex", and the dictionary
    // sources registered.
    explicit STANDARDSHELLWINDOW(kx::gui::Window* owner);

    // Child windows to destroy when the shell closes (the shell opens none
    // of its own: the list stays empty).
    std::vector<kx::gui::Window*> ACHILDWINDOWS;

    // Destroys and forgets every window of ACHILDWINDOWS.
    void CLOSEALL();
    // Convert: opens the dialog, or gives the open one the focus.
    void FILEOPEN();
    // Exit: posts the close request (WM_CLOSE) to the shell.
    void FILEEXIT();
    // The close request: CLOSEALL, then the application quits.
    void CLOSE();
    // Index: starts the help viewer on KORVEX.HLP.
    void HELPINDEX();

protected:
    // A run under way keeps the shell; otherwise CLOSE() and the window goes.
    bool queryClose() override;
};

// APP:START: the shell shown and the message loop run until it quits;
// then every window that is left is destroyed. Answers the loop's exit
// code.
int appStart();

}  // namespace korvex
