// The installer's run.
#include "installer/install.h"

#include "installer/background.h"
#include "installer/copy.h"
#include "installer/messages.h"
#include "installer/progman.h"
#include "installer/script.h"
#include "installer/setup.h"
#include "platform/dos/process.h"
#include "platform/gui/application.h"

namespace korvex {

namespace {

// Runs one installation from script to exit code, passing INSTALLSTATE through the steps and
// reading the flags they leave in it. The script must be loaded before the dialog, which shows its
// values, and the dialog must supply the drives and directory before the copy. After a step that
// can stop the run, `ended` is tested and leads straight out, while `cancel` still lets the final
// message appear.
constexpr int SW_SHOWNORMAL = 1;

// A word of the command line, quoted when blanks would split it.
std::string commandWord(const std::string& word) {
  if (word.find_first_of(" \t") == std::string::npos) return word;
  return "\"" + word + "\"";
}

void finalMessage(const INSTALLSTATE& state, kx::gui::Window& owner) {
  MSG id = !state.cancel ? MSG::INSTALLCOMPLETED : state.endStatus == 1 ? MSG::INSTALLCANCELED : MSG::INSTALLFAILED;
  SHOWMESSAGE(id, {}, &owner);
}

}  // namespace

// With `failed` false, endStatus keeps its value, so closing the dialog leaves the initial 1 and
// gives exit code 1.
void ENDINSTALL(INSTALLSTATE& state, bool failed) {
  state.ended = true;
  if (failed) {
    state.endStatus = 0;
    state.cancel = true;
  }
}

int EXITCODE(const INSTALLSTATE& state) {
  // endStatus starts at 1, so success shows in the two flags and not in endStatus.
  if (!state.ended && !state.cancel) return 0;
  return state.endStatus == 1 ? 1 : 2;
}

std::string AFTERINSTALLCOMMAND(const INSTALLSTATE& state) {
  std::string command = state.afterInstallCommand;
  // "GO" with E: and "MY APP" becomes GO E: "MY APP".
  if (state.appendAfterFileParameters)
    command += " " + commandWord(state.destinationDrive) + " " + commandWord(state.installDirectory);
  return command;
}

void STARTINSTALL(INSTALLSTATE& state, TIVERSETWINDOW& window) {
  if (std::optional<MSG> error = LOADSCRIPT(state)) {
    SHOWMESSAGE(*error, {}, &window);
    ENDINSTALL(state, true);
    return;
  }

  DOMAIN setup(window, state);
  int result = setup.showModal();
  // Ending without OK or Cancel is closing it: the installer just ends.
  if (result != 1 && !state.cancel) ENDINSTALL(state, false);
  if (state.ended) return;
  if (result == 1) {
    DOPROGRESS(state, window);
    if (state.ended) return;
  }

  if (state.groupWanted && state.copyOk && !state.cancel) {
    MAKEPROGMANGROUP(state, window);
    window.setFocus();
    window.REPAINTANDFREEBITMAP();
  }

  finalMessage(state, window);

  if (state.copyOk && !state.cancel && !state.afterInstallCommand.empty())
    kx::dos::start_program(AFTERINSTALLCOMMAND(state), SW_SHOWNORMAL);
}

int TIVERSETMAIN(INSTALLSTATE& state) {
  // Must come before the window, whose constructor takes the screen colour.
  READPROFILE(state);
  auto& app = kx::gui::Application::instance();
  TIVERSETWINDOW window(state.screenColor);
  window.show();
  // Posted before exec(), so that the installation runs inside the message loop; quit() then ends
  // that loop.
  app.post([&] {
    STARTINSTALL(state, window);
    app.quit(EXITCODE(state));
  });
  app.exec();
  window.destroy();
  return EXITCODE(state);
}

}  // namespace korvex
