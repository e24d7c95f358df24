// The installer's run, from the background window to the after-install
// command.
//
// tiversetMain reads the script's profile part, opens the background window
// and posts it the start message; the message loop then runs startInstall:
// the script, the set-up dialog, the copy, the Program Manager group, the
// final message and the after-install command. A fatal condition on the
// way ends the installation at once: nothing after it happens.
#pragma once

#include <string>

#include "installer/state.h"

namespace korvex {

class TiversetWindow;

// The program's exit code: 0 "Installation Completed", 1 canceled or
// closed by the user, 2 failed (or stopped by an error).
int exitCode(const InstallState& state);

// Runs the whole installation; state.scriptDirectory and
// state.windowsDirectory must be set. Returns the exit code.
int tiversetMain(InstallState& state);

// The start message of the background window.
void startInstall(InstallState& state, TiversetWindow& window);

// The after-install command as it is started: the script's command and,
// unless the profile says otherwise, the destination drive and the
// installation directory as two more words.
std::string afterInstallCommand(const InstallState& state);

// Ends the installation at once; `failed` makes it end as failed.
void endInstall(InstallState& state, bool failed);

}  // namespace korvex
