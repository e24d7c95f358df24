// Reading and carrying out the answer script.
#include "apps/tiverset/answers.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/gui/dialog.h"
#include "platform/gui/driver.h"
#include "platform/resources/embedded.h"

namespace tiverset {

namespace {

// The "\r" is among the blanks so that a script with CRLF line ends reads like one with plain
// ends.
std::string trim(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Changes ASCII letters only, whatever the locale; other bytes stay as they are.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// A button's text without its "&", for comparing a "press" line with it.
std::string withoutAmpersand(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '&') out += c;
    return out;
}

// The control a line names: by name or id, and for a button also by text.
const kx::res::ControlTemplate* findControl(const kx::res::DialogTemplate& dialog, const std::string& name,
                                            bool button) {
    // A name or id wins over a button's text, so a caption cannot hide another control's name.
    // Texts are compared without "&" on both sides: "Next" finds "&Next". Of several buttons with
    // the same text the first in the template is taken.
    if (const auto* control = dialog.control(name)) return control;
    if (!button) return nullptr;
    for (const auto& control : dialog.controls)
        if (control.kind == kx::res::ControlKind::pushButton &&
            (control.text == name || withoutAmpersand(control.text) == withoutAmpersand(name)))
            return &control;
    return nullptr;
}

}  // namespace

// Checks the whole script against the installer's dialog templates before anything is carried out,
// so a misspelt control stops it at once and not halfway through. The first bad line throws.
AnswerScript AnswerScript::parse(const std::string& text, const std::string& where) {
    const kx::res::Script& script = kx::res::script("TIVERSET");
    AnswerScript answers;
    answers.where_ = where;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    // Always throws, and the code below relies on it: after a fail() the control and dialog
    // pointers need no further test. The line count is captured by reference, so it is current at
    // each call.
    auto fail = [&](const std::string& why) { throw AnswerError(where + ":" + std::to_string(lineNo) + ": " + why); };
    const kx::res::DialogTemplate* current = nullptr;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line as an
        // editor shows it.
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::size_t blank = line.find_first_of(" \t");
        std::string verb = line.substr(0, blank);
        std::string rest = blank == std::string::npos ? "" : trim(line.substr(blank));

        // A bare "ok" is accepted anywhere and records nothing; with text after it, it falls
        // through to the unknown-line error.
        if (verb == "ok" && rest.empty()) continue;
        if (verb == "disk") {
            std::size_t equals = rest.find('=');
            // A missing "=" gives an empty label, so the length test catches it before the
            // position is used below.
            std::string label = equals == std::string::npos ? "" : trim(rest.substr(0, equals));
            if (label.size() != 1) fail("\"disk\" needs LABEL=DIR, with a label of one character");
            const std::string named = trim(rest.substr(equals + 1));
            if (named.empty()) fail("\"disk\" needs LABEL=DIR, with the disk's directory");
            // A name the file system cannot resolve is no directory either.
            std::error_code refused;
            // Relative names count from the working directory. The error code keeps a filesystem
            // exception from escaping in place of an AnswerError.
            std::filesystem::path dir = std::filesystem::absolute(named, refused);
            if (refused || !std::filesystem::is_directory(dir, refused))
                fail("disk " + label + ": no directory " + (refused ? named : dir.string()));
            answers.disks_.emplace_back(label, dir.lexically_normal().string());
            continue;
        }
        if (verb == "dialog") {
            current = script.dialog(rest);
            if (!current) fail("the installer has no dialog \"" + rest + "\"");
            // Each "dialog" line opens a new block, even for a name already seen. The name is
            // stored in capitals because take() compares it that way.
            answers.blocks_.push_back({upper(current->name), {}});
            continue;
        }
        if (verb != "field" && verb != "select" && verb != "press")
            fail("\"" + line + "\" is no answer line (dialog, disk, field, select, press or ok)");
        if (!current) fail("\"" + verb + "\" before any \"dialog\" line");

        Action action{lineNo, verb, rest, ""};
        if (verb != "press") {
            std::size_t equals = rest.find('=');
            if (equals == std::string::npos) fail("\"" + verb + "\" needs CONTROL=TEXT");
            action.control = trim(rest.substr(0, equals));
            // Blanks right after the "=" belong to the value; those at the line's end are already
            // gone.
            action.value = rest.substr(equals + 1);
        }
        const auto* control = findControl(*current, action.control, verb == "press");
        if (!control) fail("dialog " + current->name + " has no control \"" + action.control + "\"");
        using kx::res::ControlKind;
        // A drop-down list offers only its items, so it takes "select" but not "field".
        bool editable = control->kind == ControlKind::edit ||
                        (control->kind == ControlKind::comboBox && !control->hasStyle("CBS_DROPDOWNLIST"));
        bool fits = verb == "press"   ? control->kind == ControlKind::pushButton
                    : verb == "field" ? editable
                                      : control->kind == ControlKind::comboBox || control->kind == ControlKind::listBox;
        if (!fits) fail("\"" + verb + "\" does not fit control \"" + action.control + "\" of dialog " + current->name);
        // The last block is that of the current dialog, as both are set by the same "dialog" line.
        answers.blocks_.back().actions.push_back(action);
    }
    return answers;
}

AnswerScript AnswerScript::load(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) throw AnswerError("cannot read the answer script " + hostPath);
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), hostPath);
}

// Hands over the first block for the dialog and removes it, so a dialog shown twice gets its
// blocks in script order. Without a match the caller's block is left unchanged.
bool AnswerScript::take(const std::string& dialogName, DialogBlock& block) {
    std::string name = upper(dialogName);
    for (auto it = blocks_.begin(); it != blocks_.end(); ++it)
        if (it->dialog == name) {
            block = std::move(*it);
            // Erasing invalidates the iterator, so the block is moved out before and the loop is
            // left right after.
            blocks_.erase(it);
            return true;
        }
    return false;
}

void AnswerScript::apply(const DialogBlock& block, kx::gui::Dialog& dialog) const {
    namespace drive = kx::gui::drive;
    for (const Action& action : block.actions) {
        // An action may end the dialog, a press for instance; the block's remaining actions are
        // then dropped without an error.
        if (dialog.ended()) break;
        try {
            if (action.verb == "field") drive::type(dialog, action.control, action.value);
            else if (action.verb == "select") drive::select(dialog, action.control, std::string_view(action.value));
            else drive::press(dialog, action.control);
        } catch (const std::invalid_argument& e) {
            // Adds the script's name and the line kept in the action, since the driver knows
            // neither.
            throw AnswerError(where_ + ":" + std::to_string(action.line) + ": " + e.what());
        }
    }
}

}  // namespace tiverset
