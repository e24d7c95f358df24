// The option table of `korvex convert` and what each option does to the
// dialog.
#include "apps/korvex/convert_options.h"

#include "frame/run/convert_dialog_init.h"
#include "frame/run/wiring.h"
#include "platform/dos/drives.h"
#include "platform/gui/driver.h"
#include "platform/value/clipper.h"

#include <cctype>

namespace korvex::cli {
namespace {

namespace drive = kx::gui::drive;
using Dialog = CONVERTPARAMETERSDIALOGWITHINIT;

// Builds an option whose value is a host path: it is turned into DOS text before it is typed, and
// a new drive letter is told through the notice. An empty value skips the conversion and empties
// the control. The lambda keeps only the pointer to the control's name, so callers must pass a
// string that outlives the table, such as a literal.
DialogOption directory(const char* name, const char* control, const char* help) {
    return {name,
            "DIR",
            help,
            [control](Dialog& d, const std::string& value, const Notice& notice) {
                drive::type(d, control, value.empty() ? std::string() : hostDirectoryToDos(value, notice));
            },
            {},
            control};
}

// Types the value unchanged, unlike directory(). The control's name is also stored in the entry,
// which lets the --set help point to this option.
DialogOption text(const char* name, const char* value_name, const char* control, const char* help) {
    return {name, value_name,
            help, [control](Dialog& d, const std::string& value, const Notice&) { drive::type(d, control, value); },
            {},   control};
}

// The null value name makes the command line register a flag without a value. A pair such as
// --import and --no-import shares one control and differs only in the captured state, so the one
// given last decides.
DialogOption flag(const char* name, const char* control, bool on, const char* help) {
    return {name, nullptr,
            help, [control, on](Dialog& d, const std::string&, const Notice&) { drive::check(d, control, on); },
            {},   control};
}

// Presses the button of a radio-button group that a switch code names;
// a code without a button presses none.
void pressCode(Dialog& d, const std::vector<std::pair<std::string, const char*>>& codes, const std::string& code) {
    // The first entry with the same text wins, and the search ends there. For --declarations "0"
    // has an entry of its own, so it presses DECLARELEAVE.
    for (const auto& [c, button] : codes) {
        if (c == code) {
            drive::choose(d, button);
            return;
        }
    }
    // Reached when no entry fits: --dml 0 has none, so CONVERTDML, NOCONVERTDML and CONVERTDMLONLY
    // are all released.
    for (const auto& entry : codes) d.get<kx::gui::RadioButton>(entry.second).setPressed(false);
}

// The lambda holds its own copy of the table, since the parameter is gone by the time the option
// is applied. No single control is named, because the option works on several buttons; the --set
// help therefore shows no "also" note for them.
DialogOption codes(const char* name, const char* help, std::vector<std::pair<std::string, const char*>> table) {
    return {name,
            "0|1|2|3",
            help,
            [table](Dialog& d, const std::string& value, const Notice&) { pressCode(d, table, value); },
            {"0", "1", "2", "3"}};
}

// Case does not matter, and an empty value means off, so "--set NAME=" clears a check box. Other
// words are refused rather than taken as off.
bool parseOnOff(const std::string& value, const std::string& control) {
    std::string v = kx::Lower(value);
    if (v == "1" || v == "yes" || v == "on" || v == "true") return true;
    if (v == "0" || v == "no" || v == "off" || v == "false" || v.empty()) return false;
    throw UsageError("--set " + control + ": \"" + value + "\" is not 1 or 0");
}

// Answers -1 for whatever is not a plain number of one to four digits, which callers use to tell a
// number from a text. The length limit keeps std::stoi from overflowing: "9999" gives 9999, while
// "12345", "-1" and "2a" give -1.
int parseNumber(const std::string& value) {
    if (value.empty() || value.size() > 4) return -1;
    for (char c : value) {
        // The cast is needed because isdigit is undefined for a negative char, which a byte
        // outside ASCII can be.
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    }
    return std::stoi(value);
}

void selectFormat(Dialog& d, const std::string& value) {
    static const std::vector<std::pair<std::string, int>> names = {
        {"orvane", 1}, {"capella", 2}, {"zachary", 3}, {"gdd", 4}};
    int number = parseNumber(value);
    // A word replaces the -1 that parseNumber gave for it: "Capella" becomes 2. A value that is
    // neither a word nor a number stays -1 and fails the range check below.
    for (const auto& [word, n] : names) {
        if (kx::Lower(value) == word) number = n;
    }
    if (number == 0) {
        d.INPUT_FORMAT.setCurrentItemNo(0);
        return;
    }
    // The upper bound is what the list really holds, not the number of words: "gdd" stands for 4
    // and is refused if only three sources are listed.
    if (number < 1 || number > static_cast<int>(d.INPUT_FORMAT.count())) {
        throw UsageError("there is no input format \"" + value + "\"");
    }
    drive::select(d, "INPUT_FORMAT", number);
}

}  // namespace

// Throws UsageError with the host path in front when no DOS form can be made. The notice may be an
// empty function; the new letter then goes unreported, but the path is still returned.
std::string hostDirectoryToDos(const std::string& hostPath, const Notice& notice) {
    kx::dos::HostToDos dos = kx::dos::hostToDos(hostPath);
    if (!dos.ok) throw UsageError(hostPath + ": " + dos.error);
    if (dos.newDrive != 0 && notice) {
        notice(std::string(1, dos.newDrive) + ": is " + dos.newDriveRoot);
    }
    return dos.dosPath;
}

// Built on the first call and kept for the life of the program. The command line holds pointers to
// its entries and the conversion looks them up by name, so the entries must stay in place and
// their names must be unique.
const std::vector<DialogOption>& dialogOptions() {
    // clang-format off
    static const std::vector<DialogOption> table = {
        {"--what", "entire|dictionary|source", "What to convert: the entire application, the data dictionary only, "
                                               "or the source code only",
         [](Dialog& d, const std::string& value, const Notice&) {
             drive::choose(d, value == "entire" ? "RADIOBUTTON1" : value == "dictionary" ? "RADIOBUTTON2" : "RADIOBUTTON3");
         },
         {"entire", "dictionary", "source"}},
        directory("--dictionary", "DRIVE_AND_DIRECTORY", "Clipper data dictionary directory"),
        directory("--source", "SOURCE_DRIVE_AND_DIRECTORY", "Clipper source directory"),
        directory("--include", "INCLUDE_DRIVE_AND_DIRECTORY", "Application include directory"),
        directory("--output", "OUTPUTDRIVE_AND_DIRECTORY", "Generated code destination"),
        directory("--gdd", "GDDDRIVE_AND_DIRECTORY", "Location of the conversion GDD"),
        {"--format", "1..4|orvane|capella|zachary|gdd", "Input data source of the dictionary",
         [](Dialog& d, const std::string& value, const Notice&) { selectFormat(d, value); },
         {"1", "2", "3", "4", "orvane", "capella", "zachary", "gdd"}},
        text("--dict-prefix", "XXX", "OQDICTPREFIX", "Orvane Qarn dictionary prefix"),
        text("--menu-prefix", "XXXXX", "OQMENUPREFIX", "Orvane Qarn menu prefix"),
        flag("--import", "IMPORTAPPLICATION", true, "Import the application into the repository"),
        flag("--no-import", "IMPORTAPPLICATION", false, "Do not import the application"),
        text("--base-aef", "FILE", "KXBASEAEFFILE", "Base AEF file for the new application"),
        flag("--classes", "CONVERTCLASSES", true, "Convert classes"),
        flag("--no-classes", "CONVERTCLASSES", false, "Do not convert classes"),
        codes("--dml", "Database commands: 1 to objects, 2 not converted, 3 DML only, 0 none chosen",
              {{"1", "CONVERTDML"}, {"2", "NOCONVERTDML"}, {"3", "CONVERTDMLONLY"}}),
        flag("--alias-inference", "ALIASINFERENCING", true, "Convert non-aliased DML"),
        flag("--no-alias-inference", "ALIASINFERENCING", false, "Do not convert non-aliased DML"),
        codes("--workarea", "Workarea changes: 1 remove, 2 comment out, 3 leave alone, 0 none chosen",
              {{"1", "WORKAREAREMOVE"}, {"2", "WORKAREACOMMENT"}, {"3", "WORKAREALEAVE"}}),
        codes("--declarations", "FIELD declarations: 1 move inside functions, 2 remove, 3 comment, 0 leave alone",
              {{"1", "DECLAREMOVE"}, {"2", "DECLAREREMOVE"}, {"3", "DECLARECOMMENT"}, {"0", "DECLARELEAVE"}}),
        flag("--erase-gdd", "ERASEGDD", true, "Erase the conversion GDD afterwards"),
        flag("--no-erase-gdd", "ERASEGDD", false, "Keep the conversion GDD"),
        {"--set", "CONTROL=VALUE", "Set any control of the dialog by its name (a radio code 0 presses none)",
         [](Dialog& d, const std::string& value, const Notice&) { setControl(d, value); }},
    };
    // clang-format on
    return table;
}

// The control's class decides how the value is read, so one syntax serves every kind. The text is
// split at the first "=" and not trimmed: "A=B=C" gives control A the value "B=C", and "A=" gives
// it an empty one.
void setControl(Dialog& d, const std::string& assignment) {
    auto eq = assignment.find('=');
    // An "=" in first place would leave no control name, so it is refused like a missing one.
    if (eq == std::string::npos || eq == 0) throw UsageError("--set needs CONTROL=VALUE, not \"" + assignment + "\"");
    const std::string name = assignment.substr(0, eq);
    const std::string value = assignment.substr(eq + 1);
    kx::gui::Control* control = d.find(name);
    if (control == nullptr) throw UsageError("--set: the dialog has no control " + name);
    if (dynamic_cast<kx::gui::Edit*>(control)) {
        drive::type(d, control->name(), value);
    } else if (dynamic_cast<kx::gui::CheckBox*>(control)) {
        drive::check(d, control->name(), parseOnOff(value, name));
    } else if (auto* button = dynamic_cast<kx::gui::RadioButton*>(control)) {
        // Pressing goes through the driver as a person's click would; letting go has no such
        // click, so the state is set directly.
        if (parseOnOff(value, name)) {
            drive::choose(d, control->name());
        } else {
            button->setPressed(false);
        }
    } else if (auto* group = d.radioGroup(control->name())) {
        // The name is that of a whole radio group here, and the value is a button's place in it,
        // counted from 1. With three buttons 0 to 3 are accepted, and a text fails as -1.
        int code = parseNumber(value);
        const auto& buttons = group->buttons();
        if (code < 0 || code > static_cast<int>(buttons.size())) {
            throw UsageError("--set " + name + ": \"" + value + "\" is not 0 to " + std::to_string(buttons.size()));
        }
        if (code == 0) {
            // A code of 0 leaves the group with no button pressed.
            for (const auto& entry : buttons) entry.first->setPressed(false);
        } else {
            // Codes count from 1 and the vector from 0: code 2 presses buttons[1].
            drive::choose(d, buttons[code - 1].first->name());
        }
    } else if (auto* list = dynamic_cast<kx::gui::ListBox*>(control)) {
        // The value is tried as a number first and as an item's text only if it is none. An item
        // whose text is "12" must therefore be chosen by its place, while "12345" is too long for
        // a number and is looked up as text.
        int number = parseNumber(value);
        if (number == 0) {
            list->setCurrentItemNo(0);
        } else if (number > 0) {
            if (number > static_cast<int>(list->count())) throw UsageError("--set " + name + ": no item " + value);
            drive::select(d, control->name(), number);
        } else {
            try {
                // The string_view picks the overload that selects by the item's text instead of
                // its place.
                drive::select(d, control->name(), std::string_view(value));
            } catch (const std::invalid_argument&) {
                // Said again as a usage error so that the message names the control and the value
                // given.
                throw UsageError("--set " + name + ": no item \"" + value + "\"");
            }
        }
    } else {
        throw UsageError("--set: " + name + " is not a control that holds a value");
    }
}

namespace {

// The options that set a control, by the control's name ("--import").
std::string optionsSetting(const std::string& control) {
    // For IMPORTAPPLICATION this gives "--import, --no-import", and for OQDICTPREFIX
    // "--dict-prefix XXX".
    std::string names;
    for (const DialogOption& option : dialogOptions()) {
        // The null test must come first, as a std::string cannot be compared with a null pointer.
        if (option.control == nullptr || control != option.control) continue;
        if (!names.empty()) names += ", ";
        names += option.name;
        if (option.value_name) names += std::string(" ") + option.value_name;
    }
    return names;
}

// A control's words as the dialog shows them: its own text, or for an
// edit the label before it.
std::string labelOf(const Dialog& d, const kx::gui::Control& control) {
    // A control with text of its own, such as a button or check box, needs no search.
    if (!control.tmpl().text.empty()) return control.tmpl().text;
    std::string label;
    for (const auto& c : d.controls()) {
        // Stopping here leaves the nearest fixed text that comes before the control in the
        // dialog's order; one that comes after it is never taken. With none before it the label is
        // empty.
        if (c.get() == &control) break;
        if (dynamic_cast<const kx::gui::FixedText*>(c.get())) label = c->tmpl().text;
    }
    return label;
}

}  // namespace

// Reads the controls from a real dialog, so the help follows the dialog when it changes. The
// settings source and the data sources are set before the dialog is built, and that setting stays
// in force after the call.
std::string setControlsHelp() {
    // A dialog of the defaults: no settings file, the dictionary sources
    // in their list.
    settingsSource(std::optional<std::string>(""));
    registerDataSources();
    Dialog d(nullptr);
    std::string text = "Controls of --set CONTROL=VALUE, in the dialog's order:\n";
    // "  NAME  "Label": what it takes; also --option", wrapped at 100
    // columns under the text.
    auto line = [&](const kx::gui::Control& control, const std::string& takes) {
        constexpr std::size_t kIndent = 31, kWidth = 100;
        std::string words = "\"" + labelOf(d, control) + "\": " + takes;
        if (std::string options = optionsSetting(control.name()); !options.empty()) words += "; also " + options;
        std::string row = "  " + control.name();
        // Pads the name to column 31 but keeps at least one blank after it: a 10-letter name makes
        // a row of 12 that grows to 31, a 30-letter one a row of 32 that grows to 33.
        row.resize(std::max(row.size() + 1, kIndent), ' ');
        std::size_t width = row.size();
        std::size_t at = 0;
        // Takes one blank-separated word per turn; the last word has no blank after it and moves
        // "at" to the end, which stops the loop.
        while (at < words.size()) {
            std::size_t end = words.find(' ', at);
            std::string word = words.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? words.size() : end + 1;
            // The first test keeps a break from coming right after the indent, so a word too long
            // for the width gets a row of its own instead of an endless run of empty ones. At
            // width 94 a 5-letter word still fits (94 + 1 + 5 = 100); at 95 it moves to the next
            // row.
            if (width > kIndent && width + 1 + word.size() > kWidth) {
                row += "\n" + std::string(kIndent, ' ');
                width = kIndent;
            } else if (width > kIndent) {
                row += ' ';
                ++width;
            }
            row += word;
            width += word.size();
        }
        text += row + "\n";
    };
    // The kinds are tested as in setControl(), so a change to what that accepts belongs here too.
    // Controls of other kinds, such as labels, get no line.
    for (const auto& owned : d.controls()) {
        const kx::gui::Control& c = *owned;
        if (const auto* edit = dynamic_cast<const kx::gui::Edit*>(&c)) {
            // The suffix also covers names without an underscore before it, such as
            // OUTPUTDRIVE_AND_DIRECTORY.
            if (c.name().ends_with("DRIVE_AND_DIRECTORY")) {
                line(c, "a DOS path, typed as is (T:\\SRC)");
            } else if (edit->limit() > 0) {
                line(c, "text of up to " + std::to_string(edit->limit()) + " characters");
            } else {
                line(c, "text, typed as is");
            }
        } else if (dynamic_cast<const kx::gui::CheckBox*>(&c)) {
            line(c, "1 or 0 (yes/no, on/off)");
        } else if (dynamic_cast<const kx::gui::RadioButton*>(&c)) {
            line(c, "1 presses it, 0 lets it go");
        } else if (const auto* group = d.radioGroup(c.name())) {
            // The numbers are those setControl() takes. Three buttons A, B and C read "0 to 3: 1
            // A, 2 B, 3 C, 0 none".
            std::string takes = "0 to " + std::to_string(group->buttons().size()) + ":";
            int number = 0;
            for (const auto& entry : group->buttons())
                takes += " " + std::to_string(++number) + " " + entry.first->name() + ",";
            line(c, takes + " 0 none");
        } else if (const auto* list = dynamic_cast<const kx::gui::ListBox*>(&c)) {
            std::string takes = "an item's number or text (0 none):";
            // Items are shown from 1, because 0 stands for no selection; the comma is left out
            // after the last.
            for (std::size_t i = 0; i < list->count(); ++i)
                takes += " " + std::to_string(i + 1) + " " + list->items()[i] + (i + 1 < list->count() ? "," : "");
            line(c, takes);
        }
    }
    text +=
        "A DOS path is the system's own form; the options --dictionary, --source, --include, --output\n"
        "and --gdd take a host path instead, which the program maps (a directory whose names are no\n"
        "DOS names is given a drive letter of its own, and the program says which).\n";
    return text;
}

}  // namespace korvex::cli
