// Where CAVO.INI is looked for: the directory KORVEX_WINDOWS_DIR names,
// else the DOS layer's Windows directory.
#include "platform/repos/settings.h"

#include "platform/dos/files.h"
#include "platform/dos/profile.h"
#include "platform/repos/tests/repos_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kx::repos {
namespace {

using kxtest::ReposTest;

// Checks where settingsFile() looks with the environment variable set, unset and empty. The
// variable belongs to the whole process, so SetUp saves its value once the base fixture has mapped
// the drive, and TearDown puts it back before another test runs.
class SettingsTest : public ReposTest {
protected:
    void SetUp() override {
        ReposTest::SetUp();
        const char* old = std::getenv(kWindowsDirVariable);
        if (old) saved_ = old;
    }
    void TearDown() override {
        if (saved_) {
            setenv(kWindowsDirVariable, saved_->c_str(), 1);
        } else {
            // Absent before the test means removed again, not set to an empty text.
            unsetenv(kWindowsDirVariable);
        }
        kx::dos::setWindowsDirectory("");
    }
    std::optional<std::string> saved_;
};

TEST_F(SettingsTest, TheVariableNamesTheWindowsDirectory) {
    write("WIN dir/CAVO.INI", "[Directories]\r\nApplicationsPath=T:\\REPO\r\n");
    setenv(kWindowsDirVariable, host("WIN dir").c_str(), 1);
    const std::string file = settingsFile();
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(kx::dos::fileExists(file)) << file;
    EXPECT_EQ(kx::dos::getProfileString(kDirectoriesSection, "ApplicationsPath", "", file), "T:\\REPO");
}

TEST_F(SettingsTest, WithoutTheVariableTheDosWindowsDirectory) {
    unsetenv(kWindowsDirVariable);
    kx::dos::setWindowsDirectory("T:\\WINDOWS");
    EXPECT_EQ(settingsFile(), "T:\\WINDOWS\\CAVO.INI");
    // An empty value counts as unset, so the answer is the same as above.
    setenv(kWindowsDirVariable, "", 1);
    EXPECT_EQ(settingsFile(), "T:\\WINDOWS\\CAVO.INI");
}

}  // namespace
}  // namespace kx::repos
