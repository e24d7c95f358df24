// The Qt 6 Widgets backend of the GUI layer.
//
// This header carries no Qt type, so front ends can pick the backend
// without including Qt. Dialog units become pixels from the metrics of each
// template's font; the shell is a QMainWindow with an MDI area, menu bar,
// accelerators and status bar with a clock; a window's canvas keeps what
// was drawn on it, so a covered and uncovered progress window shows its
// lines again. Byte texts are shown as Latin-1 (each byte is the character
// of the same number), the same rule the transcript uses.
#pragma once

#include "platform/gui/qt_module.h"

#include <string>

namespace kx::gui {

// Creates the QApplication (once per process) and makes the Qt backend the
// application's backend. The programs reach it through startQtModule()
// (qt_module.h); tests link it in. argc and argv must live as long as the program.
// Throws std::runtime_error when the transcript cannot be made.
void startQt(int& argc, char** argv, const QtOptions& options = {});

// The end of a program with windows: destroys every window that is left
// (Application::destroyAllWindows), lets Qt delete their widgets and ends
// the QApplication. The front end calls it before main() returns, however
// the message loop ended: nothing of Qt may be left to the process's exit.
void stopQt();

}  // namespace kx::gui
