// The shell window's commands: one dialog at a time, a fresh one after
// Cancel, Exit as a posted close.
#include "frame/run/shell.h"
#include "frame/run/convert_dialog_init.h"
#include "frame/run/dialog_holder.h"
#include "frame/run/tests/run_fixture.h"
#include "platform/gui/application.h"

#include <gtest/gtest.h>

namespace korvex::testing {
namespace {

TEST_F(RunTest, ConvertTwiceKeepsOneDialogAndCancelLetsANewOneOpen) {
    gui.emplace(std::vector<std::string>{});
    auto& app = kx::gui::Application::instance();
    auto& shell = app.adopt(std::make_unique<STANDARDSHELLWINDOW>(nullptr));
    shell.show();
    EXPECT_EQ(shell.caption(), "Korvex");
    EXPECT_TRUE(shell.key("Ctrl+C"));
    CONVERTPARAMETERSDIALOGWITHINIT* first = POSTCONVERTPARAMETERSDIALOG();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shell.command("FILEOPEN"));
    EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), first);
    kx::gui::drive::press(*first, "CANCELBUTTON");
    EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), nullptr);
    while (app.processOne()) {
    }
    shell.command("FILEOPEN");
    ASSERT_NE(POSTCONVERTPARAMETERSDIALOG(), nullptr);
    EXPECT_FALSE(POSTCONVERTPARAMETERSDIALOG()->destroyed());
    int opened = 0;
    for (const auto& e : transcript().of("open")) opened += e["window"] == "CONVERTPARAMETERSDLG";
    EXPECT_EQ(opened, 2);
    POSTCONVERTPARAMETERSDIALOG()->destroy();
    POSTCONVERTPARAMETERSDIALOG(nullptr);
    shell.command("FILEEXIT");
    while (app.processOne()) {
    }
    // the application has freed the shell it kept
    EXPECT_EQ(app.findWindow("STANDARDSHELLWINDOW"), nullptr);
}

}  // namespace
}  // namespace korvex::testing
