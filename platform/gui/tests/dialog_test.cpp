// Dialogs and their controls in the headless backend: built from the
// template, the dialog manager's rules, events, and driving by the front end.
#include <gtest/gtest.h>

#include "platform/gui/driver.h"
#include "platform/gui/gui.h"
#include "platform/gui/headless.h"
#include "platform/gui/tests/support.h"

namespace kx::gui {
namespace {

using kxtest::fixtureDialog;

// Exercises dialogs built from the PARAMS fixture template: the driver or direct calls act on the
// controls, and the tests read the resulting state, events or exceptions back from the model. Each
// test starts the headless backend anew, because the backend and the answer source are shared by
// the whole process, and creates its own dialog so that no control state carries over. The null
// terminal keeps message boxes and progress lines out of the test output. No dialog is run modally
// here; handlers run directly inside the driver's calls.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessOptions quiet;
        quiet.terminal = nullptr;
        startHeadless(quiet);
    }
};

TEST_F(DialogTest, BuildsEveryControlFromTheTemplate) {
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    EXPECT_EQ(d.name(), "PARAMS");
    EXPECT_EQ(d.caption(), "Test Parameters");
    struct Row {
        const char* name;
        res::ControlKind kind;
        const char* text;
    };
    // One control of each kind, with the text expected right after construction. The "&" of a
    // button stays part of its text.
    const Row rows[] = {
        {"SOURCEPATH", res::ControlKind::edit, ""},
        {"IMPORTAPP", res::ControlKind::checkBox, "Import Application ?"},
        {"KINDGROUP", res::ControlKind::groupBox, "Entities to convert"},
        {"KIND2", res::ControlKind::radioButton, "Data Dictionary Only"},
        {"FORMATS", res::ControlKind::listBox, ""},
        {"DRIVES", res::ControlKind::comboBox, ""},
        {"NOTES", res::ControlKind::text, "Notes"},
        {"BEGINBUTTON", res::ControlKind::pushButton, "&Begin Conversion"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Control& c = d.control(r.name);
        EXPECT_EQ(c.kind(), r.kind);
        EXPECT_EQ(c.text(), r.text);
    }
    // Names are found in any case. get() throws the same exception for a control of another kind
    // as control() does for an unknown name.
    EXPECT_NO_THROW(d.get<Edit>("sourcepath"));
    EXPECT_NO_THROW(d.get<ComboBox>("DRIVES"));
    EXPECT_TRUE(d.get<PushButton>("BEGINBUTTON").isDefault());
    EXPECT_THROW(d.get<CheckBox>("SOURCEPATH"), std::out_of_range);
    EXPECT_THROW(d.control("NOSUCH"), std::out_of_range);
    EXPECT_FALSE(d.control("DIMMED").enabled());
    // Here the script itself is unknown, so the constructor throws and no dialog comes to exist.
    EXPECT_THROW(Dialog(nullptr, "NOSUCHSCRIPT", "PARAMS", false), std::out_of_range);
}

TEST_F(DialogTest, EditUpperCaseAndLimit) {
    // A limit of 0 means none: the first row keeps all ten characters. With a limit of 3,
    // "mom_dict" becomes "MOM". PREFIX shows that only some fields convert to upper case.
    struct Case {
        const char* edit;
        std::size_t limit;
        const char* typed;
        const char* shown;
    };
    // clang-format off
  const Case cases[] = {
      {"SOURCEPATH", 0, "c:\\src\\app", "C:\\SRC\\APP"},
      {"SOURCEPATH", 3, "mom_dict", "MOM"},
      {"PREFIX", 0, "Mixed Case", "Mixed Case"},
      {"PREFIX", 5, "abcdefgh", "abcde"},
      {"SOURCEPATH", 0, "caf\xe9", "CAF\xe9"},  // only ASCII letters change
  };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new dialog for each row, so the limit and text of the row before have no effect.
        Dialog d(nullptr, fixtureDialog("PARAMS"), false);
        auto& e = d.get<Edit>(c.edit);
        e.setLimit(c.limit);
        drive::type(d, c.edit, c.typed);
        EXPECT_EQ(e.text(), c.shown);
        e.setText(c.typed);  // code is bound by the same rules
        EXPECT_EQ(e.text(), c.shown);
    }
}

TEST_F(DialogTest, RadioGroupsExplicitAndByTemplate) {
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    // Pairs a button's name with the value the group reports while that button is pressed.
    RadioGroup& g = d.makeRadioGroup("KINDGROUP", {{"KIND1", "1"}, {"KIND2", "2"}, {"KIND3", "3"}});
    EXPECT_EQ(d.radioGroup("kindgroup"), &g);
    // No button is pressed yet, which the group reports as an empty value.
    EXPECT_EQ(g.value(), "");
    EXPECT_TRUE(g.setValue("2"));
    EXPECT_TRUE(d.get<RadioButton>("KIND2").pressed());
    drive::choose(d, "KIND3");
    EXPECT_EQ(g.value(), "3");
    EXPECT_FALSE(d.get<RadioButton>("KIND2").pressed());
    // An unknown value is refused, but it also releases the button pressed before: "3" was set,
    // and now none is.
    EXPECT_FALSE(g.setValue("9"));
    EXPECT_EQ(g.pressed(), nullptr);

    // FREE1 and FREE2 form a group by WS_GROUP; pressing them leaves KIND*
    d.get<RadioButton>("KIND1").setPressed(true);
    drive::choose(d, "FREE1");
    drive::choose(d, "FREE2");
    EXPECT_FALSE(d.get<RadioButton>("FREE1").pressed());
    EXPECT_TRUE(d.get<RadioButton>("FREE2").pressed());
    EXPECT_TRUE(d.get<RadioButton>("KIND1").pressed());
}

TEST_F(DialogTest, ListAndComboItems) {
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    auto& list = d.get<ListBox>("FORMATS");
    for (const char* s : {"Orvane Qarn", "Capella DDE", "Zachary", "GDD"}) list.addItem(s);
    EXPECT_EQ(list.items()[1], "Capella DDE");  // unsorted: in order added
    // 0 means that no item is selected; items count from 1.
    EXPECT_EQ(list.currentItemNo(), 0);
    list.setCurrentItemNo(3);
    EXPECT_EQ(list.currentItem(), "Zachary");
    // Only four items exist. A number out of range clears the selection instead of keeping item 3.
    list.setCurrentItemNo(5);
    EXPECT_EQ(list.currentItemNo(), 0);
    EXPECT_EQ(list.currentItem(), "");
    // The text is found at index 3, which is item 4.
    drive::select(d, "FORMATS", "GDD");
    EXPECT_EQ(list.currentItemNo(), 4);
    // The driver refuses the 0 that setCurrentItemNo() would accept as no selection.
    EXPECT_THROW(drive::select(d, "FORMATS", 0), std::invalid_argument);
    EXPECT_THROW(drive::select(d, "FORMATS", "Nothing"), std::invalid_argument);

    auto& combo = d.get<ComboBox>("DRIVES");
    combo.addItem("D:");
    // The combo box sorts without regard to case: "a:" goes before "D:", though by byte value it
    // would follow. "D:" is then item 2.
    combo.addItem("a:");
    combo.setCurrentItemNo(2);  // D:
    combo.addItem("C:");        // sorted in before D: without losing the choice
    EXPECT_EQ(combo.items(), (std::vector<std::string>{"a:", "C:", "D:"}));
    // "C:" went in at position 2, so the selected "D:" moved from 2 to 3 and the selection moved
    // with it.
    EXPECT_EQ(combo.currentItemNo(), 3);
    // Item 2 is now "C:", and selecting it also sets the text of the combo box.
    drive::select(d, "DRIVES", 2);
    EXPECT_EQ(combo.text(), "C:");
    EXPECT_EQ(combo.valueText(), "C:");
}

TEST_F(DialogTest, CheckBoxesAutomaticAndPlain) {
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    int plainChanges = 0;
    d.onChange("PLAINCHECK", [&] { ++plainChanges; });
    drive::check(d, "IMPORTAPP", true);
    EXPECT_TRUE(d.get<CheckBox>("IMPORTAPP").checked());
    drive::check(d, "IMPORTAPP", true);  // already so: no click
    EXPECT_TRUE(d.get<CheckBox>("IMPORTAPP").checked());
    // A plain check box tells the dialog and leaves the state to it.
    drive::check(d, "PLAINCHECK", true);
    // The click reached the change handler but did not set the box, so drive::check() leaves such
    // a box as it was unless a handler sets it.
    EXPECT_FALSE(d.get<CheckBox>("PLAINCHECK").checked());
    EXPECT_EQ(plainChanges, 1);
}

// Focus changes come as the dialog manager sends them: "lost" for the old
// control, then "gained" for the new; an override that passes the event on
// still reaches the registered handlers.
class FocusLog : public Dialog {
public:
    // Registers a handler next to the override, so the log shows both ways an event is received
    // and their order.
    FocusLog() : Dialog(nullptr, fixtureDialog("PARAMS"), false) {
        onFocusChange([this](const FocusChangeEvent& e) { log.push_back("handler " + e.control->name()); });
    }
    std::vector<std::string> log;

protected:
    void focusChange(const FocusChangeEvent& e) override {
        // Records the text at the time of the event, which shows whether the typing came before or
        // after it.
        log.push_back((e.gotFocus ? "gained " : "lost ") + e.control->name() + " " + e.control->text());
        // This call reaches the registered handlers; without it the "handler" entries would be
        // missing from the log.
        Dialog::focusChange(e);
    }
};

TEST_F(DialogTest, FocusEventsWhenTypingAndPressing) {
    FocusLog d;
    // type() ends by taking the focus away, so "lost" follows at once and already carries the
    // converted "C:\A". The "gained" entry ends in a blank because the field was still empty.
    drive::type(d, "SOURCEPATH", "c:\\a");
    drive::type(d, "PREFIX", "mom");
    // The button is found by its text without the "&". press() leaves the focus on it, so the log
    // has no "lost" entry for IDCANCEL.
    drive::press(d, "Cancel");
    EXPECT_EQ(d.log,
              (std::vector<std::string>{"gained SOURCEPATH ", "handler SOURCEPATH", "lost SOURCEPATH C:\\A",
                                        "handler SOURCEPATH", "gained PREFIX ", "handler PREFIX", "lost PREFIX mom",
                                        "handler PREFIX", "gained IDCANCEL &Cancel", "handler IDCANCEL"}));
    EXPECT_EQ(d.focused(), &d.control("IDCANCEL"));
}

TEST_F(DialogTest, ButtonsByNameOrTextToTheirHandlers) {
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    std::vector<std::string> pressed;
    d.onButton("BEGINBUTTON", [&] { pressed.push_back("begin"); });
    // A handler can be registered under the control's number written as text; pressing "&Cancel"
    // reaches it.
    d.onButton("2", [&] { pressed.push_back("cancel"); });  // by id
    for (const char* b : {"&Begin Conversion", "Begin Conversion", "beginbutton", "&Cancel"}) drive::press(d, b);
    EXPECT_EQ(pressed, (std::vector<std::string>{"begin", "begin", "begin", "cancel"}));
}

TEST_F(DialogTest, DriverRefusesWhatAUserCouldNotDo) {
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    struct Case {
        std::function<void()> action;
        const char* says;
    };
    // Each row stops at a different check. DIMMED is an edit field, so it passes the test of its
    // kind and is refused only because it is disabled.
    const Case cases[] = {
        {[&] { drive::type(d, "NOSUCH", "x"); }, "has no control NOSUCH"},
        {[&] { drive::type(d, "IMPORTAPP", "x"); }, "is not an edit field"},
        {[&] { drive::press(d, "SOURCEPATH"); }, "is not a push button"},
        {[&] { drive::type(d, "DIMMED", "x"); }, "cannot be used now"},
        {[&] { drive::check(d, "KIND1", true); }, "is not a check box"},
    };
    for (const Case& c : cases) {
        try {
            c.action();
            // Reached only when the action did not throw. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "accepted: " << c.says;
        } catch (const std::invalid_argument& e) {
            // Looks for a part of the message, so the names before it may vary.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(DialogTest, ValuesOfEveryControl) {
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    d.get<Edit>("SOURCEPATH").setText("c:\\x");
    d.get<CheckBox>("IMPORTAPP").setChecked(true);
    d.get<RadioButton>("KIND2").setPressed(true);
    auto values = drive::values(d);
    // An ASSERT, which ends the test here: the checks after it make sense only when every control
    // gave one entry.
    ASSERT_EQ(values.size(), d.controls().size());
    auto find = [&](const char* name) {
        for (const auto& v : values)
            if (v.control == name) return v;
        // An unknown name gives empty fields, so the comparison fails with a readable message.
        return drive::FieldValue{};
    };
    EXPECT_EQ(find("SOURCEPATH").value, "C:\\X");
    EXPECT_EQ(find("SOURCEPATH").kind, "edit");
    // Check boxes and radio buttons report "1" when set and "0" when not.
    EXPECT_EQ(find("IMPORTAPP").value, "1");
    EXPECT_EQ(find("KIND1").value, "0");
    EXPECT_EQ(find("KIND2").value, "1");
}

}  // namespace
}  // namespace kx::gui
