// The resource-script reader: every statement of the subset, the styles
// and ids it resolves, and the messages for scripts it refuses.
#include <gtest/gtest.h>

#include <random>

#include "platform/resources/embedded.h"
#include "platform/resources/script.h"
#include "tests/support/temp_dir.h"

namespace kx::res {
namespace {

// The first operand is made a std::string so that + joins the directory with the rest of the path.
// Both sample.rc and the icon bytes used in the Embedded test are read through here.
std::string readFixture(const std::string& name) {
    return kxtest::readFile(std::string(KORVEX_SOURCE_DIR) + "/platform/resources/tests/fixtures/" + name);
}

// Shares one parsed copy of sample.rc among all tests of the suite. The tests only read from it,
// and must keep doing so, since a change made by one would be seen by those that run after it.
class SampleScript : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the fixture is read and parsed a single
    // time; the suite owns the result until TearDownTestSuite() deletes it.
    static void SetUpTestSuite() { script_ = new Script(parse(readFixture("sample.rc"), "sample")); }
    static void TearDownTestSuite() { delete script_; }
    static Script* script_;
};
Script* SampleScript::script_ = nullptr;

TEST_F(SampleScript, DialogHeader) {
    const DialogTemplate* d = script_->dialog("SAMPLEDLG");
    ASSERT_NE(d, nullptr);
    // Comparing pointers shows that the name in another case and the decimal id both lead to the
    // same dialog, not to an equal copy.
    EXPECT_EQ(d, script_->dialog("sampledlg"));
    EXPECT_EQ(d, script_->dialog("200"));
    EXPECT_EQ(d->caption, "Conversion \"Sample\" Parameters");
    EXPECT_EQ(d->rect, (Rect{2, 16, 361, 280}));
    EXPECT_EQ(d->fontName, "MS Sans Serif");
    EXPECT_EQ(d->fontSize, 8);
    EXPECT_TRUE(d->hasStyle("WS_POPUP"));
    // WS_CAPTION is two bits, so this passes only when WS_BORDER and WS_DLGFRAME are both set.
    EXPECT_TRUE(d->hasStyle("WS_CAPTION"));
    EXPECT_TRUE(d->hasStyle("WS_THICKFRAME"));
    EXPECT_FALSE(d->hasStyle("WS_SYSMENU"));
    EXPECT_FALSE(d->extended);
    // The count includes controls without a name: ten are checked by name in EveryControl, and the
    // other three by position in UnnamedTextsAndLookUps.
    EXPECT_EQ(d->controls.size(), 13u);
}

// Every control: its kind, name, id, text, class, position and style.
TEST_F(SampleScript, EveryControl) {
    // One expected control. The styles in has must be present and those in hasNot absent; the
    // second list mostly guards against a neighbouring value of the same field, such as
    // BS_CHECKBOX (2) where BS_AUTOCHECKBOX (3) is expected.
    struct Row {
        const char* name;
        ControlKind kind;
        int id;
        const char* text;
        const char* cls;
        Rect rect;
        std::vector<const char*> has;
        std::vector<const char*> hasNot;
    };
    // clang-format off
  const Row rows[] = {
      {"REPOSGROUPBOX", ControlKind::groupBox, 100, "CA-Visual Objects Repository", "Button", {6, 6, 97, 55},
       {"BS_GROUPBOX", "WS_VISIBLE", "WS_CHILD"}, {"WS_TABSTOP"}},
      {"IMPORTAPPLICATION", ControlKind::checkBox, 103, "Import Application ?", "Button", {11, 18, 86, 11},
       {"BS_AUTOCHECKBOX", "BS_LEFTTEXT", "WS_TABSTOP"}, {"BS_CHECKBOX"}},
      {"SOURCEPATH", ControlKind::edit, 116, "", "Edit", {109, 86, 109, 12},
       {"ES_UPPERCASE", "ES_AUTOHSCROLL", "WS_BORDER", "WS_TABSTOP", "ES_LEFT"}, {"ES_READONLY"}},
      {"OQDICTPREFIX", ControlKind::edit, 135, "", "Edit", {114, 203, 91, 12}, {"ES_UPPERCASE"}, {"WS_BORDER"}},
      {"RADIOBUTTON1", ControlKind::radioButton, 104, "Entire Application", "Button", {114, 18, 91, 11},
       {"BS_AUTORADIOBUTTON", "BS_LEFTTEXT"}, {"BS_RADIOBUTTON", "BS_PUSHBUTTON"}},
      {"RADIOBUTTON2", ControlKind::radioButton, 107, "Data Dictionary Only", "Button", {114, 31, 91, 11},
       {"BS_AUTORADIOBUTTON"}, {"BS_LEFTTEXT"}},
      {"INPUT_FORMAT", ControlKind::listBox, 132, "", "ListBox", {6, 191, 97, 57},
       {"LBS_NOTIFY", "WS_VSCROLL", "WS_BORDER"}, {"LBS_SORT"}},
      {"1001", ControlKind::comboBox, 1001, "", "ComboBox", {29, 45, 31, 41}, {"CBS_SIMPLE", "CBS_SORT"},
       {"CBS_DROPDOWN"}},
      {"BEGINCONVERSION", ControlKind::pushButton, 141, "&Begin Conversion", "Button", {63, 258, 69, 14},
       {"BS_DEFPUSHBUTTON", "WS_TABSTOP"}, {"BS_PUSHBUTTON"}},
      {"IDCANCEL", ControlKind::pushButton, 2, "&Cancel", "Button", {149, 258, 57, 14}, {"BS_PUSHBUTTON"},
       {"BS_DEFPUSHBUTTON"}},
  };
    // clang-format on
    const DialogTemplate* d = script_->dialog("SAMPLEDLG");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The row name is both the search key and the expected name. For the combo box this is
        // "1001", so a control given by a bare number carries that number as its name.
        const ControlTemplate* c = d->control(r.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, r.name);
        EXPECT_EQ(c->kind, r.kind);
        EXPECT_EQ(c->id, r.id);
        EXPECT_EQ(c->text, r.text);
        EXPECT_EQ(c->windowClass, r.cls);
        EXPECT_EQ(c->rect, r.rect);
        // The style name is added to the message because the trace above tells only which control
        // failed.
        for (const char* s : r.has) EXPECT_TRUE(c->hasStyle(s)) << s;
        for (const char* s : r.hasNot) EXPECT_FALSE(c->hasStyle(s)) << s;
    }
}

TEST_F(SampleScript, UnnamedTextsAndLookUps) {
    const DialogTemplate* d = script_->dialog("SAMPLEDLG");
    // Unnamed controls cannot be looked up by name, so they are taken by their position in the
    // script. Adding a control to the fixture ahead of them shifts these indexes.
    const ControlTemplate& label = d->controls[2];
    EXPECT_EQ(label.kind, ControlKind::text);
    EXPECT_EQ(label.name, "");
    EXPECT_EQ(label.id, -1);
    // SS_LEFT has value 0, so this works only because styleHas() compares the whole 0x001F field.
    // For the right-aligned text below the field is 2, and SS_LEFT is false.
    EXPECT_TRUE(label.hasStyle("SS_LEFT"));
    // LTEXT, RTEXT and CTEXT imply WS_GROUP through keywordDefaultStyle().
    EXPECT_TRUE(label.hasStyle("WS_GROUP"));
    const ControlTemplate& right = d->controls[9];
    EXPECT_EQ(right.name, "");  // IDC_STATIC is -1 as well
    EXPECT_TRUE(right.hasStyle("SS_RIGHT"));
    EXPECT_FALSE(right.hasStyle("SS_LEFT"));
    const ControlTemplate& centred = d->controls[10];
    EXPECT_TRUE(centred.hasStyle("SS_CENTER"));
    EXPECT_TRUE(centred.hasStyle("WS_DISABLED"));
    // by decimal id, ignoring case; unknown names give nothing
    EXPECT_EQ(d->control("116"), d->control("sourcepath"));
    EXPECT_EQ(d->control("NOSUCHCONTROL"), nullptr);
}

TEST_F(SampleScript, ExtendedDialogWithNumericName) {
    const DialogTemplate* d = script_->dialog("101");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->extended);
    // A dialog named by a number has that number as its id as well as its look-up name.
    EXPECT_EQ(d->id, 101);
    EXPECT_EQ(d->caption, "");
    EXPECT_TRUE(d->hasStyle("DS_MODALFRAME"));
    EXPECT_TRUE(d->hasStyle("DS_SYSMODAL"));
    EXPECT_FALSE(d->hasStyle("WS_CAPTION"));
    const ControlTemplate* title = d->control("1006");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->hasStyle("WS_BORDER"));
    EXPECT_FALSE(title->hasStyle("WS_TABSTOP"));
    // IDOK is one of the predefined ids in the constants table, where its value is 1.
    EXPECT_EQ(d->control("IDOK")->id, 1);
}

TEST_F(SampleScript, MenuWithPopupsAndAcceleratorTexts) {
    const MenuTemplate* m = script_->menu("EMPTYSHELLMENU");
    ASSERT_NE(m, nullptr);
    // An ASSERT rather than an EXPECT, because the lines below index into the list and must not
    // run when it is shorter.
    ASSERT_EQ(m->items.size(), 2u);
    const MenuItem& file = m->items[0];
    EXPECT_TRUE(file.popup);
    EXPECT_EQ(file.text, "&File");
    EXPECT_EQ(file.id, 7129);
    ASSERT_EQ(file.items.size(), 3u);
    // The text keeps everything as written, tab included. label() gives the part before the tab
    // and accelerator() the part after it.
    EXPECT_EQ(file.items[0].text, "&Convert\tCtrl+C");
    EXPECT_EQ(file.items[0].label(), "&Convert");
    EXPECT_EQ(file.items[0].accelerator(), "Ctrl+C");
    EXPECT_EQ(file.items[0].name, "IDM_CONVERT");
    EXPECT_EQ(file.items[0].id, 7130);
    // A separator takes a place in the list like any other item, which is why the grayed item
    // after it has index 2.
    EXPECT_TRUE(file.items[1].separator);
    EXPECT_TRUE(file.items[2].grayed);
    EXPECT_EQ(m->items[1].id, 0);  // a popup without id
    // The two top-level entries have ids 7129 and 0, so finding 7134 and 7131 shows that item()
    // also searches inside popups. It accepts a decimal id or a name in any case.
    EXPECT_EQ(m->item("7134")->text, "&About...");
    EXPECT_EQ(m->item("idm_exit")->id, 7131);
}

TEST_F(SampleScript, Accelerators) {
    // The menu has the same name; each kind of resource is looked up on its own, so the two do not
    // clash.
    const AcceleratorTable* t = script_->acceleratorTable("EMPTYSHELLMENU");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->entries.size(), 3u);
    // Ctrl+C is held as the control character itself: 'C' is 67, and 67 - 64 = 3. keyText() has to
    // turn it back into a letter.
    EXPECT_EQ(t->entries[0].code, 3);
    EXPECT_FALSE(t->entries[0].virtualKey);
    EXPECT_EQ(t->entries[0].command, 7130);
    EXPECT_EQ(t->entries[0].keyText(), "Ctrl+C");
    // 0x73 is VK_F4, the fourth code from 0x70, and virtualKeyName() turns it back into "F4" for
    // the key text.
    EXPECT_EQ(t->entries[1].code, 0x73);
    EXPECT_TRUE(t->entries[1].virtualKey);
    EXPECT_TRUE(t->entries[1].alt);
    EXPECT_EQ(t->entries[1].keyText(), "Alt+F4");
    EXPECT_EQ(t->entries[2].code, 'A');
    // Ctrl comes before Shift in the text, followed by the key's name.
    EXPECT_EQ(t->entries[2].keyText(), "Ctrl+Shift+A");
}

TEST_F(SampleScript, IconsStringsAndDefines) {
    ASSERT_NE(script_->icon("ORVANEICON"), nullptr);
    EXPECT_EQ(script_->icon("ORVANEICON")->file, "ORVANE.ICO");
    // The directory stays part of the file name in the script. Dialog 101 exists too, again
    // without a clash between kinds.
    EXPECT_EQ(script_->icon("101")->file, "icons\\KORVEX.ICO");
    EXPECT_EQ(script_->icon("NOICON"), nullptr);
    EXPECT_EQ(script_->string(1), "First");
    // The last character is the single byte 0xE9, so strings keep their bytes and are not
    // converted to UTF-8.
    EXPECT_EQ(script_->string(2), "Second\tTabbed \xE9");
    // An id without a string gives an empty optional, which stays distinct from a string that is
    // present but empty.
    EXPECT_FALSE(script_->string(3).has_value());
    EXPECT_EQ(script_->defines.at("WM_START"), 0x401);
    EXPECT_EQ(script_->defines.count("NAME_TEXT"), 0u);
}

// A name defined again further down the script: every use takes the value
// in force where it is written, as the resource compiler substitutes it.
TEST(ScriptDefines, RedefinedNameKeepsItsValueAtEachUse) {
    // Each dialog and menu stands between two sets of definitions, so a reader that resolved names
    // only at the end would give the first ones the later numbers: 124 in place of 115, and 125 in
    // place of 7000.
    const Script s = parse(
        "#define OKBUTTON 115\n"
        "#define FIRSTMENU 7000\n"
        "FIRST DIALOG 0,0,10,10\nBEGIN\n  DEFPUSHBUTTON \"OK\", OKBUTTON, 1,2,3,4\nEND\n"
        "M MENU\nBEGIN\n  POPUP \"&File\", FIRSTMENU\n  BEGIN\n    MENUITEM \"&Exit\", OKBUTTON\n  END\nEND\n"
        "#define OKBUTTON 124\n"
        "#define FIRSTMENU (OKBUTTON + 1)\n"
        "SECOND DIALOG 0,0,10,10\nBEGIN\n  DEFPUSHBUTTON \"OK\", OKBUTTON, 1,2,3,4\nEND\n"
        "N MENU\nBEGIN\n  POPUP \"&Help\", FIRSTMENU\n  BEGIN\n    MENUITEM \"&About\", OKBUTTON\n  END\nEND\n",
        "redefine");
    ASSERT_NE(s.dialog("FIRST"), nullptr);
    ASSERT_NE(s.dialog("SECOND"), nullptr);
    EXPECT_EQ(s.dialog("FIRST")->controls.at(0).id, 115);
    EXPECT_EQ(s.dialog("SECOND")->controls.at(0).id, 124);
    EXPECT_EQ(s.dialog("FIRST")->controls.at(0).name, "OKBUTTON");
    // The same name leads to different ids in the two dialogs, so the look-up has to go by the
    // control's own name and not through the final defines.
    EXPECT_EQ(s.dialog("SECOND")->control("OKBUTTON")->id, 124);
    EXPECT_EQ(s.menu("M")->items.at(0).id, 7000);
    EXPECT_EQ(s.menu("M")->items.at(0).items.at(0).id, 115);
    // FIRSTMENU is now (OKBUTTON + 1) with OKBUTTON at 124, which makes 125. The earlier value of
    // OKBUTTON would have given 116.
    EXPECT_EQ(s.menu("N")->items.at(0).id, 125);
    EXPECT_EQ(s.menu("N")->items.at(0).items.at(0).id, 124);
    EXPECT_EQ(s.defines.at("OKBUTTON"), 124);  // what the script ends with
}

// Scripts outside the subset are refused with the line that shows why.
TEST(ScriptErrors, ClearMessages) {
    // A script to refuse, the line its error must report, and a part of the message that has to
    // appear.
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"X DIALOG 0,0,10,10\nBEGIN\n  EDITTEXT NOSUCH, 1,2,3,4\nEND\n", 3, "undefined identifier NOSUCH"},
        {"X DIALOG 0,0,10,10\nBEGIN\n  LTEXT \"a\", -1, 1,2,3,4\n", 4, "not closed"},
        {"X DIALOG 0,0,10\nBEGIN\nEND\n", 2, "expected ','"},
        {"#ifdef FOO\n", 1, "unsupported directive #ifdef"},
        {"X RCDATA \"f\"\n", 1, "unsupported resource type RCDATA"},
        {"X DIALOG 0,0,1,1\nBEGIN\n  SLIDER 1, 1,2,3,4\nEND\n", 3, "unsupported control statement SLIDER"},
        {"X DIALOG 0,0,1,1\nCAPTION \"open\nBEGIN\nEND\n", 2, "string not closed"},
        {"/* never closed", 1, "comment not closed"},
        {"X ACCELERATORS\nBEGIN\n  \"^C\", 1, SOMETIMES\nEND\n", 3, "unsupported accelerator option"},
        {"X MENU\nBEGIN\n  MENUITEM \"a\"\nEND\n", 4, "expected ','"},
        {"X DIALOG 0,0,10/0,1\nBEGIN\nEND\n", 1, "division by zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parse(c.text, "bad");
            // Reached only when parse() returns normally, so a script that is wrongly accepted
            // fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const ParseError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            // The script is passed as "bad" and the message shows it in upper case, as script
            // names are held.
            EXPECT_NE(std::string(e.what()).find("resource script BAD"), std::string::npos) << e.what();
        }
    }
}

// The test's own resource set holds sample.rc and test.ico (see
// CMakeLists.txt), and nothing else is built in: files are found by file
// name in any case, with or without a directory, and scripts by name with
// or without ".rc".
TEST(Embedded, FilesAndScriptsByName) {
    const std::string* icon = embeddedFile("TEST.ICO");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(*icon, readFixture("test.ico"));
    // Both kinds of slash and a drive letter are tried. Each form must give the very same pointer
    // as the plain name.
    for (const char* name : {"test.ico", "Test.Ico", "ICONS\\TEST.ICO", "c:/icons/test.ico"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(embeddedFile(name), icon);
    }
    EXPECT_EQ(embeddedFile("NOSUCH.ICO"), nullptr);
    // Files need their extension, unlike scripts, where "sample" and "SAMPLE.RC" are equal.
    EXPECT_EQ(embeddedFile("TEST"), nullptr);
    // This list has to be checked before the later set is added below, which brings in LATER.BMP.
    EXPECT_EQ(embeddedNames(), (std::vector<std::string>{"SAMPLE.RC", "TEST.ICO"}));

    const Script& sample = script("sample");
    // The same address for both spellings means that a script is held once and handed out by
    // reference.
    EXPECT_EQ(&script("SAMPLE.RC"), &sample);
    EXPECT_EQ(sample.name, "SAMPLE");
    EXPECT_NE(sample.dialog("SAMPLEDLG"), nullptr);
    EXPECT_THROW(script("NOSUCHSCRIPT"), std::out_of_range);
    // A file that is built in but is not a script is refused just like an unknown name.
    EXPECT_THROW(script("TEST.ICO"), std::out_of_range);

    // sample.rc names icons that are not built in
    ASSERT_NE(sample.icon("ORVANEICON"), nullptr);
    // The script knows this icon but its file is absent, while the next name is not in the script
    // at all. Both give nullptr, so a caller cannot tell them apart from the result.
    EXPECT_EQ(iconData(sample, "ORVANEICON"), nullptr);
    EXPECT_EQ(iconData(sample, "NOICON"), nullptr);

    // A set added later adds its new files; a name already built in keeps
    // its first bytes.
    static const unsigned char other[] = {'x', 'y'};
    // Static storage keeps the names and bytes alive after the test ends, whatever the set holds
    // on to. The size is given for each file, as the bytes have no terminating zero.
    static const detail::EmbeddedFile later[] = {{"TEST.ICO", other, 2}, {"LATER.BMP", other, 2}};
    detail::addEmbeddedFiles(later, 2);
    // Adding files must neither replace nor move an entry already there: the pointer taken at the
    // start still has to be the current one.
    EXPECT_EQ(embeddedFile("TEST.ICO"), icon);
    EXPECT_EQ(*embeddedFile("TEST.ICO"), readFixture("test.ico"));
    ASSERT_NE(embeddedFile("later.bmp"), nullptr);
    EXPECT_EQ(*embeddedFile("later.bmp"), "xy");
}

}  // namespace
}  // namespace kx::res

namespace kx::res {
namespace {

// Scripts made of random pieces of the language (and random bytes) either
// read or stop with a ParseError: never a crash, a hang or another error.
TEST(ScriptErrors, RandomScriptsStopCleanly) {
    // clang-format off
  const char* const pieces[] = {
      "DIALOG", "DIALOGEX", "MENU", "POPUP", "MENUITEM", "SEPARATOR", "ACCELERATORS", "STRINGTABLE", "ICON",
      "BEGIN", "END", "{", "}", "CONTROL", "EDITTEXT", "LTEXT", "PUSHBUTTON", "LISTBOX", "COMBOBOX", "STYLE",
      "CAPTION", "FONT", "NOT", "WS_TABSTOP", "BS_GROUPBOX", "VK_F4", "VIRTKEY", "ALT", "ASCII", "X", "ID1",
      ",", "|", "(", ")", "-", "~", "+", "*", "/", "0", "1", "-1", "0x", "0x1F", "65535", "99999999999999999999",
      "\"a\"", "\"^C\"", "\"\\x\"", "\"\"\"\"", "\"open", "\n", "\n#define ID1 (1+", "\n#define ID1 5\n",
      "\n#undef ID1\n", "/*", "*/", "//", "\n#pragma x\n", "\"\\t\\101\"", "((((((((", "----",
  };
    // clang-format on
    std::mt19937 rng(20261226);
    // The generator has a fixed seed, so every run tries the same 3000 scripts and a failure can
    // be repeated.
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Between 1 and 40 pieces for each script.
        int n = 1 + static_cast<int>(rng() % 40);
        for (int i = 0; i < n; ++i) {
            if (rng() % 10 == 0) {
                // About one piece in ten is a random byte, zero included; std::string keeps a zero
                // byte as part of the text instead of ending there.
                text += static_cast<char>(rng() % 256);
            } else {
                text += pieces[rng() % std::size(pieces)];
            }
            // About a third of the pieces get no blank after them and run into the next one, so
            // "0" followed by "65535" reads as one number and a quote may swallow what follows.
            text += rng() % 3 ? " " : "";
        }
        try {
            // The result is not looked at: accepting the script and throwing ParseError both count
            // as a pass.
            parse(text, "random");
        } catch (const ParseError&) {
        } catch (const std::exception& e) {
            // Handlers are tried in order, so ParseError has to be caught first for only other
            // exceptions to arrive here. The script text goes into the message to make the case
            // reproducible.
            ADD_FAILURE() << "not a ParseError (" << e.what() << ") for: " << text;
        }
    }
    // deep nesting is refused, not followed down the stack
    std::string deep = "X DIALOG " + std::string(100000, '(') + "1";
    // A parser that called itself once for each parenthesis without a limit could run out of stack
    // and end the whole test program, which no handler could catch.
    EXPECT_THROW(parse(deep, "deep"), ParseError);
    std::string signs = "X DIALOG " + std::string(100000, '-') + "1";
    // Signs nest as well, since each one applies to the expression after it, so they need a limit
    // apart from parentheses.
    EXPECT_THROW(parse(signs, "deep"), ParseError);
    std::string define = "#define Y " + std::string(100000, '(') + "1\n";
    // The same nesting inside a #define, whose expression is not part of any resource.
    EXPECT_THROW(parse(define, "deep"), ParseError);
    std::string menu = "M MENU BEGIN";
    for (int i = 0; i < 5000; ++i) menu += " POPUP \"p\" BEGIN";
    // Popups nest through statements and not expressions, so this checks the depth of menus: 5000
    // levels, none of them closed.
    EXPECT_THROW(parse(menu, "deep"), ParseError);
}

}  // namespace
}  // namespace kx::res
