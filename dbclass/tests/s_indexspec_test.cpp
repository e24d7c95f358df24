// S_INDEXSPEC and S_INDEXSPECCDX: full file names and creation without a
// table. (Their work on open tables is tested with the table server.)
#include "dbclass/s_indexspec.h"

#include "dbclass/s_database.h"
#include "dbclass/tests/s_dbfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

using kx::Usual;

struct FullNameCase {
    const char* file;
    const char* full;
};

// The database path supplies the directory and the specification supplies ".NTX", but only for the
// parts the name lacks. "DDTABLE1.IDX" keeps its extension and gains the directory, while
// "D:\OWN\DDTABLE1" keeps its directory and gains the extension.
TEST(S_INDEXSPEC, FullFileNameInTheTablesDirectory) {
    S_DATABASE db;
    db.PATH(Usual("C:\\GDD"));
    const TableSpecPtr t = db.TABLESPEC(Usual("DDTABLES"), {}, {}, &db);
    const FullNameCase cases[] = {
        {"DDTABLE1", "C:\\GDD\\DDTABLE1.NTX"},
        {"DDTABLE1.IDX", "C:\\GDD\\DDTABLE1.IDX"},
        {"D:\\OWN\\DDTABLE1", "D:\\OWN\\DDTABLE1.NTX"},
    };
    for (const FullNameCase& c : cases) {
        const IndexSpecPtr i = t->INDEXSPEC(Usual(c.file));
        t->INDEXADD(i);
        EXPECT_EQ(i->FULLFILENAME(), c.full) << c.file;
    }
    EXPECT_EQ(S_INDEXSPEC(Usual("LOOSE")).FULLFILENAME(), "LOOSE.NTX") << "without a table only the extension";
}

TEST(S_INDEXSPEC, InitArguments) {
    // The arguments are positional: the third ends up in KEY.EXPR and the ninth in
    // FORCONDITION.EXPR, so swapping two texts would still compile and only the checks below would
    // show it.
    const S_INDEXSPEC i(Usual("F"), nullptr, Usual("ID"), true, 3, true, Usual("TAG"), nullptr, Usual("ID>'0'"));
    EXPECT_EQ(i.KEY.EXPR, "ID");
    EXPECT_TRUE(i.UNIQUE);
    EXPECT_EQ(i.ORDER, 3);
    EXPECT_TRUE(i.DESCEND);
    EXPECT_EQ(i.TAG, "TAG");
    EXPECT_EQ(i.FORCONDITION.EXPR, "ID>'0'");
    EXPECT_EQ(i.EXTENSION, ".NTX");
    EXPECT_EQ(i.CANEXIST(), 1);
    const S_INDEXSPEC d;
    EXPECT_FALSE(d.DESCEND);
    EXPECT_EQ(d.TAG, "");
    EXPECT_EQ(S_INDEXSPECCDX().EXTENSION, ".CDX");
    EXPECT_EQ(S_INDEXSPECCDX(Usual("IGNORED")).FILENAME(), "") << "named by its table only";
}

class IndexWithoutTable : public kxtest::DbTest {};

// The fixture collects raised errors in a list, so CREATE returns here and the test can look at
// what it left behind.
TEST_F(IndexWithoutTable, CreateAssertsAndWritesNothing) {
    S_INDEXSPEC i(Usual("T:\\LOOSE"), nullptr, Usual("ID"));
    i.CREATE();
    // This has to be fatal, because errors[0] is read next and an empty list has no such element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].description, "Index has no table object");
    EXPECT_EQ(errors[0].genCode, 4);
    EXPECT_FALSE(std::filesystem::exists(host("LOOSE.NTX")));
    EXPECT_EQ(i.EXIST(), 0);
    i.ERASE();  // nothing to erase, no error
    // The count is still one, so neither EXIST nor ERASE added an error for the missing table.
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace korvex
