// Driving dialogs and the shell as a user would.
#include "platform/gui/driver.h"

#include <stdexcept>

#include "platform/gui/dialog.h"
#include "platform/gui/shell.h"

namespace kx::gui::drive {

namespace {

// Finds a control by name, checks its kind and that it can be used, then moves the focus to it and
// acts through the dialog's user calls. These refusals are thrown before the focus moves, so a
// refused action sets off no events. Moving the focus runs handlers that may close or destroy the
// dialog; the action then ends quietly. values() only reads, while menu() and key() pass the
// request to the shell and turn a false result into an exception.
Control& need(Dialog& dialog, std::string_view name) {
    Control* c = dialog.find(name);
    if (!c) throw std::invalid_argument("dialog " + dialog.name() + " has no control " + std::string(name));
    return *c;
}

template <class T>
T& needKind(Dialog& dialog, std::string_view name, const char* what) {
    // A missing name throws inside need(), so the message below is only about a control of another
    // kind.
    Control& c = need(dialog, name);
    if (auto* t = dynamic_cast<T*>(&c)) return *t;
    throw std::invalid_argument("control " + std::string(name) + " of dialog " + dialog.name() + " is not " + what);
}

void needUsable(Dialog& dialog, Control& c) {
    if (!c.enabled() || !c.visible())
        throw std::invalid_argument("control " + c.name() + " of dialog " + dialog.name() + " cannot be used now");
}

// Whether the dialog was closed or destroyed since the token was taken
// (a handler of the last event may have done either).
bool gone(const Dialog& dialog, const std::weak_ptr<bool>& alive) { return alive.expired() || dialog.destroyed(); }

// Moves the focus to the control as a user does before using it; false
// when what that set off closed the dialog.
bool focusOn(Dialog& dialog, Control& c) {
    // Taken before the focus moves: afterwards the dialog may no longer exist to be asked. gone()
    // tests the token first and reads the dialog only when it has not expired.
    std::weak_ptr<bool> alive = dialog.aliveToken();
    dialog.userFocus(&c);
    return !gone(dialog, alive);
}

// Focus in, the typing, focus out, as long as the dialog is still there.
template <class T>
void typeInto(Dialog& dialog, T& control, std::string_view text) {
    needUsable(dialog, control);
    // The token in focusOn() covers only the focus change; this one also spans the typing, whose
    // handlers can close the dialog too.
    std::weak_ptr<bool> alive = dialog.aliveToken();
    if (!focusOn(dialog, control)) return;
    dialog.userType(control, std::string(text));
    if (gone(dialog, alive)) return;
    dialog.userFocus(nullptr);
}

}  // namespace

void type(Dialog& dialog, std::string_view control, std::string_view text) {
    // A combo box that is not editable falls through to the edit-field check below.
    if (auto* combo = dynamic_cast<ComboBox*>(&need(dialog, control)); combo && combo->editable())
        return typeInto(dialog, *combo, text);
    typeInto(dialog, needKind<Edit>(dialog, control, "an edit field"), text);
}

void press(Dialog& dialog, std::string_view button) {
    auto& b = needKind<PushButton>(dialog, button, "a push button");
    needUsable(dialog, b);
    if (!focusOn(dialog, b)) return;
    dialog.userClick(b);
}

void check(Dialog& dialog, std::string_view control, bool on) {
    auto& box = needKind<CheckBox>(dialog, control, "a check box");
    needUsable(dialog, box);
    if (!focusOn(dialog, box)) return;
    // A click flips the box, so it is sent only when needed. The state is read after the focus
    // moved, so a change made by a focus handler counts.
    if (box.checked() != on) dialog.userToggle(box);
}

void choose(Dialog& dialog, std::string_view radioButton) {
    auto& r = needKind<RadioButton>(dialog, radioButton, "a radio button");
    needUsable(dialog, r);
    if (!focusOn(dialog, r)) return;
    dialog.userPress(r);
}

void select(Dialog& dialog, std::string_view control, int itemNo) {
    auto& list = needKind<ListBox>(dialog, control, "a list");
    needUsable(dialog, list);
    // Item numbers start at 1: a list of four takes 1 to 4 and refuses 0 and 5.
    if (itemNo < 1 || itemNo > static_cast<int>(list.count()))
        throw std::invalid_argument("list " + std::string(control) + " of dialog " + dialog.name() + " has no item " +
                                    std::to_string(itemNo));
    if (!focusOn(dialog, list)) return;
    dialog.userSelect(list, itemNo);
}

void select(Dialog& dialog, std::string_view control, std::string_view itemText) {
    auto& list = needKind<ListBox>(dialog, control, "a list");
    // Compares the exact text, case included, and takes the first of equal items. Index 3 becomes
    // item 4; the numbered overload then checks that the list can be used.
    for (std::size_t i = 0; i < list.count(); ++i)
        if (list.items()[i] == itemText) return select(dialog, control, static_cast<int>(i) + 1);
    throw std::invalid_argument("list " + std::string(control) + " of dialog " + dialog.name() + " has no item \"" +
                                std::string(itemText) + "\"");
}

std::vector<FieldValue> values(const Dialog& dialog) {
    std::vector<FieldValue> out;
    for (const auto& c : dialog.controls())
        out.push_back({c->name(), std::string(res::kindName(c->kind())), c->valueText()});
    return out;
}

void menu(ShellWindow& shell, std::string_view commandName) {
    if (!shell.command(commandName))
        throw std::invalid_argument("the shell window has no command " + std::string(commandName));
}

void key(ShellWindow& shell, std::string_view keyText) {
    // key() is also false when the key is known but its menu item has no name or no handler.
    if (!shell.key(keyText)) throw std::invalid_argument("no command has the key " + std::string(keyText));
}

}  // namespace kx::gui::drive
