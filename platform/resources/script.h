// Resource scripts: the in-memory form of a .rc file.
//
// Both programs keep their dialogs, menus, accelerators, icons and string
// tables as resource script text (the subset of the Windows resource
// compiler's language that our scripts use). parse() turns such text into
// the structures below; both GUI backends build their windows from them, so
// a dialog's controls, texts, styles and positions live in one place.
//
// Coordinates are dialog units, as written. Texts are bytes as written in
// the script (the DOS/Windows code page), with the resource compiler's
// escapes already applied ("\t" is a TAB, "" inside a string is one ").
//
// Identifiers: a control or resource is named by the identifier written in
// the script ("SOURCE_DRIVE_AND_DIRECTORY"); its number comes from the
// script's #define lines. A control written with a bare number is named by
// that number in decimal ("1006"); a control with id -1 (IDC_STATIC) has
// no name. Look-ups by name ignore case.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kx::res {

// A script that cannot be read: the message names the script and line.
class ParseError : public std::runtime_error {
public:
    ParseError(const std::string& script, int line, const std::string& what);
    const std::string& script() const { return script_; }
    int line() const { return line_; }

private:
    std::string script_;
    int line_;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// What a control is, from its window class and button/static style.
enum class ControlKind {
    edit,         // "Edit"
    text,         // "Static" text (LTEXT, RTEXT, CTEXT)
    pushButton,   // PUSHBUTTON, DEFPUSHBUTTON
    checkBox,     // CHECKBOX, AUTOCHECKBOX, 3-state boxes
    radioButton,  // RADIOBUTTON, AUTORADIOBUTTON
    groupBox,     // GROUPBOX
    listBox,      // "ListBox"
    comboBox,     // "ComboBox"
    icon,         // "Static" with SS_ICON
    scrollBar,    // "ScrollBar"
    custom,       // any other window class
};

std::string_view kindName(ControlKind kind);  // "edit", "text", ...

struct ControlTemplate {
    std::string keyword;  // statement as written: "EDITTEXT", "CONTROL", ...
    ControlKind kind = ControlKind::custom;
    std::string name;  // identifier as written, decimal id, or "" for -1
    int id = -1;
    std::string text;         // title text ("" for edits and lists)
    std::string windowClass;  // "Edit", "Static", "Button", "ListBox", ...
    std::uint32_t style = 0;  // keyword defaults, then the written expression
    std::uint32_t exStyle = 0;
    Rect rect;

    // True when the style has the named flag ("ES_UPPERCASE", "WS_TABSTOP",
    // "BS_AUTORADIOBUTTON", "SS_CENTER"). Type fields (the button type, the
    // static type, the edit alignment, the combo type) are compared as a
    // whole, plain flags bit by bit. Unknown names are false.
    bool hasStyle(std::string_view styleName) const;
};

struct DialogTemplate {
    std::string name;       // as written ("CONVERTPARAMETERSDLG", "101")
    int id = -1;            // numeric name, when it has one
    bool extended = false;  // DIALOGEX
    std::string caption;
    Rect rect;
    std::string fontName;  // "" when the script gives no FONT
    int fontSize = 0;      // points
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::vector<ControlTemplate> controls;  // template order

    bool hasStyle(std::string_view styleName) const;
    // By name (ignoring case), then by decimal id; nullptr when absent.
    const ControlTemplate* control(std::string_view nameOrId) const;
};

struct MenuItem {
    std::string text;  // as written: "&Convert\tCtrl+C"
    std::string name;  // identifier as written, decimal id, or ""
    int id = 0;
    bool popup = false;
    bool separator = false;
    bool grayed = false;
    bool checked = false;
    std::vector<MenuItem> items;  // a popup's items

    std::string label() const;        // text before the TAB: "&Convert"
    std::string accelerator() const;  // text after the TAB: "Ctrl+C"
};

struct MenuTemplate {
    std::string name;
    int id = -1;
    std::vector<MenuItem> items;
    // Depth-first search by item name or decimal id; nullptr when absent.
    const MenuItem* item(std::string_view nameOrId) const;
};

// One accelerator. The key is either an ASCII character (virtualKey false:
// code is the character code, so "^C" gives 3) or a virtual-key code
// (virtualKey true: VK_F4 gives 0x73, "A" gives 0x41).
struct Accelerator {
    int code = 0;
    bool virtualKey = false;
    bool alt = false;
    bool control = false;
    bool shift = false;
    std::string commandName;  // as written
    int command = 0;

    // Human form used by menus and the headless driver: "Ctrl+C", "Alt+F4".
    std::string keyText() const;
};

struct AcceleratorTable {
    std::string name;
    int id = -1;
    std::vector<Accelerator> entries;
};

// A resource kept in its own file: ICON "KORVEX.ICO", BITMAP "BACK.BMP".
struct FileResource {
    std::string name;
    int id = -1;
    std::string type;  // "ICON", "BITMAP", ...
    std::string file;  // as written
};

struct Script {
    std::string name;                    // the script's name, e.g. "KORVEX"
    std::map<std::string, int> defines;  // #define NAME number
    std::vector<DialogTemplate> dialogs;
    std::vector<MenuTemplate> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<FileResource> files;
    std::map<int, std::string> strings;  // STRINGTABLE

    // Look-ups by name ignoring case, or by decimal id; nullptr when absent.
    const DialogTemplate* dialog(std::string_view name) const;
    const MenuTemplate* menu(std::string_view name) const;
    const AcceleratorTable* acceleratorTable(std::string_view name) const;
    const FileResource* file(std::string_view type, std::string_view name) const;
    const FileResource* icon(std::string_view name) const { return file("ICON", name); }
    std::optional<std::string> string(int id) const;
};

// Reads script text. Throws ParseError on anything outside the subset.
Script parse(std::string_view text, std::string_view scriptName);

}  // namespace kx::res
