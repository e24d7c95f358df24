// The backend interface: how windows, controls and boxes are shown.
//
// Two implementations: the headless backend (headless.h), which keeps
// everything as plain objects and answers boxes from a script, and the Qt 6
// Widgets backend (platform/gui-qt). The model objects (Window, Dialog,
// Control, ShellWindow) hold all state; a peer only shows it and reports
// user actions back through Dialog::user* and ShellWindow::command.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gui/boxes.h"
#include "platform/gui/types.h"

namespace kx::gui {

class Window;
class Control;
class Menu;
class Icon;

class WindowPeer {
public:
    virtual ~WindowPeer() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void drawText(Point at, const std::string& text) = 0;
    virtual void erase() = 0;
    virtual Size canvasSize() const = 0;
    virtual void setFocus() {}
    virtual void drawPicture() {}  // the window's pictures() changed
    virtual void setBackground(std::uint32_t colorRef) {}
    virtual void coverScreen() {}
    // Modal run: returns once endModal() has been called (or the window
    // cannot be run any further, as a headless dialog nobody drives).
    virtual void runModal() = 0;
    virtual void endModal() = 0;
    // Shell windows only.
    virtual void setMenu(const Menu&) {}
    virtual void setIcon(const Icon&) {}
    virtual void showStatusBar(bool showTime) {}
    virtual void setStatusText(const std::string&) {}
};

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void refresh() = 0;  // the control's state changed
    virtual void setFocus() {}
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;  // "headless", "qt"

    virtual std::unique_ptr<WindowPeer> createWindowPeer(Window& window) = 0;
    virtual std::unique_ptr<ControlPeer> createControlPeer(Control& control, WindowPeer& dialogPeer) = 0;

    // Shows a box and waits for its answer.
    virtual Answer showBox(const BoxRequest& request) = 0;
    virtual void setPointer(Pointer shape) = 0;
    virtual void tone(int hz, double duration) {}
    // The screen in pixels; the headless screen is a VGA screen.
    virtual Size screenSize() const { return {640, 480}; }

    virtual int exec() = 0;
    virtual void quit(int code) = 0;
    virtual void post(std::function<void()> message) = 0;
    virtual bool processOne() = 0;
    virtual int startTimer(int intervalMs, std::function<void()> fn) = 0;
    virtual void stopTimer(int timer) = 0;
};

}  // namespace kx::gui
