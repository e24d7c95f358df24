// tiverset: the product installer's program entry and command line.
//
//   tiverset [--headless] [--answers FILE] [--yes] [--transcript FILE]
//            [--drive X=DIR]... [--windows-dir DIR]
//
// The installer reads TIVERSET.TVS from the working directory, which it
// takes as the distribution disk (the current DOS drive and directory).
// Without --headless it opens its Qt window; headless, the dialogs are
// driven from the answer script (answers.h) and boxes are printed.
// The Windows directory is --windows-dir, else the platform layer's own
// (the program's directory): never a made-up C:\WINDOWS at the host root.
//
// Exit codes: 0 installation completed, 1 canceled (or the set-up dialog
// closed, or no display for the window), 2 failed or stopped by an error,
// 3 usage error.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "apps/cli/plain_help.h"
#include "apps/tiverset/answers.h"
#include "installer/install.h"
#include "installer/state.h"
#include "platform/dos/drives.h"
#include "platform/dos/profile.h"
#include "platform/gui/dialog.h"
#include "platform/gui/driver.h"
#include "platform/gui/headless.h"
#ifdef TIVERSET_WITH_QT
#include "platform/gui/qt_module.h"
#endif

namespace {

constexpr int kUsageError = 3;

// A host directory in DOS form; a drive letter given out for it is told.
std::optional<std::string> dosDirectory(const std::string& hostDir, const char* what) {
    kx::dos::HostToDos dos = kx::dos::hostToDos(hostDir);
    if (!dos.ok) {
        std::cerr << "tiverset: " << what << " " << hostDir << ": " << dos.error << "\n";
        return std::nullopt;
    }
    if (dos.newDrive) std::cerr << "tiverset: drive " << dos.newDrive << ": is " << dos.newDriveRoot << "\n";
    return dos.dosPath;
}

std::string withBackslash(std::string path) {
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

// Registers the answer script's blocks with the headless dialogs.
void driveDialogs(std::shared_ptr<tiverset::AnswerScript> answers, bool yes) {
    for (const char* name : {"SETUPDLG", "PROGRESSDLG", "OVERWRITEDLG"}) {
        kx::gui::onModal(name, [answers, yes](kx::gui::Dialog& dialog) {
            tiverset::DialogBlock block;
            if (answers->take(dialog.name(), block)) {
                answers->apply(block, dialog);
                return;
            }
            if (!yes) return;
            for (const auto& control : dialog.controls())
                if (auto* button = dynamic_cast<kx::gui::PushButton*>(control.get()); button && button->isDefault()) {
                    kx::gui::drive::press(dialog, button->name());
                    return;
                }
        });
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tiverset: installs Korvex from its distribution disks"};
    kx::cli::usePlainHelp(app, "tiverset");
    app.set_version_flag("--version", std::string("tiverset ") + KORVEX_VERSION);
    app.footer(
        "The installer reads TIVERSET.TVS from the working directory, the distribution disk.\n\n"
        "Exit codes:\n"
        "  0  the installation completed\n"
        "  1  it was canceled, or there is no display for the window\n"
        "  2  it failed\n"
        "  3  usage error\n\n"
        "Environment:\n"
        "  KORVEX_DRIVES   drive letters and their host directories, as \"D=/srv/app;E=/tmp\" (C: is /)\n");
    bool headless = false;
    bool yes = false;
    std::string answersFile;
    std::string transcriptFile;
    std::vector<std::string> drives;
    std::string windowsDir;
    auto* headlessOption = app.add_flag("--headless", headless, "Run without a window; dialogs follow --answers");
    app.add_option("--answers", answersFile, "Answer script that drives the dialogs (with --headless)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile)
        ->needs(headlessOption);
    app.add_flag("--yes", yes, "Press the default button of every dialog the answers leave alone (with --headless)")
        ->needs(headlessOption);
    app.add_option("--transcript", transcriptFile, "Write every event a person would see, one JSON object a line")
        ->type_name("FILE");
    app.add_option("--drive", drives, "Map a DOS drive to a host directory (again for more)")->type_name("X=DIR");
    app.add_option("--windows-dir", windowsDir, "Host directory that stands for the Windows directory")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with 0.
        return kx::cli::endParse(app, e) == 0 ? 0 : kUsageError;
    }

    std::string error;
    if (!kx::dos::applyDriveEnvironment(&error)) {
        std::cerr << "tiverset: KORVEX_DRIVES: " << error << "\n";
        return kUsageError;
    }
    for (const std::string& drive : drives)
        if (!kx::dos::applyDriveOption(drive, &error)) {
            std::cerr << "tiverset: --drive " << drive << ": " << error << "\n";
            return kUsageError;
        }

    korvex::InstallState state;
    std::optional<std::string> distribution = dosDirectory(std::filesystem::current_path().string(), "directory");
    if (!distribution) return kUsageError;
    kx::dos::setCurrentDrive((*distribution)[0]);
    kx::dos::changeDirectory(*distribution);
    state.scriptDirectory = withBackslash(*distribution);

    if (!windowsDir.empty()) {
        std::optional<std::string> dos = dosDirectory(windowsDir, "--windows-dir");
        if (!dos) return kUsageError;
        kx::dos::setWindowsDirectory(withBackslash(*dos));
    }
    state.windowsDirectory = kx::dos::windowsDirectory();
    if (state.windowsDirectory.size() > 3 && state.windowsDirectory.back() == '\\') state.windowsDirectory.pop_back();

#ifdef TIVERSET_WITH_QT
    // Qt ends before main() returns, however the installer ends: no window
    // may be left to the process's exit.
    struct QtEnd {
        bool started = false;
        ~QtEnd() {
            if (started) kx::gui::stopQtModule();
        }
    } qtEnd;
#endif
    try {
        if (headless) {
            auto answers = std::make_shared<tiverset::AnswerScript>();
            if (!answersFile.empty()) *answers = tiverset::AnswerScript::load(answersFile);
            kx::gui::HeadlessOptions options;
            options.yes = yes;
            options.transcriptFile = transcriptFile;
            options.interactive = isatty(0) != 0;
            options.program = "tiverset";
            kx::gui::startHeadless(options);
            driveDialogs(answers, yes);
            for (const auto& [label, hostDir] : answers->disks()) {
                std::optional<std::string> dos = dosDirectory(hostDir, "disk");
                if (!dos) return kUsageError;
                state.diskDirectories[label] = withBackslash(*dos);
            }
        } else {
#ifdef TIVERSET_WITH_QT
            if (!kx::gui::displayAvailable()) {
                std::cerr << "tiverset: no display to open the window on; use --headless to install without one\n";
                return 1;
            }
            kx::gui::startQtModule(argc, argv, {transcriptFile});
            qtEnd.started = true;
#else
            std::cerr << "tiverset: this build has no window; use --headless\n";
            return kUsageError;
#endif
        }
    } catch (const std::runtime_error& e) {  // an unreadable answer script or transcript
        std::cerr << "tiverset: " << e.what() << "\n";
        return kUsageError;
    }

    try {
        return korvex::tiversetMain(state);
    } catch (const tiverset::AnswerError& e) {  // an answer the dialog refused
        std::cerr << "tiverset: " << e.what() << "\n";
        return kUsageError;
    }
}
