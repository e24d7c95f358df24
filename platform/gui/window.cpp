// Window: state, canvas record, close requests and timers of a window.
#include "platform/gui/window.h"

#include "platform/gui/application.h"
#include "platform/gui/backend.h"
#include "platform/gui/transcript.h"

namespace kx::gui {

Window::Window(Window* owner) : owner_(owner) { Application::instance().registerWindow(this); }

Window::~Window() {
    // Does nothing when a subclass destructor already called it; otherwise releasePeer() runs as
    // this class's version, because the subclass part is gone by now.
    destroy();
    Application::instance().unregisterWindow(this);
}

void Window::setCaption(std::string caption) {
    caption_ = std::move(caption);
    if (peer_) peer_->setCaption(caption_);
}

std::unique_ptr<WindowPeer> Window::makePeer() { return Application::instance().backend().createWindowPeer(*this); }

void Window::ensurePeer() {
    if (peer_ || destroyed_) return;
    peer_ = makePeer();
    // Background and screen cover may have been set while no peer existed; the setters only store
    // them then, so a new peer is brought up to date here.
    if (background_) peer_->setBackground(*background_);
    if (coversScreen_) peer_->coverScreen();
}

void Window::releasePeer() { peer_.reset(); }

void Window::describeOpen(EventWriter&) const {}

void Window::show() {
    if (destroyed_) return;
    ensurePeer();
    // Runs with the peer in place but opened_ still false; showing again after hide() skips both
    // this hook and the event.
    if (!opened_) beforeShow();
    visible_ = true;
    peer_->show();
    if (!opened_) {
        opened_ = true;
        EventWriter event("open");
        event.add("window", name_).add("caption", caption_);
        describeOpen(event);
        transcript::write(event);
    }
}

void Window::hide() {
    visible_ = false;
    if (peer_) peer_->hide();
}

void Window::destroy() {
    if (destroyed_) return;
    // Set before the cleanup so that a nested destroy() returns at once and ensurePeer() can't
    // make a new peer.
    destroyed_ = true;
    visible_ = false;
    for (int t : timers_) Application::instance().backend().stopTimer(t);
    timers_.clear();
    // A window that was never shown wrote no "open", so it writes no "close" either.
    if (opened_) transcript::write(EventWriter("close").add("window", name_));
    releasePeer();
    Application::instance().windowDestroyed(this);
}

void Window::setFocus() {
    if (peer_) peer_->setFocus();
}

void Window::close() {
    if (destroyed_) return;
    if (queryClose()) destroy();
}

void Window::postClose() {
    std::weak_ptr<bool> alive = alive_;
    Application::instance().post([this, alive] {
        // The token is tested before the window is touched. A window destroyed but not yet deleted
        // passes the test, and close() then returns on destroyed_.
        if (!alive.expired()) close();
    });
}

void Window::drawText(Point at, std::string_view text) {
    if (destroyed_) return;
    drawn_.push_back({at, std::string(text)});
    // Progress windows draw a line or two for every file of a run: the event
    // is only put together when a transcript is written.
    if (transcript::active())
        transcript::write(EventWriter("draw").add("window", name_).add("x", at.x).add("y", at.y).add("text", text));
    ensurePeer();
    peer_->drawText(at, drawn_.back().text);
}

void Window::drawPicture(int x, int y, int width, int height, std::shared_ptr<const Picture> picture) {
    if (destroyed_ || !picture) return;
    pictures_.push_back({x, y, width, height, std::move(picture)});
    ensurePeer();
    // The peer gets no arguments; rectangle and picture are in the entry just added to pictures_.
    peer_->drawPicture();
}

void Window::setBackground(std::uint32_t colorRef) {
    background_ = colorRef;
    if (peer_) peer_->setBackground(colorRef);
}

void Window::coverScreen() {
    coversScreen_ = true;
    if (peer_) peer_->coverScreen();
}

void Window::eraseCanvas() {
    if (destroyed_) return;
    drawn_.clear();
    pictures_.clear();
    transcript::write(EventWriter("erase").add("window", name_));
    ensurePeer();
    peer_->erase();
}

Size Window::canvasSize() const { return peer_ ? peer_->canvasSize() : Size{}; }

int Window::startTimer(int intervalMs, std::function<void()> fn) {
    // The token expires only on deletion and covers a late tick after that; for a destroyed window
    // that still exists, destroy() stops the timers by their ids.
    std::weak_ptr<bool> alive = alive_;
    int id = Application::instance().backend().startTimer(intervalMs, [alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
    timers_.push_back(id);
    return id;
}

void Window::stopTimer(int timer) {
    // Forgetting the id keeps destroy() from stopping the same timer a second time.
    std::erase(timers_, timer);
    Application::instance().backend().stopTimer(timer);
}

}  // namespace kx::gui
