// The headless conversion: dialog, options, "&Begin Conversion", exit code.
#include "apps/korvex/convert_command.h"

#include "apps/korvex/convert_options.h"
#include "frame/run/convert_dialog_init.h"
#include "frame/run/database_defaults.h"
#include "frame/run/dialog_holder.h"
#include "frame/run/steps.h"
#include "frame/run/wiring.h"
#include "platform/dos/drives.h"
#include "platform/dos/files.h"
#include "platform/gui/driver.h"
#include "platform/gui/headless.h"
#include "platform/gui/transcript.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>

namespace korvex::cli {
namespace {

// The transcript is closed however the command ends.
struct TranscriptScope {
    ~TranscriptScope() { kx::gui::transcript::close(); }
};

// The environment's mappings go in first and the --drive options after them in command-line order;
// the first one refused ends the command as a usage error.
void setUpDrives(const ConvertRequest& request) {
    std::string error;
    if (!kx::dos::applyDriveEnvironment(&error)) throw UsageError("KORVEX_DRIVES: " + error);
    for (const std::string& mapping : request.drives) {
        if (!kx::dos::applyDriveOption(mapping, &error)) throw UsageError("--drive " + mapping + ": " + error);
    }
}

// An empty name leaves the settings source untouched and "none" sets an empty one. A host path
// must turn into a DOS path and name an existing file before it becomes the source.
void chooseSettingsFile(const std::string& ini, const Notice& notice) {
    if (ini.empty()) return;  // the program directory's KORVEX.INI
    if (ini == "none") {
        settingsSource(std::optional<std::string>(""));
        return;
    }
    kx::dos::HostToDos dos = kx::dos::hostToDos(ini);
    if (!dos.ok) throw UsageError("--ini " + ini + ": " + dos.error);
    // Said before the existence check, so the new drive letter is reported even when the file then
    // turns out to be missing.
    if (dos.newDrive != 0) notice(std::string(1, dos.newDrive) + ": is " + dos.newDriveRoot);
    if (!kx::dos::fileExists(dos.dosPath)) throw UsageError("--ini " + ini + ": no such settings file");
    settingsSource(std::optional<std::string>(dos.dosPath));
}

const DialogOption& optionNamed(const std::string& name) {
    for (const DialogOption& option : dialogOptions()) {
        if (name == option.name) return option;
    }
    throw UsageError("unknown option " + name);
}

}  // namespace

int runConvert(const ConvertRequest& request) {
    // Declared before the dialog and so destroyed after it: the transcript is still open while the
    // dialog is torn down.
    TranscriptScope transcript_scope;
    // What a person must know besides the run's progress: a diagnostic.
    Notice notice = [](const std::string& text) { std::cerr << "korvex: " << text << std::endl; };
    // Lives outside the try block because its outcome is read after the handlers.
    std::unique_ptr<CONVERTPARAMETERSDIALOGWITHINIT> dialog;
    try {
        setUpDrives(request);
        kx::gui::HeadlessOptions gui;
        gui.answersFile = request.answers;
        gui.yes = request.yes;
        gui.transcriptFile = request.transcript;
        // Questions go to the terminal only if neither --answers nor --yes settles them and
        // standard input is a terminal.
        gui.interactive = request.answers.empty() && !request.yes && isatty(0) == 1;
        gui.terminal = stdout;
        gui.diagnostics = stderr;
        gui.program = "korvex";
        try {
            kx::gui::startHeadless(gui);
        } catch (const std::runtime_error& e) {
            // Without this a bad answers or transcript setting would reach the general handler and
            // exit with 2 instead of 3.
            throw UsageError(e.what());
        }
        // The source must be chosen before the dialog is built, and after the drives are mapped,
        // since the path becomes a DOS one.
        chooseSettingsFile(request.ini, notice);
        setDatabaseDefaults();
        registerDataSources();
        installRunSteps();

        dialog = std::make_unique<CONVERTPARAMETERSDIALOGWITHINIT>(nullptr);
        POSTCONVERTPARAMETERSDIALOG(dialog.get());
        dialog->show();
        for (const auto& [name, value] : request.settings) {
            try {
                // A UsageError is a runtime_error, not an invalid_argument, so it passes the inner
                // handler with its own text.
                optionNamed(name).apply(*dialog, value, notice);
            } catch (const std::invalid_argument& e) {
                throw UsageError(name + ": " + e.what());
            }
        }
        kx::gui::drive::press(*dialog, "&Begin Conversion");
    } catch (const UsageError& e) {
        // Must stand before the std::exception handler, which would catch a UsageError too and
        // answer 2.
        std::cerr << "korvex: " << e.what() << std::endl;
        return kUsage;
    } catch (const std::exception& e) {
        std::cerr << "korvex: " << e.what() << std::endl;
        return kFailed;
    }
    switch (dialog->outcome()) {
    case RunOutcome::Completed: return kCompleted;
    case RunOutcome::Failed: return kFailed;
    case RunOutcome::Stopped:
    case RunOutcome::None: break;
    }
    // A dialog that ended with no outcome counts as stopped, so it is not taken for a completed
    // run.
    return kStopped;
}

}  // namespace korvex::cli
