// Window: the base of every top-level window (shell window, dialogs).
//
// A window is a plain object that holds its own state (name, caption,
// visibility, what was drawn on its canvas); the backend shows it through a
// peer. System code talks to windows only through this class and its
// subclasses, never to the backend.
//
// The name is the window's hyperlabel name ("PROGRESSWIN1"); the transcript
// and the headless driver know windows by it. It starts as the name of the
// template the window was built from.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/types.h"

namespace kx::gui {

class WindowPeer;

class Window {
public:
    // owner may be nullptr (a window without owner).
    explicit Window(Window* owner);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Window* owner() const { return owner_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

    // show() writes the "open" event the first time (with the dialog's field
    // values for dialogs). destroy() hides the window for good, writes
    // "close", and, for a window the application owns, frees it once the
    // current event has been handled.
    virtual void show();
    void hide();
    void destroy();
    bool visible() const { return visible_; }
    // True once show() has written the "open" event.
    bool opened() const { return opened_; }
    bool destroyed() const { return destroyed_; }
    void setFocus();

    // The close request (system menu, Alt+F4, a posted close message):
    // queryClose() decides; when it answers true the window is destroyed.
    void close();
    // Posts the close request (the platform's WM_CLOSE) to run later in the
    // message loop.
    void postClose();

    // Canvas drawing. Lines are drawn once, as they arrive; every backend
    // keeps what was drawn so that an uncovered window shows it again.
    void drawText(Point at, std::string_view text);
    void eraseCanvas();
    struct DrawnText {
        Point at;
        std::string text;
    };
    const std::vector<DrawnText>& drawn() const { return drawn_; }
    // Canvas size in pixels, as the backend shows it (0 x 0 before show()).
    Size canvasSize() const;

    // Pictures (a bitmap decoded to RGB) drawn into a rectangle of device
    // pixels: origin at the top-left corner, y downward, as a Windows device
    // context draws them; the picture is scaled to the rectangle. Kept like
    // text until the canvas is erased. Nothing goes to the transcript: the
    // caller reports what it drew.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> rgb;  // 0x00RRGGBB, top row first
    };
    struct DrawnPicture {
        int x = 0, y = 0, width = 0, height = 0;
        std::shared_ptr<const Picture> picture;
    };
    void drawPicture(int x, int y, int width, int height, std::shared_ptr<const Picture> picture);
    const std::vector<DrawnPicture>& pictures() const { return pictures_; }

    // The background colour as a Windows COLORREF (0x00BBGGRR); none: the
    // platform's window colour.
    void setBackground(std::uint32_t colorRef);
    std::optional<std::uint32_t> background() const { return background_; }
    // The window covers the whole screen (the installer's background).
    void coverScreen();
    bool coversScreen() const { return coversScreen_; }

    // Timers: fn runs in the message loop every intervalMs milliseconds until
    // stopped or the window is destroyed. Returns the timer's number.
    int startTimer(int intervalMs, std::function<void()> fn);
    void stopTimer(int timer);

    WindowPeer* peer() const { return peer_.get(); }
    // Expires when the window object is deleted; posted messages and
    // backends hold it to know whether the window still exists.
    std::weak_ptr<bool> aliveToken() const { return alive_; }

protected:
    // Answer false to refuse a close request. The default accepts.
    virtual bool queryClose() { return true; }
    // Called by show() before the window appears (and before its "open" event).
    virtual void beforeShow() {}
    // Transcript hook for subclasses: the "open" event's extra fields.
    virtual void describeOpen(class EventWriter& event) const;
    // Creates the backend peer; subclasses that need their own kind of peer
    // (dialog, shell) override it.
    virtual std::unique_ptr<WindowPeer> makePeer();
    // Releases the backend's peer (subclasses release their controls' peers
    // first). Subclass destructors call destroy() so this runs while the
    // subclass still exists.
    virtual void releasePeer();
    void ensurePeer();

private:
    Window* owner_;
    std::string name_;
    std::string caption_;
    bool visible_ = false;
    bool opened_ = false;
    bool destroyed_ = false;
    std::vector<DrawnText> drawn_;
    std::vector<DrawnPicture> pictures_;
    std::optional<std::uint32_t> background_;
    bool coversScreen_ = false;
    std::vector<int> timers_;
    std::unique_ptr<WindowPeer> peer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx::gui
