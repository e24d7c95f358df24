// The class syntax converters, one table per converter, and the class
// name each creation line leaves for the METHOD lines after it.
#include "translator/conv_class.h"
#include "translator/tests/translator_fixture.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using Lines = std::vector<std::string>;

// Creation lines lose their indentation: "  CREATE CLASS Order FROM Base" comes back starting at
// CLASS. The blanks or TAB after the class name survive, as "CLASS Order\tFROM Base" shows, while
// CLASS and INHERIT are each followed by two blanks.
TEST(ClassSyntax, CreationLinesBecomeClassInheritAndNameTheClass) {
    const struct {
        const char* line;
        const char* expected;
        const char* className;
    } cases[] = {
        {"CLASS Customer FROM Person", "CLASS  Customer INHERIT  Person", "Customer"},
        {"  CREATE CLASS Order FROM Base", "CLASS  Order INHERIT  Base", "Order"},
        {"S_CLSCREATE Order S_CLSINHERIT Base", "CLASS  Order INHERIT  Base", "Order"},
        {"class Order from Base", "CLASS  Order INHERIT  Base", "Order"},
        {"CLASS Order", "CLASS  Order", "Order"},
        {"CLASS Order   ", "CLASS  Order   ", "Order"},
        {"CLASS Order\tFROM Base", "CLASS  Order\tINHERIT  Base", "Order"},
        // Keywords inside names are names.
        {"S_CLSCREATE SubClass S_CLSINHERIT Base", "CLASS  SubClass INHERIT  Base", "SubClass"},
        {"CLASS FromDate FROM Base", "CLASS  FromDate INHERIT  Base", "FromDate"},
        {"CLASS Wherefrom", "CLASS  Wherefrom", "Wherefrom"},
        // A comment inherits nothing and stays at the end.
        {"CLASS Order // made from scratch", "CLASS  Order // made from scratch", "Order"},
        {"CLASS Order FROM Base // see from", "CLASS  Order INHERIT  Base // see from", "Order"},
    };
    for (const auto& c : cases) {
        // Seeded with a name that no row expects, so a converter that leaves the argument
        // untouched fails the second comparison.
        std::string className = "UNKNOWN";
        EXPECT_EQ(CONVLINECCREATE(c.line, className), c.expected) << c.line;
        EXPECT_EQ(className, c.className) << c.line;
    }
    // A word that merely begins with CLASS creates nothing. The name from an earlier creation line
    // must survive it, or the METHOD lines that follow would be given the wrong class.
    std::string className = "Before";
    EXPECT_EQ(CONVLINECCREATE("CLASSIFY x", className), "CLASSIFY x");
    EXPECT_EQ(className, "Before");
}

// Visibility::None gives EXPORT, the same as Visibility::Export. Indentation is kept here, and a
// TAB after VAR becomes one blank.
TEST(ClassSyntax, VarLinesTakeTheVisibilityInForce) {
    const struct {
        const char* line;
        Visibility visibility;
        const char* expected;
    } cases[] = {
        {"VAR nTotal", Visibility::None, "EXPORT nTotal"},
        {"   VAR nTotal", Visibility::Export, "   EXPORT nTotal"},
        {"   var nTotal, nCount", Visibility::Protect, "   PROTECT nTotal, nCount"},
        {"VAR\tnTotal", Visibility::Protect, "PROTECT nTotal"},
    };
    for (const auto& c : cases) EXPECT_EQ(CONVLINECVAR(c.line, c.visibility), c.expected) << c.line;
}

class Methods : public kxtest::TranslatorTest {};

// The CLASS clause goes in front of a trailing // or && comment, since behind it the clause would
// be comment text. For the same reason a CLASS inside the comment does not count as one already
// present. The underscore form also drops its indentation, which plain METHOD lines keep.
TEST_F(Methods, MethodLinesNameTheirClassAndUnderscoreMethodsBecomeAssigns) {
    const struct {
        const char* line;
        const char* expected;
        // Lines this row alone must add to the report; an empty list demands that the conversion
        // reports nothing.
        Lines report;
        // clang-format off
    } cases[] = {
        {"METHOD Show(lForce) // draw", "METHOD Show(lForce) CLASS Customer // draw", {}},
        {"  METHOD Show", "  METHOD Show CLASS Customer", {}},
        {"METHOD Show CLASS Customer", "METHOD Show CLASS Customer", {}},
        {"METHOD Show() && draw", "METHOD Show() CLASS Customer && draw", {}},
        {"METHOD Show() // CLASS Other", "METHOD Show() CLASS Customer // CLASS Other", {}},
        {"METHOD _Name(cName)", "ASSIGN Name(cName) CLASS Customer",
         {"\tName(cName) ASSIGN method found, ACCESS method must be found manually"}},
        {"   METHOD _Name(cName) // setter", "ASSIGN Name(cName) CLASS Customer // setter",
         {"\tName(cName) ASSIGN method found, ACCESS method must be found manually"}},
        // Only a parameter list that goes on after its ")" could ask for a
        // super call, and none is made: the line is converted as any other.
        {"METHOD Show(a), b", "METHOD Show(a), b CLASS Customer", {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The report is started afresh for each row. Otherwise the second underscore row would
        // also find the line written by the first.
        INFOREPORTDESTROY();
        INFOREPORTNEW("T:\\");
        EXPECT_EQ(CONVLINECMETHOD(c.line, "Customer"), c.expected);
        EXPECT_EQ(report(), c.report);
    }
}

// New turns into INIT when a parameter list follows, even an empty one; the bare name stays New.
// The whole name has to match, so Renew(x) is left alone.
TEST(ClassSyntax, TheConstructorNewBecomesInit) {
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"CONSTRUCTOR New(cName)", "METHOD INIT(cName) CLASS Customer"},
        {"  constructor new()", "  METHOD INIT() CLASS Customer"},
        {"CONSTRUCTOR New", "METHOD New CLASS Customer"},
        {"CONSTRUCTOR Renew(x)", "METHOD Renew(x) CLASS Customer"},
        {"CONSTRUCTOR New(c) CLASS Other", "METHOD INIT(c) CLASS Other"},
    };
    // The class passed in is used when the line names none, which is why "CLASS Other" wins over
    // Customer in the last row.
    for (const auto& c : cases) EXPECT_EQ(CONVLINECLSCONSTRUCTOR(c.line, "Customer"), c.expected) << c.line;
}

// The form with parentheses gives a lower-case super, the bare form keeps its spelling. Replaced
// text is matched again: "SELF:SELF:SUPER()()" first becomes "SELF:super()" and then "super".
TEST(ClassSyntax, SelfSuperBecomesSuper) {
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"SELF:SUPER():Init()", "super:Init()"},
        {"  Self:Super:Show()", "  Super:Show()"},
        {"SELF:SUPER():SELF:SUPER()", "super:super"},
        {"x := self:super():Get(1) + Self:Super:Get(2)", "x := super:Get(1) + Super:Get(2)"},
        {"SELF:SELF:SUPER()()", "super"},
        // Names that merely begin or end with it stay.
        {"Self:SuperUser := .T.", "Self:SuperUser := .T."},
        {"oMySelf:Super:Show()", "oMySelf:Super:Show()"},
    };
    for (const auto& c : cases) EXPECT_EQ(CONVLINECLSSUPER(c.line), c.expected) << c.line;
}

}  // namespace
}  // namespace korvex
