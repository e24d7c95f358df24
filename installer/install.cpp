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

constexpr int SW_SHOWNORMAL = 1;

// A word of the command line, quoted when blanks would split it.
std::string commandWord(const std::string& word) {
    if (word.find_first_of(" \t") == std::string::npos) return word;
    return "\"" + word + "\"";
}

void finalMessage(const InstallState& state, kx::gui::Window& owner) {
    Msg id = !state.cancel ? Msg::InstallCompleted : state.endStatus == 1 ? Msg::InstallCanceled : Msg::InstallFailed;
    showMessage(id, {}, &owner);
}

}  // namespace

// The stages report their end through state, and startInstall tests ended after each one. With
// failed false, endStatus keeps its earlier value, so the caller's status decides the exit code.
void endInstall(InstallState& state, bool failed) {
    state.ended = true;
    if (failed) {
        state.endStatus = 0;
        state.cancel = true;
    }
}

int exitCode(const InstallState& state) {
    // A failed end gives 2, because endInstall set endStatus to 0; an end with endStatus 1 gives
    // 1.
    if (!state.ended && !state.cancel) return 0;
    return state.endStatus == 1 ? 1 : 2;
}

std::string afterInstallCommand(const InstallState& state) {
    std::string command = state.afterInstallCommand;
    // With drive C: and directory MY APP, the command RUN becomes RUN C: "MY APP".
    if (state.appendAfterFileParameters)
        command += " " + commandWord(state.destinationDrive) + " " + commandWord(state.installDirectory);
    return command;
}

void startInstall(InstallState& state, TiversetWindow& window) {
    if (std::optional<Msg> error = loadScript(state)) {
        showMessage(*error, {}, &window);
        endInstall(state, true);
        return;
    }

    DOMAIN setup(window, state);
    // Result 1 goes on to the copy. Any other result with cancel set skips the copy and still
    // reaches the final message; without cancel the run ends with no message.
    int result = setup.showModal();
    // Ending without OK or Cancel is closing it: the installer just ends.
    if (result != 1 && !state.cancel) endInstall(state, false);
    if (state.ended) return;
    if (result == 1) {
        DOPROGRESS(state, window);
        if (state.ended) return;
    }

    if (state.groupWanted && state.copyOk && !state.cancel) {
        MAKEPROGMANGROUP(state, window);
        window.setFocus();
        window.repaintAndFreeBitmap();
    }

    finalMessage(state, window);

    // The script's own command is tested, because the built one is not empty once the two
    // parameters are appended.
    if (state.copyOk && !state.cancel && !state.afterInstallCommand.empty())
        kx::dos::startProgram(afterInstallCommand(state), SW_SHOWNORMAL);
}

int tiversetMain(InstallState& state) {
    // The profile must be read first: the window takes its colour from state when it is
    // constructed, long before loadScript runs.
    readProfile(state);
    auto& app = kx::gui::Application::instance();
    TiversetWindow window(state.screenColor);
    window.show();
    // The work is posted so that it runs inside the message loop of exec. The lambda holds
    // references to this frame's locals, which outlive it because exec returns before they go.
    app.post([&] {
        startInstall(state, window);
        app.quit(exitCode(state));
    });
    app.exec();
    window.destroy();
    return exitCode(state);
}

}  // namespace korvex
