// The shell window: its initialisation (menu with hyperlabels, accelerators,
// icon, status bar, database defaults), its commands (one dialog at a
// time, a fresh one after Cancel, Exit and Alt+F4 as a posted close, Help
// Index started without a shell, the About box) and the help dialog of the
// Conversion Parameters dialog.
#include "frame/run/shell.h"
#include "frame/run/about_dialog.h"
#include "frame/run/convert_dialog_init.h"
#include "frame/run/dialog_holder.h"
#include "frame/run/help_dialog.h"
#include "frame/run/tests/run_fixture.h"
#include "platform/dos/process.h"
#include "platform/gui/application.h"
#include "platform/gui/headless.h"
#include "platform/rdd/settings.h"

#include <gtest/gtest.h>

namespace kxtest {

using namespace korvex;

namespace {

// Extends the run fixture with a shell window and a record of started programs. Its clean-up has
// to cope with tests that leave a dialog open, and with tests in which the shell is already gone.
class ShellTest : public RunTest {
protected:
    void SetUp() override {
        // The base comes first, since the members used below are its own; emplace then discards
        // any earlier gui and builds a new one.
        RunTest::SetUp();
        gui.emplace(std::vector<std::string>{});
        // The hook stands in for starting a program: it notes the request and reports failure. It
        // holds this, so it must be removed before the fixture goes.
        kx::dos::setStartHook([this](const kx::dos::ProgramStart& start) {
            started.push_back(start);
            return 2;  // file not found: no help viewer here
        });
    }
    void TearDown() override {
        kx::dos::setStartHook(nullptr);
        // The handlers set by the tests refer to local variables that no longer exist by now, so
        // they must not stay registered.
        for (const char* name : {"CNVDLGHELP", "HELPABOUT"}) kx::gui::onModal(name, nullptr);
        // The dialog has no owner and would not go with the shell, so it is destroyed separately.
        if (CONVERTPARAMETERSDIALOGWITHINIT* open = POSTCONVERTPARAMETERSDIALOG()) open->destroy();
        if (shell_ && !shell_->destroyed()) shell_->destroy();
        auto& app = kx::gui::Application::instance();
        // Empties the message queue while the fixture still exists, so that nothing posted by this
        // test runs in the next one.
        while (app.processOne()) {}
        RunTest::TearDown();
    }
    // The application takes ownership of the window; shell_ merely points to it.
    STANDARDSHELLWINDOW& openShell() {
        shell_ = &kx::gui::Application::instance().adopt(std::make_unique<STANDARDSHELLWINDOW>(nullptr));
        shell_->show();
        return *shell_;
    }
    // Counts the times a window of this name was opened during the test, including windows closed
    // since. Each comparison adds 0 or 1.
    int opened(const std::string& window) const {
        int n = 0;
        for (const auto& e : transcript().of("open")) n += e["window"] == window;
        return n;
    }

    std::vector<kx::dos::ProgramStart> started;
    // Does not own the window. A test whose message loop destroys the shell must set this back to
    // null, or TearDown would ask a window that is gone.
    STANDARDSHELLWINDOW* shell_ = nullptr;
};

TEST_F(ShellTest, InitGivesTheMenuIconStatusBarAndDatabaseDefaults) {
    // Both are switched off first, so that finding them on afterwards can only be the work of the
    // shell's initialisation.
    kx::rdd::settings().deleted = false;
    kx::rdd::settings().exclusive = false;
    auto& shell = openShell();
    EXPECT_EQ(shell.caption(), "Korvex");
    EXPECT_TRUE(kx::rdd::settings().deleted);
    EXPECT_TRUE(kx::rdd::settings().exclusive);
    EXPECT_TRUE(shell.statusBar());
    EXPECT_TRUE(shell.statusBarTime());
    ASSERT_NE(shell.icon(), nullptr);
    EXPECT_EQ(shell.icon()->name(), "ORVANEICON");
    EXPECT_FALSE(shell.icon()->data().empty());
    EXPECT_TRUE(shell.ACHILDWINDOWS.empty());
    const kx::gui::Menu* menu = shell.menu();
    ASSERT_NE(menu, nullptr);
    // What one menu entry must carry. An empty text is an expectation as well: the popups have
    // neither description nor help context.
    struct Row {
        int id;
        const char* name;
        const char* caption;
        const char* description;
        const char* help;
    };
    const Row rows[] = {
        {7129, "_FILE", "File", "", ""},
        {7130, "FILEOPEN", "Convert", "Convert an application", "FileOpen"},
        {7131, "FILEEXIT", "Exit", "End of application", "File_Exit"},
        {7132, "HELP", "Help", "", ""},
        {7133, "HELPINDEX", "Index", "Help Index", ""},
        {7134, "HELPABOUT", "About...", "About Application", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const kx::gui::Menu::Item* item = menu->item(r.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name, r.name);
        EXPECT_EQ(item->caption, r.caption);
        EXPECT_EQ(item->description, r.description);
        EXPECT_EQ(item->helpContext, r.help);
    }
    EXPECT_TRUE(menu->item(7129)->popup);
    // Compares addresses, so the entry found by its number must be the very one at the end of the
    // menu's top level.
    EXPECT_EQ(menu->item(7132), &menu->items().back());
    ASSERT_NE(menu->accelerator(), nullptr);
    EXPECT_EQ(menu->accelerator()->commandFor("Ctrl+C"), 7130);
    EXPECT_EQ(menu->accelerator()->commandFor("Alt+F4"), 7131);
}

// The settings file is changed between the two dialogs, and the path shown then tells whether a
// dialog was newly built or merely kept.
TEST_F(ShellTest, ConvertTwiceKeepsOneDialogAndCancelLetsANewOneOpen) {
    auto& app = kx::gui::Application::instance();
    dir.write("KORVEX.INI", "[Conversion Parameters]\r\nClipper Source Path=T:\\FIRST\r\n");
    settingsSource(std::optional<std::string>("T:\\KORVEX.INI"));
    auto& shell = openShell();
    EXPECT_TRUE(shell.key("Ctrl+C"));
    CONVERTPARAMETERSDIALOGWITHINIT* first = POSTCONVERTPARAMETERSDIALOG();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->owner(), nullptr);
    // A second Convert must keep the same dialog and add no open event, so the count stays at 1.
    EXPECT_TRUE(shell.command(7130));
    EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), first);
    EXPECT_EQ(opened("CONVERTPARAMETERSDLG"), 1);
    EXPECT_EQ(first->SOURCE_DRIVE_AND_DIRECTORY.text(), "T:\\FIRST");
    kx::gui::drive::press(*first, "CANCELBUTTON");
    EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), nullptr);
    while (app.processOne()) {}
    // the fresh dialog reads the settings file again
    dir.write("KORVEX.INI", "[Conversion Parameters]\r\nClipper Source Path=T:\\SECOND\r\n");
    kx::gui::drive::menu(shell, "FILEOPEN");
    ASSERT_NE(POSTCONVERTPARAMETERSDIALOG(), nullptr);
    EXPECT_FALSE(POSTCONVERTPARAMETERSDIALOG()->destroyed());
    EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG()->SOURCE_DRIVE_AND_DIRECTORY.text(), "T:\\SECOND");
    // The count and the new path prove that this is another dialog. Comparing it with first would
    // not, because a new object may get the address of a deleted one.
    EXPECT_EQ(opened("CONVERTPARAMETERSDLG"), 2);
}

// However the dialog goes, the shell forgets it and Convert opens a fresh
// one: a close request (Escape, the window manager) is Cancel; a dialog
// destroyed some other way is no longer answered either.
TEST_F(ShellTest, EveryWayTheDialogGoesLetsConvertOpenAFreshOne) {
    auto& app = kx::gui::Application::instance();
    // A plain function pointer is enough here, since the lambdas below capture nothing.
    struct Way {
        const char* name;
        void (*close)(CONVERTPARAMETERSDIALOGWITHINIT&);
    };
    const Way ways[] = {
        {"close request", [](CONVERTPARAMETERSDIALOGWITHINIT& d) { d.close(); }},
        {"posted close request", [](CONVERTPARAMETERSDIALOGWITHINIT& d) { d.postClose(); }},
        {"destroyed", [](CONVERTPARAMETERSDIALOGWITHINIT& d) { d.destroy(); }},
    };
    auto& shell = openShell();
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        shell.command("FILEOPEN");
        CONVERTPARAMETERSDIALOGWITHINIT* dialog = POSTCONVERTPARAMETERSDIALOG();
        ASSERT_NE(dialog, nullptr);
        way.close(*dialog);
        // A posted close takes effect only when the queue is processed, so the holder is checked
        // after this for all three ways alike.
        while (app.processOne()) {}
        EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), nullptr);
        shell.command("FILEOPEN");
        ASSERT_NE(POSTCONVERTPARAMETERSDIALOG(), nullptr);
        EXPECT_FALSE(POSTCONVERTPARAMETERSDIALOG()->destroyed());
        // Leaves no dialog for the next pass, where Convert would otherwise keep this one and the
        // check would prove nothing.
        kx::gui::drive::press(*POSTCONVERTPARAMETERSDIALOG(), "CANCELBUTTON");
        while (app.processOne()) {}
    }
}

// The program's end with the dialog still open: APP:START destroys every
// window before it returns, the dialog included.
TEST_F(ShellTest, AppStartEndsWithEveryWindowDestroyed) {
    auto& app = kx::gui::Application::instance();
    // appStart() returns only after its message loop has ended, so the user's actions are posted
    // beforehand and run inside that loop. The shell is looked up by name because appStart()
    // creates it itself.
    app.post([&app] {
        auto* shell = dynamic_cast<STANDARDSHELLWINDOW*>(app.findWindow("STANDARDSHELLWINDOW"));
        ASSERT_NE(shell, nullptr);
        shell->command("FILEOPEN");
        ASSERT_NE(POSTCONVERTPARAMETERSDIALOG(), nullptr);
        shell->command("FILEEXIT");
    });
    EXPECT_EQ(appStart(), 0);
    EXPECT_TRUE(app.windows().empty());
    EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), nullptr);
}

// Covers the menu and the key in turn. The close is only posted, so the shell must still be there
// until exec() handles it and then returns 0.
TEST_F(ShellTest, ExitAndAltF4EndTheMessageLoopAlsoWithADialogOpen) {
    for (const char* how : {"FILEEXIT", "Alt+F4"}) {
        SCOPED_TRACE(how);
        auto& app = kx::gui::Application::instance();
        auto& shell = openShell();
        shell.command("FILEOPEN");
        ASSERT_NE(POSTCONVERTPARAMETERSDIALOG(), nullptr);
        if (std::string(how) == "FILEEXIT") {
            kx::gui::drive::menu(shell, how);
        } else {
            kx::gui::drive::key(shell, how);
        }
        EXPECT_FALSE(shell.destroyed());  // the close request is posted
        EXPECT_EQ(app.exec(), 0);
        EXPECT_EQ(app.findWindow("STANDARDSHELLWINDOW"), nullptr);
        // The dialog outlives the shell when the loop is run directly, so the test removes it and
        // clears the holder before the next pass opens its own.
        POSTCONVERTPARAMETERSDIALOG()->destroy();
        POSTCONVERTPARAMETERSDIALOG(nullptr);
        // The loop has destroyed the shell; openShell() sets a new pointer in the next pass.
        shell_ = nullptr;
        while (app.processOne()) {}
    }
}

// The hook answers 2, so this is the case of a missing viewer: one start is attempted and no box
// follows. Program and argument arrive separately, while the transcript joins them with a blank.
TEST_F(ShellTest, HelpIndexStartsTheViewerWithoutAShellAndSaysNothingWhenItIsMissing) {
    auto& shell = openShell();
    kx::gui::drive::menu(shell, "HELPINDEX");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "WINHELP.EXE");
    EXPECT_EQ(started[0].arguments, (std::vector<std::string>{"KORVEX.HLP"}));
    EXPECT_EQ(started[0].show, 5);
    auto starts = transcript().of("start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["command"], "WINHELP.EXE KORVEX.HLP");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ShellTest, AboutBoxIsModalOverTheShellAndEndsWithItsOkButton) {
    auto& shell = openShell();
    // Starts at a value the OK button does not give, so a handler that never ran cannot pass for a
    // result of 1.
    int result = -1;
    kx::gui::Window* owner = nullptr;
    // Registered before the menu command, because the handler acts as the user while the modal box
    // is open. What is needed afterwards is copied out, as the box has ended when the command
    // returns.
    kx::gui::onModal("HELPABOUT", [&](kx::gui::Dialog& about) {
        owner = about.owner();
        EXPECT_TRUE(about.modal());
        EXPECT_EQ(about.control("PUSHBUTTON1").id(), 115);
        EXPECT_TRUE(about.get<kx::gui::PushButton>("PUSHBUTTON1").isDefault());
        kx::gui::drive::press(about, "OK");
        result = about.result();
    });
    kx::gui::drive::menu(shell, "HELPABOUT");
    EXPECT_EQ(owner, &shell);
    EXPECT_EQ(result, 1);
    auto opens = transcript().of("open");
    ASSERT_FALSE(opens.empty());
    EXPECT_EQ(opens.back()["window"], "HELPABOUT");
    EXPECT_EQ(opens.back()["caption"], "About Korvex");
    EXPECT_EQ(transcript().of("close").back()["window"], "HELPABOUT");
}

TEST_F(ShellTest, HelpButtonShowsTheHelpDialogModallyWithoutOwner) {
    auto& shell = openShell();
    shell.command("FILEOPEN");
    CONVERTPARAMETERSDIALOGWITHINIT* dialog = POSTCONVERTPARAMETERSDIALOG();
    ASSERT_NE(dialog, nullptr);
    int result = -1;
    // Counts the rows checked inside the handler; if it never ran, its expectations would be
    // skipped without a failure.
    std::size_t texts = 0;
    kx::gui::onModal("CNVDLGHELP", [&](kx::gui::Dialog& help) {
        EXPECT_EQ(help.owner(), nullptr);
        EXPECT_TRUE(help.modal());
        EXPECT_EQ(help.caption(), "Conversion Parameters Help");
        // twelve rows: a name at x 11 and its explanation at x 114, side by side
        for (int id = 100; id < 124; id += 2) {
            const auto& name = help.control(std::to_string(id)).tmpl().rect;
            const auto& text = help.control(std::to_string(id + 1)).tmpl().rect;
            EXPECT_EQ(name.x, 11) << id;
            EXPECT_EQ(text.x, 114) << id;
            EXPECT_EQ(name.y, text.y) << id;
            ++texts;
        }
        EXPECT_EQ(help.control("PUSHBUTTON1").id(), 124);
        kx::gui::drive::press(help, "PUSHBUTTON1");
        result = help.result();
    });
    kx::gui::drive::press(*dialog, "&Help");
    EXPECT_EQ(texts, 12u);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(opened("CNVDLGHELP"), 1);
    EXPECT_FALSE(dialog->destroyed());  // the parameters stay as entered
}

}  // namespace
}  // namespace kxtest
