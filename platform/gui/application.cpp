// The application object: backend choice, message loop, window registry.
#include "platform/gui/application.h"

#include <algorithm>

#include "platform/gui/backend.h"
#include "platform/gui/headless.h"
#include "platform/gui/transcript.h"
#include "platform/gui/window.h"

namespace kx::gui {

Application& Application::instance() {
    static Application app;
    return app;
}

Application::~Application() {
    // Free the windows the application owns while the backend still exists.
    while (!owned_.empty()) {
        std::unique_ptr<Window> w = std::move(owned_.back());
        owned_.pop_back();
        w.reset();
    }
    // The backend's queue may still hold windows waiting to be freed; they
    // need the registry, so the backend goes first.
    backend_.reset();
}

void Application::destroyAllWindows() {
    while (!windows_.empty()) windows_.back()->destroy();
    owned_.clear();
    // The windows destroyed meanwhile wait in the queue to be freed.
    while (processOne()) {}
}

void Application::useBackend(std::unique_ptr<Backend> backend) { backend_ = std::move(backend); }

Backend& Application::backend() {
    if (!backend_) backend_ = makeSilentBackend();
    return *backend_;
}

int Application::exec() { return backend().exec(); }
void Application::quit(int code) { backend().quit(code); }
void Application::post(std::function<void()> message) { backend().post(std::move(message)); }
bool Application::processOne() { return backend().processOne(); }

Size Application::screenSize() { return backend().screenSize(); }

void Application::setPointer(Pointer shape) {
    if (shape == pointer_) return;
    pointer_ = shape;
    transcript::write(EventWriter("pointer").add("shape", static_cast<int>(shape)));
    backend().setPointer(shape);
}

void Application::adoptWindow(std::unique_ptr<Window> window) {
    if (window->destroyed()) return;  // nothing to keep: freed here
    owned_.push_back(std::move(window));
}

Window* Application::findWindow(std::string_view name) const {
    for (Window* w : windows_)
        if (w->name() == name) return w;
    return nullptr;
}

void Application::registerWindow(Window* w) { windows_.push_back(w); }

void Application::unregisterWindow(Window* w) { std::erase(windows_, w); }

void Application::windowDestroyed(Window* w) {
    std::erase(windows_, w);
    auto it = std::find_if(owned_.begin(), owned_.end(), [w](const auto& p) { return p.get() == w; });
    if (it == owned_.end()) return;
    // The window may be destroying itself from its own event handler: free
    // it once that handler has returned.
    std::shared_ptr<Window> later(std::move(*it));
    owned_.erase(it);
    if (backend_) backend_->post([later] {});
}

}  // namespace kx::gui
