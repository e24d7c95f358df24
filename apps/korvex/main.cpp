// korvex: the application translator's program entry and command line.
//
//   korvex                    the shell window (Qt)
//   korvex convert [options]  a conversion without a window; exit code 0
//                             completed, 1 stopped by a check, 2 failed,
//                             3 usage error
#include "apps/cli/plain_help.h"
#include "apps/korvex/convert_command.h"
#include "apps/korvex/convert_options.h"
#include "frame/run/shell.h"

#include <iostream>
#include <map>

#ifdef KORVEX_HAVE_QT
#include "platform/gui/qt_module.h"
#endif

namespace {

// The --set controls, listed from the dialog when the program was built
// (convert_help_text.cpp): --help builds no dialog.
constexpr const char* kSetControlsHelp =
#include "convert_help_text.inc"
    ;

constexpr const char* kEnvironment =
    "Environment:\n"
    "  KORVEX_DRIVES        drive letters and their host directories, as \"D=/srv/app;E=/tmp\" (C: is /)\n"
    "  KORVEX_WINDOWS_DIR   the host directory of CAVO.INI, which names the repository (default: the\n"
    "                       program's directory)\n"
    "  KORVEX_ENCRYPTKEY    the text of the database layer's encryption-key setting\n";

int openShell(int& argc, char** argv) {
#ifdef KORVEX_HAVE_QT
    // Without a display Qt would end the process with a message of its
    // own; say what to do instead.
    if (!kx::gui::displayAvailable()) {
        std::cerr << "korvex: no display to open the window on; use korvex convert (see korvex convert --help)"
                  << std::endl;
        return 1;
    }
    // Qt ends before main() returns, however the window ends.
    struct QtScope {
        ~QtScope() { kx::gui::stopQtModule(); }
    } qt_scope;
    // Nothing that goes wrong while the window starts may end the process
    // without a word.
    try {
        kx::gui::startQtModule(argc, argv);
        return korvex::appStart();
    } catch (const std::exception& e) {
        std::cerr << "korvex: " << e.what() << std::endl;
        return 1;
    }
#else
    std::cerr << "korvex: this build has no window; use korvex convert (see korvex convert --help)" << std::endl;
    return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 1) return openShell(argc, argv);

    CLI::App app{"Korvex: converts a CA-Clipper application into a CA-Visual Objects application"};
    kx::cli::usePlainHelp(app, "korvex");
    app.set_version_flag("--version", std::string("korvex ") + KORVEX_VERSION);
    app.require_subcommand(0, 1);

    korvex::cli::ConvertRequest request;
    CLI::App* convert = app.add_subcommand("convert", "Run a conversion without a window");
    convert->footer([] {
        return std::string(
                   "Options are applied in the order given, each as typing into its control and leaving\n"
                   "it, so a later one wins. Progress goes to standard output; errors and questions to\n"
                   "standard error. A question is answered by --yes, by --answers FILE or at the terminal;\n"
                   "with none of these the answer is No.\n\n") +
               kSetControlsHelp +
               "\nExit codes:\n"
               "  0  the run completed\n"
               "  1  a check stopped it, or a question was answered No\n"
               "  2  the run failed\n"
               "  3  usage error\n\n" +
               std::string(kEnvironment);
    });
    // (Set after the subcommand, which would take it over otherwise.)
    app.footer(std::string("Without arguments korvex opens its window, which needs a display (DISPLAY or\n"
                           "WAYLAND_DISPLAY); korvex convert runs a conversion without one.\n\n"
                           "Exit codes: 0 done, 1 the window could not open, 3 usage error; korvex convert\n"
                           "--help gives those of a conversion.\n\n") +
               kEnvironment);
    convert->add_option("--drive", request.drives, "Map a drive letter to a host directory (again for more)")
        ->type_name("X=DIR");
    convert->add_flag("--yes", request.yes, "Answer every question Yes");
    convert->add_option("--answers", request.answers, "Answer the boxes from a file, one line a box")
        ->type_name("FILE");
    convert->add_option("--transcript", request.transcript, "Write every event as a JSON line to a file")
        ->type_name("FILE");
    convert->add_option("--ini", request.ini, "Initial values from this settings file, or none for the defaults")
        ->type_name("FILE|none");

    // The dialog options keep their command-line order: each is read back
    // from the parse order, occurrence by occurrence.
    std::map<const CLI::Option*, const korvex::cli::DialogOption*> dialog_options;
    for (const auto& option : korvex::cli::dialogOptions()) {
        CLI::Option* o = nullptr;
        if (option.value_name) {
            o = convert->add_option(option.name, option.help)
                    ->type_name(option.value_name)
                    ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
            if (!option.choices.empty()) o->check(CLI::IsMember(option.choices, CLI::ignore_case));
        } else {
            o = convert->add_flag(option.name, option.help)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        }
        dialog_options[o] = &option;
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return kx::cli::endParse(app, e) == 0 ? 0 : korvex::cli::kUsage;
    }
    if (!convert->parsed()) {
        std::cerr << app.help();
        return korvex::cli::kUsage;
    }

    std::map<const CLI::Option*, std::size_t> next;
    for (const CLI::Option* o : convert->parse_order()) {
        auto found = dialog_options.find(o);
        if (found == dialog_options.end()) continue;
        std::size_t i = next[o]++;
        std::string value;
        if (found->second->value_name && i < o->results().size()) value = o->results()[i];
        request.settings.emplace_back(found->second->name, value);
    }
    return korvex::cli::runConvert(request);
}
