// Driving dialogs as a user would, for the headless front ends and tests.
//
// Each action goes through the dialog's user-action entry points, so the
// dialog's own handlers run exactly as they do under a person's hands:
// typing into a field and leaving it fires its focus-change events;
// pressing a button first moves the focus to it.
//
// Unknown controls and actions that do not fit the control throw
// std::invalid_argument with a message naming the dialog and the control.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx::gui {

class Dialog;
class ShellWindow;

namespace drive {

// Focus into the control, replace its text as typed (upper-case
// conversion and the length limit apply), focus out of it. The control is
// an edit field or a combo box with one.
void type(Dialog& dialog, std::string_view control, std::string_view text);
// Presses a push button found by name, or by its text with or without the
// "&" ("&Begin Conversion", "Begin Conversion").
void press(Dialog& dialog, std::string_view button);
// Sets a check box (clicking it when its state differs).
void check(Dialog& dialog, std::string_view control, bool on);
// Presses a radio button.
void choose(Dialog& dialog, std::string_view radioButton);
// Selects a list or combo item by its 1-based number, or by its text.
void select(Dialog& dialog, std::string_view control, int itemNo);
void select(Dialog& dialog, std::string_view control, std::string_view itemText);

struct FieldValue {
    std::string control;  // name
    std::string kind;     // res::kindName()
    std::string value;    // Control::valueText()
};
// Every control's value, in template order.
std::vector<FieldValue> values(const Dialog& dialog);

// A menu command by its command name or a key of the shell's accelerators.
void menu(ShellWindow& shell, std::string_view commandName);
void key(ShellWindow& shell, std::string_view keyText);

}  // namespace drive
}  // namespace kx::gui
