// The installation flow inside the process, with the headless backend and
// the free space of each drive fixed by the test: the checks that need a
// drive whose space cannot be read, or a given amount of it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "installer/install.h"
#include "installer/state.h"
#include "platform/dos/disk.h"
#include "platform/dos/drives.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/driver.h"
#include "platform/gui/headless.h"
#include "platform/gui/transcript.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript.h"

namespace korvex {
namespace {

namespace fs = std::filesystem;

// Runs tiversetMain against two temporary directories: "dist" is drive A:, holding the script, and
// "dest" is drive E:, the destination. A test writes its script, sets free_ where the space
// matters, runs the installer, and only then looks at the message boxes and the files.
class Flow : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "dist");
        fs::create_directories(root_ / "dest");
        // Drives left over from an earlier test would appear in the set-up dialog's lists, so the
        // table is emptied before A: and E: are mapped.
        kx::dos::resetDrives();
        ASSERT_TRUE(kx::dos::mapDrive('A', (root_ / "dist").string()));
        ASSERT_TRUE(kx::dos::mapDrive('E', (root_ / "dest").string()));
        kx::dos::setCurrentDrive('A');
        // A drive without an entry in free_ has 2^40 bytes, enough for every script here. An entry
        // holding nullopt means that the space cannot be read, which is different from having no
        // entry. The function captures this, so TearDown has to take it out again.
        kx::dos::setDiskFreeSource([this](char letter) -> std::optional<std::uint64_t> {
            auto it = free_.find(letter);
            if (it == free_.end()) return std::uint64_t(1) << 40;
            return it->second;
        });
        kx::gui::HeadlessOptions options;
        options.transcriptFile = (root_ / "transcript.jsonl").string();
        options.terminal = nullptr;
        kx::gui::startHeadless(options);
        // The usual answers, which install to E: in APP. A test that needs others registers its
        // own handler for SETUPDLG before the run.
        kx::gui::onModal("SETUPDLG", [](kx::gui::Dialog& dialog) {
            kx::gui::drive::select(dialog, "DESTDRIVE", std::string_view("E:"));
            kx::gui::drive::type(dialog, "INSTALLDIR", "APP");
            kx::gui::drive::press(dialog, "OK");
        });
        // The script directory must end in "\" because names are appended directly to it; the
        // Windows directory is kept without one.
        state_.scriptDirectory = "A:\\";
        state_.windowsDirectory = "E:\\WIN";
    }
    void TearDown() override {
        // Handlers outlive a test unless they are replaced, so each dialog that a test here may
        // have hooked gets an empty one.
        for (const char* dialog : {"SETUPDLG", "PROGRESSDLG", "OVERWRITEDLG"}) kx::gui::onModal(dialog, {});
        kx::gui::transcript::close();
        kx::dos::setDiskFreeSource(nullptr);
        kx::dos::resetDrives();
    }
    void script(const std::string& text) { kxtest::writeFile(root_ / "dist" / "TIVERSET.TVS", text); }
    // Closing the transcript first completes the file before it is read. Events of anything run
    // afterwards would be missing, so call this once the installation is over.
    std::vector<nlohmann::json> events() {
        kx::gui::transcript::close();
        return kxtest::Transcript::read((root_ / "transcript.jsonl").string()).events;
    }
    std::vector<std::string> boxTexts() {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.value("event", "") == "box") out.push_back(e.value("caption", "") + ": " + e.value("text", ""));
        return out;
    }

    // root_ is initialised from tmp_, so tmp_ has to be declared first.
    kxtest::TempDir tmp_;
    const fs::path& root_ = tmp_.path();
    std::map<char, std::optional<std::uint64_t>> free_;
    InstallState state_;
};

TEST_F(Flow, AvailableSpaceOfDriveCIsShownInKilobytes) {
    script("V3 T1 T2 KORVEX . 0\r\n");
    kx::dos::mapDrive('C', (root_ / "dest").string());
    // 12345678 / 1000 is 12345, padded to seven places. E: has no entry and so has 2^40 =
    // 1099511627776 bytes, shown as 1099511627, which is wider than the padding.
    free_['C'] = 12345678;
    kx::gui::onModal("SETUPDLG", [](kx::gui::Dialog& dialog) {
        EXPECT_EQ(dialog.control("SPACEAVAILABLE").text(), ">  12345");
        kx::gui::drive::select(dialog, "DESTDRIVE", std::string_view("E:"));
        EXPECT_EQ(dialog.control("SPACEAVAILABLE").text(), ">1099511627");
        kx::gui::drive::press(dialog, "Cancel");
    });
    EXPECT_EQ(tiversetMain(state_), 1);
}

TEST_F(Flow, DestinationSpaceThatCannotBeReadEndsAtOnce) {
    script("V3 T1 T2 KORVEX . AF GO MB 1 1 A.TXT|a|~|~|N\r\n");
    std::ofstream(root_ / "dist" / "A.TXT") << "a";
    free_['E'] = std::nullopt;
    EXPECT_EQ(tiversetMain(state_), 2);
    // The single box is the point: a fatal condition ends the run without the "End of
    // Installation" message. A.TXT exists, so a missing source file cannot be the cause.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Error: Error checking free disk space."});
    EXPECT_FALSE(fs::exists(root_ / "dest" / "APP"));
}

TEST_F(Flow, SourceDiskThatCannotBeReadFails) {
    script("V3 T1 T2 KORVEX . AF GO 1 A.TXT|a|~|~|N\r\n");
    // The script has no MB part, so only the check of the source drive can fail. The first failure
    // asks for the disk, the second gives up.
    free_['A'] = std::nullopt;
    EXPECT_EQ(tiversetMain(state_), 2);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              "Error accessing source drive!: Ensure distribution disk is inserted in drive A:",
                              "Error accessing source drive!: Still unable to read source disk, exiting...",
                              "End of Installation: Installation Failed"}));
}

TEST_F(Flow, SpaceCheckComparesKilobytesOfAThousandBytes) {
    script("V3 T1 T2 KORVEX . MB 2.5 1 A.TXT|a|~|~|N\r\n");
    std::ofstream(root_ / "dist" / "A.TXT") << "a";
    // 2.5 kilobytes are 2500 bytes, so the drive is one byte short.
    free_['E'] = 2499;
    EXPECT_EQ(tiversetMain(state_), 2);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{" Error : Not enough disk space on drive E: (2.50 KB)",
                                                    "End of Installation: Installation Failed"}));
}

TEST_F(Flow, ExactlyEnoughSpaceIsEnough) {
    script("V3 T1 T2 KORVEX . MB 2.5 1 A.TXT|a|~|~|N\r\n");
    std::ofstream(root_ / "dist" / "A.TXT") << "a";
    // The same script with one byte more. Were the free space cut to whole kilobytes first, 2500
    // would count as 2 and fail against 2.5.
    free_['E'] = 2500;
    EXPECT_EQ(tiversetMain(state_), 0);
    EXPECT_TRUE(fs::exists(root_ / "dest" / "APP" / "A.TXT"));
}

// Cancel while a file replaces an old one: the copy stops after its block,
// the old file stays as it was and no temporary is left beside it.
TEST_F(Flow, CancelDuringAReplacementKeepsTheOldFile) {
    script("V3 T1 T2 KORVEX . 1 BIG.BIN|b|~|~|N\r\n");
    // The new content differs from "old" in both length and bytes, so a partly written file could
    // not pass for the old one.
    kxtest::writeFile(root_ / "dist" / "BIG.BIN", std::string(20000, 'n'));
    kxtest::writeFile(root_ / "dest" / "APP" / "BIG.BIN", "old");
    kx::gui::onModal("OVERWRITEDLG", [](kx::gui::Dialog& dialog) { kx::gui::drive::press(dialog, "&Yes"); });
    // Pressed from the message loop, as the copy handles it after a block.
    kx::gui::onModal("PROGRESSDLG", [](kx::gui::Dialog& dialog) {
        kx::gui::Application::instance().post([&dialog] { kx::gui::drive::press(dialog, "Cancel"); });
    });
    EXPECT_EQ(tiversetMain(state_), 1);
    EXPECT_EQ(kxtest::readFile(root_ / "dest" / "APP" / "BIG.BIN"), "old");
    // Listing the whole directory also catches a temporary file under any name.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_ / "dest" / "APP")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"BIG.BIN"});
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"End of Installation: Installation Canceled"});
}

}  // namespace
}  // namespace korvex
