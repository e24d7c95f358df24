// S_ESET: each built-in setting's default, the type rules of a change,
// the user settings, and the two name functions.
#include "dbclass/s_eset.h"

#include "platform/macro/compile.h"
#include "platform/value/clipper.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvex {
namespace {

using kx::Usual;

// Each test starts from the defaults.
class Eset : public ::testing::Test {
protected:
    // The settings outlive a single test, so without this reset a value changed in one test would
    // be the starting value of the next.
    void SetUp() override { S_ESETINIT(); }
};

// A setting's value as the tests write it: type letter and text.
std::string show(const Usual& v) {
    // The string starts as one type letter. NIL and code blocks match none of the branches below,
    // so they stay the bare letter, "U" or "B".
    std::string s(1, v.typeLetter());
    if (v.isText()) s += ":" + v.text();
    // Str pads a number with blanks on the left, so LTrim is needed to get "N:5" from the number
    // 5.
    if (v.isNumber()) s += ":" + kx::LTrim(kx::Str(v.number()));
    if (v.isLogical()) s += v.logical() ? ":T" : ":F";
    // An empty date comes out of DToS as eight blanks, which is why the expected dates in the
    // table read "D:" followed by eight blanks.
    if (v.isDate()) s += ":" + kx::DToS(v.date());
    return s;
}

// Compares the whole table row by row and checks that the number-to-name and name-to-number
// functions undo each other.
TEST_F(Eset, EveryBuiltinSettingHasItsNameAndDefault) {
    // clang-format off
    const char* expected[kEsetCount] = {
        "P_ALT_C=L:T", "P_RAMDRIVE=C:", nullptr /* P_FRAME */, "P_QBE=L:F", "P_CLRMODE=C:COLOR",
        "P_COMPANY=C:", "P_HLPDSKNAME=C:", "P_HLPDSKTEL=C:", "P_EDITHELP=L:F", "P_TONEDONE=L:T",
        "P_TONEERROR=L:T", "P_CONFIRM=C:OFF", "P_INSERT=C:OFF", "P_UPPER=L:F", "P_TBREARRANGE=L:F",
        "P_MENUPREFIX=C:", "P_ENCRYPTKEY=C:", "P_BKUPDRIVE=C:A:", "P_BKUPSIZE=N:1457664",
        "P_BKUPDATE=D:        ", "P_COLOR=C:W/B,N/W,N,N,W/B", "P_COLERROR=C:W+/R",
        "P_COLMESSAGE=C:W+/B", "P_COLYESNO=C:N/W", "P_COLSTATUS=C:N/W", "P_COLTITLE=C:W+/B",
        "P_COLLKUP=C:N/BG", "P_COLHELP=C:N/W", "P_SYSTEMNAME=C:KORVEX", "P_SYSVERSION=C:1.0",
        "P_SCRLHS=N:0", "P_SCRRHS=N:79", "P_SCRCHR=C: ", "P_VIEWOBJECT=U", "P_FORMOBJECT=U",
        "P_MENUOBJECT=U", "P_BROWSEBOX=L:T", "P_BROWSETIMEOUT=N:0", "P_FORMREBUILDLIST=L:F",
        "P_CRASHSTATUS=N:0", "P_CRASHIGNORED=N:0", "P_CRASHTOT=N:0", "P_PASSWORDDAYS=N:0",
        "P_PRNNAME=C:LPT1", "P_PRNDEVICE=C:LPT1", "P_PRN2FILE=L:F", "P_DBEXCLUSIVE=C:ON",
        "P_DBLOCKLONG=N:0", "P_DBLOCKSHORT=N:5", "P_DBRECYCLE=L:F", "P_NOTATION=C:AMERICAN",
        "P_NTXBAR=L:T", "P_READBASEDATE=D:        ", "P_READTIMEOUT=N:0", "P_READCTRLWEND=L:T",
        "P_READSAVE=L:F", "P_READCARRYKEY=L:F", "P_READCURSOR=N:0", "P_READENTEREXIT=L:T",
        "P_GETSUBSCRIPT=L:F", "P_VIEW=L:T", "P_ADD=L:T", "P_EDIT=L:T", "P_DELETE=L:T",
        "P_BTSKMODE=N:0", "P_EDITRECORD=L:T", "P_PASSCHRS=C:*", "P_ACCESS=N:0",
        "P_FIELDIVARS=L:F", "P_MENUCTRL=N:0", "P_DD=U", "P_DBSTRUCTCHK=N:0", "P_NTXBARBLOCK=U",
        "P_PROGWINKILL=L:T", "P_PASSWORDVALID=N:0", "P_RPTUNDERLINE=C:-", "P_BRHITTOP=U",
        "P_BRHITBOTTOM=U",
    };
    // clang-format on
    for (int n = 1; n <= kEsetCount; ++n) {
        const std::string name = S_ESETN2C(Usual(n));
        // The round trip comes before the null check, so a setting without a row text still has
        // its name and number tested.
        EXPECT_EQ(S_ESETC2N(Usual(name)), n) << name;
        if (!expected[n - 1]) continue;
        EXPECT_EQ(name + "=" + show(S_ESET(Usual(n))), expected[n - 1]) << n;
    }
    EXPECT_EQ(S_ESETN2C(Usual(3)), "P_FRAME");
    // This value is compared as raw bytes, outside the table, because it is not printable ASCII.
    EXPECT_EQ(S_ESET(Usual(3)).text(), "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA");
}

// The steps run in order on the same settings, so a step's answer is what the step before it on
// that setting left behind. Reordering them breaks the expectations.
TEST_F(Eset, ChangesFollowTheTypeRules) {
    const auto block = kx::macro::compile("{|x| x}");
    struct Step {
        int setting;
        Usual value;
        // Equal answer and after texts in a row mean that the change was refused: the call still
        // answers the current value and reports no error.
        const char* answer;  // the value before
        const char* after;
    };
    const Step steps[] = {
        // 49: a text is no number and the entry has no allowed letters.
        {49, Usual("ten"), "N:5", "N:5"},
        {49, Usual(0), "N:5", "N:0"},
        // 73: empty, so a block is accepted; then a number is refused.
        {73, Usual(kx::CodeblockPtr(block)), "U", "B"},
        {73, Usual(3), "B", "B"},
        // 58: a block through the allowed letters "BNU"; a text is refused.
        {58, Usual(kx::CodeblockPtr(block)), "N:0", "B"},
        {58, Usual("x"), "B", "B"},
        {58, Usual(2), "B", "N:2"},
        // 52: switching index progress off.
        {52, Usual(false), "L:T", "L:F"},
        // NIL is always accepted, and after it any type.
        {12, Usual(), "C:OFF", "U"},
        {12, Usual(1), "U", "N:1"},
    };
    for (const auto& s : steps) {
        // The call with a value answers the old value, so a second call with the number alone is
        // needed to see what was stored. For 49 and 0 the pair is "N:5", then "N:0".
        EXPECT_EQ(show(S_ESET(Usual(s.setting), s.value)), s.answer) << s.setting;
        EXPECT_EQ(show(S_ESET(Usual(s.setting))), s.after) << s.setting;
    }
}

TEST_F(Eset, SettingsOutsideTheTableAnswerNil) {
    for (const Usual& setting : {Usual(0), Usual(79), Usual(-1), Usual(true), Usual()}) {
        EXPECT_TRUE(S_ESET(setting).isNil());
        EXPECT_TRUE(S_ESET(setting, Usual(1)).isNil());
    }
    EXPECT_EQ(show(S_ESET(Usual(1))), "L:T");  // nothing else changed
    EXPECT_EQ(show(S_ESET(Usual(78))), "U");
}

TEST_F(Eset, InitRestoresTheDefaults) {
    // Moves setting 49 away from its default of 5 first, otherwise the check below would pass even
    // if the reset did nothing.
    S_ESET(Usual(49), Usual(9));
    S_ESETINIT();
    EXPECT_EQ(show(S_ESET(Usual(49))), "N:5");
}

// The calls build on each other: the setting must not exist until the first call with a value
// other than NIL creates it.
TEST_F(Eset, UserSettings) {
    // One argument: nothing is created.
    EXPECT_TRUE(S_ESET(Usual("MyTestSetting")).isNil());
    // An explicit NIL counts as no value, so this call creates nothing either.
    EXPECT_TRUE(S_ESET(Usual("MYTESTSETTING"), Usual()).isNil());
    EXPECT_TRUE(S_ESET(Usual("mytestsetting")).isNil());
    // A value creates it; its name is compared upper-cased.
    EXPECT_TRUE(S_ESET(Usual("MyTestSetting"), Usual(1)).isNil());
    EXPECT_EQ(show(S_ESET(Usual("mytestsetting"))), "N:1");
    // The type rules without allowed letters; trailing blanks count.
    EXPECT_EQ(show(S_ESET(Usual("MYTESTSETTING"), Usual("x"))), "N:1");
    // The answer "N:1" shows that the text in the call before was refused, because the number was
    // still in place when 2 was assigned.
    EXPECT_EQ(show(S_ESET(Usual("MYTESTSETTING"), Usual(2))), "N:1");
    // The name with a blank at its end is a different, unknown setting. S_ESETC2N differs here, as
    // it accepts "p_ntxbar " for a built-in name.
    EXPECT_TRUE(S_ESET(Usual("MYTESTSETTING ")).isNil());
    EXPECT_EQ(show(S_ESET(Usual("MYTESTSETTING"))), "N:2");
}

// The third argument attaches a block to a user setting. The recorded list shows both when the
// block runs and which value it receives.
TEST_F(Eset, AUserSettingsOnSetBlockRunsAfterEachChange) {
    std::vector<double> seen;
    class Recorder : public kx::Codeblock {
    public:
        // Holds a reference to the test's vector, so the vector must outlive the block.
        explicit Recorder(std::vector<double>& seen) : seen_(seen) {}
        Usual eval(std::span<const Usual> args) override {
            // -1 stands for a call without arguments and -2 for an argument that is not a number,
            // so a wrong call shows up in the list instead of being lost.
            seen_.push_back(args.empty() ? -1 : args[0].numOr(-2));
            return {};
        }
        std::vector<double>& seen_;
    };
    const auto block = std::make_shared<Recorder>(seen);
    // The block is passed once, at creation. The later calls leave it out and it still runs.
    S_ESET(Usual("ONSETTEST"), Usual(1), Usual(kx::CodeblockPtr(block)));
    EXPECT_TRUE(seen.empty());  // not evaluated when created
    S_ESET(Usual("ONSETTEST"), Usual(2));
    // A text is refused because the setting holds a number, and a refused change must not run the
    // block.
    S_ESET(Usual("ONSETTEST"), Usual("refused"));
    S_ESET(Usual("ONSETTEST"), Usual(3));
    // The block receives the new value: with the old one the list would be 1, 2 instead of 2, 3.
    EXPECT_EQ(seen, (std::vector<double>{2, 3}));
}

// Name lookup ignores case and blanks at the end, but a blank in front makes the name unknown.
// Unknown names and arguments that are not text give 0.
TEST_F(Eset, NameFunctions) {
    struct Case {
        Usual name;
        int number;
    };
    // clang-format off
    const Case byName[] = {
        {Usual("p_ntxbar "), 52}, {Usual("P_NTXBAR"), 52}, {Usual(" P_NTXBAR"), 0},
        {Usual("P_NOSUCH"), 0},   {Usual(52), 0},          {Usual(), 0},
        {Usual("P_ALT_C"), 1},    {Usual("P_BRHITBOTTOM"), 78},
    };
    // clang-format on
    for (const auto& c : byName) EXPECT_EQ(S_ESETC2N(c.name), c.number);
    EXPECT_EQ(S_ESETN2C(Usual(52)), "P_NTXBAR");
    EXPECT_EQ(S_ESETN2C(Usual(0)), "");
    EXPECT_EQ(S_ESETN2C(Usual(79)), "");
    // A text of digits is not converted to a number, so it gives the same empty name as a number
    // outside the table.
    EXPECT_EQ(S_ESETN2C(Usual("52")), "");
}

TEST_F(Eset, EncryptKeyComesFromTheEnvironmentUpperCased) {
    ::setenv("KORVEX_ENCRYPTKEY", "secret-one", 1);
    // The environment variable is read during initialisation, so it must be set before this call.
    // SetUp has already run by then, without it.
    S_ESETINIT();
    EXPECT_EQ(S_ESET(Usual(17)).text(), "SECRET-ONE");
    ::unsetenv("KORVEX_ENCRYPTKEY");
    // Initialises again after the variable is removed, which shows that the earlier key does not
    // survive a reset.
    S_ESETINIT();
    EXPECT_EQ(S_ESET(Usual(17)).text(), "");
}

}  // namespace
}  // namespace korvex
