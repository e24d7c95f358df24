// Qt peers of dialog controls: one widget per control, placed by dialog
// units, showing the model's state and reporting what the user did.
#include "platform/gui-qt/qt_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/gui-qt/qt_windows.h"
#include "platform/gui/dialog.h"

namespace kx::gui::qt {

namespace {

// Focus moved by code must not come back as a user's focus change.
int suppressFocus = 0;
// A counter and not a flag, so that nested scopes keep suppression on until the outermost one
// ends.
struct FocusByCode {
    FocusByCode() { ++suppressFocus; }
    ~FocusByCode() { --suppressFocus; }
};

// SS_RIGHT wins over SS_CENTER, and a template with neither is aligned left. The text starts at
// the top in each case.
Qt::Alignment staticAlignment(const res::ControlTemplate& t) {
    if (t.hasStyle("SS_RIGHT")) return Qt::AlignRight | Qt::AlignTop;
    if (t.hasStyle("SS_CENTER")) return Qt::AlignHCenter | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

// Builds the widget for the control's kind, connects the signals that report the user's actions,
// then applies placement and focus rules common to the kinds. Caption, text and selection are not
// set here; refresh() copies them from the model.
QtControlPeer::QtControlPeer(Control& control, QtWindowPeer& dialogPeer) : control_(control), dialog_(control.owner()) {
    QWidget* parent = dialogPeer.widget();
    const res::ControlTemplate& t = control.tmpl();
    using K = res::ControlKind;
    switch (control.kind()) {
    case K::edit: {
        auto* e = new QLineEdit(parent);
        e->setFrame(t.hasStyle("WS_BORDER"));
        if (t.hasStyle("ES_RIGHT")) e->setAlignment(Qt::AlignRight);
        else if (t.hasStyle("ES_CENTER")) e->setAlignment(Qt::AlignHCenter);
        if (t.hasStyle("ES_PASSWORD")) e->setEchoMode(QLineEdit::Password);
        // textEdited fires for typing but not for setText(), so refresh() cannot echo the model's
        // text back as input. The connection is kept because the lambda holds this and must be cut
        // off when the peer goes.
        connections_.push_back(QObject::connect(e, &QLineEdit::textEdited, e, [this](const QString& text) {
            guarded([&] {
                // If the control is not of the class its kind suggests, the cast gives null and
                // the input is dropped.
                if (auto* edit = dynamic_cast<Edit*>(&control_)) dialog_.userType(*edit, fromQ(text));
            });
        }));
        widget_ = e;
        break;
    }
    case K::text: {
        auto* l = new QLabel(parent);
        l->setAlignment(staticAlignment(t));
        // Wrapping is the default; either of the two styles turns it off.
        l->setWordWrap(!t.hasStyle("SS_LEFTNOWORDWRAP") && !t.hasStyle("SS_SIMPLE"));
        // Qt would otherwise guess the format and could render a text containing tags as rich
        // text.
        l->setTextFormat(Qt::PlainText);
        widget_ = l;
        break;
    }
    case K::pushButton: {
        auto* b = new QPushButton(parent);
        b->setDefault(t.hasStyle("BS_DEFPUSHBUTTON"));
        connections_.push_back(QObject::connect(b, &QPushButton::clicked, b, [this] {
            guarded([&] {
                if (auto* button = dynamic_cast<PushButton*>(&control_)) dialog_.userClick(*button);
            });
        }));
        widget_ = b;
        break;
    }
    case K::checkBox: {
        auto* c = new QCheckBox(parent);
        // The reversed layout puts the text to the left of the box.
        if (t.hasStyle("BS_LEFTTEXT")) c->setLayoutDirection(Qt::RightToLeft);
        // clicked comes from the user and not from setChecked(). Qt has already toggled the widget
        // by then, so refresh() puts the model's answer back even when the dialog did not accept
        // the change.
        connections_.push_back(QObject::connect(c, &QCheckBox::clicked, c, [this] {
            guarded([&] {
                if (auto* box = dynamic_cast<CheckBox*>(&control_)) dialog_.userToggle(*box);
                refresh();  // the model decides the state, not the widget
            });
        }));
        widget_ = c;
        break;
    }
    case K::radioButton: {
        auto* r = new QRadioButton(parent);
        // The controls share one parent widget, so Qt's own exclusivity would treat every radio
        // button of the dialog as a single group.
        r->setAutoExclusive(false);  // groups are the model's, not the parent widget's
        if (t.hasStyle("BS_LEFTTEXT")) r->setLayoutDirection(Qt::RightToLeft);
        connections_.push_back(QObject::connect(r, &QRadioButton::clicked, r, [this] {
            guarded([&] {
                if (auto* button = dynamic_cast<RadioButton*>(&control_)) dialog_.userPress(*button);
                // Without exclusivity, a click on a checked button unchecks it in the widget; this
                // restores the state the model holds.
                refresh();
            });
        }));
        widget_ = r;
        break;
    }
    case K::groupBox: {
        // The controls inside the frame are its siblings and not its children, which is why
        // stacking order matters further down.
        auto* g = new QGroupBox(parent);
        widget_ = g;
        break;
    }
    case K::listBox: {
        auto* l = new QListWidget(parent);
        // Unlike clicked, this signal also fires when code changes the row, so refresh() has to
        // block it. Qt counts rows from 0 and the model from 1: row 2 is reported as item 3, and
        // -1, no row, as 0.
        connections_.push_back(QObject::connect(l, &QListWidget::currentRowChanged, l, [this](int row) {
            guarded([&] {
                if (auto* list = dynamic_cast<ListBox*>(&control_)) dialog_.userSelect(*list, row + 1);
            });
        }));
        widget_ = l;
        break;
    }
    case K::comboBox: {
        auto* c = new QComboBox(parent);
        c->setEditable(!t.hasStyle("CBS_DROPDOWNLIST"));
        // activated fires for the user's choice alone, even when the same item is picked again.
        // The index is shifted by one as for list boxes.
        connections_.push_back(QObject::connect(c, &QComboBox::activated, c, [this](int index) {
            guarded([&] {
                if (auto* combo = dynamic_cast<ComboBox*>(&control_)) dialog_.userSelect(*combo, index + 1);
            });
        }));
        // Just an editable combo box has a line edit; for a CBS_DROPDOWNLIST this is null and
        // there is no typing to report.
        if (c->lineEdit())
            connections_.push_back(
                QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [this](const QString& text) {
                    guarded([&] {
                        if (auto* combo = dynamic_cast<ComboBox*>(&control_)) dialog_.userType(*combo, fromQ(text));
                    });
                }));
        widget_ = c;
        break;
    }
    // No signal is connected, so moving the bar is not reported to the dialog.
    case K::scrollBar: widget_ = new QScrollBar(t.hasStyle("SBS_VERT") ? Qt::Vertical : Qt::Horizontal, parent); break;
    default: widget_ = new QLabel(parent); break;
    }
    widget_->setObjectName(toQ(control.name()));
    QRect geometry = dialogPeer.units().rect(t.rect);
    // A combo box's template height includes its list; the closed box is
    // as high as its edit field.
    if (control.kind() == K::comboBox) geometry.setHeight(std::min(geometry.height(), widget_->sizeHint().height()));
    widget_->setGeometry(geometry);
    // A control without WS_TABSTOP is passed over by the Tab key but can still be focused with the
    // mouse.
    widget_->setFocusPolicy(t.hasStyle("WS_TABSTOP") ? Qt::StrongFocus : Qt::ClickFocus);
    // Comes after the general rule to override it: texts and group boxes take no focus even with
    // WS_TABSTOP.
    if (control.kind() == K::text || control.kind() == K::groupBox) widget_->setFocusPolicy(Qt::NoFocus);
    // Windows paints group boxes behind everything; keep them below.
    if (control.kind() == K::groupBox) widget_->lower();
    // Focus changes have no signal on these widgets, so they are picked up in eventFilter().
    widget_->installEventFilter(this);
}

// The lambdas and the event filter refer to this peer, while the widget belongs to its Qt parent
// and may live longer. Both ties are cut here, and the widget is not deleted.
QtControlPeer::~QtControlPeer() {
    for (const auto& c : connections_) QObject::disconnect(c);
    if (widget_) widget_->removeEventFilter(this);
}

// Watches focus without consuming anything: the result is false throughout, so the widget still
// handles each event itself.
bool QtControlPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && suppressFocus == 0) {
        if (event->type() == QEvent::FocusIn) {
            guarded([&] { dialog_.userFocus(&control_); });
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving is reported only while the model still has the focus on this control; if the
            // model has already moved on, clearing it would undo that move.
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A box or another window taking the focus is not the user leaving
            // the field.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                dialog_.focused() == &control_)
                guarded([&] { dialog_.userFocus(nullptr); });
        }
    }
    return false;
}

void QtControlPeer::setFocus() {
    if (!widget_) return;
    // Must span the setFocus() call, because Qt delivers the resulting focus events from within it
    // to eventFilter().
    FocusByCode byCode;
    widget_->setFocus(Qt::OtherFocusReason);
}

namespace {

// A progress bar that shows the control's own text, whatever it holds.
class TextBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;
    void setShown(QString text) {
        shown_ = std::move(text);
        // The base class does not know about this text, so a change of text at an unchanged value
        // needs its own repaint.
        update();
    }
    // The base class would return a text made from its format, such as "42%"; the bar paints what
    // this returns.
    QString text() const override { return shown_; }

private:
    QString shown_;
};

}  // namespace

// A static text shown as a bar is a progress bar over the whole text.
void QtControlPeer::showBar(QLabel& label, const FixedText& fixed) {
    // A fraction of 0.4256 becomes step 4256. The conversion cuts off the rest, so the bar is full
    // only when the fraction reaches 1.
    constexpr int steps = 10000;
    // The label's own text is cleared because the bar on top of it shows the text instead.
    label.setText(QString());
    // The first call finds no bar and creates one as a child of the label; later calls reuse it,
    // and it is deleted together with the label.
    auto* bar = dynamic_cast<TextBar*>(label.findChild<QProgressBar*>(QString(), Qt::FindDirectChildrenOnly));
    if (!bar) {
        bar = new TextBar(&label);
        bar->setRange(0, steps);
        bar->setAlignment(Qt::AlignCenter);
        bar->setTextVisible(true);
    }
    bar->setGeometry(label.rect());
    bar->setValue(static_cast<int>(fixed.barFraction() * steps));
    bar->setShown(toQ(fixed.text()));
    // A child added to a parent that is already visible stays hidden until it is shown.
    bar->show();
}

// Copies the model's state to the widget, in that direction only. The static casts below rely on
// the constructor having chosen the widget by the control's kind.
void QtControlPeer::refresh() {
    if (!widget_) return;
    QWidget* w = widget_;
    // Keeps changes made here from coming back as user actions, above all currentRowChanged of the
    // list box.
    QSignalBlocker block(w);
    w->setEnabled(control_.enabled());
    w->setVisible(control_.visible());
    if (!control_.caption().empty() && control_.caption() != control_.text()) w->setToolTip(toQ(control_.caption()));
    QString text = toQ(control_.text());
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        auto& edit = static_cast<Edit&>(control_);
        // A limit of 0 means none was set, and the field gets 32767. It is applied before the text
        // because a line edit cuts its text to the maximum length.
        e->setMaxLength(edit.limit() > 0 ? static_cast<int>(edit.limit()) : 32767);
        e->setReadOnly(edit.readOnly());
        // setText() moves the cursor to the end and drops the selection, so an unchanged text is
        // left alone. Otherwise the cursor returns to its place or, if the new text is shorter, to
        // its end: position 8 in a text of 5 becomes 5.
        if (e->text() != text) {
            int cursor = e->cursorPosition();
            e->setText(text);
            e->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
        }
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        auto* fixed = dynamic_cast<FixedText*>(&control_);
        // A bar leaves early, since setting the label's text below would undo the clearing done in
        // showBar().
        if (fixed && fixed->isBar()) {
            showBar(*l, *fixed);
            return;
        }
        // With SS_NOPREFIX an ampersand is an ordinary character and stays in the text.
        l->setText(control_.tmpl().hasStyle("SS_NOPREFIX") ? text : withoutMnemonic(text));
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        c->setText(text);
        c->setChecked(static_cast<CheckBox&>(control_).checked());
    } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
        r->setText(text);
        r->setChecked(static_cast<RadioButton&>(control_).pressed());
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        b->setText(text);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(withoutMnemonic(text));
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        auto& combo = static_cast<ComboBox&>(control_);
        QStringList items;
        for (const auto& i : combo.items()) items << toQ(i);
        QStringList shown;
        for (int i = 0; i < cb->count(); ++i) shown << cb->itemText(i);
        // Refilling resets the widget's current item, so it is done only when the lists differ.
        if (shown != items) {
            cb->clear();
            cb->addItems(items);
        }
        // The model's 0, nothing chosen, becomes -1, which Qt takes as no current item.
        cb->setCurrentIndex(combo.currentItemNo() - 1);
        // Has to follow setCurrentIndex(), which writes the chosen item's text into the edit field
        // and would overwrite what the model holds.
        if (cb->isEditable() && cb->currentText() != text) cb->setEditText(text);
    } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
        auto& list = static_cast<ListBox&>(control_);
        QStringList items;
        for (const auto& i : list.items()) items << toQ(i);
        QStringList shown;
        for (int i = 0; i < lw->count(); ++i) shown << lw->item(i)->text();
        if (shown != items) {
            lw->clear();
            lw->addItems(items);
        }
        // Set after any refill, because clear() loses the current row. Item 3 is row 2, and 0
        // gives -1, for which the highlight is removed as well.
        lw->setCurrentRow(list.currentItemNo() - 1);
        if (list.currentItemNo() == 0) lw->clearSelection();
    }
}

}  // namespace kx::gui::qt
