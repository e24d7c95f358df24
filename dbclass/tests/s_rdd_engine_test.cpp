// The NTX descriptor over a real work area of the xBase engine: the orders
// of an open table read back as index specifications.
#include "dbclass/s_rdd.h"
#include "platform/rdd/workareas.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

using kx::Usual;

class EngineArea : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, also when an ASSERT has left the test
    // early, so the areas are closed while dir_ still exists.
    void TearDown() override { kx::rdd::DBCloseAll(); }
    std::string file(const std::string& name) const { return dir_ / name; }

    kxtest::TempDir dir_;
};

TEST_F(EngineArea, OrdersBecomeIndexSpecifications) {
    const std::string table = file("CUSTOMER.DBF");
    ASSERT_TRUE(kx::rdd::DBCreate(table, {{"NAME", 'C', 20, 0}, {"CITY", 'C', 15, 0}}, "DBFNTX"));
    ASSERT_GT(kx::rdd::DBUseArea(table, {"DBFNTX", "", false, false}), 0);

    // No orders yet.
    EXPECT_TRUE(S_RDDNTX().WORKAREA2INDEXES().empty());

    // The order of creation fixes the order numbers: BYNAME becomes 1 and BYCITY becomes 2, and
    // the expected arrays follow that sequence.
    ASSERT_TRUE(kx::rdd::OrdCreate(file("BYNAME.NTX"), "BYNAME", "UPPER(NAME)", Usual()));
    ASSERT_TRUE(kx::rdd::OrdCreate(file("BYCITY.NTX"), "BYCITY", "CITY+NAME", Usual()));
    const S_RDDNTX ntx;
    const auto specs = ntx.WORKAREA2INDEXES();
    ASSERT_EQ(specs.size(), 2u);
    const char* keys[] = {"UPPER(NAME)", "CITY+NAME"};
    // The names are not those of the index files on disk. They are built from CUSTOMER, cut to
    // seven characters, and the order number, so BYNAME.NTX is answered as CUSTOME1.
    const char* files[] = {"CUSTOME1", "CUSTOME2"};
    for (std::size_t i = 0; i < specs.size(); ++i) {
        EXPECT_EQ(specs[i]->FILENAME(), files[i]);
        EXPECT_EQ(specs[i]->KEY.EXPR, keys[i]);
    }
    EXPECT_EQ(ntx.WORKAREA2TAGLIST(), (std::vector<std::string>{"BYNAME", "BYCITY"}));

    const Usual structure = ntx.WORKAREA2STRUCT();
    ASSERT_TRUE(structure.isArray());
    // One element for each field of the table, NAME and CITY.
    EXPECT_EQ(structure.elements().size(), 2u);
}

}  // namespace
}  // namespace korvex
