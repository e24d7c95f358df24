// The controls of a dialog window.
//
// A dialog builds one control object for every control of its template
// (dialog.h); system code finds them by name and reads and sets their
// values here. The control objects hold the values; a backend only shows
// them and reports what the user did back through the Dialog.
//
// Item numbers of list and combo boxes count from 1; 0 means no item.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/types.h"
#include "platform/resources/script.h"

namespace kx::gui {

class Dialog;
class ControlPeer;
class RadioGroup;

class Control {
public:
    Control(Dialog& owner, const res::ControlTemplate& tmpl);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Dialog& owner() const { return owner_; }
    const res::ControlTemplate& tmpl() const { return tmpl_; }
    res::ControlKind kind() const { return tmpl_.kind; }
    const std::string& name() const { return tmpl_.name; }
    int id() const { return tmpl_.id; }

    // The control's text: an edit's contents, a button's or text's title.
    const std::string& text() const { return text_; }
    virtual void setText(std::string text);

    // The hyperlabel caption: a description the platform may show as a tip;
    // the template text stays what the user sees.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption) { caption_ = std::move(caption); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Moves the focus here (firing the dialog's focus-change events).
    void setFocus();
    bool hasFocus() const;

    // The value as text, for the transcript and the headless driver: an
    // edit's text, "1"/"0" for check and radio buttons, a list's current item.
    virtual std::string valueText() const { return text_; }

    ControlPeer* peer() const { return peer_.get(); }
    void attachPeer(std::unique_ptr<ControlPeer> peer);

protected:
    void refresh();  // tells the peer the value changed

private:
    Dialog& owner_;
    const res::ControlTemplate& tmpl_;
    std::string text_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    std::unique_ptr<ControlPeer> peer_;
};

// Single-line edit. Upper-case conversion comes from ES_UPPERCASE or
// setUpperCase(); the limit (0: none) cuts typed and set text.
class Edit : public Control {
public:
    Edit(Dialog& owner, const res::ControlTemplate& tmpl);
    void setText(std::string text) override;
    bool upperCase() const { return upperCase_; }
    void setUpperCase(bool on);
    std::size_t limit() const { return limit_; }
    void setLimit(std::size_t maxChars);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }

private:
    bool upperCase_ = false;
    std::size_t limit_ = 0;
    bool readOnly_ = false;
};

// A static text; it can also be shown as a progress bar, the done part of
// the total filled from the left with the text on it.
class FixedText : public Control {
public:
    using Control::Control;
    // Done greater than the total counts as all of it; a total of 0 as none.
    void setBar(std::uint64_t done, std::uint64_t total, std::string text);
    bool isBar() const { return bar_; }
    double barFraction() const;  // 0 to 1

private:
    bool bar_ = false;
    std::uint64_t done_ = 0;
    std::uint64_t total_ = 0;
};

class GroupBox : public Control {
public:
    using Control::Control;
};

class PushButton : public Control {
public:
    using Control::Control;
    bool isDefault() const { return tmpl().hasStyle("BS_DEFPUSHBUTTON"); }
};

class CheckBox : public Control {
public:
    using Control::Control;
    bool checked() const { return checked_; }
    void setChecked(bool on);
    std::string valueText() const override { return checked_ ? "1" : "0"; }

private:
    bool checked_ = false;
};

// Pressing a radio button releases the other buttons of its group: its
// RadioGroup when it has one, otherwise the run of radio buttons that the
// template groups with WS_GROUP (as the dialog manager does).
class RadioButton : public Control {
public:
    using Control::Control;
    bool pressed() const { return pressed_; }
    void setPressed(bool on);
    std::string valueText() const override { return pressed_ ? "1" : "0"; }
    RadioGroup* group() const { return group_; }

private:
    friend class RadioGroup;
    friend class Dialog;
    void setPressedOnly(bool on);
    bool pressed_ = false;
    RadioGroup* group_ = nullptr;
};

// A radio-button group over a group box: its buttons, each with a value.
class RadioGroup {
public:
    RadioGroup(GroupBox& box, std::vector<std::pair<RadioButton*, std::string>> buttons);
    GroupBox& box() const { return box_; }
    const std::string& name() const { return box_.name(); }
    const std::vector<std::pair<RadioButton*, std::string>>& buttons() const { return buttons_; }
    // The value of the pressed button; "" when none is pressed.
    std::string value() const;
    // Presses the button with that value; false (and nothing pressed) when
    // no button has it.
    bool setValue(std::string_view value);
    RadioButton* pressed() const;
    void press(RadioButton& button);

private:
    GroupBox& box_;
    std::vector<std::pair<RadioButton*, std::string>> buttons_;
};

class ListBox : public Control {
public:
    using Control::Control;
    // Adds at the end, or in order for a sorted list (LBS_SORT, CBS_SORT).
    void addItem(std::string item);
    void clear();
    const std::vector<std::string>& items() const { return items_; }
    std::size_t count() const { return items_.size(); }
    // 1-based; 0 for none. Setting a number out of range selects none.
    int currentItemNo() const { return current_; }
    virtual void setCurrentItemNo(int itemNo);
    // The current item's text, "" for none.
    std::string currentItem() const;
    // Selects the first item equal to text; false when none is.
    bool selectItem(std::string_view text);
    bool sorted() const;
    std::string valueText() const override { return currentItem(); }

private:
    std::vector<std::string> items_;
    int current_ = 0;
};

// Combo box: a list with an edit field. Selecting an item sets the text.
class ComboBox : public ListBox {
public:
    using ListBox::ListBox;
    // Whether it has an edit field to type into (all but CBS_DROPDOWNLIST).
    bool editable() const { return !tmpl().hasStyle("CBS_DROPDOWNLIST"); }
    void setCurrentItemNo(int itemNo) override;
    std::string valueText() const override { return text(); }
};

}  // namespace kx::gui
