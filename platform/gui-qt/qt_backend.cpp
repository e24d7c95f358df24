// The Qt backend: QApplication, message loop and posted messages, timers,
// message boxes, the mouse pointer.
#include "platform/gui-qt/qt_backend.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <map>
#include <stdexcept>

#include "platform/gui-qt/qt_controls.h"
#include "platform/gui-qt/qt_inspect.h"
#include "platform/gui-qt/qt_windows.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/headless.h"
#include "platform/gui/shell.h"
#include "platform/gui/transcript.h"

namespace kx::gui {
namespace qt {
namespace {

// Box texts hold CR LF between lines; Qt wants LF.
QString boxText(const std::string& text) {
    // "a\r\nb" becomes "a\nb"; a CR or LF standing alone is left as it is.
    QString s = toQ(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

// Makes the peers for windows and controls, and runs the message loop. Posted messages wait in a
// queue of the backend's own, while timers are QTimer objects owned by the QApplication, so both
// need care when the backend goes before the application does.
class QtBackend : public Backend {
public:
    const char* name() const override { return "qt"; }

    // A shell is a Window too, so the narrower type has to be tested first.
    std::unique_ptr<WindowPeer> createWindowPeer(Window& window) override {
        if (auto* shell = dynamic_cast<ShellWindow*>(&window)) return std::make_unique<QtShellPeer>(*shell);
        return std::make_unique<QtWindowPeer>(window);
    }

    // The cast is unchecked: dialogPeer must be a QtWindowPeer.
    std::unique_ptr<ControlPeer> createControlPeer(Control& control, WindowPeer& dialogPeer) override {
        return std::make_unique<QtControlPeer>(control, static_cast<QtWindowPeer&>(dialogPeer));
    }

    Answer showBox(const BoxRequest& request) override {
        QMessageBox box(peerWidget(request.owner));
        box.setWindowTitle(toQ(request.caption));
        box.setText(boxText(request.text));
        switch (request.icon) {
        case BoxIcon::none: box.setIcon(QMessageBox::NoIcon); break;
        case BoxIcon::information: box.setIcon(QMessageBox::Information); break;
        case BoxIcon::exclamation: box.setIcon(QMessageBox::Warning); break;
        case BoxIcon::stop: box.setIcon(QMessageBox::Critical); break;
        case BoxIcon::question: box.setIcon(QMessageBox::Question); break;
        }
        // Enter answers Yes, while Escape or closing the box counts as No.
        if (request.kind == BoxKind::question) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        // The pointer over a box is the arrow, whatever the run has set.
        bool waiting = QApplication::overrideCursor() != nullptr;
        // Override cursors form a stack in Qt. The arrow is pushed above the hourglass and popped
        // after the box, which brings the hourglass back.
        if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
        int result = box.exec();
        if (waiting) QApplication::restoreOverrideCursor();
        if (request.kind != BoxKind::question) return Answer::ok;
        return result == QMessageBox::Yes ? Answer::yes : Answer::no;
    }

    // Emptying the stack first leaves at most one override cursor, so repeated hourglass calls
    // need no matching number of resets.
    void setPointer(Pointer shape) override {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        if (shape == Pointer::hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    }

    // Pitch and length are ignored; Qt offers just the system beep here.
    void tone(int, double) override { QApplication::beep(); }

    Size screenSize() const override {
        QScreen* screen = QGuiApplication::primaryScreen();
        // Without a screen the base class supplies the size.
        if (!screen) return Backend::screenSize();
        return {screen->geometry().width(), screen->geometry().height()};
    }

    int exec() override { return QApplication::exec(); }
    void quit(int code) override { QCoreApplication::exit(code); }

    // Each message is paired with one queued Qt call that runs whatever is then at the front of
    // the queue, so messages keep their order. A call that finds the queue empty, because
    // processOne() was quicker, does nothing.
    void post(std::function<void()> message) override {
        state_->queue.push_back(std::move(message));
        // The Qt call can outlive the backend. A weak pointer lets it find the queue gone and do
        // nothing; once locked, it keeps the queue alive while the message runs.
        std::weak_ptr<State> state = state_;
        QMetaObject::invokeMethod(
            qApp,
            [state] {
                if (auto s = state.lock()) s->runOne();
            },
            Qt::QueuedConnection);
    }

    // The result speaks of the backend's own queue alone: it can be false even though
    // processEvents() handled input or timers.
    bool processOne() override {
        bool ran = state_->runOne();
        QCoreApplication::processEvents();
        return ran;
    }

    int startTimer(int intervalMs, std::function<void()> fn) override {
        // Numbers start at 1 and are not handed out again after a stop, so an old number cannot
        // stop a newer timer.
        int id = ++lastTimer_;
        auto* t = new QTimer(qApp);
        // The timer repeats until it is stopped. Using it as the context object ends the
        // connection along with it.
        QObject::connect(t, &QTimer::timeout, t, [fn = std::move(fn)] { guarded(fn); });
        t->start(intervalMs);
        timers_[id] = t;
        return id;
    }

    void stopTimer(int timer) override {
        auto it = timers_.find(timer);
        if (it == timers_.end()) return;
        if (it->second) {
            // A timer may be stopped from its own callback, so it is deleted later and not while
            // its function is still running. stop() prevents further ticks until then.
            it->second->stop();
            it->second->deleteLater();
        }
        timers_.erase(it);
    }

    // The timers are children of the QApplication and would go on ticking after the backend if
    // they were not stopped here.
    ~QtBackend() override {
        for (auto& [id, t] : timers_)
            if (t) {
                t->stop();
                t->deleteLater();
            }
    }

private:
    // Our own queue, so that processOne() runs exactly one posted message.
    struct State {
        std::deque<std::function<void()>> queue;
        bool runOne() {
            if (queue.empty()) return false;
            // The message leaves the queue before it runs. It may post others or open a box with a
            // nested loop, and would run a second time if it were still at the front.
            auto fn = std::move(queue.front());
            queue.pop_front();
            guarded(fn);
            return true;
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::map<int, QPointer<QTimer>> timers_;
    int lastTimer_ = 0;
};

}  // namespace

QWidget* widgetOf(const Window& window) { return peerWidget(&window); }

// Gives null when the control has no peer or a peer of another backend.
QWidget* widgetOf(const Control& control) {
    auto* p = dynamic_cast<QtControlPeer*>(control.peer());
    return p ? p->widget() : nullptr;
}

}  // namespace qt

void startQt(int& argc, char** argv, const QtOptions& options) {
    // The QApplication lives until stopQt().
    if (!QApplication::instance()) new QApplication(argc, argv);
    // The program decides when it ends (the shell's close quits it), not
    // Qt's count of visible windows: a dialog closing before the next one
    // opens must not end the message loop.
    QApplication::setQuitOnLastWindowClosed(false);
    // An empty file name means no transcript. A failure throws before the backend is switched, so
    // the previous one stays in use.
    if (!options.transcriptFile.empty() && !transcript::open(options.transcriptFile))
        throw std::runtime_error("cannot write the transcript " + options.transcriptFile);
    Application::instance().useBackend(std::make_unique<qt::QtBackend>());
    installPlatformHooks();
}

void stopQt() {
    // Windows go first, while the QApplication their widgets need still exists.
    Application::instance().destroyAllWindows();
    if (!QApplication::instance()) return;
    // Whatever still asks the GUI layer from now on gets no Qt.
    Application::instance().useBackend(makeSilentBackend());
    // The widgets of the destroyed windows were handed to deleteLater().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete QApplication::instance();
}

}  // namespace kx::gui

// The entries of the module build (qt_module.h).
extern "C" void kx_gui_qt_start(int* argc, char** argv, const kx::gui::QtOptions* options) {
    // QApplication keeps a reference to argc, so the pointer must lead to a variable that outlives
    // it. None of the three pointers may be null.
    kx::gui::startQt(*argc, argv, *options);
}

extern "C" void kx_gui_qt_stop() { kx::gui::stopQt(); }
