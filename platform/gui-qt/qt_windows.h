// The Qt peers of windows: the canvas widget that dialogs and plain
// windows are drawn on, the dialog peer, and the shell's main window.
#pragma once

#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/gui-qt/qt_support.h"
#include "platform/gui/backend.h"

namespace kx::gui {
class Window;
class Dialog;
class ShellWindow;
}  // namespace kx::gui

namespace kx::gui::qt {

// Every Qt window peer has one top-level widget.
class QtPeerBase : public WindowPeer {
public:
    virtual QWidget* widget() const = 0;
    // The client area that owned windows are placed in.
    virtual QWidget* client() const { return widget(); }
};

// The widget of a dialog or plain window. It paints the lines drawn on the
// window from the window's own record, so a covered and uncovered window
// shows them again. Close requests go back to the model as posted close
// messages, so that a window is never freed inside its own event.
class CanvasWidget : public QWidget {
public:
    CanvasWidget(Window& model, const QFont& font, QWidget* parent, Qt::WindowFlags flags);
    void detach() { model_ = nullptr; }
    const QFont& canvasFont() const { return font_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool dialogKey(Dialog& dialog, int key);  // true when the key was the dialog's
    Window* model_;
    QFont font_;
};

class QtWindowPeer : public QtPeerBase {
public:
    explicit QtWindowPeer(Window& window);
    ~QtWindowPeer() override;
    QWidget* widget() const override { return widget_; }
    const DialogUnits& units() const { return units_; }

    void show() override;
    void hide() override;
    void setCaption(const std::string& caption) override;
    void drawText(Point at, const std::string& text) override;
    void erase() override;
    Size canvasSize() const override;
    void setFocus() override;
    void drawPicture() override;
    void setBackground(std::uint32_t colorRef) override;
    void coverScreen() override;
    void runModal() override;
    void endModal() override;

private:
    void place();
    Window& window_;
    Dialog* dialog_;  // nullptr for a plain window
    DialogUnits units_;
    QPointer<CanvasWidget> widget_;
    QEventLoop* loop_ = nullptr;
    bool ended_ = false;
    bool placed_ = false;
};

class ShellMainWindow : public QMainWindow {
public:
    explicit ShellMainWindow(ShellWindow& model);
    void detach() { model_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ShellWindow* model_;
};

class QtShellPeer : public QtPeerBase {
public:
    explicit QtShellPeer(ShellWindow& shell);
    ~QtShellPeer() override;
    QWidget* widget() const override { return main_; }
    QWidget* client() const override { return mdi_; }
    QLabel* clock() const { return clock_; }

    void show() override;
    void hide() override;
    void setCaption(const std::string& caption) override;
    void drawText(Point, const std::string&) override {}
    void erase() override {}
    Size canvasSize() const override;
    void runModal() override {}
    void endModal() override {}
    void setMenu(const Menu& menu) override;
    void setIcon(const Icon& icon) override;
    void showStatusBar(bool showTime) override;
    void setStatusText(const std::string& text) override;

private:
    void tick();
    ShellWindow& shell_;
    QPointer<ShellMainWindow> main_;
    QMdiArea* mdi_ = nullptr;
    QLabel* clock_ = nullptr;
    QTimer* clockTimer_ = nullptr;
};

// The widget a window's peer shows (nullptr before show or after destroy).
QWidget* peerWidget(const Window* window);
// Brings a top-level widget to the front (not on the offscreen platform).
void toFront(QWidget* w);
// Posts the window's close request: never handled inside a widget's event.
void postClose(Window& window);

}  // namespace kx::gui::qt
