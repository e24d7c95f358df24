// korvex-repos: the repository of Korvex imports, for users and tests.
//
//   korvex-repos init DIR [--windows-dir W]  a new repository with the standard libraries;
//                                           CAVO.INI of W (or KORVEX_WINDOWS_DIR) names it
//   korvex-repos dump DIR                   its applications as a stable text view
//   korvex-repos export DIR APPNAME FILE    one application as an export file
//   korvex-repos lock DIR                   holds the repository's lock until ended
//   korvex-repos pack FILE APPNAME [--library NAME]... [--module NAME=SOURCE]...
//                                           an export file made from source files
//
// DIR and FILE are host paths. Exit codes: 0 done, 1 the command failed
// (its message on standard error), 2 a usage error.
#include "apps/cli/plain_help.h"
#include "platform/dos/drives.h"
#include "platform/repos/settings.h"
#include "tools/korvex-repos/commands.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"korvex-repos: the repository that Korvex imports into"};
    kx::cli::usePlainHelp(app, "korvex-repos");
    app.require_subcommand(1);

    std::string dir, application, file, windowsDir;
    std::vector<std::string> libraries, moduleArgs;
    CLI::App* init = app.add_subcommand("init", "Make a new repository with the standard libraries");
    init->add_option("DIR", dir, "the repository directory")->required();
    init->add_option("--windows-dir", windowsDir,
                     "the Windows directory whose CAVO.INI is to name the repository (default: "
                     "KORVEX_WINDOWS_DIR)")
        ->type_name("DIR");
    CLI::App* dump = app.add_subcommand("dump", "Show every application of a repository");
    dump->add_option("DIR", dir, "the repository directory")->required();
    CLI::App* exporting = app.add_subcommand("export", "Write one application as an export file");
    exporting->add_option("DIR", dir, "the repository directory")->required();
    exporting->add_option("APPNAME", application, "the application's name")->required();
    exporting->add_option("FILE", file, "the export file to write")->required();
    CLI::App* lock = app.add_subcommand("lock", "Hold the repository's lock until ended");
    lock->add_option("DIR", dir, "the repository directory")->required();
    CLI::App* pack = app.add_subcommand("pack", "Make an export file from source files");
    pack->add_option("FILE", file, "the export file to write")->required();
    pack->add_option("APPNAME", application, "the application's name")->required();
    pack->add_option("--library", libraries, "a library of its search path, in order (again for more)")
        ->type_name("NAME");
    pack->add_option("--module", moduleArgs, "a module and its source file (again for more)")->type_name("NAME=FILE");
    kx::cli::setFooterEverywhere(
        app,
        "DIR and FILE are host paths.\n\n"
        "Exit codes: 0 done, 1 the command failed (its message on standard error), 2 usage error.\n\n"
        "Environment:\n"
        "  KORVEX_WINDOWS_DIR   the Windows directory whose CAVO.INI init writes\n"
        "  KORVEX_DRIVES        drive letters and their host directories, as korvex has them: the\n"
        "                       repository's path in CAVO.INI lies on one of them or on C: (/)\n");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return kx::cli::endParse(app, e) == 0 ? 0 : 2;
    }

    std::string drivesError;
    if (!kx::dos::applyDriveEnvironment(&drivesError)) {
        std::cerr << "korvex-repos: " << drivesError << "\n";
        return 2;
    }
    if (*init) {
        if (windowsDir.empty()) {
            if (const char* variable = std::getenv(kx::repos::kWindowsDirVariable)) windowsDir = variable;
        }
        return korvex_repos::init(dir, windowsDir, std::cout, std::cerr);
    }
    if (*dump) return korvex_repos::dump(dir, std::cout, std::cerr);
    if (*exporting) return korvex_repos::exportApplication(dir, application, file, std::cout, std::cerr);
    if (*lock) return korvex_repos::lock(dir, std::cout, std::cerr);
    std::vector<std::pair<std::string, std::string>> modules;
    for (const std::string& m : moduleArgs) {
        auto eq = m.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "korvex-repos: --module needs NAME=SOURCEFILE, not \"" << m << "\"\n";
            return 2;
        }
        modules.emplace_back(m.substr(0, eq), m.substr(eq + 1));
    }
    return korvex_repos::pack(file, application, libraries, modules, std::cout, std::cerr);
}
