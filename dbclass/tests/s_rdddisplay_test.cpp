// DISPLAY: the capability report of a driver descriptor, line by line.
#include "dbclass/s_rdd.h"

#include "dbclass/tests/s_rdd_fakes.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;

// Checks the text that displayLines() builds from a driver descriptor. One test compares the
// complete report of S_RDDNTX, so the wording, the padding, the number of lines and their order
// all count. The other fills a probe descriptor with unusual values and looks up single lines,
// where only the last line's position matters. The tests share no state.
TEST(S_RDDDISPLAY, NtxDescriptor) {
    kxtest::FakeWorkArea area("CUST", {});
    // Trailing blanks belong to the expected text: the empty VariFields value still leaves the
    // blanks after its colon, and a field type without a physical form ends in blanks after Yes.
    // The empty string at the end stands for a last blank line and is compared too.
    const std::vector<std::string> expected = {
        "Driver               :  DBFNTX",
        "Version              :  Test run time 1.0",
        "Extension            :  DBF",
        "Description          :  CA-Clipper DBF / DBT / NTX Driver",
        "Can Read/Write ?     :  Yes",
        "Can Read Only ?      :  Yes",
        "Can share ?          :  Yes",
        "Can append ?         :  Yes",
        "Can delete ?         :  Yes",
        "Can recycle ?        :  Yes",
        "VariFields           :  ",
        "Can Filter Opt ?     :  No",
        "Can FLock ?          :  Yes",
        "MultiRecLocks ?      :  Yes",
        "Transaction Support ?:  No",
        "Logical Records ?    :  Yes",
        "Range Support ?      :  No",
        "Memo Support ?       :  Yes",
        "Memo Extension       :  DBT",
        "RDDType              :  Full",
        "Max bags/area        :  15",
        "Orders Max           :  15",
        "",
        "Data Types :-",
        "    Name                        Length         Decimals     Symbolic  Physical",
        "C     Character                 Create (255)   Fixed  (0)     Yes     ",
        "N     Numeric                   Create (19)    Create (17)    Yes     ",
        "D     Date                      Fixed  (8)     Fixed  (0)     Yes     ",
        "L     Logical                   Fixed  (1)     Fixed  (0)     Yes     ",
        "M     Memo                      Fixed  (10)    Fixed  (0)     Yes     ",
        "",
        "Index Types :-",
        "   Extension              :  NTX",
        "   Index Class            :  S_INDEXSPEC",
        "   Orders Per Bag         :  1",
        "   Direct Tag Support     :  Yes",
        "   Direct Tag Persistence :  Yes",
        "   FOR Support            :  Yes",
        "   WHILE Support          :  Yes",
        "   DESCEND Support        :  Yes",
        "   Production Support     :  No",
        "   Non-Production Support :  Yes",
        "   Expression Support     :  Yes",
        "   Index Progress Support :  Yes",
        "   Key Expression Max Len.:  256",
        "   Key Value Max Length   :  256",
        "   FOR Expression Max Len.:  256",
        "",
    };
    EXPECT_EQ(S_RDDNTX().displayLines(), expected);
}

// A descriptor without index types, with counted capabilities, variable
// fields, another driver type and a field type stored in another form.
TEST(S_RDDDISPLAY, OtherValues) {
    // Overriding DATATYPES() lets the test choose the field types, while the other members keep
    // the S_RDD defaults unless set below. The vector is returned by value, so a later change to
    // types shows only in the next displayLines() call.
    struct Probe : S_RDD {
        std::vector<RddFieldTypePtr> DATATYPES() const override { return types; }
        std::vector<RddFieldTypePtr> types;
    } d;
    d.DRIVER = "X";
    // A count is shown behind the answer, and its sign picks the word: 3 gives "Yes (3)" and -2
    // gives "No (-2)".
    d.CANSHARE = 3;
    d.CANRECYCLE = -2;
    d.VARIFIELDS = {"C", "M"};
    d.RDDTYPE = 7;
    // The last three arguments are the stored form and fill the Physical column as "C  8  0".
    auto physical = std::make_shared<S_RDDFTYPE>("D", "Date", 8, 0, 1, std::string("C"), 8, 0);
    // A length of -2 prints as Runtime, here with the trailing 100 in brackets; the decimals, also
    // -2, print without a number. The 0 after them turns Symbolic to No.
    auto runtime = std::make_shared<S_RDDFTYPE>("X", "Blob", -2, -2, 0, std::nullopt, std::nullopt, std::nullopt, 100);
    auto creation = std::make_shared<S_RDDFTYPE>("Y", "Any", -1, -1);
    d.types = {physical, runtime, creation};
    const auto lines = d.displayLines();
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_TRUE(has("Can share ?          :  Yes (3)"));
    EXPECT_TRUE(has("Can recycle ?        :  No (-2)"));
    EXPECT_TRUE(has("VariFields           :  C, M"));
    EXPECT_TRUE(has("RDDType              :           7"));
    EXPECT_TRUE(has("D     Date                      Fixed  (8)     Fixed  (0)     Yes     C  8  0"));
    EXPECT_TRUE(has("X     Blob                      Runtime(100)   Runtime        No      "));
    EXPECT_TRUE(has("Y     Any                       Creation time  Creation time  Yes     "));
    EXPECT_EQ(lines.back(), "No Index Types");

    // The earlier lines are a separate copy, so the report has to be built again to show the empty
    // list.
    d.types.clear();
    EXPECT_TRUE([&] {
        const auto l = d.displayLines();
        return std::find(l.begin(), l.end(), "No Data Types") != l.end();
    }());
}

}  // namespace
}  // namespace korvex
