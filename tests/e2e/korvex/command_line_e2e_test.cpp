// End-to-end tests of the programs' command lines as Linux users expect
// them: --help of every program and subcommand names the program, gives
// plain option forms, the exit codes and the environment (and for --set
// every control with what it takes); errors, failures and questions go to
// standard error after the program's name, progress to standard output; a
// question answered No for want of an answer says how to answer it;
// --version says the version the About box shows.
#include "platform/resources/embedded.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CommandLine, HelpOfEveryProgramAndSubcommandIsPlain) {
    struct Case {
        const char* program;
        Args args;
        const char* usage;  // the usage line's start
        std::vector<std::string> shows;
    };
    const std::vector<std::string> korvexEnvironment = {"KORVEX_DRIVES", "KORVEX_WINDOWS_DIR", "KORVEX_ENCRYPTKEY"};
    // clang-format off
    const Case cases[] = {
        {KORVEX_EXE, {"--help"}, "Usage: korvex [OPTIONS]", korvexEnvironment},
        {KORVEX_EXE, {"convert", "--help"}, "Usage: korvex convert [OPTIONS]", korvexEnvironment},
        {TIVERSET_EXE, {"--help"}, "Usage: tiverset [OPTIONS]", {"KORVEX_DRIVES", "--answers FILE", "--windows-dir DIR"}},
        {KORVEX_REPOS_EXE, {"--help"}, "Usage: korvex-repos [OPTIONS] SUBCOMMAND", {"KORVEX_WINDOWS_DIR"}},
        {KORVEX_REPOS_EXE, {"init", "--help"}, "Usage: korvex-repos init [OPTIONS] DIR",
         {"KORVEX_WINDOWS_DIR", "--windows-dir DIR"}},
        {KORVEX_REPOS_EXE, {"pack", "--help"}, "Usage: korvex-repos pack [OPTIONS] FILE APPNAME",
         {"--module NAME=FILE"}},
        {KXDB_EXE, {"--help"}, "Usage: kxdb [OPTIONS] SUBCOMMAND", {"KORVEX_DRIVES"}},
        {KXDB_EXE, {"keys", "--help"}, "Usage: kxdb keys [OPTIONS] FILE", {"--type C|N|D|L"}},
    };
    // clang-format on
    kxtest::TempDir scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.args[0]);
        auto result = kxtest::runProgramStreams(c.program, c.args, scratch);
        EXPECT_EQ(result.exitCode, 0);
        const std::string& help = result.out;
        EXPECT_TRUE(has(help, c.usage)) << help;
        EXPECT_FALSE(has(help, KORVEX_BINARY_DIR)) << "the build path in the help:\n" << help;
        for (const char* residue : {"TEXT", "Needs:", "REQUIRED", ":{", "..."})
            EXPECT_FALSE(has(help, residue)) << residue << " in\n" << help;
        EXPECT_TRUE(has(help, "Exit codes")) << help;
        EXPECT_TRUE(has(help, "Environment:")) << help;
        for (const std::string& part : c.shows) EXPECT_TRUE(has(help, part)) << part << " missing in\n" << help;
    }
    // --set: every control that holds a value, with what it takes
    auto convert = kxtest::runProgramStreams(KORVEX_EXE, {"convert", "--help"}, scratch);
    for (const char* line : {"  DRIVE_AND_DIRECTORY          \"Clipper Data Dictionary Path\": a DOS path, typed as is",
                             "  IMPORTAPPLICATION            \"Import Application ?\": 1 or 0",
                             "  THERADIOBUTTONGROUP1         \"Entities to convert\": 0 to 3:",
                             "  INPUT_FORMAT                 \"Input Data Source\": an item's number or text",
                             "  OQMENUPREFIX                 \"Menu Prefix\": text of up to 5 characters"})
        EXPECT_TRUE(has(convert.out, line)) << line << " missing in\n" << convert.out;
    EXPECT_TRUE(has(convert.out, "take a host path instead, which the program maps")) << convert.out;
}

TEST(CommandLine, DiagnosticsGoToStandardErrorAfterTheProgramsName) {
    kxtest::TempDir dir;
    kxtest::TempDir scratch;
    dir.write("SRC/MAIN.PRG", "FUNCTION Main()\r\nRETURN NIL\r\n");
    dir.write("OUT/OLD.PRG", "x\r\n");
    const Args base = {"convert",        "--ini",
                       "none",           "--drive",
                       "T=" + dir.str(), "--what",
                       "source",         "--no-import",
                       "--set",          "SOURCE_DRIVE_AND_DIRECTORY=T:\\SRC",
                       "--set",          "INCLUDE_DRIVE_AND_DIRECTORY=T:\\SRC"};
    // an error box
    Args args = base;
    auto stopped = kxtest::runProgramStreams(KORVEX_EXE, args, scratch);
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(stopped.err,
              "korvex: Error: You must enter the output drive and path where the source code will be "
              "placed\n");
    EXPECT_EQ(stopped.out, "");
    // a question answered No for want of an answer
    args.insert(args.end(), {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\OUT"});
    auto asked = kxtest::runProgramStreams(KORVEX_EXE, args, scratch);
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_EQ(asked.err,
              "korvex: Question: Output directory already contains source code - Overwrite source code if "
              "necessary ?\n"
              "korvex:   no (the default: --yes answers Yes, --answers FILE answers from a file)\n");
    // a run: its progress on standard output, nothing on standard error
    args.push_back("--yes");
    auto run = kxtest::runProgramStreams(KORVEX_EXE, args, scratch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(has(run.out, "Converting source code...\n")) << run.out;
    EXPECT_TRUE(has(run.out, "Info: Conversion complete.")) << run.out;
    EXPECT_EQ(run.err,
              "korvex: Question: Output directory already contains source code - Overwrite source code "
              "if necessary ?\nkorvex:   yes\n");
    // a failure: the fatal stop's box among the diagnostics
    dir.mkdir("BAD/KORVEX.RPT");
    Args failing = base;
    failing.insert(failing.end(), {"--set", "OUTPUTDRIVE_AND_DIRECTORY=T:\\BAD"});
    auto failed = kxtest::runProgramStreams(KORVEX_EXE, failing, scratch);
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_EQ(failed.err, "korvex: Message: Cannot create KORVEX.RPT output report file - Conversion halted\n");
    EXPECT_EQ(failed.out, "Cannot create KORVEX.RPT output report file\n");
    // a usage error
    auto usage = kxtest::runProgramStreams(KORVEX_EXE, {"convert", "--format", "9"}, scratch);
    EXPECT_EQ(usage.exitCode, 3);
    EXPECT_EQ(usage.err.rfind("korvex: --format: ", 0), 0u) << usage.err;
    EXPECT_EQ(usage.out, "");
}

TEST(CommandLine, VersionIsTheAboutBoxs) {
    const kx::res::DialogTemplate* about = kx::res::script("KORVEX").dialog("HELPABOUT");
    ASSERT_NE(about, nullptr);
    std::string shown;
    for (const auto& control : about->controls)
        if (control.text.rfind("Version ", 0) == 0) shown = control.text.substr(8);
    ASSERT_FALSE(shown.empty());
    kxtest::TempDir scratch;
    auto version = kxtest::runProgramStreams(KORVEX_EXE, {"--version"}, scratch);
    EXPECT_EQ(version.out, "korvex " + shown + "\n");
}

}  // namespace
