// Qt peers of dialogs and plain windows.
#include "platform/gui-qt/qt_windows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "platform/gui/application.h"
#include "platform/gui/dialog.h"

namespace kx::gui::qt {

// Brings a window to the front where the platform has a front (not on the
// offscreen platform of the tests).
void toFront(QWidget* w) {
    // Evaluated once, on the first call, so the application object must already exist with its
    // platform chosen.
    static const bool stacking = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (!stacking) return;
    w->raise();
    w->activateWindow();
}

// A close request runs later in the message loop, never inside the
// widget's own event.
void postClose(Window& window) {
    // The window may be destroyed before the message runs; the token tells the closure whether the
    // bare pointer still holds.
    std::weak_ptr<bool> alive = window.aliveToken();
    Window* w = &window;
    Application::instance().post([w, alive] {
        if (!alive.expired()) w->close();
    });  // the backend runs posted messages guarded
}

namespace {

// A plain window takes Qt's usual frame. For a dialog with a caption, CustomizeWindowHint switches
// off the default title bar buttons, so the ones that appear are those the template's styles ask
// for.
Qt::WindowFlags flagsOf(const Window& window) {
    const auto* d = dynamic_cast<const Dialog*>(&window);
    Qt::WindowFlags f = Qt::Dialog;
    if (!d) return Qt::Window;
    const res::DialogTemplate& t = d->tmpl();
    if (!t.hasStyle("WS_CAPTION")) return f | Qt::FramelessWindowHint;
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (t.hasStyle("WS_SYSMENU")) f |= Qt::WindowCloseButtonHint;
    if (t.hasStyle("WS_MAXIMIZEBOX")) f |= Qt::WindowMaximizeButtonHint;
    if (t.hasStyle("WS_MINIMIZEBOX")) f |= Qt::WindowMinimizeButtonHint;
    return f;
}

}  // namespace

// Gives null for a missing window, a window without a peer, or a peer of another backend, so
// callers can pass an owner straight in.
QWidget* peerWidget(const Window* window) {
    if (!window) return nullptr;
    auto* p = dynamic_cast<QtPeerBase*>(window->peer());
    return p ? p->widget() : nullptr;
}

// ---- CanvasWidget -------------------------------------------------------------

CanvasWidget::CanvasWidget(Window& model, const QFont& font, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), model_(&model), font_(font) {
    setFont(font);
    setAutoFillBackground(true);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    if (!model_) return;
    QPainter p(this);
    // A dialog frame without a title bar is drawn by the window itself.
    if (auto* d = dynamic_cast<Dialog*>(model_);
        d && !d->tmpl().hasStyle("WS_CAPTION") && d->tmpl().hasStyle("DS_MODALFRAME")) {
        // A pen two pixels wide straddles its path; moving the rectangle in by one keeps the whole
        // line inside the widget.
        p.setPen(QPen(palette().color(QPalette::Dark), 2));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    for (const auto& pic : model_->pictures()) {
        const Window::Picture& src = *pic.picture;
        // QImage reads the buffer in place without a copy, at four bytes a pixel, so a picture
        // with fewer than width * height entries must be skipped. The product is taken as size_t
        // so that it cannot overflow int.
        if (src.width <= 0 || src.height <= 0 || src.rgb.size() < static_cast<std::size_t>(src.width) * src.height)
            continue;
        QImage image(reinterpret_cast<const uchar*>(src.rgb.data()), src.width, src.height, src.width * 4,
                     QImage::Format_RGB32);
        p.drawImage(QRect(pic.x, pic.y, pic.width, pic.height), image);
    }
    p.setFont(font_);
    p.setPen(palette().color(QPalette::WindowText));
    QFontMetrics fm(font_);
    // The drawing point is the lower-left corner of the text's line cell,
    // in canvas coordinates (origin lower-left, y upward).
    for (const auto& d : model_->drawn()) p.drawText(d.at.x, height() - d.at.y - fm.descent(), toQ(d.text));
}

void CanvasWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (model_) postClose(*model_);
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    auto* d = dynamic_cast<Dialog*>(model_);
    if (!d) return QWidget::keyPressEvent(event);
    bool handled = false;
    // A click handler may destroy the dialog. The peer then releases this widget with deleteLater,
    // so the code after the call still runs on a live object.
    guarded([&] { handled = dialogKey(*d, event->key()); });
    if (!handled) QWidget::keyPressEvent(event);
}

// Enter without a default button returns false and goes on to QWidget. Escape is taken in either
// case: it clicks the push button with id 2, or posts a close when there is none.
bool CanvasWidget::dialogKey(Dialog& dialog, int key) {
    Dialog* d = &dialog;
    // As the dialog manager: Enter presses the default button, Escape Cancel.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        for (const auto& c : d->controls())
            if (auto* b = dynamic_cast<PushButton*>(c.get()); b && b->isDefault()) {
                d->userClick(*b);
                return true;
            }
    } else if (key == Qt::Key_Escape) {
        if (auto* b = dynamic_cast<PushButton*>(d->find("2"))) d->userClick(*b);
        else postClose(*d);
        return true;
    }
    return false;
}

// ---- QtWindowPeer ------------------------------------------------------------------

QtWindowPeer::QtWindowPeer(Window& window) : window_(window), dialog_(dynamic_cast<Dialog*>(&window)) {
    QFont font = dialog_ ? templateFont(dialog_->tmpl()) : QApplication::font();
    units_ = DialogUnits::of(font);
    // The owner's widget becomes the Qt parent, so this window stays above it and is deleted along
    // with it. widget_ is a QPointer for that reason, and the methods test it before use.
    widget_ = new CanvasWidget(window, font, peerWidget(window.owner()), flagsOf(window));
    widget_->setWindowTitle(toQ(window.caption()));
    if (dialog_) {
        QSize client(units_.x(dialog_->tmpl().rect.width), units_.y(dialog_->tmpl().rect.height));
        // A thick frame means the user may resize the dialog; otherwise the size is fixed to the
        // template's.
        if (dialog_->tmpl().hasStyle("WS_THICKFRAME")) widget_->resize(client);
        else widget_->setFixedSize(client);
    } else {
        widget_->resize(320, 200);
    }
}

QtWindowPeer::~QtWindowPeer() {
    if (loop_) loop_->quit();
    if (widget_) {
        widget_->detach();
        widget_->hide();
        widget_->deleteLater();
    }
}

void QtWindowPeer::place() {
    // Set before anything else so that a later show() keeps the position the user moved the window
    // to.
    placed_ = true;
    if (!dialog_) return;
    const res::Rect& r = dialog_->tmpl().rect;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (dialog_->centred() && screen) {
        QRect area = screen->availableGeometry();
        widget_->move(area.center() - QPoint(widget_->width() / 2, widget_->height() / 2));
        return;
    }
    // Template positions are relative to the owner's client area.
    QPoint origin;
    if (auto* owner = window_.owner() ? dynamic_cast<QtPeerBase*>(window_.owner()->peer()) : nullptr)
        if (QWidget* client = owner->client()) origin = client->mapToGlobal(QPoint(0, 0));
    // setGeometry places the client area itself (move() would place the frame).
    widget_->setGeometry(QRect(origin + QPoint(units_.x(r.x), units_.y(r.y)), widget_->size()));
}

void QtWindowPeer::show() {
    if (!widget_) return;
    if (!placed_) place();
    // Qt applies a change of modality when the window is shown, so this has to come before show().
    if (dialog_ && dialog_->modal()) widget_->setWindowModality(Qt::ApplicationModal);
    widget_->show();
    toFront(widget_);
}

void QtWindowPeer::hide() {
    if (widget_) widget_->hide();
}

void QtWindowPeer::setCaption(const std::string& caption) {
    if (widget_) widget_->setWindowTitle(toQ(caption));
}

void QtWindowPeer::drawText(Point, const std::string&) {
    // This only schedules a repaint. The text itself is read from the model's record in
    // paintEvent, which is why the arguments are unused.
    if (widget_) widget_->update();
}

void QtWindowPeer::erase() {
    if (widget_) widget_->update();
}

Size QtWindowPeer::canvasSize() const { return widget_ ? Size{widget_->width(), widget_->height()} : Size{}; }

void QtWindowPeer::drawPicture() {
    if (widget_) widget_->update();
}

void QtWindowPeer::setBackground(std::uint32_t colorRef) {
    if (!widget_) return;
    QPalette pal = widget_->palette();
    // The colour has red in its lowest byte: 0x00FF0000 unpacks to red 0, green 0, blue 255.
    pal.setColor(QPalette::Window, QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF));
    widget_->setPalette(pal);
}

void QtWindowPeer::coverScreen() {
    if (!widget_) return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // setWindowFlags hides the widget, so its visibility is noted first and restored
        // afterwards.
        bool shown = widget_->isVisible();
        widget_->setWindowFlags(widget_->windowFlags() | Qt::FramelessWindowHint);
        if (shown) widget_->show();
        // The constructor may have fixed the size; without lifting both limits, setGeometry would
        // be held to the template's size.
        widget_->setMinimumSize(0, 0);
        widget_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        widget_->setGeometry(screen->geometry());
    }
    // Keeps the next show() from moving the window back to its template position.
    placed_ = true;
}

void QtWindowPeer::setFocus() {
    if (widget_) toFront(widget_);
}

void QtWindowPeer::runModal() {
    // If endModal() came first, there is no loop left for it to quit, and entering one here would
    // wait for an end that has already happened.
    if (!widget_ || ended_) return;
    QEventLoop loop;
    loop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
}

void QtWindowPeer::endModal() {
    // Recorded even when no loop is running, so that a runModal() that follows returns at once.
    ended_ = true;
    if (loop_) loop_->quit();
}

}  // namespace kx::gui::qt
