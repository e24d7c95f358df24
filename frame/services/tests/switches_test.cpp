// The option switches and the module list.
#include "frame/services/modlist.h"
#include "frame/services/options.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// Checks services that keep their state between calls: a switch answers its previous value when
// set, and the module list is one shared list that callers can change in place.
TEST(OptionSwitches, SettingAnswersThePreviousValueAndNoArgumentLeavesItAlone) {
    bool before = CONVERTCLASSES();
    EXPECT_EQ(CONVERTCLASSES(false), before);
    EXPECT_FALSE(CONVERTCLASSES());
    EXPECT_FALSE(CONVERTCLASSES(std::nullopt));
    EXPECT_FALSE(CONVERTCLASSES(true));
    EXPECT_TRUE(CONVERTCLASSES());

    std::string dml = CONVERTDML();
    EXPECT_EQ(CONVERTDML("3"), dml);
    EXPECT_EQ(CONVERTDML(), "3");
    EXPECT_EQ(CONVERTDML(std::nullopt), "3");
    // Puts the starting value back, since the switch outlives this test.
    CONVERTDML(dml);
}

TEST(ModuleList, ResetEmptiesAndAddKeepsOrderWithoutHandle) {
    MODLISTRESET();
    MODLISTADD("C:\\OUT\\MAIN.PRG", "MAIN.PRG");
    MODLISTADD("C:\\OUT\\TABLE1.PRG", "Customers Table");
    ASSERT_EQ(MODLIST().size(), 2u);
    EXPECT_EQ(MODLIST()[1].name, "Customers Table");
    EXPECT_FALSE(MODLIST()[0].handle.has_value());
    // Writes through MODLIST into the shared list; with a copy the next check would fail.
    MODLIST()[0].handle = 42;  // the import fills the list itself
    EXPECT_EQ(MODLIST()[0].handle, 42);
    MODLISTRESET();
    EXPECT_TRUE(MODLIST().empty());
}

}  // namespace
}  // namespace korvex
