// The run controller's GDD checks with the real dictionary sources and
// the real GDD description over files on disk: the existence check and
// its questions, the erase warning for a GDD given as input, the driver
// found in the GDD directory, and the "Input Format" list.
#include "dictionary/formats.h"
#include "dictionary/gdd/database.h"
#include "frame/run/tests/run_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace kxtest {

using namespace korvex;

namespace {

using Dialog = CONVERTPARAMETERSDIALOGWITHINIT;
namespace drive = kx::gui::drive;

// The closing box is compared as a whole string, so the CR LF pairs and the blank line between the
// two sentences count.
constexpr const char* kComplete = "Conversion complete.\r\n\r\nThe Progress Report has been written to KORVEX.LOG.";

// What the run controller needs of the description GDGDDATABASE keeps.
class KeptGdd : public RunGdd {
public:
    // Each method asks GDGDDATABASE again with an empty driver name instead of holding a pointer,
    // so after a change of driver the calls act on the description kept at that moment.
    void setPath(const std::string& directory) override { GDGDDATABASE(std::string())->PATH(kx::Usual(directory)); }
    int CHECKTABLEEXIST() override { return GDGDDATABASE(std::string())->CHECKTABLEEXIST(); }
    void CLOSE() override { GDGDDATABASE(std::string())->CLOSE(); }
};

class RealGddRun : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        // Emptied first, so that the list holds just the sources of gddSourceList() in their
        // order; the format numbers used below are positions in it.
        KXDSLIST().clear();
        for (const GdDataSourcePtr& source : gddSourceList()) KXDSLISTADD(source);
        LaterSteps s = fakeSteps();
        // Only this step is replaced; the others stay as fakeSteps() made them. A call without a
        // driver is logged as "(kept)" and passes an empty name on, while a named driver reaches
        // GDGDDATABASE before `kept` is handed back.
        s.GDGDDATABASE = [this](const std::optional<std::string>& driver) -> RunGdd& {
            calls.push_back("GDGDDATABASE " + driver.value_or("(kept)"));
            GDGDDATABASE(std::string(driver.value_or("")));
            return kept;
        };
        // Whatever steps were installed are destroyed before the new ones are built, so the two
        // sets never exist side by side.
        steps.reset();
        steps.emplace(std::move(s));
    }

    KeptGdd kept;
};

// A complete GDD written with the driver into a directory of T: (`root`).
void writeGdd(const kxtest::TempDir& root, const std::string& relative, const std::string& driver) {
    root.mkdir(relative);
    DatabasePtr gdd = GDGDDATABASE(std::string(driver));
    gdd->PATH(kx::Usual("T:\\" + relative + "\\"));
    gdd->CREATE();
    // The tables are opened before REINDEX, which works on open tables, and closed at the end so
    // that the run under test starts with none of them open.
    gdd->NETUSE();
    gdd->REINDEX();
    gdd->CLOSE();
}

// A dictionary run of `format` from T:\DICT into T:\OUT with the GDD
// location given, no import.
void dictionaryRun(Dialog& d, int format, const char* gddLocation) {
    drive::choose(d, "RADIOBUTTON2");
    drive::check(d, "IMPORTAPPLICATION", false);
    drive::type(d, "DRIVE_AND_DIRECTORY", "T:\\DICT");
    drive::type(d, "OUTPUTDRIVE_AND_DIRECTORY", "T:\\OUT");
    drive::type(d, "GDDDRIVE_AND_DIRECTORY", gddLocation);
    // The position counts from 1 in the "Input Format" list: 3 is Zachary, 4 the Generic Data
    // Dictionary.
    drive::select(d, "INPUT_FORMAT", format);
}

TEST_F(RealGddRun, InputFormatListHoldsTheFourCaptionsInOrder) {
    Dialog& d = open();
    EXPECT_EQ(d.INPUT_FORMAT.items(),
              (std::vector<std::string>{"Orvane Qarn", "Capella DDE", "Zachary", "Generic Data Dictionary"}));
}

struct GddCase {
    const char* name;
    std::function<void(const kxtest::TempDir&)> files;  // what lies on T: before the run
    int format;
    const char* gddLocation;
    bool eraseGdd;
    std::vector<std::string> answers;
    // Questions and final messages alike, in the order shown; `answers` holds replies for the
    // questions only.
    std::vector<std::string> boxes;
    RunOutcome outcome;
    const char* driver;  // the driver of the description afterwards
    // In the completed cases 1 stands for a complete GDD, -1 for a partial one and 0 for none; a
    // stopped run never has it compared.
    int state;           // the GDD state the conversion received (when run)
};

TEST_F(RealGddRun, ExistenceCheckAndEraseWarning) {
    // clang-format off
    const GddCase cases[] = {
        {"GDD as input, none in its location",
         [](const kxtest::TempDir& t) {
             // The complete GDD lies in T:\DICT, but the location given is the empty T:\GDD, so
             // the message must name the latter.
             writeGdd(t, "DICT", "DBFNTX");
             t.mkdir("GDD");
         },
         4, "T:\\GDD", false, {}, {"GDD does not exist in T:\\GDD"}, RunOutcome::Stopped, "DBFNTX", 0},
        {"GDD as input, only its form controls there",
         [](const kxtest::TempDir& t) { t.write("DICT/DDFCONTS.DBF", ""); },
         4, "", false, {}, {"GDD partially exists in T:\\DICT - Conversion not possible"}, RunOutcome::Stopped,
         "DBFNTX", 0},
        {"GDD as input, to be erased, answered No",
         [](const kxtest::TempDir& t) { writeGdd(t, "DICT", "DBFNTX"); },
         4, "", true, {"no"},
         {"Conversion is from GDD but GDD will be erased after conversion - Is this what you intended ?"},
         RunOutcome::Stopped, "DBFNTX", 0},
        {"CDX GDD as input, kept",
         [](const kxtest::TempDir& t) { writeGdd(t, "DICT", "DBFCDX"); },
         4, "", false, {}, {kComplete}, RunOutcome::Completed, "DBFCDX", 1},
        {"Zachary over an existing GDD, overwrite answered No",
         [](const kxtest::TempDir& t) {
             t.write("DICT/MOPTS.DBF", "");
             writeGdd(t, "GDD", "DBFCDX");
         },
         3, "T:\\GDD", true, {"no"}, {"GDD already exists in T:\\GDD - Do you want to overwrite it ?"},
         RunOutcome::Stopped, "DBFCDX", 0},
        {"Zachary over part of a GDD, overwrite answered Yes",
         [](const kxtest::TempDir& t) {
             t.write("DICT/MOPTS.DBF", "");
             writeGdd(t, "GDD", "DBFNTX");
             // One missing table file turns the complete GDD into a partial one, which changes the
             // question's wording and the state passed on to -1.
             std::filesystem::remove(t / "GDD/DDHELP.DBF");
         },
         3, "T:\\GDD", true, {"yes"}, {"GDD partially exists in T:\\GDD - Do you want to overwrite it ?", kComplete},
         RunOutcome::Completed, "DBFNTX", -1},
        {"Zachary with no GDD yet",
         [](const kxtest::TempDir& t) {
             t.write("DICT/MOPTS.DBF", "");
             t.mkdir("GDD");
         },
         3, "T:\\GDD", true, {}, {kComplete}, RunOutcome::Completed, "DBFNTX", 0},
    };
    // clang-format on
    for (const GddCase& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::TempDir fresh;
        // T: is moved to the new directory for every case, so files left by the case before cannot
        // influence the existence check.
        kx::dos::unmapDrive('T');
        ASSERT_TRUE(kx::dos::mapDrive('T', fresh.str()));
        for (const char* d : {"DICT", "OUT"}) fresh.mkdir(d);
        c.files(fresh);
        // Without this, a DDCONVERTALL logged by an earlier case would count for this one.
        calls.clear();
        Dialog& d = open(c.answers);
        dictionaryRun(d, c.format, c.gddLocation);
        drive::check(d, "ERASEGDD", c.eraseGdd);
        begin();
        EXPECT_EQ(transcript().boxTexts(), c.boxes);
        EXPECT_EQ(d.outcome(), c.outcome);
        EXPECT_EQ(GDGDDATABASE(std::string())->DRIVER(), c.driver);
        if (c.outcome == RunOutcome::Completed) {
            bool converted = false;
            for (const std::string& call : calls) {
                if (call.starts_with("DDCONVERTALL ")) {
                    converted = true;
                    // The bars on both sides keep the states apart: "|1|" is not found in "|-1|".
                    EXPECT_TRUE(call.find("|" + std::to_string(c.state) + "|") != std::string::npos) << call;
                }
            }
            // Fails a completed run that logged no conversion, where the loop above would have
            // checked nothing.
            EXPECT_TRUE(converted);
        }
    }
}

}  // namespace
}  // namespace kxtest
