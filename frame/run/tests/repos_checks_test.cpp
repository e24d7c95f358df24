// The repository checks of a run: where a base export file is found,
// whether a file is an export file, the directories of CAVO.INI, and
// whether the repository is in use.
#include "frame/run/repos.h"
#include "frame/run/tests/repos_fixture.h"
#include "platform/dos/drives.h"
#include "platform/dos/profile.h"
#include "platform/repos/tests/other_process.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kxtest::ReposFixture;

TEST_F(ReposFixture, BaseExportFileIsLookedForInItsThreePlaces) {
    dir.write("PROG/KXBASE.AEF", "program directory");
    dir.write("PROG/PROGONLY.AEF", "program directory");
    dir.write("AEFS/ONLYAEF.AEF", "AEFPath");
    dir.write("ELSE/NAMED.AEF", "named");
    dir.write("WORK/KXBASE.AEF", "current directory");
    dir.write("WORK/NOEXT", "no extension");
    dir.write("ROOTONLY.AEF", "root of the drive");
    ASSERT_TRUE(kx::dos::setCurrentDrive('T'));
    ASSERT_EQ(kx::dos::changeDirectory("T:\\WORK"), 0);
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"T:\\ELSE\\NAMED.AEF", "T:\\ELSE\\NAMED.AEF"},
        {"T:\\ELSE\\NAMED", "T:\\ELSE\\NAMED.AEF"},
        {"T:\\ELSE\\NAMED.AEF   ", "T:\\ELSE\\NAMED.AEF"},
        // A bare name found in the current directory is that very file.
        {"KXBASE.AEF", "T:\\WORK\\KXBASE.AEF"},
        {"KXBASE", "T:\\WORK\\KXBASE.AEF"},
        {"NOEXT", ""},  // the extension becomes AEF
        {"PROGONLY", "T:\\PROG\\PROGONLY.AEF"},
        // A directory where the file is not: the program directory's.
        {"T:\\ELSE\\PROGONLY.AEF", "T:\\PROG\\PROGONLY.AEF"},
        {"ONLYAEF", "T:\\AEFS\\ONLYAEF.AEF"},
        {"MISSING", ""},
        {"BAD*NAME", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(repos::REPOSAEFFILE(c.name), c.expected) << "[" << c.name << "]";

    // No AEFPath: no third place (not the root of the drive).
    cavoIni("[Directories]\r\nApplicationsPath=T:\\REPO\r\n");
    ASSERT_EQ(kx::dos::changeDirectory("T:\\"), 0);
    ASSERT_EQ(kx::dos::changeDirectory("T:\\WORK"), 0);
    EXPECT_EQ(repos::REPOSAEFFILE("ROOTONLY"), "");
    EXPECT_EQ(repos::REPOSAEFFILE("ONLYAEF"), "");
}

TEST_F(ReposFixture, ExportFileIsKnownByItsSignature) {
    dir.write("GOOD.AEF", "KXAEF001CA-VO Application Export File\r\nApplication A\r\nEnd\r\n");
    dir.write("UPPER.AEF",
              "anything"
              "CA-VO APPLICATION EXPORT FILE");
    dir.write("SHORT.AEF", "KXAEF001CA-VO Application Export Fil");
    dir.write("TEXT.AEF", "This is some other file, long enough for the test.\r\n");
    struct Case {
        const char* path;
        bool expected;
        // clang-format off
    } cases[] = {
        {"T:\\GOOD.AEF", true},   {"T:\\UPPER.AEF", true},   {"T:\\SHORT.AEF", false},
        {"T:\\TEXT.AEF", false},  {"T:\\MISSING.AEF", false}, {"T:\\", false},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(repos::REPOSISAEF(c.path), c.expected) << c.path;
}

TEST_F(ReposFixture, CavoDirectoriesAreReadWhole) {
    const std::string deep = "T:\\" + std::string(70, 'D') + "\\REPOSITORY";
    cavoIni("[Directories]\r\nApplicationsPath=" + deep + "   \r\nExecutablePath = T:\\BIN \r\n");
    EXPECT_EQ(repos::CAVODIR(), deep);
    EXPECT_EQ(repos::CAVODIR("ApplicationsPath"), deep);
    EXPECT_EQ(repos::CAVODIR("ExecutablePath"), "T:\\BIN");
    EXPECT_EQ(repos::CAVODIR("AEFPath"), "");
    unsetenv(kx::repos::kWindowsDirVariable);
    kx::dos::setWindowsDirectory("T:\\NOWIN");
    EXPECT_EQ(repos::CAVODIR("ExecutablePath"), "");
    kx::dos::setWindowsDirectory("");
}

TEST_F(ReposFixture, InUseWhileAnotherProcessHoldsTheLock) {
    EXPECT_FALSE(repos::ISVORUNNING());
    {
        kxtest::OtherHolder other(dir / "REPO");
        ASSERT_TRUE(other.held());
        EXPECT_TRUE(repos::ISVORUNNING());
    }
    EXPECT_FALSE(repos::ISVORUNNING());
    // A CAVO.INI naming no repository: nothing is in use.
    cavoIni("[Directories]\r\n");
    EXPECT_FALSE(repos::ISVORUNNING());
}

}  // namespace
}  // namespace korvex
