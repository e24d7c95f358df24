// The shell window and its menu commands, and the application start.
#include "frame/run/shell.h"

#include "frame/run/about_dialog.h"
#include "frame/run/convert_dialog_init.h"
#include "frame/run/database_defaults.h"
#include "frame/run/dialog_holder.h"
#include "frame/run/shell_menu.h"
#include "frame/run/steps.h"
#include "frame/run/wiring.h"
#include "platform/dos/process.h"
#include "platform/gui/application.h"

#include <memory>

namespace korvex {
namespace {

// The show state of the help viewer's window: shown (SW_SHOW).
constexpr int kShowHelp = 5;

}  // namespace

STANDARDSHELLWINDOW::STANDARDSHELLWINDOW(kx::gui::Window* owner) : ShellWindow(owner) {
    setName("STANDARDSHELLWINDOW");
    setDatabaseDefaults();
    // The platform's shell window offers no drag-and-drop client, so the
    // step that enables it has nothing to do here.
    enableStatusBar(true);
    setMenu(std::make_unique<EMPTYSHELLMENU>());
    setIcon(std::make_unique<ORVANEICON>());
    setCaption("Korvex");
    // The dictionary sources; their captions fill each dialog's "Input
    // Format" list straight from the data-source list.
    registerDataSources();
    // Menu commands reach the method of the same name; HELPABOUT names the
    // About box's class, which the command opens with the shell as owner.
    onCommand("FILEOPEN", [this] { FILEOPEN(); });
    onCommand("FILEEXIT", [this] { FILEEXIT(); });
    onCommand("HELPINDEX", [this] { HELPINDEX(); });
    onCommand("HELPABOUT", [this] {
        HELPABOUT about(this);
        about.showModal();
    });
}

void STANDARDSHELLWINDOW::CLOSEALL() {
    for (kx::gui::Window* child : ACHILDWINDOWS) child->destroy();
    ACHILDWINDOWS.clear();
}

void STANDARDSHELLWINDOW::FILEOPEN() {
    if (CONVERTPARAMETERSDIALOGWITHINIT* open = POSTCONVERTPARAMETERSDIALOG()) {
        open->setFocus();
        return;
    }
    // The dialog has no owner; the application keeps it and frees it once
    // it is destroyed (Cancel, or the end of a run).
    auto& dialog = kx::gui::Application::instance().adopt(std::make_unique<CONVERTPARAMETERSDIALOGWITHINIT>(nullptr));
    POSTCONVERTPARAMETERSDIALOG(&dialog);
    dialog.show();
}

void STANDARDSHELLWINDOW::FILEEXIT() { postClose(); }

void STANDARDSHELLWINDOW::CLOSE() {
    CLOSEALL();
    kx::gui::Application::instance().quit(0);
}

void STANDARDSHELLWINDOW::HELPINDEX() {
    // Started without a shell; whether the viewer or the file is there is
    // not looked at, and nothing is said when they are not.
    kx::dos::startProgram("WINHELP.EXE KORVEX.HLP", kShowHelp);
}

bool STANDARDSHELLWINDOW::queryClose() {
    // A run under way keeps the program (its dialog refuses to go too).
    if (CONVERTPARAMETERSDIALOGWITHINIT* open = POSTCONVERTPARAMETERSDIALOG(); open && open->busy()) return false;
    CLOSE();
    return true;
}

int appStart() {
    installRunSteps();
    auto& app = kx::gui::Application::instance();
    auto& shell = app.adopt(std::make_unique<STANDARDSHELLWINDOW>(nullptr));
    shell.show();
    const int code = app.exec();
    // The program ends here: a dialog still open goes with it, now.
    app.destroyAllWindows();
    return code;
}

}  // namespace korvex
