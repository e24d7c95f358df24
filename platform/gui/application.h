// The application object: backend, message loop, posted messages, pointer.
//
// One per process. The front end picks the backend once at start
// (startHeadless() in headless.h, or the Qt backend's start function); a
// program that picks none gets a silent headless backend (makeSilentBackend
// in headless.h), which is also what unit tests of system code see.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/types.h"

namespace kx::gui {

class Backend;
class Window;

class Application {
public:
    static Application& instance();

    void useBackend(std::unique_ptr<Backend> backend);
    Backend& backend();

    // Runs the message loop until quit(); returns quit's code. The headless
    // loop also returns when nothing is left to happen (no posted message,
    // no timer, no window open).
    int exec();
    void quit(int code = 0);
    // Queues a message; it runs in the message loop after what is running now.
    void post(std::function<void()> message);
    // Handles one pending message, if there is one; true when it handled one.
    bool processOne();

    // The screen's size in pixels, as the backend has it.
    Size screenSize();

    void setPointer(Pointer shape);
    Pointer pointer() const { return pointer_; }

    // The application keeps the window and frees it once it is destroyed.
    template <class W>
    W& adopt(std::unique_ptr<W> window) {
        W& w = *window;
        adoptWindow(std::unique_ptr<Window>(window.release()));
        return w;
    }
    void adoptWindow(std::unique_ptr<Window> window);

    // Destroys every window that is not destroyed yet, newest first, and
    // frees the windows the application keeps. A front end calls it once its
    // message loop has ended, so that no window outlives the backend's
    // toolkit (a window freed during the process's exit would reach into a
    // toolkit that has already gone).
    void destroyAllWindows();

    // Every window that exists and is not destroyed, oldest first.
    const std::vector<Window*>& windows() const { return windows_; }
    Window* findWindow(std::string_view name) const;

    // Used by Window itself.
    void registerWindow(Window* w);
    void unregisterWindow(Window* w);
    void windowDestroyed(Window* w);

private:
    Application() = default;
    ~Application();
    std::unique_ptr<Backend> backend_;
    Pointer pointer_ = Pointer::arrow;
    std::vector<Window*> windows_;
    std::vector<std::unique_ptr<Window>> owned_;
};

// When a front end chooses a backend (startHeadless, startQt), the GUI
// layer installs itself as the observer
// of the DOS layer's tones and program starts (kx::dos::setToneObserver,
// setStartObserver), writing "tone" and "start" events, and as the error
// presenter of the default error handler (an "Error" box).
void installPlatformHooks();

}  // namespace kx::gui
