// The shell window, its menu commands and the About box.
#include "frame/run/shell.h"

#include "frame/run/convert_dialog_init.h"
#include "frame/run/dialog_holder.h"
#include "frame/run/steps.h"
#include "frame/run/wiring.h"
#include "platform/dos/process.h"
#include "platform/gui/application.h"
#include "resources/embedded.h"

#include <memory>

namespace korvex {

STANDARDSHELLWINDOW::STANDARDSHELLWINDOW(kx::gui::Window* owner) : ShellWindow(owner) {
    const kx::res::Script& script = kx::res::script("KORVEX");
    auto menu = std::make_unique<kx::gui::Menu>(script, "EMPTYSHELLMENU");
    menu->registerItem(7130, "FILEOPEN", "Convert", "Convert an application", "FileOpen");
    menu->registerItem(7131, "FILEEXIT", "Exit", "End of application", "File_Exit");
    menu->registerItem(7133, "HELPINDEX", "Index", "Help Index");
    menu->registerItem(7134, "HELPABOUT", "About...", "About Application");
    menu->setAccelerator(std::make_unique<kx::gui::Accelerator>(script, "EMPTYSHELLMENU"));
    setMenu(std::move(menu));
    enableStatusBar(true);
    setName("STANDARDSHELLWINDOW");
    setCaption("Korvex");
    REGISTERDATASOURCES();
    onCommand("FILEOPEN", [this] { FILEOPEN(); });
    onCommand("FILEEXIT", [this] { FILEEXIT(); });
    onCommand("HELPINDEX", [this] { HELPINDEX(); });
    onCommand("HELPABOUT", [this] { HELPABOUT(); });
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

void STANDARDSHELLWINDOW::HELPINDEX() { kx::dos::start_program("WINHELP.EXE KORVEX.HLP", 5); }

void STANDARDSHELLWINDOW::HELPABOUT() {
    HELPABOUTDIALOG about(this);
    about.showModal();
}

bool STANDARDSHELLWINDOW::queryClose() {
    // A run under way keeps the program (its dialog refuses to go too).
    if (CONVERTPARAMETERSDIALOGWITHINIT* open = POSTCONVERTPARAMETERSDIALOG(); open && open->BUSY()) return false;
    kx::gui::Application::instance().quit(0);
    return true;
}

HELPABOUTDIALOG::HELPABOUTDIALOG(kx::gui::Window* owner) : Dialog(owner, "KORVEX", "HelpAbout", true) {
    setName("HELPABOUT");
    setCaption("About Korvex");
    onButton("PUSHBUTTON1", [this] { PUSHBUTTON1(); });
}

void HELPABOUTDIALOG::PUSHBUTTON1() { endDialog(1); }

int APPSTART() {
    INSTALLRUNSTEPS();
    auto& shell = kx::gui::Application::instance().adopt(std::make_unique<STANDARDSHELLWINDOW>(nullptr));
    shell.show();
    return kx::gui::Application::instance().exec();
}

}  // namespace korvex
