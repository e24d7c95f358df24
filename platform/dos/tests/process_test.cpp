// Program start: command splitting, the observer and hook, real starts.
#include "platform/dos/process.h"

#include "platform/dos/tests/scratch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kx::dos {
namespace {

using kxtest::DosTest;

// Backslashes count as escapes just before a quote: in \\server\share both leading ones stay, in
// a\\"b c" the pair becomes one and the quote opens, giving a\b c, and in a\"b the quote is plain
// text. An unclosed quote runs to the end of the line, and "" is a word of its own, though empty.
TEST(DosProcess, SplitsLikeWindows) {
    using Words = std::vector<std::string>;
    struct Case {
        const char* command;
        Words words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"WINHELP.EXE", {"WINHELP.EXE"}},
        {"  C:\\VO\\CAVO.EXE   a  b\tc ", {"C:\\VO\\CAVO.EXE", "a", "b", "c"}},
        {"\"C:\\MY DIR\\P.EXE\" x", {"C:\\MY DIR\\P.EXE", "x"}},
        {"P \"a b\" c", {"P", "a b", "c"}},
        {"P a\"b c\"d", {"P", "ab cd"}},
        {"P \\\\server\\share", {"P", "\\\\server\\share"}},
        {"P a\\\\\"b c\"", {"P", "a\\b c"}},
        {"P a\\\"b", {"P", "a\"b"}},
        {"P \"a \"\"quoted\"\" word\"", {"P", "a \"quoted\" word"}},
        {"P \"\"", {"P", ""}},
        {"P \"open", {"P", "open"}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitCommandLine(c.command), c.words) << c.command;
}

TEST(DosProcess, ObserverAndHook) {
    std::vector<ProgramStart> seen;
    setStartObserver([&](const ProgramStart& s) { seen.push_back(s); });
    // The hook's result comes back from startProgram unchanged, so 42 and 2 below show that the
    // hook answered in place of a real start.
    setStartHook([](const ProgramStart& s) { return s.program == "MISSING.EXE" ? 2 : 42; });
    EXPECT_EQ(startProgram("C:\\KXHELP.BAT /x \"y z\"", 7), 42);
    EXPECT_EQ(startProgram("MISSING.EXE"), 2);
    EXPECT_EQ(startProgram("  "), 0);  // an empty command starts nothing and reports nothing
    // Stops the test here on a wrong count, since the lines below index into seen.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].command, "C:\\KXHELP.BAT /x \"y z\"");
    EXPECT_EQ(seen[0].program, "C:\\KXHELP.BAT");
    EXPECT_EQ(seen[0].arguments, (std::vector<std::string>{"/x", "y z"}));
    EXPECT_EQ(seen[0].show, 7);
    setStartHook(nullptr);
    // The observer holds a reference to the local seen, so it must go before the test returns.
    setStartObserver(nullptr);
}

TEST_F(DosTest, RealStartsWithoutAShell) {
    // The program writes its arguments; a shell would have expanded "$HOME" and ";".
    scratch.write("ECHOARGS", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/OUT.TXT\"\n");
    chmod(scratch.host("ECHOARGS").c_str(), 0755);
    // Results above 31 mean success, as with WinExec; lower ones are error codes.
    EXPECT_GT(startProgram("T:\\echoargs \"a b\" $HOME ;x"), 31);
    // startProgram does not wait for the program to end, so the output is polled for up to 200
    // times 10 ms, two seconds.
    for (int i = 0; i < 200 && scratch.read("OUT.TXT").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(scratch.read("OUT.TXT"), "a b|$HOME|;x|");

    scratch.write("PLAIN.TXT", "not a program");
    EXPECT_EQ(startProgram("T:\\PLAIN.TXT"), 11);
    EXPECT_EQ(startProgram("T:\\NONE.EXE"), 2);
    EXPECT_EQ(startProgram("T:\\NODIR\\NONE.EXE"), 3);
    EXPECT_EQ(startProgram("no-such-program-anywhere"), 2);
    EXPECT_GT(startProgram("true"), 31);  // a bare name along the host's PATH
}

}  // namespace
}  // namespace kx::dos
