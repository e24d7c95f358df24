// The table of named resource-script constants.
#include "platform/resources/styles.h"

#include <array>
#include <string>

namespace kx::res {
namespace {

// name, value, field mask (0: a plain flag)
constexpr NamedConstant kConstants[] = {
    // window styles
    {"WS_OVERLAPPED", 0x00000000, 0},
    {"WS_POPUP", 0x80000000, 0},
    {"WS_CHILD", 0x40000000, 0},
    {"WS_MINIMIZE", 0x20000000, 0},
    {"WS_VISIBLE", 0x10000000, 0},
    {"WS_DISABLED", 0x08000000, 0},
    {"WS_CLIPSIBLINGS", 0x04000000, 0},
    {"WS_CLIPCHILDREN", 0x02000000, 0},
    {"WS_MAXIMIZE", 0x01000000, 0},
    {"WS_CAPTION", 0x00C00000, 0},
    {"WS_BORDER", 0x00800000, 0},
    {"WS_DLGFRAME", 0x00400000, 0},
    {"WS_VSCROLL", 0x00200000, 0},
    {"WS_HSCROLL", 0x00100000, 0},
    {"WS_SYSMENU", 0x00080000, 0},
    {"WS_THICKFRAME", 0x00040000, 0},
    {"WS_SIZEBOX", 0x00040000, 0},
    {"WS_GROUP", 0x00020000, 0},
    {"WS_TABSTOP", 0x00010000, 0},
    {"WS_MINIMIZEBOX", 0x00020000, 0},
    {"WS_MAXIMIZEBOX", 0x00010000, 0},
    {"WS_OVERLAPPEDWINDOW", 0x00CF0000, 0},
    {"WS_POPUPWINDOW", 0x80880000, 0},
    // extended window styles
    {"WS_EX_DLGMODALFRAME", 0x00000001, 0},
    {"WS_EX_NOPARENTNOTIFY", 0x00000004, 0},
    {"WS_EX_TOPMOST", 0x00000008, 0},
    {"WS_EX_ACCEPTFILES", 0x00000010, 0},
    {"WS_EX_TRANSPARENT", 0x00000020, 0},
    {"WS_EX_TOOLWINDOW", 0x00000080, 0},
    {"WS_EX_WINDOWEDGE", 0x00000100, 0},
    {"WS_EX_CLIENTEDGE", 0x00000200, 0},
    {"WS_EX_CONTROLPARENT", 0x00010000, 0},
    {"WS_EX_STATICEDGE", 0x00020000, 0},
    // dialog styles
    {"DS_ABSALIGN", 0x0001, 0},
    {"DS_SYSMODAL", 0x0002, 0},
    {"DS_3DLOOK", 0x0004, 0},
    {"DS_FIXEDSYS", 0x0008, 0},
    {"DS_NOFAILCREATE", 0x0010, 0},
    {"DS_LOCALEDIT", 0x0020, 0},
    {"DS_SETFONT", 0x0040, 0},
    {"DS_MODALFRAME", 0x0080, 0},
    {"DS_NOIDLEMSG", 0x0100, 0},
    {"DS_SETFOREGROUND", 0x0200, 0},
    {"DS_CONTROL", 0x0400, 0},
    {"DS_CENTER", 0x0800, 0},
    {"DS_CENTERMOUSE", 0x1000, 0},
    {"DS_CONTEXTHELP", 0x2000, 0},
    // edit styles
    {"ES_LEFT", 0x0000, 0x0003},
    {"ES_CENTER", 0x0001, 0x0003},
    {"ES_RIGHT", 0x0002, 0x0003},
    {"ES_MULTILINE", 0x0004, 0},
    {"ES_UPPERCASE", 0x0008, 0},
    {"ES_LOWERCASE", 0x0010, 0},
    {"ES_PASSWORD", 0x0020, 0},
    {"ES_AUTOVSCROLL", 0x0040, 0},
    {"ES_AUTOHSCROLL", 0x0080, 0},
    {"ES_NOHIDESEL", 0x0100, 0},
    {"ES_OEMCONVERT", 0x0400, 0},
    {"ES_READONLY", 0x0800, 0},
    {"ES_WANTRETURN", 0x1000, 0},
    {"ES_NUMBER", 0x2000, 0},
    // button styles
    {"BS_PUSHBUTTON", 0x0000, 0x000F},
    {"BS_DEFPUSHBUTTON", 0x0001, 0x000F},
    {"BS_CHECKBOX", 0x0002, 0x000F},
    {"BS_AUTOCHECKBOX", 0x0003, 0x000F},
    {"BS_RADIOBUTTON", 0x0004, 0x000F},
    {"BS_3STATE", 0x0005, 0x000F},
    {"BS_AUTO3STATE", 0x0006, 0x000F},
    {"BS_GROUPBOX", 0x0007, 0x000F},
    {"BS_USERBUTTON", 0x0008, 0x000F},
    {"BS_AUTORADIOBUTTON", 0x0009, 0x000F},
    {"BS_OWNERDRAW", 0x000B, 0x000F},
    {"BS_LEFTTEXT", 0x0020, 0},
    {"BS_RIGHTBUTTON", 0x0020, 0},
    {"BS_TEXT", 0x0000, 0x00C0},
    {"BS_ICON", 0x0040, 0},
    {"BS_BITMAP", 0x0080, 0},
    {"BS_LEFT", 0x0100, 0x0300},
    {"BS_RIGHT", 0x0200, 0x0300},
    {"BS_CENTER", 0x0300, 0x0300},
    {"BS_TOP", 0x0400, 0x0C00},
    {"BS_BOTTOM", 0x0800, 0x0C00},
    {"BS_VCENTER", 0x0C00, 0x0C00},
    {"BS_PUSHLIKE", 0x1000, 0},
    {"BS_MULTILINE", 0x2000, 0},
    {"BS_NOTIFY", 0x4000, 0},
    {"BS_FLAT", 0x8000, 0},
    // static styles
    {"SS_LEFT", 0x0000, 0x001F},
    {"SS_CENTER", 0x0001, 0x001F},
    {"SS_RIGHT", 0x0002, 0x001F},
    {"SS_ICON", 0x0003, 0x001F},
    {"SS_BLACKRECT", 0x0004, 0x001F},
    {"SS_GRAYRECT", 0x0005, 0x001F},
    {"SS_WHITERECT", 0x0006, 0x001F},
    {"SS_BLACKFRAME", 0x0007, 0x001F},
    {"SS_GRAYFRAME", 0x0008, 0x001F},
    {"SS_WHITEFRAME", 0x0009, 0x001F},
    {"SS_SIMPLE", 0x000B, 0x001F},
    {"SS_LEFTNOWORDWRAP", 0x000C, 0x001F},
    {"SS_BITMAP", 0x000E, 0x001F},
    {"SS_NOPREFIX", 0x0080, 0},
    {"SS_NOTIFY", 0x0100, 0},
    {"SS_CENTERIMAGE", 0x0200, 0},
    {"SS_SUNKEN", 0x1000, 0},
    // list box styles
    {"LBS_NOTIFY", 0x0001, 0},
    {"LBS_SORT", 0x0002, 0},
    {"LBS_NOREDRAW", 0x0004, 0},
    {"LBS_MULTIPLESEL", 0x0008, 0},
    {"LBS_OWNERDRAWFIXED", 0x0010, 0},
    {"LBS_OWNERDRAWVARIABLE", 0x0020, 0},
    {"LBS_HASSTRINGS", 0x0040, 0},
    {"LBS_USETABSTOPS", 0x0080, 0},
    {"LBS_NOINTEGRALHEIGHT", 0x0100, 0},
    {"LBS_MULTICOLUMN", 0x0200, 0},
    {"LBS_WANTKEYBOARDINPUT", 0x0400, 0},
    {"LBS_EXTENDEDSEL", 0x0800, 0},
    {"LBS_DISABLENOSCROLL", 0x1000, 0},
    {"LBS_STANDARD", 0x00A00003, 0},
    // combo box styles
    {"CBS_SIMPLE", 0x0001, 0x0003},
    {"CBS_DROPDOWN", 0x0002, 0x0003},
    {"CBS_DROPDOWNLIST", 0x0003, 0x0003},
    {"CBS_OWNERDRAWFIXED", 0x0010, 0},
    {"CBS_OWNERDRAWVARIABLE", 0x0020, 0},
    {"CBS_AUTOHSCROLL", 0x0040, 0},
    {"CBS_OEMCONVERT", 0x0080, 0},
    {"CBS_SORT", 0x0100, 0},
    {"CBS_HASSTRINGS", 0x0200, 0},
    {"CBS_NOINTEGRALHEIGHT", 0x0400, 0},
    {"CBS_DISABLENOSCROLL", 0x0800, 0},
    {"CBS_UPPERCASE", 0x2000, 0},
    {"CBS_LOWERCASE", 0x4000, 0},
    // scroll bar styles
    {"SBS_HORZ", 0x0000, 0x0001},
    {"SBS_VERT", 0x0001, 0x0001},
    // predefined dialog ids
    {"IDOK", 1, 0},
    {"IDCANCEL", 2, 0},
    {"IDABORT", 3, 0},
    {"IDRETRY", 4, 0},
    {"IDIGNORE", 5, 0},
    {"IDYES", 6, 0},
    {"IDNO", 7, 0},
    {"IDC_STATIC", 0xFFFFFFFF, 0},
    // virtual keys (F1 to F12 follow the table)
    {"VK_BACK", 0x08, 0},
    {"VK_TAB", 0x09, 0},
    {"VK_RETURN", 0x0D, 0},
    {"VK_ESCAPE", 0x1B, 0},
    {"VK_SPACE", 0x20, 0},
    {"VK_PRIOR", 0x21, 0},
    {"VK_NEXT", 0x22, 0},
    {"VK_END", 0x23, 0},
    {"VK_HOME", 0x24, 0},
    {"VK_LEFT", 0x25, 0},
    {"VK_UP", 0x26, 0},
    {"VK_RIGHT", 0x27, 0},
    {"VK_DOWN", 0x28, 0},
    {"VK_INSERT", 0x2D, 0},
    {"VK_DELETE", 0x2E, 0},
    {"VK_HELP", 0x2F, 0},
};

// Code of F1 and start of the run that holds F1 to F24, 0x70 to 0x87. namedConstant() counts up
// from it to get a value and virtualKeyName() subtracts it to get an index, so both directions
// depend on the same number.
constexpr std::uint32_t kVkF1 = 0x70;

// One row of the code-to-text table that virtualKeyName() searches. The texts are the short forms
// shown to users, such as "Esc" or "PgUp", and not the VK_ names of the constants table.
struct KeyName {
    int code;
    std::string_view name;
};
// clang-format off
constexpr KeyName kKeyNames[] = {
    {0x08, "Backspace"}, {0x09, "Tab"},  {0x0D, "Return"}, {0x1B, "Esc"},    {0x20, "Space"},
    {0x21, "PgUp"},      {0x22, "PgDown"}, {0x23, "End"},  {0x24, "Home"},   {0x25, "Left"},
    {0x26, "Up"},        {0x27, "Right"}, {0x28, "Down"},  {0x2D, "Ins"},    {0x2E, "Del"},
    {0x2F, "Help"},
};
// clang-format on

}  // namespace

// Searches the table from the top and returns a copy of the first entry whose name matches
// exactly, so "ws_child" finds nothing. Only when the table has no match is the name tried as a
// function key, whose value is computed instead of listed.
std::optional<NamedConstant> namedConstant(std::string_view name) {
    for (const auto& c : kConstants)
        if (c.name == name) return c;
    // VK_F1 .. VK_F24
    if (name.size() >= 5 && name.substr(0, 4) == "VK_F") {
        int n = 0;
        for (char ch : name.substr(4)) {
            // The table was already searched, so a name such as VK_FX has no other chance to match
            // and the search can end here. The length test above ensures that at least one
            // character is checked.
            if (ch < '0' || ch > '9') return std::nullopt;
            n = n * 10 + (ch - '0');
        }
        // VK_F4 gives 0x70 + 4 - 1 = 0x73, while VK_F0 and VK_F25 fall through to nullopt. The
        // name in this result is a view of the caller's own text, whereas table entries view
        // string literals, so it may be used only as long as that text lives.
        if (n >= 1 && n <= 24) return NamedConstant{name, kVkF1 + n - 1, 0};
    }
    return std::nullopt;
}

// Resolves the name through namedConstant() and then compares in one of two ways, depending on
// whether the constant belongs to a field of several bits or stands for itself.
bool styleHas(std::uint32_t style, std::string_view name) {
    auto c = namedConstant(name);
    if (!c) return false;
    // Values in a field are numbers, not independent bits. With style 0x0003, BS_AUTOCHECKBOX
    // matches because 0x0003 & 0x000F is 3, and BS_CHECKBOX (2) does not, although its bit is set.
    // The mask also lets zero values be tested: ES_LEFT holds only when both alignment bits are
    // clear.
    if (c->field != 0) return (style & c->field) == c->value;
    // Every bit of the value must be present, which matters for combined names: WS_CAPTION is
    // 0x00C00000, so a style with only WS_BORDER (0x00800000) does not have it. A plain flag of
    // value 0, such as WS_OVERLAPPED, is true for any style.
    return (style & c->value) == c->value;
}

// The low bits are read according to the control's class, so 0x0001 stands for SS_CENTER in CTEXT,
// BS_DEFPUSHBUTTON in DEFPUSHBUTTON, LBS_NOTIFY in LISTBOX and CBS_SIMPLE in COMBOBOX. Keywords
// are compared exactly, in upper case.
std::uint32_t keywordDefaultStyle(std::string_view keyword) {
    // The same values as WS_TABSTOP, WS_GROUP and WS_BORDER in the table above; a change to one
    // place has to be made in the other.
    constexpr std::uint32_t tab = 0x00010000, group = 0x00020000, border = 0x00800000;
    if (keyword == "LTEXT") return 0x0000 | group;
    if (keyword == "RTEXT") return 0x0002 | group;
    if (keyword == "CTEXT") return 0x0001 | group;
    if (keyword == "PUSHBUTTON") return 0x0000 | tab;
    if (keyword == "DEFPUSHBUTTON") return 0x0001 | tab;
    if (keyword == "CHECKBOX") return 0x0002 | tab;
    if (keyword == "AUTOCHECKBOX") return 0x0003 | tab;
    // The two radio button statements imply no tab stop, unlike the push buttons and check boxes
    // around them.
    if (keyword == "RADIOBUTTON") return 0x0004;
    if (keyword == "AUTORADIOBUTTON") return 0x0009;
    if (keyword == "STATE3") return 0x0005 | tab;
    if (keyword == "AUTO3STATE") return 0x0006 | tab;
    if (keyword == "GROUPBOX") return 0x0007;
    // ES_LEFT is 0 and so adds no bits here; the result is 0x00810000.
    if (keyword == "EDITTEXT") return border | tab;
    if (keyword == "LISTBOX") return 0x0001 | border;
    if (keyword == "COMBOBOX") return 0x0001 | tab;
    if (keyword == "ICON") return 0x0003;
    // A keyword without an entry implies no extra bits. The caller cannot tell this from a
    // statement that is unknown.
    return 0;
}

// The three groups of codes do not overlap: the named keys end at 0x2F, digits and letters run
// from 0x30 to 0x5A, and function keys start at 0x70. Each view returned refers to a literal or a
// static string, so it stays valid after the call.
std::string_view virtualKeyName(int code) {
    if (code >= static_cast<int>(kVkF1) && code < static_cast<int>(kVkF1) + 24) {
        // Built once, on the first function key asked for, because the texts have to outlive the
        // call for the returned view to be usable.
        static const std::array<std::string, 24> names = [] {
            std::array<std::string, 24> a;
            for (int i = 0; i < 24; ++i) a[i] = "F" + std::to_string(i + 1);
            return a;
        }();
        // The range test above keeps the index within 0 to 23; code 0x73 gives index 3, which is
        // "F4".
        return names[code - kVkF1];
    }
    for (const auto& k : kKeyNames)
        if (k.code == code) return k.name;
    // Virtual-key codes of digits and letters equal their upper-case ASCII codes. A lower-case
    // letter's code is outside both ranges and is not taken for a letter.
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) {
        static const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        // The range test means the character is always found: 'A' is at position 10, and the
        // one-character view taken there is "A".
        auto pos = chars.find(static_cast<char>(code));
        return std::string_view(chars).substr(pos, 1);
    }
    return {};
}

}  // namespace kx::res
