// Dialog: a window built from a dialog template, with its controls.
//
// The constructor builds one control object per template control (the
// class follows the control's kind: Edit, FixedText, PushButton, CheckBox,
// RadioButton, GroupBox, ListBox, ComboBox; other kinds get a plain
// Control). System code finds them by name (dialog.get<Edit>("OQDICTPREFIX"))
// and reacts to events in one of two ways: by handlers registered by
// control name (onButton, onChange), or by overriding the virtual event
// methods (buttonClick, focusChange, valueChange), whose defaults call the
// handlers. An override that wants the default behaviour too calls the
// base method, as the platform's "pass the event on" does.
//
// A modal dialog runs with showModal(), which returns the result given to
// endDialog() and destroys the dialog; a close request or an unhandled
// Cancel button (id 2) ends it with 0. A modeless dialog is shown with
// show(); endDialog() on it destroys it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/controls.h"
#include "platform/gui/window.h"
#include "platform/resources/script.h"

namespace kx::gui {

class Dialog : public Window {
public:
    // The template must outlive the dialog (templates of built-in scripts
    // live for the whole program). Throws std::out_of_range when the script
    // or its template does not exist.
    Dialog(Window* owner, const res::DialogTemplate& tmpl, bool modal);
    Dialog(Window* owner, std::string_view scriptName, std::string_view templateName, bool modal);
    ~Dialog() override;

    const res::DialogTemplate& tmpl() const { return tmpl_; }
    bool modal() const { return modal_; }

    // --- controls ---------------------------------------------------------
    // By name ignoring case, then by decimal id, then (for unnamed controls)
    // by text with or without its "&". nullptr when absent.
    Control* find(std::string_view nameOrText) const;
    // As find(), but throws std::out_of_range naming the dialog and control.
    Control& control(std::string_view name) const;
    // As control(), and throws std::out_of_range when it is not a T.
    template <class T>
    T& get(std::string_view name) const {
        Control& c = control(name);
        if (auto* t = dynamic_cast<T*>(&c)) return *t;
        throw std::out_of_range("control " + std::string(name) + " of dialog " + this->name() +
                                " is not of the expected kind");
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // Makes a radio-button group over the group box of that name: each
    // button (by name) paired with its value. Throws std::out_of_range for
    // unknown names.
    RadioGroup& makeRadioGroup(std::string_view groupBoxName,
                               const std::vector<std::pair<std::string, std::string>>& buttonsAndValues);
    RadioGroup* radioGroup(std::string_view groupBoxName) const;
    // The group a radio button belongs to, by the rule in controls.h.
    std::vector<RadioButton*> radioSiblings(const RadioButton& button) const;

    Control* focused() const { return focused_; }

    // --- handlers by control name ------------------------------------------
    void onButton(std::string_view controlName, std::function<void()> fn);
    void onChange(std::string_view controlName, std::function<void()> fn);
    void onFocusChange(std::function<void(const FocusChangeEvent&)> fn);

    // --- modal run ----------------------------------------------------------
    // Shows the dialog and runs until endDialog(); returns its result.
    // A dialog closed by the user ends with 0.
    int showModal();
    void endDialog(int result);
    int result() const { return result_; }
    bool ended() const { return ended_; }

    // Puts the dialog in the middle of the screen when it is shown, instead
    // of at its template position relative to the owner.
    void setCentred(bool on) { centred_ = on; }
    bool centred() const { return centred_; }

    // Texts that code sets on the controls of the shown dialog go to the
    // transcript as they change ({"event":"text","window":…,"control":…,
    // "text":…}): for dialogs whose texts tell a person how things go.
    void setTranscribeTexts(bool on) { transcribeTexts_ = on; }
    bool transcribesTexts() const { return transcribeTexts_; }

    // --- what the user did ---------------------------------------------------
    // Backends and the headless driver report user actions here; each does
    // what the dialog manager would and then sends the dialog its event.
    void userFocus(Control* control);                  // focus moves (nullptr: to the dialog)
    void userType(Edit& edit, std::string text);       // replaces the text as typing would
    void userType(ComboBox& combo, std::string text);  // into the edit field of the combo box
    void userClick(PushButton& button);
    void userToggle(CheckBox& box);
    void userPress(RadioButton& button);
    void userSelect(ListBox& list, int itemNo);

    // Focus moved by code or user: fires "lost" for the old control and
    // "gained" for the new one, in that order.
    void moveFocus(Control* to);

protected:
    // Event methods; the defaults call the registered handlers.
    virtual void buttonClick(PushButton& button);
    virtual void focusChange(const FocusChangeEvent& event);
    virtual void valueChange(Control& control);
    // A close request of a dialog ends it with 0 (modal) or destroys it.
    bool queryClose() override;
    void describeOpen(EventWriter& event) const override;
    std::unique_ptr<WindowPeer> makePeer() override;
    void releasePeer() override;

private:
    void build();
    const res::DialogTemplate& tmpl_;
    bool modal_;
    bool centred_ = false;
    bool transcribeTexts_ = false;
    bool ended_ = false;
    bool running_ = false;
    int result_ = 0;
    Control* focused_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<RadioGroup>> groups_;
    std::map<std::string, std::function<void()>> buttonHandlers_;
    std::map<std::string, std::function<void()>> changeHandlers_;
    std::vector<std::function<void(const FocusChangeEvent&)>> focusHandlers_;
};

}  // namespace kx::gui
