// S_DATABASE: the bulk operations over a small database with ordinary,
// optional (-1) and excluded (-2) tables.
#include "dbclass/s_database.h"

#include "dbclass/s_dbserver.h"
#include "dbclass/tests/s_dbfixture.h"
#include "platform/dos/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

using kx::Usual;
using kxtest::rows;

// Base of the tests below: one database on the scratch drive T:, built by describe(). A test that
// needs the files calls CREATE itself, as describe() only makes specifications and writes nothing
// to disk.
class Database : public kxtest::DbTest {
protected:
    // Tables T1, T2, T3 (mode 0), OPT (-1) and EXCL (-2), each with one
    // order on ID in the file <alias>1.NTX.
    void describe(const char* driver = "DBFNTX") {
        db = std::make_unique<S_DATABASE>();
        db->DRIVER(Usual(driver));
        db->PATH(Usual("T:\\"));
        // The order of this list gives the positions 1 to 5 that TABLEGET and FILELIST are tested
        // with, so a new table belongs at the end.
        for (auto [alias, mode] : {std::pair{"T1", 0}, {"T2", 0}, {"T3", 0}, {"OPT", -1}, {"EXCL", -2}}) {
            // Given the database, TABLESPEC also adds the new table to it; t is only needed to
            // fill in the rest.
            const TableSpecPtr t = db->TABLESPEC({}, {}, Usual(db->DRIVER()), db.get());
            t->ALIAS = alias;
            t->FILENAME = alias;
            t->OPENMODE = mode;
            t->XSTRUCT = rows({{"ID", "C", 5, 0, "Id"}, {"NAME", "C", 20, 0, "Name"}});
            // The digit is appended to the alias, so T1 has the tag T11 and the file T11.NTX.
            const std::string tag = std::string(alias) + "1";
            // INDEXSPEC only makes the specification; without INDEXADD the table would have no
            // order.
            t->INDEXADD(t->INDEXSPEC(Usual(tag), {}, Usual("ID"), false, 0, false, Usual(tag)));
        }
    }
    // The alias must exist, since the pointer is dereferenced without a check.
    S_TABLESPEC& get(const char* alias) { return *db->TABLEGET(Usual(alias)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(host(name)); }

    std::unique_ptr<S_DATABASE> db;
};

TEST_F(Database, EmptyDatabase) {
    S_DATABASE empty;
    // With nothing to look for, the existence checks count as fulfilled and answer 1.
    EXPECT_EQ(empty.CHECKTABLEEXIST(), 1);
    EXPECT_EQ(empty.CHECKINDEXEXIST(0), 1);
    EXPECT_EQ(empty.NETUSE(), 0);
    // A mode that is asked for gets its row even when no table has it; without an argument only
    // modes that occur give rows.
    EXPECT_EQ(empty.TABLEEXIST(Usual(0)), (std::vector<ExistRow>{{0, 0, 0, 0}}));
    EXPECT_TRUE(empty.TABLEEXIST().empty());
    EXPECT_EQ(empty.DRIVER(), "DBFNTX") << "the default driver";
}

struct ExistCase {
    const char* what;
    std::vector<const char*> files;
    int expected;
};

// CHECKTABLEEXIST answers 1 when all counted files are there, 0 when none is and -1 for a part.
// The optional table counts, so T1 to T3 without OPT give -1; the excluded one does not, so EXCL
// alone gives 0.
TEST_F(Database, CheckTableExist) {
    describe();
    const ExistCase cases[] = {
        {"none", {}, 0},
        {"one of three", {"T1"}, -1},
        {"all but the optional one", {"T1", "T2", "T3"}, -1},
        {"all, the excluded one missing", {"T1", "T2", "T3", "OPT"}, 1},
        {"only the excluded one", {"EXCL"}, 0},
    };
    for (const ExistCase& c : cases) {
        // Removes what the previous row left behind, otherwise its files would be counted again.
        for (const char* f : {"T1", "T2", "T3", "OPT", "EXCL"}) std::filesystem::remove(host(std::string(f) + ".DBF"));
        // Empty files are enough, as the check asks only whether a file exists.
        for (const char* f : c.files) dir.write(std::string(f) + ".DBF", "");
        EXPECT_EQ(db->CHECKTABLEEXIST(), c.expected) << c.what;
    }
    // without the optional table, "all" means the three ordinary ones
    db->TABLEDEL(Usual("opt"));
    // The last row left only EXCL.DBF, so the ordinary files have to be written again.
    for (const char* f : {"T1", "T2", "T3"}) dir.write(std::string(f) + ".DBF", "");
    EXPECT_EQ(db->CHECKTABLEEXIST(), 1);
}

TEST_F(Database, ExistenceRowsInTheOrderModesAreMet) {
    describe();
    get("T3").OPENMODE = 3;
    dir.write("T1.DBF", "");
    dir.write("OPT1.NTX", "");
    // Rows stand in the order in which the modes are first met, not sorted: 0, 3, -1, -2. Mode 0
    // has two tables left, T1 and T2, and the final 1 stands for T1.DBF, the one file present.
    EXPECT_EQ(db->TABLEEXIST(), (std::vector<ExistRow>{{0, 2, 2, 1}, {3, 1, 1, 0}, {-1, 1, 1, 0}, {-2, 1, 1, 0}}));
    EXPECT_EQ(db->TABLEEXIST(Usual(-1)), (std::vector<ExistRow>{{-1, 1, 1, 0}}));
    // OPT has its index file OPT1.NTX but no DBF, so this row ends in 1 where the table row above
    // ends in 0.
    EXPECT_EQ(db->INDEXEXIST(Usual(-1), 0), (std::vector<ExistRow>{{-1, 1, 1, 1}}));
    EXPECT_EQ(db->INDEXEXIST(Usual(0), 1), (std::vector<ExistRow>{{0, 2, 2, 0}}));
    EXPECT_EQ(db->CHECKINDEXEXIST(0), -1);
}

TEST_F(Database, BulkOperationsFollowTheOpenModes) {
    describe();
    db->CREATE();
    for (const char* f : {"T1", "T2", "T3", "OPT"}) EXPECT_TRUE(exists(std::string(f) + ".DBF")) << f;
    EXPECT_FALSE(exists("EXCL.DBF"));

    // Without an argument only the three ordinary tables are opened. NETUSE(0) below includes the
    // optional one and makes it four; the excluded table stays closed in both cases.
    EXPECT_EQ(db->NETUSE(), 3);
    EXPECT_FALSE(get("OPT").hasServer());
    db->CLOSE();
    EXPECT_EQ(db->NETUSE(0), 4);
    EXPECT_FALSE(get("EXCL").hasServer());

    EXPECT_EQ(db->CHECKINDEXEXIST(0), 0);
    // The indexes are built through the open servers, so this must follow NETUSE(0); opened by the
    // plain NETUSE, OPT would remain without its index and the next check would answer -1.
    db->REINDEX();
    EXPECT_EQ(db->CHECKINDEXEXIST(0), 1);
    EXPECT_FALSE(exists("EXCL1.NTX"));
    db->SETINDEX(0);
    EXPECT_EQ(get("T2").DATASERVER->server().orderCount(), 1);
    EXPECT_EQ(get("OPT").DATASERVER->server().orderCount(), 1);

    db->CLOSE();
    EXPECT_FALSE(get("T1").hasServer());
    EXPECT_TRUE(get("T1").DATASERVER) << "the closed server stays";
    db->ERASE();
    for (const char* f : {"T1.DBF", "T1.DBT", "T1.NTX", "OPT.DBF", "OPT1.NTX"}) EXPECT_FALSE(exists(f)) << f;
    // The message is evaluated only when the check fails, and then errors has a first element.
    EXPECT_TRUE(errors.empty()) << errors[0].description;
}

TEST_F(Database, SetIndexWithRebuildKeepsTheTablesSetting) {
    describe();
    db->CREATE();
    db->NETUSE();
    get("T1").REBUILDINDEXES = 0;
    get("T2").REBUILDINDEXES = 3;
    // The second argument asks for rebuilding during this call only. T1 with 0 and T2 with 3 show
    // that each table gets back its own value rather than a common default.
    db->SETINDEX(-1, true);
    EXPECT_EQ(get("T1").REBUILDINDEXES, 0);
    EXPECT_EQ(get("T2").REBUILDINDEXES, 3);
    EXPECT_TRUE(exists("T11.NTX"));
    // NETUSE without an argument left OPT closed, so OPT1.NTX was not made and only a part of the
    // indexes exists.
    EXPECT_EQ(db->CHECKINDEXEXIST(0), -1) << "the optional table was not indexed";
    EXPECT_TRUE(errors.empty());
}

TEST_F(Database, ReindexWithPackOnlyPacks) {
    describe();
    db->CREATE();
    db->NETUSE();
    S_DBSERVER& s = *get("T1").DATASERVER;
    ASSERT_TRUE(s.APPEND());
    s.server().fieldPut(1, Usual("A"));
    ASSERT_TRUE(s.APPEND());
    // Marks the second record, which the APPEND before it made current. Packing then leaves one of
    // the two.
    s.server().deleteRecord();
    db->REINDEX(true);
    EXPECT_EQ(s.server().recCount(), 1);
    EXPECT_FALSE(exists("T11.NTX"));
}

// Aliases match in any case and without trailing blanks, but a leading blank counts. Positions run
// from 1 to 5 here; 0 and 6 give nullptr.
TEST_F(Database, TableGet) {
    describe();
    EXPECT_EQ(db->TABLEGET(Usual("t2  ")).get(), &get("T2"));
    EXPECT_EQ(db->TABLEGET(Usual(0)), nullptr);
    EXPECT_EQ(db->TABLEGET(Usual(6)), nullptr);
    EXPECT_EQ(db->TABLEGET(Usual(1)).get(), &get("T1"));
    EXPECT_EQ(db->TABLEGET(Usual(" T2")), nullptr);
}

// Only the exact text "DBFCDX" makes the compound variant. In lower case the table is an ordinary
// one, although its DRIVER keeps the text as given.
TEST_F(Database, TableSpecHonoursTheDriverExactly) {
    for (auto [driver, cdx] : {std::pair{"DBFCDX", true}, {"dbfcdx", false}, {"DBFNTX", false}}) {
        S_DATABASE d;
        d.DRIVER(Usual(driver));
        const TableSpecPtr t = d.TABLESPEC({}, {}, Usual(d.DRIVER()), &d);
        EXPECT_EQ(dynamic_cast<S_TABLESPECCDX*>(t.get()) != nullptr, cdx) << driver;
        EXPECT_EQ(t->DRIVER, driver);
        EXPECT_EQ(t->DATABASE, &d);
    }
    S_DATABASE d;
    d.DRIVER(Usual("DBFNTX"));
    const TableSpecPtr own = S_TABLESPEC::create();
    own->DRIVER = "DBFCDX";
    // With RDDASSIGNED set, TABLEADD leaves the table's own driver alone instead of replacing it
    // with the database's DBFNTX.
    own->RDDASSIGNED = 1;
    d.TABLEADD(own);
    EXPECT_EQ(own->DRIVER, "DBFCDX");
}

TEST_F(Database, FailedOpenIsNotCountedAndNamedOnUse) {
    describe();
    db->CREATE();
    // Replaces the file by a text that is no DBF, so the file exists but cannot be opened; two of
    // the three ordinary tables remain to be counted.
    dir.write("T2.DBF", "not a table");
    EXPECT_EQ(db->NETUSE(), 2);
    EXPECT_FALSE(get("T2").hasServer());
    // Drops the errors of the failed open, so that the count below covers only the one that
    // server() raises.
    errors.clear();
    EXPECT_EQ(get("T2").server(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].description, "Table T2 is not open");
    EXPECT_EQ(errors[0].args.elements()[0].text(), "T2");
    errors.clear();
    db->REINDEX().SETINDEX().ZAP().COMMIT().UNLOCK().CLOSE();
    EXPECT_TRUE(errors.empty()) << "bulk operations skip the table";
}

TEST_F(Database, MissingOptionalTableIsNoFault) {
    describe();
    db->CREATE();
    std::filesystem::remove(host("OPT.DBF"));
    // Three ordinary tables and no OPT: a missing optional file lowers the count but raises
    // nothing, unlike the damaged file above.
    EXPECT_EQ(db->NETUSE(0), 3);
    EXPECT_TRUE(errors.empty());
}

// USE answers the number of tables opened when all went well and a negative number otherwise: -1
// when missing indexes were rebuilt, -2 when indexes are missing, -3 when a table did not open. A
// database without tables gives 0.
TEST_F(Database, UseAnswers) {
    describe();
    db->CREATE();
    EXPECT_EQ(db->USE(), -2) << "indexes missing";
    EXPECT_EQ(db->USE(-1, true), -1) << "missing indexes rebuilt";
    EXPECT_TRUE(exists("T11.NTX"));
    EXPECT_EQ(db->USE(), 3);
    dir.write("T2.DBF", "not a table");
    // Keeping this pointer also keeps the old server alive, so a new one could not have the same
    // address and pass for it in the comparison below.
    const DbServerPtr before = get("T3").DATASERVER;
    EXPECT_EQ(db->USE(), -3);
    EXPECT_EQ(get("T3").DATASERVER, before) << "later tables untouched";
    EXPECT_FALSE(get("T2").hasServer());
    EXPECT_EQ(S_DATABASE().USE(), 0);
}

// Renames each table's alias, as the dictionary sources do.
struct Rename : kx::Codeblock {
    // EVAL hands each table over as an object value in the first argument; the cast gives back the
    // specification.
    Usual eval(std::span<const Usual> args) override {
        auto* t = dynamic_cast<S_TABLESPEC*>(args[0].object().get());
        t->ALIAS = "X_" + t->ALIAS;
        return {};
    }
};

TEST_F(Database, EvalVisitsEveryTable) {
    describe();
    db->EVAL(std::make_shared<Rename>());
    // Position 5 is EXCL: EVAL also visits the excluded table, which the bulk operations leave
    // out.
    EXPECT_EQ(db->TABLEGET(Usual(5))->ALIAS, "X_EXCL");
    // The lookup uses the present ALIAS, so the table is found under its new name at once.
    EXPECT_TRUE(db->TABLEGET(Usual("x_t1")));
}

TEST_F(Database, InitArguments) {
    const S_DATABASE d{{},
                       {},
                       Usual("GDD"),
                       Usual("ignored"),
                       Usual("Generic Data Dictionary"),
                       Usual("DBFCDX"),
                       Usual("C:\\GDD\\  ")};
    EXPECT_EQ(d.NAME, "GDD");
    EXPECT_EQ(d.DESCRIPTION, "Generic Data Dictionary");
    EXPECT_EQ(d.DRIVER(), "DBFCDX");
    // Trailing blanks of the path are cut off, while the closing backslash stays.
    EXPECT_EQ(d.PATH(), "C:\\GDD\\");
    ASSERT_TRUE(d.RDD);
    EXPECT_EQ(d.RDD->DRIVER, "DBFNTX") << "the registry answers an NTX descriptor for every name";
    // a descriptor is taken as it is, its DRIVER the driver name
    auto own = std::make_shared<S_RDD>(Usual("ABC"));
    const S_DATABASE byDescriptor{{}, {}, {}, {}, {}, Usual(kx::ObjectPtr(own))};
    EXPECT_EQ(byDescriptor.RDD, own);
    EXPECT_EQ(byDescriptor.DRIVER(), "ABC");
    S_DATABASE e;
    // A value that is no text leaves the setting as it is, and the present one is answered.
    EXPECT_EQ(e.PATH(Usual(3)), "") << "no text changes nothing";
    EXPECT_EQ(e.DRIVER(Usual(3)), "DBFNTX");
}

TEST_F(Database, FileList) {
    describe();
    const std::vector<std::string> files = db->FILELIST();
    // Five tables with three files each: DBF, DBT and one index. The DBT is listed although no
    // structure has a memo field, and the excluded table is listed too.
    ASSERT_EQ(files.size(), 15u);
    EXPECT_EQ(files[0], "T:\\T1.DBF");
    EXPECT_EQ(files[1], "T:\\T1.DBT");
    EXPECT_EQ(files[2], "T:\\T11.NTX");
}

}  // namespace
}  // namespace korvex
