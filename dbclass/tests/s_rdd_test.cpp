// Driver descriptors: S_RDD and S_RDDNTX after creation, their operations,
// field types, index types and the NTX index-size rule, and the work area
// read back as index specifications.
#include "dbclass/s_rdd.h"

#include "dbclass/tests/s_rdd_fakes.h"
#include "platform/error/error.h"
#include "platform/macro/compile.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;
using kxtest::FakeClasses;
using kxtest::FakeObject;
using kxtest::FakeWorkArea;

TEST(S_RDD, InitValues) {
    const S_RDD d(Usual("ABC"), Usual("A driver"), Usual(), Usual("2.0"));
    EXPECT_EQ(d.DRIVER, "ABC");
    EXPECT_EQ(d.DESCRIPTION, "A driver");
    EXPECT_EQ(d.VERSION, "2.0");
    EXPECT_EQ(d.EXTENSION, "");
    // The members are copied into an array so that one loop can check them; a failure prints the
    // value but not which member it came from.
    const int ones[] = {d.CANREADWRITE, d.CANREADONLY, d.CANSHARE, d.CANDELETE, d.CANAPPEND, d.CANFLOCK, d.RDDTYPE};
    for (int v : ones) EXPECT_EQ(v, 1);
    const int zeros[] = {d.CANRECYCLE,   d.CANFILTEROPTIMIZE, d.MULTIRECLOCKS, d.LOGRECSUPPORT,
                         d.RANGESUPPORT, d.MEMOSUPPORT,       d.BAGSMAX,       d.TXSUPPORT};
    for (int v : zeros) EXPECT_EQ(v, 0);
    EXPECT_TRUE(d.INDEXTYPES.empty() && d.VARIFIELDS.empty() && d.PARENTDRIVERS.empty() && d.DRIVERALTERNATE.empty());
    EXPECT_FALSE(d.CREATEBLOCK || d.INHERITBLOCK);
    EXPECT_EQ(d.tableClassText(), "");

    const S_RDD generic;
    EXPECT_EQ(generic.DRIVER, "");
    EXPECT_EQ(generic.RDDTYPE, rddtype::full);
    // A value that is no text counts as not given.
    EXPECT_EQ(S_RDD(Usual(5)).DRIVER, "");
}

TEST(S_RDDNTX, InitValues) {
    // The area must exist before the descriptor is created, because the VERSION expected below
    // comes from the hook it installs.
    FakeWorkArea area("CUST", {});
    const S_RDDNTX ntx;
    EXPECT_EQ(ntx.DRIVER, "DBFNTX");
    EXPECT_EQ(ntx.VERSION, "Test run time 1.0");
    EXPECT_EQ(ntx.EXTENSION, "DBF");
    EXPECT_EQ(ntx.DESCRIPTION, "CA-Clipper DBF / DBT / NTX Driver");
    EXPECT_EQ(ntx.CANRECYCLE, 1);
    EXPECT_EQ(ntx.MEMOSUPPORT, 1);
    EXPECT_EQ(ntx.MEMOEXTENSION, "DBT");
    EXPECT_EQ(ntx.MULTIRECLOCKS, 1);
    EXPECT_EQ(ntx.LOGRECSUPPORT, 1);
    EXPECT_EQ(ntx.BAGSMAX, 15);
    EXPECT_EQ(ntx.RANGESUPPORT, 0);
    EXPECT_EQ(ntx.tableClassText(), "S_TABLESPEC()");
    EXPECT_EQ(ntx.className(), "S_RDDNTX");
    // The list must have its one entry before the reference below is taken from it.
    ASSERT_EQ(ntx.INDEXTYPES.size(), 1u);
    const S_RDDINDEX& t = *ntx.INDEXTYPES[0];
    EXPECT_EQ(t.EXTENSION, "NTX");
    ASSERT_TRUE(t.INDEXCLASS.isObject());
    EXPECT_EQ(t.INDEXCLASS.object()->className(), "S_INDEXSPEC");
    // clang-format off
    const std::pair<int, int> fields[] = {
        {t.ORDERSPERBAG, 1},   {t.TAGSUPPORT, 1},     {t.TAGPERSISTENCE, 1},
        {t.FORSUPPORT, 1},     {t.WHILESUPPORT, 1},   {t.DESCENDSUPPORT, 1},
        {t.PRODUCTIONSUPPORT, 0}, {t.NONPRODUCTIONSUPPORT, 1}, {t.EXPRSUPPORT, 1},
        {t.IPROGRESSSUPPORT, 1}, {t.KEYEXPRMAXLEN, 256}, {t.KEYVALMAXLEN, 256},
        {t.FOREXPRMAXLEN, 256},
    };
    // clang-format on
    for (const auto& [value, expected] : fields) EXPECT_EQ(value, expected);
    EXPECT_TRUE(t.ISIZEBLOCK);

    // Arguments that are given replace the defaults checked above; the third is the table class
    // text.
    const S_RDDNTX named(Usual("MYNTX"), Usual("Mine"), Usual("MYTABLE()"));
    EXPECT_EQ(named.DRIVER, "MYNTX");
    EXPECT_EQ(named.DESCRIPTION, "Mine");
    EXPECT_EQ(named.tableClassText(), "MYTABLE()");
}

// ORDERSMAX follows the index types: none gives 0, and S_RDDNTX gives 15, which agrees with its 15
// bags of one order each. The compound descriptor sets no BAGSMAX here and answers the 50 given to
// its single type.
TEST(S_RDD, OrdersMaxAndIndexTypes) {
    S_RDD none;
    EXPECT_EQ(none.ORDERSMAX(), 0);
    EXPECT_EQ(none.INDEXPRIMARY(), nullptr);
    EXPECT_EQ(none.INDEXSECONDARY(), nullptr);

    S_RDDNTX ntx;
    EXPECT_EQ(ntx.ORDERSMAX(), 15);

    S_RDD compound;
    const auto cdx = std::make_shared<S_RDDINDEX>("CDX", Usual(), 50);
    compound.INDEXTYPES = {cdx};
    EXPECT_EQ(compound.ORDERSMAX(), 50);
    // Comparing the pointers checks that the descriptor hands out the listed object itself and not
    // an equal copy.
    EXPECT_EQ(compound.INDEXPRIMARY(), cdx);
    EXPECT_EQ(compound.INDEXSECONDARY(), cdx);  // only one: the first
    const auto idx = std::make_shared<S_RDDINDEX>("IDX");
    compound.INDEXTYPES.push_back(idx);
    EXPECT_EQ(compound.INDEXSECONDARY(), idx);
}

TEST(S_RDD, FieldTypes) {
    struct Row {
        const char* type;
        const char* name;
        int len, dec;
        std::optional<int> maxLen, maxDec;
    };
    // The order matters, since rows are matched to the lists by position. The first four are the
    // types of the base descriptor, and the memo row is the one S_RDDNTX adds. An empty maximum
    // means that the type holds none.
    const Row standard[] = {
        {"C", "Character", -1, 0, 255, 0},
        {"N", "Numeric", -1, -1, 19, 17},
        {"D", "Date", 8, 0, std::nullopt, std::nullopt},
        {"L", "Logical", 1, 0, std::nullopt, std::nullopt},
        {"M", "Memo", 10, 0, 65535, std::nullopt},
    };
    const S_RDD base;
    const S_RDDNTX ntx;
    const auto baseTypes = base.DATATYPES();
    const auto ntxTypes = ntx.DATATYPES();
    ASSERT_EQ(baseTypes.size(), 4u);
    // The loop below runs over this list and indexes the five rows above, so another size must end
    // the test first.
    ASSERT_EQ(ntxTypes.size(), 5u);
    for (std::size_t i = 0; i < ntxTypes.size(); ++i) {
        const auto& t = *ntxTypes[i];
        EXPECT_EQ(t.TYPE, standard[i].type);
        EXPECT_EQ(t.NAME, standard[i].name);
        EXPECT_EQ(t.LEN, standard[i].len);
        EXPECT_EQ(t.DEC, standard[i].dec);
        EXPECT_EQ(t.MAXLEN, standard[i].maxLen);
        EXPECT_EQ(t.MAXDEC, standard[i].maxDec);
        EXPECT_EQ(t.SYMBOLIC, 1);
        EXPECT_EQ(t.PHYSICALDIFFERENCE(), 0);
        // The four standard types are the same objects in both lists.
        if (i < 4) {
            EXPECT_EQ(ntxTypes[i], baseTypes[i]);
        }
    }
    // Each call makes a new array of the shared objects.
    EXPECT_EQ(base.DATATYPES()[0], baseTypes[0]);

    // A type that is not in the descriptor's own list gives no value rather than 0. The memo type
    // is therefore unknown to the base, and a lower-case "c" does not match "C".
    EXPECT_EQ(ntx.TYPESYMBOLIC("M"), 1);
    EXPECT_EQ(base.TYPESYMBOLIC("M"), std::nullopt);
    EXPECT_EQ(base.TYPESYMBOLIC("c"), std::nullopt);
}

TEST(S_RDDFTYPE, PhysicalValues) {
    // No physical values are given, so the three getters answer the type's own type, length and
    // decimals, and there is no difference to report.
    S_RDDFTYPE t("M", "Memo", 10, 0);
    EXPECT_EQ(t.PHYSICALTYPE(), "M");
    EXPECT_EQ(t.PHYSICALLEN(), 10);
    EXPECT_EQ(t.PHYSICALDEC(), 0);
    EXPECT_EQ(t.PHYSICALDIFFERENCE(), 0);
    t.PHYSICALTYPE(Usual(4));   // no text: nothing
    t.PHYSICALLEN(Usual("4"));  // no number: nothing
    EXPECT_EQ(t.PHYSICALDIFFERENCE(), 0);
    // Each physical value is set by itself. The decimals are not touched and still answer 0, while
    // the new type and length turn PHYSICALDIFFERENCE to 1.
    t.PHYSICALTYPE(Usual("C"));
    t.PHYSICALLEN(Usual(4));
    EXPECT_EQ(t.PHYSICALTYPE(), "C");
    EXPECT_EQ(t.PHYSICALLEN(), 4);
    EXPECT_EQ(t.PHYSICALDEC(), 0);
    EXPECT_EQ(t.PHYSICALDIFFERENCE(), 1);
    // Length and decimals equal the type's own 8 and 0, so the type letter alone is enough to
    // count as a difference.
    const S_RDDFTYPE given("D", "Date", 8, 0, 0, std::string("C"), 8, 0);
    EXPECT_EQ(given.SYMBOLIC, 0);
    EXPECT_EQ(given.PHYSICALDIFFERENCE(), 1);
}

TEST(S_RDDINDEX, IndexSize) {
    const S_RDDINDEX plain;
    // Without a rule of its own, an index type estimates records times key length, here 100 * 10 =
    // 1000. A value that is not a number gives nil.
    EXPECT_EQ(plain.INDEXSIZE(Usual(100), Usual(10)).num(), 1000);
    EXPECT_TRUE(plain.INDEXSIZE(Usual("x"), Usual(10)).isNil());

    // The NTX rule counts pages of 1024 bytes and adds two. With h = 25, 100 records take 100 / 25
    // = 4 pages in mode 1, so 6 * 1024 = 6144. Mode 2 puts twice as many on a page and drops the
    // fraction: 110 / 50 = 2.2 becomes 2, which gives 4096. Mode 1 keeps the fraction, so 110
    // records count as 4.4 pages.
    const auto ntx = ntxIndexType();
    struct Case {
        Usual records, keyLength, mode;
        std::optional<double> size;
    };
    // clang-format off
    const Case cases[] = {
        {Usual(100), Usual(10), Usual(2), (2 + 2) * 1024.0},     // h = 25
        {Usual(100), Usual(10), Usual(1), (4 + 2) * 1024.0},
        {Usual(100), Usual(10), Usual(), (4 + 2) * 1024.0},      // mode defaults to 1
        {Usual(100), Usual(10), Usual("2"), (4 + 2) * 1024.0},   // no number: 1
        {Usual(110), Usual(10), Usual(1), (4.4 + 2) * 1024.0},   // not rounded
        {Usual(110), Usual(10), Usual(2), (2 + 2) * 1024.0},     // whole pages
        {Usual(10), Usual(256), Usual(1), (10 + 2) * 1024.0},    // h = 1
        {Usual(10), Usual(330), Usual(1), (10 + 2) * 1024.0},    // still h = 1
        {Usual(10), Usual(331), Usual(1), std::nullopt},         // h = 0: no value
        {Usual(10), Usual(-10), Usual(1), std::nullopt},
        {Usual(), Usual(10), Usual(1), std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Usual size = ntx->INDEXSIZE(c.records, c.keyLength, c.mode);
        // No expected size means that the rule must answer nil, as it does when h would be 0, the
        // key length is negative or the record count is missing.
        if (!c.size) {
            EXPECT_TRUE(size.isNil());
            continue;
        }
        ASSERT_TRUE(size.isNumber());
        EXPECT_DOUBLE_EQ(size.num(), *c.size);
    }
}

TEST(S_RDD, SetInheritAndDriver) {
    FakeWorkArea area("CUST", {});
    S_RDD d;
    // Without an INHERITBLOCK there is nothing to evaluate and the answer is nil. With one, the
    // argument is passed to the block: VALTYPE of 1 is "N", so the text becomes "NHOST".
    EXPECT_TRUE(d.SETINHERIT(Usual(1)).isNil());
    d.INHERITBLOCK = kx::macro::compile("{|x| VALTYPE(x) + \"HOST\"}");
    EXPECT_EQ(d.SETINHERIT(Usual(1)).text(), "NHOST");
    // Called without an argument, SETDRIVER only reports the current driver. With one it switches
    // and answers the driver before the change, so "DBFNTX" comes back twice.
    EXPECT_EQ(d.SETDRIVER(), "DBFNTX");
    EXPECT_EQ(d.SETDRIVER(Usual("DBFCDX")), "DBFNTX");
    EXPECT_EQ(area.driver, "DBFCDX");
    EXPECT_EQ(S_VERSION(), "Test run time 1.0");
    // These calls have no result to check; on a base descriptor they only have to return.
    d.TXBEGIN();
    d.TXROLLBACK();
    d.TXEND();
}

TEST(S_RDD, TableClass) {
    // TABLECLASS runs the stored text "S_TABLESPEC()" through the expression compiler, so the
    // function must be registered before the call and for as long as the test makes objects.
    FakeClasses classes;
    S_RDDNTX ntx;
    const kx::Usual made = ntx.TABLECLASS();
    ASSERT_TRUE(made.isObject());
    EXPECT_EQ(made.object()->className(), "S_TABLESPEC");

    S_RDD d;
    EXPECT_TRUE(d.TABLECLASS().isNil());  // no text: nothing to make
    // An object is not kept as such: its class name with "()" appended becomes the text. A number
    // is ignored and leaves the text as it was, and a text replaces it unchanged.
    d.TABLECLASS(Usual(kx::ObjectPtr(std::make_shared<FakeObject>("S_TABLESPEC"))));
    EXPECT_EQ(d.tableClassText(), "S_TABLESPEC()");
    d.TABLECLASS(Usual(3));
    EXPECT_EQ(d.tableClassText(), "S_TABLESPEC()");
    d.TABLECLASS(Usual("OTHER()"));
    EXPECT_EQ(d.tableClassText(), "OTHER()");
}

// File names are made from the alias and the order number within eight characters, so "CUSTOMER"
// loses its last letter and order 1 becomes "CUSTOME1". The work area answers an empty key for
// order 3, and the list holds just the two orders before it.
TEST(S_RDDNTX, WorkAreaToIndexes) {
    FakeWorkArea area("CUSTOMER", {{"UPPER(NAME)", "A"}, {"CITY", "B"}});
    const S_RDDNTX ntx;
    const auto specs = ntx.WORKAREA2INDEXES();
    ASSERT_EQ(specs.size(), 2u);
    const char* files[] = {"CUSTOME1", "CUSTOME2"};
    const char* keys[] = {"UPPER(NAME)", "CITY"};
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const S_INDEXSPEC& spec = *specs[i];
        EXPECT_EQ(spec.FILENAME(), files[i]);
        EXPECT_EQ(spec.ORDER, int(i + 1));
        EXPECT_EQ(spec.KEY.EXPR, keys[i]);
        // This must be fatal because the block is dereferenced next. Its text is the key
        // expression wrapped as a block, for example "{||CITY}".
        ASSERT_NE(spec.KEY.BLOCK, nullptr);
        EXPECT_EQ(spec.KEY.BLOCK->text(), "{||" + std::string(keys[i]) + "}");
        // Nothing else is set.
        EXPECT_EQ(spec.TABLE, nullptr);
        EXPECT_EQ(spec.EXTENSION, ".NTX");
        EXPECT_FALSE(spec.UNIQUE || spec.DESCEND);
        EXPECT_EQ(spec.FORCONDITION.BLOCK, nullptr);
    }
    EXPECT_EQ(ntx.WORKAREA2TAGLIST(), (std::vector<std::string>{"A", "B"}));
    // The base descriptor reads no orders.
    EXPECT_TRUE(S_RDD().WORKAREA2TAGLIST().empty());
}

// Here the first order already has an empty key, and both lists come back empty instead of holding
// a blank entry.
TEST(S_RDDNTX, WorkAreaWithoutOrders) {
    FakeWorkArea area("CUSTOMER", {});
    EXPECT_TRUE(S_RDDNTX().WORKAREA2INDEXES().empty());
    EXPECT_TRUE(S_RDDNTX().WORKAREA2TAGLIST().empty());
}

// Nil counts as no. The numbers 1 and 0 give the bare word, and other whole numbers add their
// value, with the sign choosing the word: 15 gives "Yes (15)" and -2 gives "No (-2)". A fraction
// or a text gives nil.
TEST(S_RDDYESNO, ReportTexts) {
    struct Case {
        Usual value;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {Usual(), "No"},
        {Usual(true), "Yes"},
        {Usual(false), "No"},
        {Usual(1), "Yes"},
        {Usual(0), "No"},
        {Usual(15), "Yes (15)"},
        {Usual(-2), "No (-2)"},
        {Usual(kx::Number(0.5, 10, 1)), std::nullopt},
        {Usual("Yes"), std::nullopt},
    };
    for (const auto& c : cases) {
        const Usual r = S_RDDYESNO(c.value);
        if (c.text) {
            // The fallback text matches none of the expected ones, so a result that is not a text
            // fails the comparison with a readable message.
            EXPECT_EQ(r.textOr("<none>"), *c.text);
        } else {
            EXPECT_TRUE(r.isNil());
        }
    }
    EXPECT_TRUE(S_ISBLOCK(Usual(kx::CodeblockPtr(kx::macro::compile("1")))));
    // A text that merely looks like a block is still a text; only a compiled block counts.
    EXPECT_FALSE(S_ISBLOCK(Usual("{|| 1}")));
}

}  // namespace
}  // namespace korvex
