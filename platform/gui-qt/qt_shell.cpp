// The Qt peer of the shell window: main window with MDI area, menu bar,
// accelerators, icon and status bar with its clock.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>

#include "platform/dos/clock.h"
#include "platform/gui-qt/qt_windows.h"
#include "platform/gui/application.h"
#include "platform/gui/shell.h"

namespace kx::gui::qt {

namespace {

// Turns the shell model into one Qt main window and sends what the user does there back to it.
// setMenu builds menus from the model's items, gives them keys through keyOf, and routes clicks
// and shortcuts through one closure that checks that the shell still lives and runs its command
// guarded. Closing the window does not close it directly: the request is posted, and the model
// decides. The status bar starts hidden; once shown with the time, a timer rewrites the clock
// label every second. The destructor cuts the timer and the model pointer before the widget, which
// is deleted later, can use them.
QKeySequence keyOf(const res::Accelerator& a) {
    int key = 0;
    Qt::KeyboardModifiers mods;
    if (a.control) mods |= Qt::ControlModifier;
    if (a.alt) mods |= Qt::AltModifier;
    if (a.shift) mods |= Qt::ShiftModifier;
    int c = a.code;
    if (!a.virtualKey) {
        if (c >= 1 && c <= 26) {  // ASCII control character
            mods |= Qt::ControlModifier;
            // Control codes count from 1, so code 3 gives Key_A + 2, which is Ctrl+C, even when
            // the entry has no control flag.
            key = Qt::Key_A + c - 1;
        } else {
            // Qt names letter keys by their capitals, so 'q' becomes 'Q'; Shift comes from the
            // entry's flag and not from the case.
            key = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
        }
    } else if (c >= 0x70 && c < 0x70 + 24) {
        // The function keys run in sequence on both sides: 0x73 is 0x70 + 3 and gives F4.
        key = Qt::Key_F1 + (c - 0x70);
    } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
        key = c;
    } else {
        // clang-format off
    static const std::pair<int, int> kKeys[] = {
        {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0D, Qt::Key_Return}, {0x1B, Qt::Key_Escape},
        {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp}, {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
        {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},   {0x26, Qt::Key_Up},     {0x27, Qt::Key_Right},
        {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete}, {0x2F, Qt::Key_Help},
    };
        // clang-format on
        for (auto [vk, qk] : kKeys)
            if (vk == c) key = qk;
    }
    // A virtual key outside the ranges and the table leaves key at 0; the empty sequence binds
    // nothing.
    if (key == 0) return {};
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

}  // namespace

// ---- the shell ---------------------------------------------------------------------

ShellMainWindow::ShellMainWindow(ShellWindow& model) : model_(&model) {}

void ShellMainWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from hiding the window before the model has handled the posted
    // close.
    event->ignore();
    if (model_) postClose(*model_);
}

QtShellPeer::QtShellPeer(ShellWindow& shell) : shell_(shell) {
    main_ = new ShellMainWindow(shell);
    mdi_ = new QMdiArea(main_);
    main_->setCentralWidget(mdi_);
    main_->setWindowTitle(toQ(shell.caption()));
    main_->resize(800, 600);
    main_->statusBar()->hide();
}

QtShellPeer::~QtShellPeer() {
    if (main_) {
        // The timer is a child of main_ and its slot holds this peer. deleteLater leaves both
        // widgets and timer alive for a while, so the timer must stop here or tick() could run on
        // a freed peer.
        if (clockTimer_) clockTimer_->stop();
        main_->detach();
        main_->hide();
        main_->deleteLater();
    }
}

void QtShellPeer::show() {
    main_->show();
    toFront(main_);
}

void QtShellPeer::hide() { main_->hide(); }

void QtShellPeer::setCaption(const std::string& caption) { main_->setWindowTitle(toQ(caption)); }

Size QtShellPeer::canvasSize() const { return {mdi_->width(), mdi_->height()}; }

void QtShellPeer::setMenu(const Menu& menu) {
    main_->menuBar()->clear();
    // Clearing the menu bar does not touch the free-standing shortcuts made at the end of this
    // method; left in place, they would still fire after a menu change.
    for (QShortcut* s : main_->findChildren<QShortcut*>()) delete s;
    const Accelerator* acc = menu.accelerator();
    std::vector<int> bound;
    ShellWindow* shell = &shell_;
    // The closures outlive this call and hold a bare shell pointer, so they test this token before
    // they use it.
    std::weak_ptr<bool> alive = shell_.aliveToken();
    auto run = [shell, alive](int id) {
        if (!alive.expired()) guarded([&] { shell->command(id); });
    };
    std::function<void(QMenu*, const std::vector<Menu::Item>&)> fill = [&](QMenu* into,
                                                                           const std::vector<Menu::Item>& items) {
        for (const auto& item : items) {
            QString text = toQ(item.text);
            // The text after a tab names the key for the reader; it is cut off because the real
            // shortcut comes from the accelerator table.
            QString label = text.section(QLatin1Char('\t'), 0, 0);
            if (item.separator) {
                into->addSeparator();
            } else if (item.popup) {
                fill(into->addMenu(label), item.items);
            } else {
                QAction* action = into->addAction(label);
                action->setStatusTip(toQ(item.description));
                if (acc)
                    for (const auto& a : acc->entries())
                        if (a.command == item.id) {
                            action->setShortcut(keyOf(a));
                            // The shell's own keys: a dialog of its own (Ctrl+C in an
                            // edit field copies, Alt+F4 closes the dialog) keeps them.
                            action->setShortcutContext(Qt::WindowShortcut);
                            bound.push_back(a.command);
                            break;
                        }
                int id = item.id;
                // run and id are copied because the locals are gone when the action fires; main_
                // as context drops the connection with the window.
                QObject::connect(action, &QAction::triggered, main_, [run, id] { run(id); });
            }
        }
    };
    for (const auto& top : menu.items()) {
        QString label = toQ(top.text).section(QLatin1Char('\t'), 0, 0);
        if (top.popup) {
            fill(main_->menuBar()->addMenu(label), top.items);
        } else if (!top.separator) {
            QAction* action = main_->menuBar()->addAction(label);
            int id = top.id;
            QObject::connect(action, &QAction::triggered, main_, [run, id] { run(id); });
        }
    }
    // Accelerators whose command no menu item carries still work.
    if (acc)
        for (const auto& a : acc->entries()) {
            // These commands already have their key on a menu action. A second shortcut on the
            // same key would be ambiguous to Qt, and neither would run the command.
            if (std::find(bound.begin(), bound.end(), a.command) != bound.end()) continue;
            auto* s = new QShortcut(keyOf(a), main_);
            s->setContext(Qt::WindowShortcut);
            int id = a.command;
            QObject::connect(s, &QShortcut::activated, main_, [run, id] { run(id); });
        }
}

void QtShellPeer::setIcon(const Icon& icon) {
    QPixmap pixmap;
    const std::string& data = icon.data();
    // Data that does not load as an icon leaves the window's present icon as it was.
    if (pixmap.loadFromData(reinterpret_cast<const uchar*>(data.data()), static_cast<uint>(data.size()), "ICO"))
        main_->setWindowIcon(QIcon(pixmap));
}

void QtShellPeer::showStatusBar(bool showTime) {
    main_->statusBar()->show();
    // A repeated call makes no second clock, and a call without the time leaves an existing one
    // running.
    if (showTime && !clock_) {
        clock_ = new QLabel(main_);
        main_->statusBar()->addPermanentWidget(clock_);
        clockTimer_ = new QTimer(main_);
        QObject::connect(clockTimer_, &QTimer::timeout, main_, [this] { tick(); });
        clockTimer_->start(1000);
        // Fills the label at once; the timer's first tick is a second away.
        tick();
    }
}

void QtShellPeer::tick() {
    if (clock_) clock_->setText(toQ(kx::dos::timeOfDay()));
}

void QtShellPeer::setStatusText(const std::string& text) { main_->statusBar()->showMessage(toQ(text)); }

}  // namespace kx::gui::qt
