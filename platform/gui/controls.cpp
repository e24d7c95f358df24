// Controls: the values of a dialog's controls and the rules that the
// dialog manager applies to them (upper case, length limit, radio groups,
// sorted lists).
#include "platform/gui/controls.h"

#include <algorithm>
#include <cctype>

#include "platform/gui/backend.h"
#include "platform/gui/dialog.h"
#include "platform/gui/transcript.h"
#include "platform/value/clipper.h"

namespace kx::gui {

namespace {

// Orders two texts with the case of letters ignored, for sorted lists. When one text is the start
// of the other, the shorter comes first: "ab" against "ABC" gives -1, and "ab" against "AB" gives
// 0.
int compareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // std::toupper() is undefined for negative values, so bytes above 127 must pass through
        // unsigned char first.
        int x = std::toupper(static_cast<unsigned char>(a[i])), y = std::toupper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// ---- Control ----------------------------------------------------------------

Control::Control(Dialog& owner, const res::ControlTemplate& tmpl) : owner_(owner), tmpl_(tmpl), text_(tmpl.text) {
    enabled_ = !tmpl.hasStyle("WS_DISABLED");
    visible_ = tmpl.hasStyle("WS_VISIBLE");
}

// Defined here and not in the header, where ControlPeer is only declared: destroying the
// unique_ptr needs the complete type.
Control::~Control() = default;

void Control::setText(std::string text) {
    // Compared before the move below replaces the old text. The peer is refreshed either way, but
    // the transcript gets an event only for a real change on an opened dialog that asked for it.
    bool changed = text != text_;
    text_ = std::move(text);
    refresh();
    if (changed && owner_.transcribesTexts() && owner_.opened())
        transcript::write(EventWriter("text").add("window", owner_.name()).add("control", name()).add("text", text_));
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    refresh();
}

void Control::setVisible(bool visible) {
    visible_ = visible;
    refresh();
}

void Control::setFocus() { owner_.moveFocus(this); }

bool Control::hasFocus() const { return owner_.focused() == this; }

// Replaces the peer and at once has the new one show the values held here, so values set before
// the window existed appear too. A null peer detaches; the control keeps its values and refresh()
// does nothing.
void Control::attachPeer(std::unique_ptr<ControlPeer> peer) {
    peer_ = std::move(peer);
    refresh();
}

void Control::refresh() {
    if (peer_) peer_->refresh();
}

// ---- Edit -------------------------------------------------------------------

Edit::Edit(Dialog& owner, const res::ControlTemplate& tmpl) : Control(owner, tmpl) {
    upperCase_ = tmpl.hasStyle("ES_UPPERCASE");
    readOnly_ = tmpl.hasStyle("ES_READONLY");
    // Only the ASCII letters change: the other bytes of the DOS code page
    // depend on the code page.
    Control::setText(upperCase_ ? kx::Upper(tmpl.text) : tmpl.text);
}

// Converts first, then cuts, then stores. With upper case on and a limit of 4, "abcdef" becomes
// "ABCDEF" and is stored as "ABCD". Typed text takes the same path through Dialog::userType().
void Edit::setText(std::string text) {
    if (upperCase_) text = kx::Upper(std::move(text));
    if (limit_ > 0 && text.size() > limit_) text.resize(limit_);
    Control::setText(std::move(text));
}

// Applies to texts set from now on; the text already held stays as it is.
void Edit::setUpperCase(bool on) { upperCase_ = on; }

void Edit::setLimit(std::size_t maxChars) {
    limit_ = maxChars;
    refresh();
}

// ---- FixedText ------------------------------------------------------------------

void FixedText::setBar(std::uint64_t done, std::uint64_t total, std::string text) {
    // The numbers are stored before setText(), whose refresh makes the peer read them.
    bar_ = true;
    done_ = done;
    total_ = total;
    setText(std::move(text));
    refresh();  // the bar may move while its text stays
}

double FixedText::barFraction() const {
    // Avoids a division by zero. Otherwise 30 of 120 gives 0.25, and 130 of 120 is held at 1.0.
    if (total_ == 0) return 0;
    return done_ >= total_ ? 1.0 : static_cast<double>(done_) / static_cast<double>(total_);
}

// ---- CheckBox and RadioButton -------------------------------------------------

void CheckBox::setChecked(bool on) {
    checked_ = on;
    refresh();
}

// Changes this button alone. setPressed() and RadioGroup use it to release buttons without
// starting another round over the siblings.
void RadioButton::setPressedOnly(bool on) {
    if (pressed_ == on) return;
    pressed_ = on;
    refresh();
}

// Releases the siblings before pressing this button, so two of them are not pressed at the same
// time on the way. Passing false releases only this button and may leave its group with none
// pressed.
void RadioButton::setPressed(bool on) {
    if (on)
        for (RadioButton* other : owner().radioSiblings(*this))
            if (other != this) other->setPressedOnly(false);
    setPressedOnly(on);
}

// ---- RadioGroup ----------------------------------------------------------------

RadioGroup::RadioGroup(GroupBox& box, std::vector<std::pair<RadioButton*, std::string>> buttons)
    : box_(box), buttons_(std::move(buttons)) {
    // The back pointer makes Dialog::radioSiblings() use this group instead of the WS_GROUP run.
    // The group must therefore stay at its address as long as its buttons are in use.
    for (auto& [b, v] : buttons_) b->group_ = this;
}

std::string RadioGroup::value() const {
    for (const auto& [b, v] : buttons_)
        if (b->pressed()) return v;
    return {};
}

bool RadioGroup::setValue(std::string_view value) {
    for (auto& [b, v] : buttons_)
        if (v == value) {
            // setPressed() releases the rest of the group through the dialog. When two buttons
            // share a value, the first one is taken.
            b->setPressed(true);
            return true;
        }
    for (auto& [b, v] : buttons_) b->setPressedOnly(false);
    return false;
}

RadioButton* RadioGroup::pressed() const {
    for (const auto& [b, v] : buttons_)
        if (b->pressed()) return b;
    return nullptr;
}

void RadioGroup::press(RadioButton& button) { button.setPressed(true); }

// ---- ListBox and ComboBox ------------------------------------------------------

bool ListBox::sorted() const {
    return kind() == res::ControlKind::comboBox ? tmpl().hasStyle("CBS_SORT") : tmpl().hasStyle("LBS_SORT");
}

// In a sorted list the item goes before the first one that is greater, so an equal item lands
// after those already there. Adding "Beta" to "Alpha", "beta", "Gamma" gives it number 3; a
// selection on "Gamma" moves from 3 to 4.
void ListBox::addItem(std::string item) {
    auto at = items_.end();
    if (sorted())
        at = std::find_if(items_.begin(), items_.end(),
                          [&](const std::string& x) { return compareNoCase(item, x) < 0; });
    // Taken before the insertion, which invalidates the iterator. It is at least 1, so a current_
    // of 0 (no item) is not moved below.
    int index = static_cast<int>(at - items_.begin()) + 1;
    items_.insert(at, std::move(item));
    if (current_ >= index) ++current_;  // the selection stays on its item
    refresh();
}

void ListBox::clear() {
    items_.clear();
    current_ = 0;
    refresh();
}

void ListBox::setCurrentItemNo(int itemNo) {
    // Keeps current_ between 0 and the item count, which currentItem() relies on when it indexes
    // the list.
    current_ = (itemNo >= 1 && itemNo <= static_cast<int>(items_.size())) ? itemNo : 0;
    refresh();
}

std::string ListBox::currentItem() const { return current_ > 0 ? items_[current_ - 1] : std::string(); }

bool ListBox::selectItem(std::string_view text) {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == text) {
            // The virtual call lets a combo box copy the item into its text as well.
            setCurrentItemNo(static_cast<int>(i) + 1);
            return true;
        }
    return false;
}

// Selecting no item leaves the text alone, so what was typed into the edit field is kept.
void ComboBox::setCurrentItemNo(int itemNo) {
    ListBox::setCurrentItemNo(itemNo);
    if (currentItemNo() > 0) setText(currentItem());
}

}  // namespace kx::gui
