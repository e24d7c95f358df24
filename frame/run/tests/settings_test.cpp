// The settings file: the dialog's initial values, INIGET and INIWRITE.
#include "frame/run/tests/run_fixture.h"

#include <gtest/gtest.h>

namespace kxtest {

using namespace korvex;

namespace {

namespace drive = kx::gui::drive;

// Takes a snapshot of the controls by name; later changes in the dialog don't reach it. Looking up
// an unknown name with [] gives "", which matches neither "1" nor "0", so a misspelt control fails
// the test.
std::map<std::string, std::string> fields(const CONVERTPARAMETERSDIALOGWITHINIT& d) {
    std::map<std::string, std::string> values;
    for (const auto& f : drive::values(d)) values[f.control] = f.value;
    return values;
}

// Each button is checked on its own, so a group with two pressed buttons or none would be noticed.
TEST_F(RunTest, FirstStartWithoutSettingsFileShowsTheDefaults) {
    auto& d = open();
    auto v = fields(d);
    for (const char* on : {"RADIOBUTTON1", "NOCONVERTDML", "WORKAREALEAVE", "DECLAREMOVE", "IMPORTAPPLICATION",
                           "CONVERTCLASSES", "ERASEGDD"}) {
        EXPECT_EQ(v[on], "1") << on;
    }
    for (const char* off : {"RADIOBUTTON2", "RADIOBUTTON3", "CONVERTDML", "CONVERTDMLONLY", "WORKAREAREMOVE",
                            "WORKAREACOMMENT", "DECLAREREMOVE", "DECLARECOMMENT", "DECLARELEAVE", "ALIASINFERENCING"}) {
        EXPECT_EQ(v[off], "0") << off;
    }
    EXPECT_EQ(v["KXBASEAEFFILE"], "KXBASE.AEF");
    // 0 means that no format is chosen; the first item, Orvane Qarn, is number 1.
    EXPECT_EQ(d.INPUT_FORMAT.currentItemNo(), 0);
    EXPECT_EQ(d.INPUT_FORMAT.items(),
              (std::vector<std::string>{"Orvane Qarn", "Capella DDE", "Zachary", "Generic Data Dictionary"}));
    // Adding or removing a control in the dialog means changing this count.
    EXPECT_EQ(d.controls().size(), 44u);
}

TEST_F(RunTest, SettingsFileValuesFillTheControls) {
    // 3 + 70 = 73 characters, long enough to show a cut at 63.
    const std::string long_dir = "T:\\" + std::string(70, 'A');
    dir.write("KORVEX.INI",
              "[Conversion Parameters]\r\n"
              "Entities to convert=2\r\n"
              "Convert DML=9\r\n"
              "Input Data Source=3\r\n"
              "Convert Classes=no\r\n"
              "Convert non-aliased DML=yes\r\n"
              "Import Application=YES\r\n"
              "Base AEF For New App.=base.aef   \r\n"
              "Clipper Source Path=" +
                  long_dir +
                  "\r\n"
                  "Orvane Qarn Menu Prefix=moma\r\n");
    // Must come before open(), because the controls are filled while the dialog is being opened.
    settingsSource(std::optional<std::string>("T:\\KORVEX.INI"));
    auto& d = open();
    EXPECT_TRUE(d.RADIOBUTTON2.pressed());
    EXPECT_TRUE(d.NOCONVERTDML.pressed());  // an unknown code gives the default button
    EXPECT_EQ(d.INPUT_FORMAT.currentItem(), "Zachary");
    EXPECT_FALSE(d.CONVERTCLASSES.checked());
    EXPECT_TRUE(d.ALIASINFERENCING.checked());  // "yes" in any case
    EXPECT_TRUE(d.IMPORTAPPLICATION.checked());
    // Two changes at once: the blanks after the name are dropped and the letters become upper
    // case.
    EXPECT_EQ(d.KXBASEAEFFILE.text(), "BASE.AEF");
    EXPECT_EQ(d.SOURCE_DRIVE_AND_DIRECTORY.text(), long_dir);  // read whole, not cut at 63
    EXPECT_EQ(d.OQMENUPREFIX.text(), "MOMA");
    // A key that is absent from the file reads as "No", not as an empty text.
    EXPECT_EQ(d.INIGET("Missing key"), "No");
}

// The blanks are removed only for building the file's path. The value written into the file keeps
// all three of them, as the second check shows.
TEST_F(RunTest, IniWriteTrimsTheOutputDirectoryBeforeTheFileName) {
    auto& d = open();
    d.OUTPUTDRIVE_AND_DIRECTORY.setText("T:\\OUT   ");
    d.INIWRITE();
    EXPECT_TRUE(std::filesystem::exists(dir / "OUT/KORVEX.INI"));
    EXPECT_NE(kxtest::readFile(dir / "OUT/KORVEX.INI").find("Generated Code Destination=T:\\OUT   \r\n"),
              std::string::npos);
}

// The limits are 3 and 5 characters: "momx" loses its fourth letter and "abcdefg" its last two.
TEST_F(RunTest, PrefixFieldsAreLimitedAndUpperCase) {
    auto& d = open();
    drive::type(d, "OQDICTPREFIX", "momx");
    drive::type(d, "OQMENUPREFIX", "abcdefg");
    EXPECT_EQ(d.OQDICTPREFIX.text(), "MOM");
    EXPECT_EQ(d.OQMENUPREFIX.text(), "ABCDE");
}

TEST_F(RunTest, CancelForgetsAndDestroysTheDialog) {
    auto& d = open();
    // The effect is immediate: no message needs processing before the holder is empty.
    drive::press(d, "&Cancel");
    EXPECT_TRUE(d.destroyed());
    EXPECT_EQ(POSTCONVERTPARAMETERSDIALOG(), nullptr);
}

}  // namespace
}  // namespace kxtest
