// The Qt peer of one dialog control.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/gui/backend.h"

namespace kx::gui {
class Control;
class Dialog;
class FixedText;
}  // namespace kx::gui

namespace kx::gui::qt {

class QtWindowPeer;

// Watches its widget's focus through an event filter (no signals of its
// own, so the backend needs no meta-object compiler).
class QtControlPeer : public QObject, public ControlPeer {
public:
    QtControlPeer(Control& control, QtWindowPeer& dialogPeer);
    ~QtControlPeer() override;
    QWidget* widget() const { return widget_; }
    void refresh() override;
    void setFocus() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void showBar(QLabel& label, const FixedText& fixed);
    Control& control_;
    Dialog& dialog_;
    QPointer<QWidget> widget_;
    std::vector<QMetaObject::Connection> connections_;  // cut when the peer goes
};

}  // namespace kx::gui::qt
