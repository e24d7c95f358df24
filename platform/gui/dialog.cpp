// Dialog: builds the controls of a template and runs the dialog manager's
// part: focus changes, button, check, radio and list events, modal runs.
#include "platform/gui/dialog.h"
#include "platform/value/clipper.h"

#include <cctype>

#include "platform/gui/application.h"
#include "platform/gui/backend.h"
#include "platform/gui/transcript.h"
#include "platform/resources/embedded.h"

namespace kx::gui {

namespace {

// A button text without its mnemonic marks: "&Begin Conversion" and
// "Begin Conversion" name the same button ("&&" is a literal "&").
std::string withoutMnemonic(std::string_view text) {
    // For example, "&Save && E&xit" becomes "Save & Exit". A single "&" at the end is dropped.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

// Returns a reference into the script, since Dialog keeps a reference to its template and does not
// copy it.
const res::DialogTemplate& lookUp(std::string_view scriptName, std::string_view templateName) {
    const res::Script& script = res::script(scriptName);
    const res::DialogTemplate* t = script.dialog(templateName);
    if (!t) throw std::out_of_range("resource script " + script.name + " has no dialog " + std::string(templateName));
    return *t;
}

constexpr int kIdCancel = 2;

}  // namespace

Dialog::Dialog(Window* owner, const res::DialogTemplate& tmpl, bool modal) : Window(owner), tmpl_(tmpl), modal_(modal) {
    setName(tmpl.name);
    setCaption(tmpl.caption);
    centred_ = tmpl.hasStyle("DS_CENTER");
    build();
}

Dialog::Dialog(Window* owner, std::string_view scriptName, std::string_view templateName, bool modal)
    : Dialog(owner, lookUp(scriptName, templateName), modal) {}

Dialog::~Dialog() {
    // Runs while the object is still a Dialog, so virtual calls made from destroy() reach the
    // overrides here; from the base destructor they would not.
    destroy();
    // Groups hold plain pointers and references to controls, so they go first.
    groups_.clear();
    controls_.clear();
}

// Keeps the controls in template order, which radioSiblings() needs to find the WS_GROUP runs.
// Each control refers to its own entry in the template.
void Dialog::build() {
    using K = res::ControlKind;
    for (const auto& t : tmpl_.controls) {
        std::unique_ptr<Control> c;
        switch (t.kind) {
        case K::edit: c = std::make_unique<Edit>(*this, t); break;
        case K::text: c = std::make_unique<FixedText>(*this, t); break;
        case K::pushButton: c = std::make_unique<PushButton>(*this, t); break;
        case K::checkBox: c = std::make_unique<CheckBox>(*this, t); break;
        case K::radioButton: c = std::make_unique<RadioButton>(*this, t); break;
        case K::groupBox: c = std::make_unique<GroupBox>(*this, t); break;
        case K::listBox: c = std::make_unique<ListBox>(*this, t); break;
        case K::comboBox: c = std::make_unique<ComboBox>(*this, t); break;
        default: c = std::make_unique<Control>(*this, t); break;
        }
        controls_.push_back(std::move(c));
    }
}

std::unique_ptr<WindowPeer> Dialog::makePeer() {
    Backend& backend = Application::instance().backend();
    // The window peer comes first because each control peer is created against it. Attaching then
    // refreshes each control's peer with its current values.
    std::unique_ptr<WindowPeer> peer = backend.createWindowPeer(*this);
    for (auto& c : controls_) c->attachPeer(backend.createControlPeer(*c, *peer));
    return peer;
}

void Dialog::releasePeer() {
    // Drops the control peers before the base method runs, the reverse of the order in makePeer().
    for (auto& c : controls_) c->attachPeer(nullptr);
    Window::releasePeer();
}

// Three passes over all controls, so a name match anywhere wins over an id match, and an id over a
// text. "2" finds a control named "2" before one with id 2. Negative ids are not searched. The
// text pass is case-sensitive and looks at the template text, so a later setText() does not change
// what is found.
Control* Dialog::find(std::string_view nameOrText) const {
    for (const auto& c : controls_)
        if (!c->name().empty() && kx::Upper(c->name()) == kx::Upper(nameOrText)) return c.get();
    for (const auto& c : controls_)
        if (c->id() >= 0 && std::to_string(c->id()) == nameOrText) return c.get();
    std::string wanted = withoutMnemonic(nameOrText);
    for (const auto& c : controls_)
        if (!c->tmpl().text.empty() && withoutMnemonic(c->tmpl().text) == wanted) return c.get();
    return nullptr;
}

Control& Dialog::control(std::string_view name) const {
    if (Control* c = find(name)) return *c;
    throw std::out_of_range("dialog " + this->name() + " has no control " + std::string(name));
}

RadioGroup& Dialog::makeRadioGroup(std::string_view groupBoxName,
                                   const std::vector<std::pair<std::string, std::string>>& buttonsAndValues) {
    // get() throws for a missing name or a wrong kind before anything is stored, so a failed call
    // leaves no group behind.
    auto& box = get<GroupBox>(groupBoxName);
    std::vector<std::pair<RadioButton*, std::string>> buttons;
    for (const auto& [name, value] : buttonsAndValues) buttons.emplace_back(&get<RadioButton>(name), value);
    // Held by pointer so that the returned reference and the buttons' back pointers stay valid
    // when more groups are added.
    groups_.push_back(std::make_unique<RadioGroup>(box, std::move(buttons)));
    return *groups_.back();
}

RadioGroup* Dialog::radioGroup(std::string_view groupBoxName) const {
    for (const auto& g : groups_)
        if (kx::Upper(g->name()) == kx::Upper(groupBoxName)) return g.get();
    return nullptr;
}

// The result includes the button itself; RadioButton::setPressed() skips it. With radio buttons A
// (WS_GROUP), B, C and D (WS_GROUP), asking for B steps back to A, collects A, B and C, and stops
// at D.
std::vector<RadioButton*> Dialog::radioSiblings(const RadioButton& button) const {
    std::vector<RadioButton*> out;
    if (RadioGroup* g = button.group()) {
        for (const auto& [b, v] : g->buttons()) out.push_back(b);
        return out;
    }
    // The run of controls from the last WS_GROUP control at or before the
    // button to the next WS_GROUP control after it; buttons of explicit
    // groups stand apart.
    std::size_t at = 0;
    while (at < controls_.size() && controls_[at].get() != &button) ++at;
    // A button that is not among this dialog's controls has only itself as sibling.
    if (at == controls_.size()) return {const_cast<RadioButton*>(&button)};
    std::size_t first = at;
    while (first > 0 && !controls_[first]->tmpl().hasStyle("WS_GROUP")) --first;
    for (std::size_t i = first; i < controls_.size(); ++i) {
        // The test i > first keeps the WS_GROUP control that starts the run from ending it at
        // once.
        if (i > first && controls_[i]->tmpl().hasStyle("WS_GROUP")) break;
        if (auto* r = dynamic_cast<RadioButton*>(controls_[i].get()); r && !r->group()) out.push_back(r);
    }
    return out;
}

// One handler per key; registering again replaces the earlier one. The key is the name in any
// case, or the decimal id, which buttonClick() tries when the name has no handler.
void Dialog::onButton(std::string_view controlName, std::function<void()> fn) {
    buttonHandlers_[kx::Upper(controlName)] = std::move(fn);
}

void Dialog::onChange(std::string_view controlName, std::function<void()> fn) {
    changeHandlers_[kx::Upper(controlName)] = std::move(fn);
}

// Unlike the button and change handlers, these add up and are called in the order they were
// registered.
void Dialog::onFocusChange(std::function<void(const FocusChangeEvent&)> fn) { focusHandlers_.push_back(std::move(fn)); }

// ---- events -------------------------------------------------------------------

void Dialog::moveFocus(Control* to) {
    // Also ends the round trip when a peer reports back a focus move that was started here.
    if (to == focused_) return;
    Control* from = focused_;
    // Set before any event goes out, so handlers that ask for the focused control see the new one.
    focused_ = to;
    if (to && to->peer()) to->peer()->setFocus();
    // The "lost" handler may delete the dialog. The token tells so without touching a member of
    // the deleted object.
    std::weak_ptr<bool> alive = aliveToken();
    if (from) focusChange({from, false});
    if (alive.expired() || destroyed()) return;
    // If the "lost" handler moved the focus elsewhere, the nested call has already sent its own
    // events, and a "gained" for this control would be wrong.
    if (to && focused_ == to) focusChange({to, true});
}

void Dialog::buttonClick(PushButton& button) {
    auto it = buttonHandlers_.find(kx::Upper(button.name()));
    if (it == buttonHandlers_.end() && button.id() >= 0) it = buttonHandlers_.find(std::to_string(button.id()));
    if (it != buttonHandlers_.end()) {
        auto fn = it->second;  // the handler may replace the table's entry
        fn();
        // A registered handler takes over the whole click: a Cancel button with one does not end
        // the dialog unless the handler does so.
        return;
    }
    // As the dialog manager: an unhandled Cancel ends a modal dialog.
    if (button.id() == kIdCancel && modal_) endDialog(0);
}

void Dialog::focusChange(const FocusChangeEvent& event) {
    // Works on a copy, because a handler may register another one and so invalidate the iteration.
    // The new handler is called from the next event on.
    auto handlers = focusHandlers_;
    for (auto& fn : handlers) fn(event);
}

void Dialog::valueChange(Control& control) {
    auto it = changeHandlers_.find(kx::Upper(control.name()));
    if (it == changeHandlers_.end() && control.id() >= 0) it = changeHandlers_.find(std::to_string(control.id()));
    if (it != changeHandlers_.end()) {
        // Copied as in buttonClick(), so the running function survives a change of its table
        // entry.
        auto fn = it->second;
        fn();
    }
}

// Disabled or hidden controls refuse the user's focus. Code that calls moveFocus() or
// Control::setFocus() is not held to this.
void Dialog::userFocus(Control* control) {
    if (control && (!control->enabled() || !control->visible())) return;
    moveFocus(control);
}

void Dialog::userType(Edit& edit, std::string text) {
    if (!edit.enabled() || edit.readOnly()) return;
    // The edit applies its upper case and limit first, so the change handler reads the final text
    // and not the typed one.
    edit.setText(std::move(text));
    valueChange(edit);
}

void Dialog::userType(ComboBox& combo, std::string text) {
    if (!combo.enabled() || !combo.editable()) return;
    combo.setText(std::move(text));
    valueChange(combo);
}

void Dialog::userClick(PushButton& button) {
    if (!button.enabled()) return;
    buttonClick(button);
}

void Dialog::userToggle(CheckBox& box) {
    if (!box.enabled()) return;
    // Automatic boxes change themselves; the others leave it to the dialog.
    if (box.tmpl().hasStyle("BS_AUTOCHECKBOX") || box.tmpl().hasStyle("BS_AUTO3STATE")) box.setChecked(!box.checked());
    valueChange(box);
}

void Dialog::userPress(RadioButton& button) {
    if (!button.enabled()) return;
    // Without the automatic style the button stays as it was and the handler decides. Only the
    // clicked button sends an event, not the siblings it releases.
    if (button.tmpl().hasStyle("BS_AUTORADIOBUTTON")) button.setPressed(true);
    valueChange(button);
}

void Dialog::userSelect(ListBox& list, int itemNo) {
    if (!list.enabled()) return;
    // A number out of range selects no item, and the change event is still sent.
    list.setCurrentItemNo(itemNo);
    valueChange(list);
}

// ---- modal run ------------------------------------------------------------------

int Dialog::showModal() {
    if (destroyed()) return result_;
    // Both flags are set before show(), so that an endDialog() called while the dialog opens
    // counts as the end of this run.
    ended_ = false;
    running_ = true;
    std::weak_ptr<bool> alive = aliveToken();
    show();
    // Skipped when the dialog has already ended during show(), or when there is no peer to run.
    if (!ended_ && peer()) peer()->runModal();
    // The dialog may have been deleted during the run; from here on no member may be touched in
    // that case.
    if (alive.expired()) return 0;
    running_ = false;
    // The run stopped without endDialog(). The result is reset so that one from an earlier call is
    // not returned.
    if (!ended_) {
        ended_ = true;
        result_ = 0;
    }
    destroy();
    return result_;
}

void Dialog::endDialog(int result) {
    // Within a run the first result stands: after endDialog(1), a close request that calls
    // endDialog(0) changes nothing.
    if (ended_ && running_) return;
    result_ = result;
    ended_ = true;
    if (running_) {
        // Only asks the peer to leave its loop. showModal() is still on the stack and destroys the
        // window after the loop returns.
        if (peer()) peer()->endModal();
    } else if (!modal_) {
        destroy();
    }
}

bool Dialog::queryClose() {
    if (running_) {
        endDialog(0);
        return false;  // showModal() destroys it once the run has ended
    }
    return true;
}

// Adds the starting values of the named controls in template order. Push buttons, group boxes and
// other kinds are left out, and without any such control the event gets no "fields" entry.
void Dialog::describeOpen(EventWriter& event) const {
    using K = res::ControlKind;
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& c : controls_) {
        if (c->name().empty()) continue;
        switch (c->kind()) {
        case K::edit:
        case K::text:
        case K::checkBox:
        case K::radioButton:
        case K::listBox:
        case K::comboBox: fields.emplace_back(c->name(), c->valueText()); break;
        default: break;
        }
    }
    if (!fields.empty()) event.add("fields", fields);
}

}  // namespace kx::gui
