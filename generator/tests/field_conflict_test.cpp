// The field-name conflict step: the dialog built from its template, and
// the search that shows it for each field specification named like a
// reserved word, with the proposed name.
#include "generator/field_conflict.h"
#include "generator/tests/generator_fixture.h"

#include "platform/gui/headless.h"
#include "platform/resources/script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvex {
namespace {

using ::testing::ElementsAre;

// The dialog resource FIELDCONFLICTDLG as the program's resource script
// states it.
const char* const kResource = R"(#define FIELDANDALIAS 101
#define NEWFIELDNAME  103
FIELDCONFLICTDLG DIALOG 63, 32, 223, 105
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SYSMODAL
CAPTION "FieldName Conflict"
FONT 8, "MS Sans Serif"
BEGIN
  CONTROL "The following field conflicts with a VO reserved word:", 100, "Static", SS_LEFT | WS_CHILD | WS_VISIBLE, 11, 12, 183, 12
  CONTROL "", FIELDANDALIAS, "Static", SS_LEFT | WS_CHILD | WS_VISIBLE, 40, 31, 114, 12
  CONTROL "Change the name of this field to:", 102, "Static", SS_LEFT | WS_CHILD | WS_VISIBLE, 17, 55, 114, 12
  CONTROL "", NEWFIELDNAME, "Edit", ES_LEFT | ES_AUTOHSCROLL | ES_UPPERCASE | WS_BORDER | WS_TABSTOP | WS_CHILD | WS_VISIBLE, 17, 74, 171, 12
END
)";

class FieldConflict : public kxtest::GeneratorTest {
protected:
    kx::res::Script script = kx::res::parse(kResource, "TEST");
    // Refers into script, so it must be declared after it: members are initialised in the order of
    // their declaration. The name has to be one that kResource defines.
    const kx::res::DialogTemplate& tmpl = *script.dialog("FIELDCONFLICTDLG");
};

TEST_F(FieldConflict, DialogHasItsHyperlabels) {
    FIELDCONFLICTDLG dialog(&owner, tmpl);
    EXPECT_EQ(dialog.name(), "FIELDCONFLICTDLG");
    EXPECT_EQ(dialog.caption(), "FieldName Conflict");
    EXPECT_EQ(dialog.ODCFIELDANDALIAS.id(), 101);
    EXPECT_EQ(dialog.ODCNEWFIELDNAME.id(), 103);
    // These two texts carry bare numbers in the resource, with no define, so they are looked up by
    // the number as a string.
    EXPECT_EQ(dialog.control("100").caption(), "The following field conflicts with a VO reserved word:");
    EXPECT_EQ(dialog.control("102").caption(), "Change the name of this field to:");
    EXPECT_TRUE(dialog.modal());
}

// Without a template argument the dialog comes from the program's script. Caption and both
// identifiers must agree with kResource above, or the other tests would check a dialog the program
// does not show.
TEST_F(FieldConflict, TheProgramsOwnScriptHoldsTheSameDialog) {
    FIELDCONFLICTDLG dialog(&owner);
    EXPECT_EQ(dialog.caption(), "FieldName Conflict");
    EXPECT_EQ(dialog.ODCFIELDANDALIAS.id(), 101);
    EXPECT_EQ(dialog.ODCNEWFIELDNAME.id(), 103);
}

TEST_F(FieldConflict, SearchProposesTheAliasOrAnUnderscore) {
    kxtest::buildGdd("DBFNTX", "T:\\GDD\\",
                     {{"DDFSPECS", {{"FIELD_ID", "00001"}, {"FIELD_NAME", "DATE"}}},
                      {"DDFSPECS", {{"FIELD_ID", "00002"}, {"FIELD_NAME", "NAME"}}},
                      {"DDFSPECS", {{"FIELD_ID", "00003"}, {"FIELD_NAME", "text"}, {"FIELD_NALS", "NOTE_TEXT"}}},
                      {"DDFSPECS", {{"FIELD_ID", "00004"}, {"FIELD_NAME", "DATES"}}}});
    DatabasePtr gdd = GDGDDATABASE("DBFNTX");
    gdd->PATH(kx::Usual("T:\\GDD\\"));
    gdd->NETUSE();
    S_DBSERVER& specs = *gdd->TABLEGET(kx::Usual("DDFSPECS"))->DATASERVER;
    specs.server().goTo(2);

    std::vector<std::string> shown;
    kx::gui::onModal("FIELDCONFLICTDLG", [&](kx::gui::Dialog& d) {
        auto& dialog = dynamic_cast<FIELDCONFLICTDLG&>(d);
        shown.push_back(dialog.ODCFIELDANDALIAS.text() + " -> " + dialog.ODCNEWFIELDNAME.text());
    });
    DDCONFLICTSEARCH(&owner, specs, &tmpl);
    kx::gui::onModal("FIELDCONFLICTDLG", {});

    EXPECT_THAT(shown, ElementsAre("DATE -> _DATE", "text -> NOTE_TEXT"));
    EXPECT_EQ(specs.server().recNo(), 2);
}

}  // namespace
}  // namespace korvex
