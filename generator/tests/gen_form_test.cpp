// The form generator: a form without controls and one with a control of
// every kind (field, prompt, field with prompt, a push button with and
// without a place, check box, list box, combo box, an unknown code)
// against the golden modules, with the identifier numbering, report lines,
// module list and progress lines; a later form continuing the numbering;
// the form class and caption names.
#include "generator/tests/gen_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvex {
namespace {

using ::testing::ElementsAre;

using Row = kxtest::GddRow;

// Builds one DDFCONTS row. A control with both a field and a prompt has a second place, for the
// prompt, in the last two arguments; they stay 0 for the other controls.
Row control(const char* id, const char* form, int order, const char* field, const char* prompt, const char* gtype,
            int grow, int gcol, int prow = 0, int pcol = 0) {
    return {"DDFCONTS",
            {{"FC_ID", id},
             {"FORM_ID", form},
             {"FC_ORDER", order},
             {"FIELD_NAME", field},
             {"FC_PROMPT", prompt},
             {"FC_GTYPE", gtype},
             {"FC_GROW", grow},
             {"FC_GCOL", gcol},
             {"FC_PROW", prow},
             {"FC_PCOL", pcol}}};
}

// Form 00012 stands before 00003, yet the tests expect 00003 in FORM1.PRG and 00012 in FORM2.PRG:
// modules are numbered in FORM_ID order, not in row order. A row changed here also changes the
// golden modules and the identifier totals the tests count on.
std::vector<Row> formGdd() {
    return {
        {"DDTABLES", {{"TB_ID", "00001"}, {"DB_ID", "00001"}, {"TB_ALIAS", "CUSTOMER"}, {"TB_FILE", "CUSTOMER.DBF"}}},
        {"DDTABLES", {{"TB_ID", "00002"}, {"DB_ID", "00001"}, {"TB_ALIAS", "ORDERS"}, {"TB_FILE", "ORDERS.DBF"}}},
        {"DDFORMS",
         {{"FORM_ID", "00012"},
          {"AP_ID", "00001"},
          {"TB_ID", "00001"},
          {"FORM_NAME", "CUST EDIT"},
          {"FORM_TITLE", "Customer's \"details\""}}},
        {"DDFORMS",
         {{"FORM_ID", "00003"},
          {"AP_ID", "00001"},
          {"TB_ID", "00001"},
          {"FORM_NAME", "EMPTY"},
          {"FORM_TITLE", "Empty form"}}},
        // Out of FC_ORDER on purpose; one control of a form that does not
        // exist.
        control("00003", "00012", 3, "CUST_NAME", "Name:", "", 4, 20, 4, 2),
        control("00001", "00012", 1, "CUSTNO", "", "", 2, 20),
        control("00002", "00012", 2, "", "Customer details", "", 0, 0),
        control("00009", "00012", 9, "NOTE_TEXT", "", "X", 12, 20),
        control("00004", "00012", 4, "", "&Save", "P", 0, 0),
        control("00005", "00012", 5, "", "&Cancel", "P", 18, 30),
        control("00006", "00012", 6, "ACTIVE", "", "C", 6, 20),
        control("00007", "00012", 7, "STATE", "", "L", 8, 20),
        control("00008", "00012", 8, "KIND", "", "CM", 10, 20),
        control("00010", "00099", 1, "OTHER", "Other", "", 1, 1),
    };
}

class Forms : public kxtest::GenTest {
protected:
    // Gives the text the run stopped with, or an empty string when it went through to the end.
    std::string writeAll() {
        return stopOf(
            [&] { WRITEALLFORMS(owner, "T:\\OUT\\", server("DDFORMS"), server("DDFCONTS"), server("DDTABLES")); });
    }
};

class FormModules : public Forms, public ::testing::WithParamInterface<std::string> {};

TEST_P(FormModules, FormsGiveTheGoldenModules) {
    open(formGdd(), GetParam());
    EXPECT_EQ(writeAll(), "");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(descriptions());

    for (const char* module : {"FORM1.PRG", "FORM2.PRG"}) {
        const std::string golden = kxtest::golden(std::string("gen_form/") + module);
        // An empty golden text would match an empty module too, so the test ends here when there
        // is nothing to compare with.
        ASSERT_FALSE(golden.empty()) << module;
        EXPECT_EQ(out(module), golden) << module;
    }
    // Form 00099 is named by a control row but has no DDFORMS row, so it gets no module.
    EXPECT_EQ(files("OUT").count("FORM3.PRG"), 0u);
    // Numbers start at 100. The nine controls of form 00012 take 11 of them, 100 to 110, and the
    // form without controls takes none, so the counter, which holds the next free number, ends at
    // 111.
    EXPECT_EQ(formControlIdCounter(), 111);

    // The form id goes into the class name without its leading zeros: CUST EDIT with 00012 gives
    // CUSTEDIT12_FORM.
    EXPECT_THAT(report(), ElementsAre("EMPTY3_FORM form has been written to T:\\OUT\\FORM1.PRG",
                                      "CUSTEDIT12_FORM form has been written to T:\\OUT\\FORM2.PRG"));
    const auto& modules = MODLIST();
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[1].path, "T:\\OUT\\FORM2.PRG");
    EXPECT_EQ(modules[1].name, "CUSTEDIT12_FORM Form");
    EXPECT_THAT(log(), ElementsAre("\tWriting forms...", "\tWriting form EMPTY...", "\tWriting form CUST EDIT..."));
}

// Both drivers are held to the same golden modules, so the output must not depend on the driver
// that stores the GDD.
INSTANTIATE_TEST_SUITE_P(Drivers, FormModules, ::testing::Values("DBFNTX", "DBFCDX"));

TEST_F(Forms, LaterFormsContinueTheIdentifiersAndTheTablesStayWhereTheyWere) {
    open(formGdd());
    S_DBSERVER& tables = server("DDTABLES");
    tables.SETORDER(kx::Usual("DDTABLE1"));
    // Puts the table server on a known record under a known order. The generator is handed this
    // same server, so it has to leave the position as it found it; the record number is compared
    // again at the end.
    tables.server().goBottom();
    const long record = tables.server().recNo();
    // Near the end of five digits: identifiers stay whole numbers.
    formControlIdCounter() = 99995;

    EXPECT_EQ(writeAll(), "");
    const auto lines = kxtest::crlfLines(out("FORM2.PRG"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "STATIC DEFINE CUSTEDIT12_FORM_CUSTNO := 99995");
    EXPECT_EQ(lines[8], "STATIC DEFINE CUSTEDIT12_FORM_SC_CUST_NAME := 100005");
    // The same 11 identifiers now run from 99995 to 100005, across the step to six digits, and
    // leave 100006 as the next free number.
    EXPECT_EQ(formControlIdCounter(), 100006);
    EXPECT_EQ(tables.server().recNo(), record);
}

// A form whose table is not in the GDD (or that names none) is still
// written, and the report names it and the table.
TEST_F(Forms, FormOfATableMissingFromTheGddIsWrittenAndReported) {
    // Two ways to have no table: id 00009 has no DDTABLES row, and the second form has an empty
    // TB_ID. Neither may stop the run.
    open({{"DDTABLES", {{"TB_ID", "00001"}, {"DB_ID", "00001"}, {"TB_ALIAS", "CUSTOMER"}}},
          {"DDFORMS", {{"FORM_ID", "00001"}, {"TB_ID", "00009"}, {"FORM_NAME", "GHOST"}, {"FORM_TITLE", "Ghost"}}},
          {"DDFORMS", {{"FORM_ID", "00002"}, {"TB_ID", ""}, {"FORM_NAME", "NONE"}, {"FORM_TITLE", "None"}}},
          control("00001", "00001", 1, "CUSTNO", "", "", 2, 20)});
    EXPECT_EQ(writeAll(), "");
    // What the table would have given is missing from the module.
    EXPECT_THAT(kxtest::crlfLines(out("FORM1.PRG")),
                ::testing::IsSupersetOf({"oDCCUSTNO:FieldSpec := _CUSTNO{}", "self:Use({})"}));
    // Each form gives two lines, the usual one and then the reason, which tells an unknown table
    // id from an empty one.
    EXPECT_THAT(report(), ElementsAre("GHOST1_FORM form has been written to T:\\OUT\\FORM1.PRG",
                                      "GHOST1_FORM form - its table 00009 is not in the GDD: written without a server "
                                      "class and field specifications",
                                      "NONE2_FORM form has been written to T:\\OUT\\FORM2.PRG",
                                      "NONE2_FORM form - it names no table: written without a server class and field "
                                      "specifications"));
}

TEST(FormNames, ClassNamesAndCaptions) {
    struct Case {
        const char* a;
        const char* b;
        const char* result;
    };
    const Case forms[] = {
        {"CUST EDIT", "00012", "CUSTEDIT12_FORM"},
        {"A B C               ", "  012", "ABC12_FORM"},
        {"ZERO", "00000", "ZERO_FORM"},
        {"TEN", "00100", "TEN100_FORM"},
    };
    // Blanks go wherever they stand in the name, and the id counts as a number: 00100 gives 100,
    // while 00000 adds no digits at all.
    for (const Case& c : forms) EXPECT_EQ(FORMNAME(c.a, c.b), c.result) << c.a;
    const Case captions[] = {
        {"CUST_NAME", "", "Cust Name"},
        {"custno", "", "Custno"},
        {"A__B_", "", "A  B "},
        {"_X", "", " X"},
    };
    // Each underscore becomes one blank and nothing is merged or trimmed, so A__B_ has two blanks
    // inside and one at the end. The first letter and a letter after an underscore are capitals,
    // the others small.
    for (const Case& c : captions) EXPECT_EQ(S_PROPERFIELD(c.a), c.result) << c.a;
    EXPECT_EQ(STRING2PIXELS("Name:"), 20);
}

TEST(FormControlTypes, CodesFindTheirRowTrimmedAndExactly) {
    struct Case {
        const char* gtype;
        const char* control;  // nullptr: no row
    };
    const Case cases[] = {
        {"", "SingleLineEdit"}, {"  ", "SingleLineEdit"}, {"M", "MultiLineEdit"}, {"R", "RadioButton"},
        {"P ", "PushButton"},   {"C", "CheckBox"},        {"L", "ListBox"},       {"D", "DropBox"},
        {"CM", "ComboBox"},     {"c", nullptr},           {"X", nullptr},         {" P", nullptr},
    };
    // Blanks after a code are ignored, so "P " finds the push button, but a blank before it or a
    // small letter finds nothing. The whole code must match: CM is not taken for C. A blank code
    // stands for the single-line edit.
    for (const Case& c : cases) {
        const FormControlType* row = formClassFind(c.gtype);
        if (c.control == nullptr) {
            EXPECT_EQ(row, nullptr) << c.gtype;
        } else {
            // Ends the test when the row is missing, since the next line reads through the
            // pointer.
            ASSERT_NE(row, nullptr) << c.gtype;
            EXPECT_STREQ(row->controlClass, c.control) << c.gtype;
        }
    }
}

}  // namespace
}  // namespace korvex
