// The Qt 6 Widgets backend as a module of its own, loaded when a program
// is about to open a window.
//
// The programs do not link Qt: a run without a window (korvex convert,
// tiverset --headless) then loads no Qt library, which would cost more
// than the rest of a short run. The backend (platform/gui-qt) is built
// as the module kx_gui_qt.so in the program's directory; it uses the GUI
// layer of the program that loads it, so the program exports its symbols.
#pragma once

#include <string>

namespace kx::gui {

struct QtOptions {
    std::string transcriptFile;  // host path; "" for none
};

// The module's file name, and the entries it exports (startQt() and
// stopQt() of qt_backend.h with C linkage).
inline constexpr const char* kQtModuleFile = "kx_gui_qt.so";
inline constexpr const char* kQtModuleStart = "kx_gui_qt_start";
inline constexpr const char* kQtModuleStop = "kx_gui_qt_stop";
using QtModuleStart = void (*)(int* argc, char** argv, const QtOptions* options);
using QtModuleStop = void (*)();

// Whether there is a display to open windows on: one named by DISPLAY or
// WAYLAND_DISPLAY, or a platform chosen by QT_QPA_PLATFORM. Without one,
// Qt would end the process with a message of its own.
bool displayAvailable();

// Loads the module from the program's directory (once per process) and
// starts its backend. Throws std::runtime_error when the module cannot be
// loaded, saying which file and why; whatever the backend's start throws
// passes through.
void startQtModule(int& argc, char** argv, const QtOptions& options = {});
// Ends the backend as stopQt() does; nothing when the module was never
// loaded.
void stopQtModule();

}  // namespace kx::gui
