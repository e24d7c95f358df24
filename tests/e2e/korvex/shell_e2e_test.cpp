// End-to-end tests of `korvex` without arguments: the shell window opens
// through the Qt backend and stays until it is closed; without a display
// the program says what to do instead and stops. And of the Qt backend's
// loading, in both programs.
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

struct ShellStart {
    const char* name;
    std::vector<std::string> environment;  // for env(1): -u NAME or NAME=VALUE
    int exitCode;
    const char* says;  // part of the output, "" for nothing in particular
};

TEST(ShellE2e, NoArgumentsOpensTheShellOrSaysWhyItCannot) {
    // clang-format off
    const ShellStart cases[] = {
        {"no display", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"}, 1,
         "no display to open the window on; use korvex convert"},
        // the shell's message loop runs until the window closes: the timeout ends it
        {"offscreen display", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=offscreen"}, 124, ""},
    };
    // clang-format on
    for (const ShellStart& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::TempDir scratch;
        std::vector<std::string> args = c.environment;
        for (const char* word : {"timeout", "3"}) args.push_back(word);
        args.push_back(KORVEX_EXE);
        auto result = kxtest::runProgram("env", args, scratch, scratch.str());
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("terminate called"), std::string::npos) << result.output;
    }
}

}  // namespace

// The window backend is a module of its own: a program loads Qt only when
// it opens a window, so a conversion or a headless installation loads no
// Qt library at all, and each program's window still comes up with it.
TEST(WindowBackend, QtIsLoadedOnlyWhenAWindowOpens) {
    struct Start {
        const char* name;
        std::vector<std::string> command;  // after env and the dynamic loader's report
        bool loadsQt;
    };
    // clang-format off
    const Start cases[] = {
        {"korvex convert --help", {KORVEX_EXE, "convert", "--help"}, false},
        {"a conversion that a check stops", {KORVEX_EXE, "convert", "--ini", "none", "--what", "source", "--no-import"},
         false},
        {"tiverset --headless", {TIVERSET_EXE, "--headless"}, false},
        {"korvex's shell window", {"timeout", "3", KORVEX_EXE}, true},
        {"tiverset's window", {"timeout", "3", TIVERSET_EXE}, true},
    };
    // clang-format on
    for (const Start& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::TempDir scratch;
        std::vector<std::string> args = {
            "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=offscreen", "LD_DEBUG=files"};
        args.insert(args.end(), c.command.begin(), c.command.end());
        auto result = kxtest::runProgram("env", args, scratch, scratch.str());
        EXPECT_EQ(result.output.find("cannot load the window backend"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("file=libQt6") != std::string::npos, c.loadsQt);
        if (c.loadsQt) EXPECT_EQ(result.exitCode, 124);  // the window stays until the timeout
    }
}
