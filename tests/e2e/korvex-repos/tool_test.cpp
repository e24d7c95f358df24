// korvex-repos as users run it: init, dump, export, pack and lock, and
// its answers to bad input.
#include "platform/repos/aef.h"
#include "platform/repos/lock.h"
#include "tests/e2e/korvex-repos/lock_holder.h"
#include "tests/support/environment.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using Args = std::vector<std::string>;

// Runs the tool as a separate process and checks its exit code, its output and the files it
// leaves. The tests go from the normal path through a table of bad input to the CAVO.INI entries
// and the lock. Repositories and other files are made in dir; scratch is a second directory apart
// from it, which also serves as a place without a repository and outside drive T:.
class ToolTest : public ::testing::Test {
protected:
    kxtest::ProgramResult tool(const Args& args) { return kxtest::runProgram(KORVEX_REPOS_EXE, args, scratch); }
    kxtest::TempDir dir;
    kxtest::TempDir scratch;
};

TEST_F(ToolTest, InitDumpExportAndPack) {
    const std::string repo = dir.mkdir("REPO");
    auto made = tool({"init", repo});
    EXPECT_EQ(made.exitCode, 0) << made.output;
    // A second init must not touch the repository that is there. The number in brackets at the end
    // of the message is the repository's error code.
    auto again = tool({"init", repo});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.output.find("A repository exists in this directory already (9)"), std::string::npos)
        << again.output;

    auto dumped = tool({"dump", repo});
    EXPECT_EQ(dumped.exitCode, 0);
    // The whole output is compared, so a new repository holds these five libraries, in this order,
    // and no modules.
    EXPECT_EQ(dumped.output,
              "application \"Terminal\" library made\n"
              "application \"GUI Classes\" library made\n"
              "application \"DBF\" library made\n"
              "application \"DBF Classes\" library made\n"
              "application \"System Classes\" library made\n");

    const std::string source = dir.write("START.PRG", "METHOD Start() CLASS App\r\n");
    auto packed = tool({"pack", dir / "BASE.AEF", "My Base", "--library", "DBF", "--module", "Start=" + source});
    EXPECT_EQ(packed.exitCode, 0) << packed.output;
    // The number after the module's name counts the source alone: 24 characters and their line
    // break make 26. The line break that follows the source is not counted in it.
    EXPECT_EQ(kxtest::readFile(dir / "BASE.AEF"),
              "KXAEF001CA-VO Application Export File\r\n"
              "Application My Base\r\n"
              "Debug 0\r\n"
              "Library DBF\r\n"
              "Module Start 26\r\nMETHOD Start() CLASS App\r\n\r\n"
              "End\r\n");

    auto exported = tool({"export", repo, "DBF Classes", dir / "DBFCLASS.AEF"});
    EXPECT_EQ(exported.exitCode, 0) << exported.output;
    // A library without modules or libraries of its own gives only the frame of the file. The
    // "library made" state seen in the dump does not appear in it.
    EXPECT_EQ(kxtest::readFile(dir / "DBFCLASS.AEF"),
              "KXAEF001CA-VO Application Export File\r\nApplication DBF Classes\r\nDebug 0\r\nEnd\r\n");
}

TEST_F(ToolTest, BadInputGetsAMessageAndAnExitCode) {
    const std::string repo = dir.mkdir("REPO");
    ASSERT_EQ(tool({"init", repo}).exitCode, 0);
    // The file has the name of a repository database, so the dump gets as far as reading it and
    // reports code 7, not code 2 for a directory without a repository.
    dir.write("NOTREPO/REPOS.DB", "this is no database, only text that looks like nothing at all");
    struct Case {
        const char* name;
        // Exit code 2 is for a command line that cannot be understood, such as an unknown command
        // or a module option without "=". Code 1 is for a proper command that could not be carried
        // out.
        Args args;
        int exitCode;
        std::string message;
        // clang-format off
    } cases[] = {
        {"dump of a missing directory", {"dump", dir / "MISSING"}, 1, "Repository directory not found (1)"},
        {"dump of a directory without repository", {"dump", scratch.str()}, 1, "No repository in this directory (2)"},
        {"dump of a file that is no database", {"dump", dir / "NOTREPO"}, 1,
         "Repository database is damaged or of another version (7)"},
        {"export of an unknown application", {"export", repo, "Nope", dir / "X.AEF"}, 1, "Nope: Application not found (10)"},
        {"export into a missing directory", {"export", repo, "DBF", dir / "NO/X.AEF"}, 1, "X.AEF"},
        {"pack of a missing source", {"pack", dir / "X.AEF", "A", "--module", "M=" + dir / "NONE.PRG"}, 1,
         "cannot be read"},
        {"pack of a malformed module option", {"pack", dir / "X.AEF", "A", "--module", "nothing"}, 2, "NAME=SOURCEFILE"},
        {"pack with an application name holding a line break", {"pack", dir / "X.AEF", "A\nB"}, 1, "korvex-repos:"},
        {"init of a missing directory", {"init", dir / "MISSING"}, 1, "Repository directory not found (1)"},
        {"lock of a directory without repository", {"lock", scratch.str()}, 1, "No repository in this directory (2)"},
        {"no command", {}, 2, ""},
        {"unknown command", {"frobnicate"}, 2, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        auto result = tool(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.output;
        // Only a part of the output is compared, because paths in it differ from run to run.
        EXPECT_NE(result.output.find(c.message), std::string::npos) << c.name << ": " << result.output;
    }
    // Several rows name this file as their target. None of them may leave it behind, not even in
    // part.
    EXPECT_FALSE(std::filesystem::exists(dir / "X.AEF"));
}

// init also points CAVO.INI of the Windows directory (--windows-dir, else
// KORVEX_WINDOWS_DIR) at the new repository, by a path korvex can read,
// keeps what else the file holds, and says what it wrote.
TEST_F(ToolTest, InitPointsCavoIniAtTheNewRepository) {
    // Stays set for the whole test: init needs T: to write the path in DOS form, and the last case
    // needs a directory that T: does not cover.
    kxtest::ScopedEnvironment drives("KORVEX_DRIVES", "T=" + dir.str());
    struct Case {
        const char* name;
        const char* existing;  // CAVO.INI before, nullptr for none
        bool fromEnvironment;
        // In a new file both paths point at the repository. In an existing one ApplicationsPath is
        // replaced where it stands, and ExecutablePath keeps its value.
        const char* written;  // CAVO.INI after
        // clang-format off
    } cases[] = {
        {"a new file", nullptr, false,
         "[Directories]\r\nApplicationsPath=T:\\REPO1\r\nExecutablePath=T:\\REPO1\r\n"},
        {"an existing file keeps its other settings", "[Other]\r\nA=1\r\n[Directories]\r\nExecutablePath=T:\\BIN\r\n"
         "ApplicationsPath=T:\\OLD\r\nAEFPath=T:\\AEF\r\n", true,
         "[Other]\r\nA=1\r\n[Directories]\r\nExecutablePath=T:\\BIN\r\nApplicationsPath=T:\\REPO2\r\n"
         "AEFPath=T:\\AEF\r\n"},
    };
    // clang-format on
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The running number ties each row to its directories: the first row gets REPO1 and WIN1,
        // the second REPO2 and WIN2. The expected texts contain these numbers, so the rows cannot
        // change places without them.
        const std::string repo = dir.mkdir("REPO" + std::to_string(++n));
        const std::string windows = dir.mkdir("WIN" + std::to_string(n));
        if (c.existing) dir.write("WIN" + std::to_string(n) + "/CAVO.INI", c.existing);
        // Lives for one pass of the loop, so the variable set for one row does not reach the next
        // row or the init without a Windows directory below.
        std::optional<kxtest::ScopedEnvironment> variable;
        Args args = {"init", repo};
        if (c.fromEnvironment) {
            variable.emplace("KORVEX_WINDOWS_DIR", windows);
        } else {
            args.insert(args.end(), {"--windows-dir", windows});
        }
        auto made = tool(args);
        EXPECT_EQ(made.exitCode, 0) << made.output;
        EXPECT_EQ(kxtest::readFile(windows + "/CAVO.INI"), c.written);
        // The message names the host path of the file but gives the repository as a DOS path, the
        // form in which it was written.
        EXPECT_NE(made.output.find("Wrote " + windows + "/CAVO.INI, section [Directories]: ApplicationsPath=T:\\REPO" +
                                   std::to_string(n)),
                  std::string::npos)
            << made.output;
    }
    // without a Windows directory: the repository, and a word that no
    // CAVO.INI was written
    auto plain = tool({"init", dir.mkdir("REPO3")});
    // Leaving CAVO.INI out is not an error: the repository is made and the exit code stays 0.
    EXPECT_EQ(plain.exitCode, 0) << plain.output;
    EXPECT_NE(plain.output.find("no CAVO.INI written: name the Windows directory with --windows-dir or "
                                "KORVEX_WINDOWS_DIR"),
              std::string::npos)
        << plain.output;
    // a repository that korvex could not name (not on a drive it knows):
    // refused before anything is made
    const std::string away = scratch.str() + "/my repo";
    std::filesystem::create_directories(away);
    auto refused = tool({"init", away, "--windows-dir", dir / "WIN1"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("has no DOS path on the drives korvex knows"), std::string::npos) << refused.output;
    // The path is checked before the repository is created, so a refusal leaves the directory as
    // empty as it was.
    EXPECT_TRUE(std::filesystem::is_empty(away));
}

TEST_F(ToolTest, LockHoldsUntilEnded) {
    const std::string repo = dir.mkdir("REPO");
    ASSERT_EQ(tool({"init", repo}).exitCode, 0);
    {
        // The holder's constructor waits for the tool's line, so the lock is already held when the
        // checks below run.
        kxtest::LockHolder holder(KORVEX_REPOS_EXE, repo);
        EXPECT_EQ(holder.line(), "Holding the lock of the repository in " + repo);
        // Asked from the test's own process, which shows that the lock is visible to programs
        // other than its holder.
        EXPECT_TRUE(kx::repos::lockHeld(repo));
        // A second holder is refused.
        auto second = tool({"lock", repo});
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_NE(second.output.find("Repository is in use by another program (3)"), std::string::npos);
        // end() stops the tool and waits until the process is gone, so the lock can be checked
        // straight afterwards. The destructor calls it again, which then does nothing.
        holder.end();
        EXPECT_FALSE(kx::repos::lockHeld(repo));
    }
}

}  // namespace
