// kxdb: a look into GDD and other xBase files, for users and for tests.
//
//   kxdb gdd create|index|erase DIR [--driver DBFNTX|DBFCDX]
//   kxdb dump FILE.DBF
//   kxdb keys FILE.NTX|FILE.CDX [--tag T] [--type C|N|D|L]
//   kxdb struct FILE.DBF
//
// Exit codes: 0 done, 1 the command failed (its message on standard
// error), 2 a usage error.
#include "apps/cli/plain_help.h"
#include "platform/dos/drives.h"
#include "tools/kxdb/kxdb_errors.h"
#include "tools/kxdb/kxdb_gdd.h"
#include "tools/kxdb/kxdb_tables.h"

#include <iostream>

// Turns the command line into one call of a kxdb command, and the outcome into an exit code. CLI11
// fills the option variables while it parses; the drive letters are mapped next, and the chosen
// command runs last, because it works on DOS paths that depend on them. The command gets one
// string to append its output to, which is printed here after success and after a CommandError
// alike.
int main(int argc, char** argv) {
    CLI::App app{"kxdb: GDD and xBase files of Korvex"};
    kx::cli::usePlainHelp(app, "kxdb");
    app.require_subcommand(1);

    // The options are bound to these by reference, so they have to live as long as the parser.
    // dump, keys and struct share `file`, which works because require_subcommand(1) lets one
    // subcommand through per run. An option not given leaves its string empty, which indexKeys
    // takes as no tag or type asked for.
    std::string action, directory, driver, file, tag, keyType;
    CLI::App* gdd = app.add_subcommand("gdd", "Create, index or erase the GDD of a directory");
    gdd->add_option("ACTION", action, "create, index or erase")
        ->required()
        ->check(CLI::IsMember({"create", "index", "erase"}));
    gdd->add_option("DIR", directory, "the GDD directory")->required();
    gdd->add_option("--driver", driver, "DBFNTX or DBFCDX (default: DBFNTX to create, else as the files show)")
        ->type_name("DBFNTX|DBFCDX")
        ->check(CLI::IsMember({"DBFNTX", "DBFCDX"}));

    CLI::App* dump = app.add_subcommand("dump", "Every record of a table as one JSON object a line");
    dump->add_option("FILE", file, "the DBF file")->required();
    CLI::App* keys = app.add_subcommand("keys", "The keys of an index file in index order");
    keys->add_option("FILE", file, "the NTX or CDX file")->required();
    keys->add_option("--tag", tag, "only this order (tag) of the file")->type_name("TAG");
    keys->add_option("--type", keyType, "the keys' type when the file does not tell")
        ->type_name("C|N|D|L")
        ->check(CLI::IsMember({"C", "N", "D", "L"}));
    CLI::App* structure = app.add_subcommand("struct", "The fields of a table");
    structure->add_option("FILE", file, "the DBF file")->required();
    kx::cli::setFooterEverywhere(
        app,
        "DIR and FILE are DOS paths or host paths (C: is /).\n\n"
        "Exit codes: 0 done, 1 the command failed (its message on standard error), 2 usage error.\n\n"
        "Environment:\n"
        "  KORVEX_DRIVES   drive letters and their host directories, as \"D=/srv/app;E=/tmp\" (C: is /)\n");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Any nonzero result becomes 2, which keeps 1 for a command that ran and failed.
        return kx::cli::endParse(app, e) == 0 ? 0 : 2;
    }

    std::string drives_error;
    if (!kx::dos::applyDriveEnvironment(&drives_error)) {
        std::cerr << "kxdb: " << drives_error << "\n";
        return 2;
    }
    std::string out;
    try {
        if (*gdd) kxdb::gddCommand(action, directory, driver, out);
        if (*dump) kxdb::dumpTable(file, out);
        if (*keys) kxdb::indexKeys(file, tag, keyType, out);
        if (*structure) kxdb::structTable(file, out);
    } catch (const kxdb::CommandError& e) {
        // Lines finished before the failure still come out: if record 3 of a dump fails, records 1
        // and 2 are already in `out`.
        std::cout << out;
        std::cerr << "kxdb: " << e.what() << "\n";
        return 1;
    }
    std::cout << out;
    return 0;
}
