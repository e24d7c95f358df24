// The GDD description as GDGDDATABASE builds it, against a reviewed
// golden listing of every table, field and order; the schema's own rules;
// and the life of the one kept description.
#include "dictionary/gdd/schema.h"
#include "dictionary/gdd/database.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace korvex {
namespace {

std::string flag(bool b) { return b ? "T" : "F"; }
std::string usualText(const kx::Usual& u) {
    if (u.isText()) return u.text();
    if (u.isNumber()) return std::to_string(static_cast<long>(u.num()));
    return u.isNil() ? "NIL" : "?";
}

// One line per database, table, field and order, from the description
// objects themselves (not from the schema table).
std::string describe(const S_DATABASE& db) {
    std::ostringstream out;
    out << "DATABASE " << db.NAME << " \"" << db.DESCRIPTION << "\" driver " << db.DRIVER() << " tables "
        << db.TABLES.size() << " relations " << db.RELATIONS.size() << "\n";
    for (const TableSpecPtr& t : db.TABLES) {
        out << "TABLE " << t->ALIAS << " " << t->className() << " file " << t->FILENAME << " name \"" << t->NAME
            << "\" openmode " << t->OPENMODE << " prefix " << t->FPREFIX << " pkey \"" << t->PKEY.EXPR
            << "\" preventduplicates " << t->PREVENTDUPLICATES << " production " << usualText(t->PRODUCTION)
            << " orddefault " << usualText(t->ORDDEFAULT) << "\n";
        for (const FieldRow& f : t->STRUCTACCESS()) {
            out << "  FIELD " << f.name << " " << f.type << " " << f.length << " " << f.decimals << " \"" << f.title
                << "\"\n";
        }
        for (const IndexSpecPtr& i : t->INDEXLIST) {
            out << "  ORDER " << i->ORDER << " tag " << i->TAG << " file " << i->FILENAME() << " key \"" << i->KEY.EXPR
                << "\" unique " << flag(i->UNIQUE) << " descend " << flag(i->DESCEND) << " for \""
                << i->FORCONDITION.EXPR << "\"\n";
        }
    }
    return out.str();
}

TEST(GddSchema, BothDriversMatchTheGoldenListing) {
    const std::string golden = kxtest::readFile(KORVEX_SOURCE_DIR "/dictionary/gdd/tests/schema.golden");
    ASSERT_FALSE(golden.empty());
    const std::string built = describe(*GDGDDATABASE("DBFNTX")) + describe(*GDGDDATABASE("DBFCDX"));
    // Line by line, so that a difference names its table and field.
    std::istringstream want(golden), got(built);
    std::string w, g;
    int line = 0;
    while (std::getline(want, w)) {
        ++line;
        ASSERT_TRUE(std::getline(got, g)) << "built listing ends before golden line " << line << ": " << w;
        EXPECT_EQ(g, w) << "line " << line;
    }
    EXPECT_FALSE(std::getline(got, g)) << "built listing has more lines than the golden one: " << g;
}

TEST(GddSchema, CountsOfTablesFieldsAndOrders) {
    size_t fields = 0, orders = 0;
    for (const GddTableDef& t : gddSchema()) {
        fields += t.fields.size();
        orders += t.orders.size();
    }
    EXPECT_EQ(gddSchema().size(), 19u);
    EXPECT_EQ(fields, 264u);
    EXPECT_EQ(orders, 40u);
}

// The rules every GDD table keeps: tables in alias order, DBF-sized field
// names, fixed widths of logicals and memos, five-character identifiers,
// the table's own identifier first and its primary key.
TEST(GddSchema, EveryTableKeepsTheSchemaRules) {
    std::string previous;
    for (const GddTableDef& t : gddSchema()) {
        SCOPED_TRACE(t.alias);
        EXPECT_LT(previous, t.alias);
        previous = t.alias;
        std::set<std::string> names;
        for (const GddFieldDef& f : t.fields) {
            const std::string name = f.name;
            EXPECT_LE(name.size(), 10u) << name;
            EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
            EXPECT_NE(std::string("CNLM").find(f.type), std::string::npos) << name;
            if (f.type == 'L') EXPECT_EQ(f.length, 1) << name;
            if (f.type == 'M') EXPECT_EQ(f.length, 10) << name;
            if (name.size() > 3 && name.ends_with("_ID")) EXPECT_EQ(f.length, 5) << name;
        }
        if (std::string(t.alias) != "DDTTSETS") {
            EXPECT_EQ(std::string(t.pkey), t.fields.front().name);
            EXPECT_TRUE(std::string(t.fields.front().name).starts_with(t.prefix));
        }
    }
}

// DDFIELDS fields 5 to 30 repeat DDFSPECS fields 3 to 28 one for one.
TEST(GddSchema, DataFieldsMirrorFieldSpecs) {
    const GddTableDef* fields = gddTableOf("DDFIELDS");
    const GddTableDef* specs = gddTableOf("DDFSPECS");
    ASSERT_TRUE(fields && specs);
    ASSERT_EQ(fields->fields.size(), 30u);
    ASSERT_EQ(specs->fields.size(), 28u);
    for (int i = 0; i < 26; ++i) {
        const GddFieldDef& d = fields->fields[4 + i];
        const GddFieldDef& s = specs->fields[2 + i];
        SCOPED_TRACE(s.name);
        EXPECT_EQ(std::string(d.name), "DAFLD_" + std::string(s.name).substr(6));
        EXPECT_EQ(d.type, s.type);
        EXPECT_EQ(d.length, s.length);
        EXPECT_STREQ(d.caption, s.caption);
    }
}

TEST(GddSchema, OrderNamesCutTheAliasToSevenCharacters) {
    EXPECT_EQ(gddOrderName("DDAPPS", 1), "DDAPPS1");
    EXPECT_EQ(gddOrderName("DDTABLES", 3), "DDTABLE3");
    EXPECT_EQ(gddOrderName("DDBROWSE", 2), "DDBROWS2");
    EXPECT_EQ(gddTableOf("ddapps"), nullptr);
}

TEST(GddDatabase, OneKeptDescriptionReplacedOnlyByADriver) {
    DatabasePtr ntx = GDGDDATABASE("DBFNTX");
    EXPECT_EQ(GDGDDATABASE(), ntx);
    EXPECT_EQ(GDGDDATABASE(), ntx);

    DatabasePtr cdx = GDGDDATABASE("DBFCDX");
    EXPECT_NE(cdx, ntx);
    EXPECT_EQ(GDGDDATABASE(), cdx);
    EXPECT_EQ(GDGDDATABASE()->DRIVER(), "DBFCDX");
    for (const TableSpecPtr& t : cdx->TABLES) EXPECT_EQ(t->className(), "S_TABLESPECCDX") << t->ALIAS;
    // The replaced one is left as it was.
    EXPECT_EQ(ntx->DRIVER(), "DBFNTX");
    EXPECT_EQ(ntx->TABLES.size(), 19u);

    // A driver always builds anew, the same driver too.
    DatabasePtr again = GDGDDATABASE("DBFNTX");
    EXPECT_NE(again, ntx);
    EXPECT_EQ(again->DRIVER(), "DBFNTX");
    for (const TableSpecPtr& t : again->TABLES) EXPECT_EQ(t->className(), "S_TABLESPEC") << t->ALIAS;
}

TEST(GddDatabase, EveryTableFoundByAliasAndEveryOrderByTag) {
    DatabasePtr db = GDGDDATABASE("DBFNTX");
    for (const GddTableDef& t : gddSchema()) {
        TableSpecPtr spec = db->TABLEGET(kx::Usual(t.alias));
        ASSERT_TRUE(spec) << t.alias;
        EXPECT_EQ(spec->DATABASE, db.get());
        for (int n = 1; n <= int(t.orders.size()); ++n) {
            kx::Usual position = spec->ORDNUMBER(kx::Usual(gddOrderName(t.alias, n)));
            ASSERT_TRUE(position.isNumber()) << gddOrderName(t.alias, n);
            EXPECT_EQ(position.num(), n);
        }
    }
}

}  // namespace
}  // namespace korvex

namespace korvex {
namespace {

// Run in a fresh copy of the program so that no description exists yet.
TEST(GddDatabaseDeathTest, FirstCallWithoutDriverDescribesAnNtxGdd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            DatabasePtr db = GDGDDATABASE();
            const bool ntx = db->DRIVER() == "DBFNTX" && db->TABLES.size() == 19 &&
                             db->TABLES.front()->className() == "S_TABLESPEC" && GDGDDATABASE() == db;
            std::exit(ntx ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvex
