// Leaving a directory field of the Conversion Parameters dialog: the input
// format recognised from the dictionary directory, the Orvane Qarn
// prefixes and source directory looked up on disk, and empty neighbouring
// fields filled in.
#include "frame/run/tests/run_fixture.h"

#include <gtest/gtest.h>

namespace kxtest {

using namespace korvex;

namespace {

namespace drive = kx::gui::drive;

// One dictionary directory left, with the sources' answers and the effect. Probing goes in source
// order and ends at the first answer above 0: {0, 1, 1, 1} gives format 2 after two probes,
// although the later sources would find something too.
struct DetectCase {
    const char* name;
    const char* entities;      // the radio button pressed
    int preset;                // input format before the field is left
    const char* typed;         // the dictionary directory as typed
    std::vector<int> answers;  // EXISTINDRIVEPATH of each source; -1: the source fails
    int format;                // the input format afterwards
    // The exact log of probes expected. It catches a probe too many as well as a missing one, and
    // shows the path the sources get: trimmed, with one final backslash.
    CallLog asked;
};

// Sources are asked only while no format is chosen, the run includes a dictionary and the field is
// not blank; the last three rows each break one of these conditions and expect an empty log.
TEST_F(RunTest, LeavingTheDictionaryFieldSelectsTheFirstSourceThatFindsItsDictionary) {
    // clang-format off
    const DetectCase cases[] = {
        {"second source answers", "RADIOBUTTON1", 0, "T:\\DICT", {0, 1, 1, 1}, 2,
         {"Orvane Qarn.EXISTINDRIVEPATH T:\\DICT\\", "Capella DDE.EXISTINDRIVEPATH T:\\DICT\\"}},
        {"an answer above 1 counts, trailing blanks go", "RADIOBUTTON2", 0, "T:\\DICT   ", {0, 0, 2, 1}, 3,
         {"Orvane Qarn.EXISTINDRIVEPATH T:\\DICT\\", "Capella DDE.EXISTINDRIVEPATH T:\\DICT\\",
          "Zachary.EXISTINDRIVEPATH T:\\DICT\\"}},
        {"typed with its backslash", "RADIOBUTTON1", 0, "T:\\DICT\\", {0, 0, 0, 1}, 4,
         {"Orvane Qarn.EXISTINDRIVEPATH T:\\DICT\\", "Capella DDE.EXISTINDRIVEPATH T:\\DICT\\",
          "Zachary.EXISTINDRIVEPATH T:\\DICT\\", "Generic Data Dictionary.EXISTINDRIVEPATH T:\\DICT\\"}},
        {"none answers", "RADIOBUTTON1", 0, "T:\\DICT", {0, 0, 0, 0}, 0,
         {"Orvane Qarn.EXISTINDRIVEPATH T:\\DICT\\", "Capella DDE.EXISTINDRIVEPATH T:\\DICT\\",
          "Zachary.EXISTINDRIVEPATH T:\\DICT\\", "Generic Data Dictionary.EXISTINDRIVEPATH T:\\DICT\\"}},
        {"a failing source has not recognised it", "RADIOBUTTON1", 0, "T:\\DICT", {-1, 1, 0, 0}, 2,
         {"Orvane Qarn.EXISTINDRIVEPATH T:\\DICT\\", "Capella DDE.EXISTINDRIVEPATH T:\\DICT\\"}},
        {"a format already chosen stays", "RADIOBUTTON1", 3, "T:\\DICT", {1, 1, 1, 1}, 3, {}},
        {"source code only asks nobody", "RADIOBUTTON3", 0, "T:\\DICT", {1, 1, 1, 1}, 0, {}},
        {"an empty field asks nobody", "RADIOBUTTON1", 0, "   ", {1, 1, 1, 1}, 0, {}},
    };
    // clang-format on
    for (const DetectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each row, so neither the format nor the field texts of the row before
        // carry over.
        auto& d = open();
        drive::choose(d, c.entities);
        // Set before the field is left, because a format other than 0 is what keeps the sources
        // from being asked.
        d.INPUT_FORMAT.setCurrentItemNo(c.preset);
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // A -1 in the table is not an answer but stands for a failure: the answer becomes 0
            // and the message below makes the source fail when asked.
            sources[i]->exists = c.answers[i] < 0 ? 0 : c.answers[i];
            sources[i]->failure = c.answers[i] < 0 ? "the dictionary's table would not open" : "";
        }
        // Cleared after the set-up, so the log holds only what leaving the field causes.
        calls.clear();
        // Typing also leaves the field, and it is the leaving that starts the recognition.
        drive::type(d, "DRIVE_AND_DIRECTORY", c.typed);
        EXPECT_EQ(d.inputFormat(), c.format);
        EXPECT_EQ(calls, c.asked);
        // A source that fails here is passed over silently, unlike in the checks before a run,
        // where its message becomes a box.
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(RunTest, LeavingTheDictionaryFieldAgainKeepsTheRecognisedFormat) {
    auto& d = open();
    // The first source finds nothing while the others do, so the second one, Capella DDE, is
    // recognised.
    sources[0]->exists = 0;
    drive::type(d, "DRIVE_AND_DIRECTORY", "T:\\DICT");
    // An ASSERT, since the rest of the test means nothing unless a format was recognised first.
    ASSERT_EQ(d.INPUT_FORMAT.currentItem(), "Capella DDE");
    // Now the first source would win if the sources were asked again. The unchanged format and the
    // empty log together show that they are not.
    sources[0]->exists = 1;
    calls.clear();
    drive::type(d, "DRIVE_AND_DIRECTORY", "T:\\DICT");
    EXPECT_EQ(d.INPUT_FORMAT.currentItem(), "Capella DDE");
    EXPECT_TRUE(calls.empty());
}

// What leaving one field does to the others: {field left, text typed},
// the fields set before, and every directory field afterwards.
struct FillCase {
    const char* name;
    const char* field;
    const char* typed;
    // Keyed by the controls' own names, because the loop looks the fields up with them; `after`
    // uses short keys of its own.
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> after;  // DICT SRC INC OUT GDD
};

// An empty include field takes the source's text, not the dictionary's: with T:\SRC set, leaving
// T:\DICT puts T:\SRC into the include. Blanks count as empty but stay in the field as typed, and
// lower case becomes upper case, as t:\src shows.
TEST_F(RunTest, LeavingADirectoryFieldFillsEmptyNeighbours) {
    // This also keeps the Orvane Qarn search out of the test, which could otherwise choose the
    // parent directory as the source.
    for (auto* s : sources) s->exists = 0;  // no format recognised
    // clang-format off
    const FillCase cases[] = {
        {"dictionary fills source and include", "DRIVE_AND_DIRECTORY", "T:\\DICT", {},
         {{"DICT", "T:\\DICT"}, {"SRC", "T:\\DICT"}, {"INC", "T:\\DICT"}, {"OUT", ""}, {"GDD", ""}}},
        {"dictionary with a source fills the include from the source", "DRIVE_AND_DIRECTORY", "T:\\DICT",
         {{"SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC"}},
         {{"DICT", "T:\\DICT"}, {"SRC", "T:\\SRC"}, {"INC", "T:\\SRC"}, {"OUT", ""}, {"GDD", ""}}},
        {"dictionary keeps both when set", "DRIVE_AND_DIRECTORY", "T:\\DICT",
         {{"SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC"}, {"INCLUDE_DRIVE_AND_DIRECTORY", "T:\\INC"}},
         {{"DICT", "T:\\DICT"}, {"SRC", "T:\\SRC"}, {"INC", "T:\\INC"}, {"OUT", ""}, {"GDD", ""}}},
        {"blank dictionary fills nothing", "DRIVE_AND_DIRECTORY", "  ", {},
         {{"DICT", "  "}, {"SRC", ""}, {"INC", ""}, {"OUT", ""}, {"GDD", ""}}},
        {"source fills the include", "SOURCE_DRIVE_AND_DIRECTORY", "t:\\src", {},
         {{"DICT", ""}, {"SRC", "T:\\SRC"}, {"INC", "T:\\SRC"}, {"OUT", ""}, {"GDD", ""}}},
        {"source keeps an include", "SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC",
         {{"INCLUDE_DRIVE_AND_DIRECTORY", "T:\\INC"}},
         {{"DICT", ""}, {"SRC", "T:\\SRC"}, {"INC", "T:\\INC"}, {"OUT", ""}, {"GDD", ""}}},
        {"output fills the GDD location", "OUTPUTDRIVE_AND_DIRECTORY", "T:\\OUT", {},
         {{"DICT", ""}, {"SRC", ""}, {"INC", ""}, {"OUT", "T:\\OUT"}, {"GDD", "T:\\OUT"}}},
        {"output keeps a GDD location", "OUTPUTDRIVE_AND_DIRECTORY", "T:\\OUT",
         {{"GDDDRIVE_AND_DIRECTORY", "T:\\GDD"}},
         {{"DICT", ""}, {"SRC", ""}, {"INC", ""}, {"OUT", "T:\\OUT"}, {"GDD", "T:\\GDD"}}},
        {"the include field fills nothing", "INCLUDE_DRIVE_AND_DIRECTORY", "T:\\INC", {},
         {{"DICT", ""}, {"SRC", ""}, {"INC", "T:\\INC"}, {"OUT", ""}, {"GDD", ""}}},
        {"the GDD field fills nothing", "GDDDRIVE_AND_DIRECTORY", "T:\\GDD", {},
         {{"DICT", ""}, {"SRC", ""}, {"INC", ""}, {"OUT", ""}, {"GDD", "T:\\GDD"}}},
    };
    // clang-format on
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& d = open();
        // setText changes the text without moving the focus, so these values set off no completion
        // of their own.
        for (const auto& [field, text] : c.before) d.get<kx::gui::Edit>(field).setText(text);
        drive::type(d, c.field, c.typed);
        std::map<std::string, std::string> after = {{"DICT", d.DRIVE_AND_DIRECTORY.text()},
                                                    {"SRC", d.SOURCE_DRIVE_AND_DIRECTORY.text()},
                                                    {"INC", d.INCLUDE_DRIVE_AND_DIRECTORY.text()},
                                                    {"OUT", d.OUTPUTDRIVE_AND_DIRECTORY.text()},
                                                    {"GDD", d.GDDDRIVE_AND_DIRECTORY.text()}};
        // All five fields are compared, so a neighbour changed by mistake fails the row as surely
        // as one left empty.
        EXPECT_EQ(after, c.after);
    }
}

TEST_F(RunTest, GainingTheFocusCompletesNothingAndEveryEventIsPassedOn) {
    auto& d = open();
    std::vector<std::string> seen;
    // A handler set from outside must see each focus event, including those the dialog itself acts
    // on.
    d.onFocusChange([&seen](const kx::gui::FocusChangeEvent& e) {
        seen.push_back(e.control->name() + (e.gotFocus ? " gained" : " lost"));
    });
    d.DRIVE_AND_DIRECTORY.setText("T:\\DICT");
    // The field gains the focus with its text already in it. Nothing may be filled in or asked
    // yet, as the next two checks require.
    d.DRIVE_AND_DIRECTORY.setFocus();
    EXPECT_EQ(d.SOURCE_DRIVE_AND_DIRECTORY.text(), "");
    EXPECT_TRUE(calls.empty());
    // Moving the focus on is what makes the dictionary field lose it, and so fills in the source.
    d.OUTPUTDRIVE_AND_DIRECTORY.setFocus();
    EXPECT_EQ(d.SOURCE_DRIVE_AND_DIRECTORY.text(), "T:\\DICT");
    // The loss is reported before the next control's gain, so a field's completion belongs to the
    // moment before the new field becomes active.
    EXPECT_EQ(seen, (std::vector<std::string>{"DRIVE_AND_DIRECTORY gained", "DRIVE_AND_DIRECTORY lost",
                                              "OUTPUTDRIVE_AND_DIRECTORY gained"}));
}

// The Orvane Qarn prefixes: menu files "????_MNU.DBF" and dictionary files
// "???_DICT.DBF" in the dictionary and source directories, and a source
// directory one level above the dictionary.
struct OrvaneCase {
    const char* name;
    std::vector<std::string> files;             // below the drive T:
    std::map<std::string, std::string> before;  // fields set before
    const char* field;                          // the field left
    const char* typed;
    // SRC and INC are checked along with the prefixes, because the search may also choose the
    // source directory and the include follows it.
    std::map<std::string, std::string> after;  // MENU DICT SRC INC
};

TEST_F(RunTest, OrvaneQarnPrefixesAreLookedUpOnDisk) {
    for (auto* s : sources) s->exists = 0;
    // Only the first source answers, so leaving the dictionary field selects format 1, on which
    // the prefix search depends.
    sources[0]->exists = 1;  // the directory holds an Orvane Qarn dictionary
    // clang-format off
    const OrvaneCase cases[] = {
        {"both prefixes beside the dictionary", {"ODICT/MOMA_MNU.DBF", "ODICT/MOM_DICT.DBF", "ODICT/ABC.DBF"},
         {{"SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC"}}, "DRIVE_AND_DIRECTORY", "T:\\ODICT",
         {{"MENU", "MOMA"}, {"DICT", "MOM"}, {"SRC", "T:\\SRC"}, {"INC", "T:\\SRC"}}},
        {"the first file in name order, upper-cased", {"ODICT/zzzz_mnu.dbf", "ODICT/bbbb_mnu.dbf"},
         {{"SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC"}}, "DRIVE_AND_DIRECTORY", "T:\\ODICT\\",
         {{"MENU", "BBBB"}, {"DICT", ""}, {"SRC", "T:\\SRC"}, {"INC", "T:\\SRC"}}},
        {"the source directory's files win", {"ODICT/AAAA_MNU.DBF", "ODICT/AAA_DICT.DBF", "OSRC/BBBB_MNU.DBF"},
         {{"SOURCE_DRIVE_AND_DIRECTORY", "T:\\OSRC"}}, "DRIVE_AND_DIRECTORY", "T:\\ODICT",
         {{"MENU", "BBBB"}, {"DICT", "AAA"}, {"SRC", "T:\\OSRC"}, {"INC", "T:\\OSRC"}}},
        {"the parent directory becomes the source", {"APP/QQQQ_MNU.DBF", "APP/DICT/QQQ_DICT.DBF"}, {},
         "DRIVE_AND_DIRECTORY", "T:\\APP\\DICT",
         {{"MENU", "QQQQ"}, {"DICT", "QQQ"}, {"SRC", "T:\\APP"}, {"INC", "T:\\APP"}}},
        {"a parent that is the root is written as the root", {"RRRR_MNU.DBF", "ODICT/RRR_DICT.DBF"}, {},
         "DRIVE_AND_DIRECTORY", "T:\\ODICT",
         {{"MENU", "RRRR"}, {"DICT", "RRR"}, {"SRC", "T:\\"}, {"INC", "T:\\"}}},
        {"no menu file above: the source takes the dictionary", {"ODICT/MOM_DICT.DBF"}, {},
         "DRIVE_AND_DIRECTORY", "T:\\ODICT",
         {{"MENU", ""}, {"DICT", "MOM"}, {"SRC", "T:\\ODICT"}, {"INC", "T:\\ODICT"}}},
        {"both prefixes entered: no search", {"ODICT/MOMA_MNU.DBF", "ODICT/MOM_DICT.DBF"},
         {{"OQMENUPREFIX", "XXXXX"}, {"OQDICTPREFIX", "XXX"}, {"SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC"}},
         "DRIVE_AND_DIRECTORY", "T:\\ODICT",
         {{"MENU", "XXXXX"}, {"DICT", "XXX"}, {"SRC", "T:\\SRC"}, {"INC", "T:\\SRC"}}},
        {"nothing found leaves an entered prefix", {"ODICT/README.TXT"},
         {{"OQDICTPREFIX", "XYZ"}, {"SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC"}}, "DRIVE_AND_DIRECTORY", "T:\\ODICT",
         {{"MENU", ""}, {"DICT", "XYZ"}, {"SRC", "T:\\SRC"}, {"INC", "T:\\SRC"}}},
        {"leaving the source searches too", {"OSRC/SSSS_MNU.DBF", "OSRC/SSS_DICT.DBF"}, {},
         "SOURCE_DRIVE_AND_DIRECTORY", "T:\\OSRC",
         {{"MENU", "SSSS"}, {"DICT", "SSS"}, {"SRC", "T:\\OSRC"}, {"INC", "T:\\OSRC"}}},
    };
    // clang-format on
    for (const OrvaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each row, mapped to T: in place of the fixture's. Files of an
        // earlier row would fit the same patterns and could come first in name order.
        kxtest::TempDir drive_t;
        ASSERT_TRUE(kx::dos::mapDrive('T', drive_t.str()));
        for (const std::string& file : c.files) drive_t.write(file, "");
        // Made even where the row puts no file in them, so that a search of T:\SRC meets an empty
        // directory and not a missing one.
        for (const char* d : {"SRC", "ODICT", "OSRC"}) drive_t.mkdir(d);
        auto& d = open();
        // leaving the source field is only looked at with the format chosen
        if (std::string(c.field) == "SOURCE_DRIVE_AND_DIRECTORY") d.INPUT_FORMAT.setCurrentItemNo(1);
        // Entered without leaving the fields, so the search starts only at the typing below, with
        // all these values in place.
        for (const auto& [field, text] : c.before) d.get<kx::gui::Edit>(field).setText(text);
        drive::type(d, c.field, c.typed);
        std::map<std::string, std::string> after = {{"MENU", d.OQMENUPREFIX.text()},
                                                    {"DICT", d.OQDICTPREFIX.text()},
                                                    {"SRC", d.SOURCE_DRIVE_AND_DIRECTORY.text()},
                                                    {"INC", d.INCLUDE_DRIVE_AND_DIRECTORY.text()}};
        EXPECT_EQ(after, c.after);
        // Ends the dialog while its drive still exists; the temporary directory goes at the end of
        // this pass.
        dialog.reset();
    }
}

TEST_F(RunTest, PrefixesAreNotLookedUpForAnotherFormat) {
    // The name fits the menu pattern, so a search would put MOMA into the prefix field. The field
    // staying empty therefore shows that no search took place.
    dir.write("DICT/MOMA_MNU.DBF", "");
    sources[0]->exists = 0;  // recognised as Capella DDE
    auto& d = open();
    drive::type(d, "DRIVE_AND_DIRECTORY", "T:\\DICT");
    EXPECT_EQ(d.inputFormat(), 2);
    EXPECT_EQ(d.OQMENUPREFIX.text(), "");
}

}  // namespace
}  // namespace kxtest
