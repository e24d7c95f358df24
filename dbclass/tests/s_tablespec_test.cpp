// S_TABLESPEC and S_TABLESPECCDX: file names, the structure comparison and
// the checks on opening, index lookups and existence.
#include "dbclass/s_tablespec.h"

#include "dbclass/s_database.h"
#include "dbclass/s_dbserver.h"
#include "dbclass/s_filespec.h"
#include "dbclass/tests/s_dbfixture.h"
#include "platform/dos/files.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kx::Usual;
using kxtest::rows;

// One actual structure, set against the fixed expected one, with the code the comparison must
// answer; the text in what names the row when an expectation fails.
struct CompareCase {
    const char* what;
    Structure actual;
    int expected;
};

TEST(S_STRUCTCOMPARE, Answers) {
    // Titles stand only on this side, so a comparison that looked at them would fail the first
    // row, where 0 is due.
    const Structure expected = rows({{"A", "C", 5, 0, "Title A"}, {"B", "N", 3, 0, "Title B"}});
    // The codes rank: differing names or a differing field count give -2, then a differing type,
    // length or decimals gives -3, and -4 is left for structures that differ in order alone. In
    // the last row A is both moved and 6 long instead of 5, so -4 and -3 would both fit, and -3 is
    // due.
    const CompareCase cases[] = {
        {"equal (titles never compared)", rows({{"A", "C", 5, 0}, {"B", "N", 3, 0}}), 0},
        {"another order", rows({{"B", "N", 3, 0}, {"A", "C", 5, 0}}), -4},
        {"length", rows({{"A", "C", 5, 0}, {"B", "N", 4, 0}}), -3},
        {"decimals", rows({{"A", "C", 5, 0}, {"B", "N", 3, 1}}), -3},
        {"type", rows({{"A", "N", 5, 0}, {"B", "N", 3, 0}}), -3},
        {"fewer fields", rows({{"A", "C", 5, 0}}), -2},
        {"unexpected field", rows({{"A", "C", 5, 0}, {"X", "N", 3, 0}}), -2},
        {"names are case-sensitive", rows({{"a", "C", 5, 0}, {"B", "N", 3, 0}}), -2},
        {"swapped, one longer: -3 wins", rows({{"B", "N", 3, 0}, {"A", "C", 6, 0}}), -3},
    };
    for (const CompareCase& c : cases) EXPECT_EQ(S_STRUCTCOMPARE(expected, c.actual), c.expected) << c.what;
    EXPECT_EQ(structMessage(-2), "Incorrect fieldnames");
    EXPECT_EQ(structMessage(-3), "Type or length mismatch");
    EXPECT_EQ(structMessage(-4), "Field order mismatch");
    // No comparison above answers -9; a code without a text of its own falls back to the general
    // message.
    EXPECT_EQ(structMessage(-9), "Structure error");
}

class TableSpec : public kxtest::DbTest {
protected:
    // The driver is taken from db, so tables made here are DBFNTX tables whose index files end in
    // NTX.
    TableSpecPtr table(const char* file, const char* alias = "T1") {
        return db.TABLESPEC(Usual(file), Usual(alias), Usual(db.DRIVER()), &db);
    }
    // T: stands for the fixture's directory: what dir.write puts there is found under T:\, and
    // host gives the path by which std::filesystem sees it.
    S_DATABASE db{{}, {}, {}, {}, {}, Usual("DBFNTX"), Usual("T:\\")};
};

// The table's own drive and path, the database's directory, and the full name that must result
// from them.
struct NameCase {
    const char* file;
    const char* drive;
    const char* path;
    const char* dbPath;  // nullptr: the database has no directory
    const char* full;
};

TEST_F(TableSpec, FullFileName) {
    const NameCase cases[] = {
        {"DDAPPS", "", "", "C:\\GDD\\", "C:\\GDD\\DDAPPS.DBF"},
        {"DDAPPS.XYZ", "", "", "C:\\GDD\\", "C:\\GDD\\DDAPPS.XYZ"},
        {"DDAPPS", "D:", "\\OWN\\", "C:\\GDD\\", "D:\\OWN\\DDAPPS.DBF"},
        {"DDAPPS", "", "\\OWN\\", "C:\\GDD\\", "\\OWN\\DDAPPS.DBF"},
        {"D:\\X\\DDAPPS", "", "", "C:\\GDD\\", "D:\\X\\DDAPPS.DBF"},
        {"DDAPPS", "", "", nullptr, "T:\\DEF\\DDAPPS.DBF"},
    };
    const auto previous = setFileSearchSource([] { return FileSearch{"", "T:\\DEF\\"}; });
    for (const NameCase& c : cases) {
        S_DATABASE d;
        d.PATH(c.dbPath ? Usual(c.dbPath) : Usual());
        const TableSpecPtr t = d.TABLESPEC(Usual(c.file), {}, {}, &d);
        t->DRIVE = c.drive;
        t->PATH = c.path;
        EXPECT_EQ(t->FULLFILENAME(), c.full) << c.file;
    }
    // The loop uses EXPECT, not ASSERT, so a failed row still reaches this line.
    setFileSearchSource(previous);
}

// The two databases differ only in driver and the tables name none, so the memo extension follows
// the database: DBT for DBFNTX, FPT for DBFCDX.
TEST_F(TableSpec, MemoFileNames) {
    S_DATABASE cdx{{}, {}, {}, {}, {}, Usual("DBFCDX"), Usual("C:\\GDD\\")};
    S_DATABASE ntx{{}, {}, {}, {}, {}, Usual("DBFNTX"), Usual("C:\\GDD\\")};
    EXPECT_EQ(ntx.TABLESPEC(Usual("DDAPPS"), {}, {}, &ntx)->MEMOFILENAME(), "C:\\GDD\\DDAPPS.DBT");
    EXPECT_EQ(cdx.TABLESPEC(Usual("DDAPPS"), {}, {}, &cdx)->MEMOFILENAME(), "C:\\GDD\\DDAPPS.FPT");
}

TEST_F(TableSpec, RefusedDirectoryStopsWithAMessage) {
    db.PATH(Usual("T:\\MY.DIR\\"));
    const TableSpecPtr t = table("DDAPPS", "DDAPPS");
    // With fields to create, the failure of CREATE cannot be put down to an empty structure.
    t->XSTRUCT = rows({{"A", "C", 5, 0}});
    EXPECT_FALSE(t->CREATE());
    EXPECT_EQ(t->USE(), nullptr);
    // One error from CREATE and one from USE. ASSERT is needed because the next lines index into
    // the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].description.find("MY.DIR"), std::string::npos) << errors[0].description;
    EXPECT_EQ(errors[1].args.elements()[0].text(), "DDAPPS");
    EXPECT_FALSE(std::filesystem::exists(host("DDAPPS.DBF")));
}

TEST_F(TableSpec, OrdersByTagAndPosition) {
    const TableSpecPtr t = table("DDAPPS");
    for (const char* tag : {"DDAPPS1", "DDAPPS2"})
        t->INDEXADD(t->INDEXSPEC(Usual(tag), {}, Usual("AP_ID"), false, 0, false, Usual(tag)));
    // ORDER counts from 1 while INDEXLIST counts from 0, so the second index has order 2 at
    // position 1.
    EXPECT_EQ(t->INDEXLIST[1]->ORDER, 2);
    EXPECT_EQ(t->INDEXLIST[1]->TABLE, t.get());
    // Letter case is ignored, but a trailing blank makes it another name and gives NIL. A number
    // comes back unchecked, even 7 with two orders.
    EXPECT_EQ(t->ORDNUMBER(Usual("ddapps1")).num(), 1);
    EXPECT_TRUE(t->ORDNUMBER(Usual("DDAPPS1 ")).isNil());
    EXPECT_EQ(t->ORDNUMBER(Usual(7)).num(), 7) << "no text comes back";
    EXPECT_EQ(t->INDEXGET(Usual("DDAPPS2")), t->INDEXLIST[1]);
    EXPECT_EQ(t->INDEXGET(Usual("NOSUCH")), nullptr);
    EXPECT_EQ(t->INDEXGET(Usual(3)), nullptr);
    EXPECT_EQ(t->ORDNAME(Usual(2)).text(), "DDAPPS2");
    EXPECT_EQ(t->ORDNAME(Usual(0)).text(), "");
    // After the deletion the list position no longer equals ORDER minus 1: order 2 now sits at
    // position 0.
    t->INDEXDEL(Usual("DDAPPS1"));
    ASSERT_EQ(t->ICOUNT(), 1);
    EXPECT_EQ(t->INDEXLIST[0]->ORDER, 2) << "the others keep their numbers";
}

TEST_F(TableSpec, IndexExistence) {
    const TableSpecPtr none = table("NONE");
    EXPECT_EQ(none->INDEXEXIST(), 0);
    const TableSpecPtr t = table("DDAPPS");
    for (const char* name : {"DDAPPS1", "DDAPPS2", "DDAPPS3"}) t->INDEXADD(t->INDEXSPEC(Usual(name)));
    EXPECT_EQ(t->INDEXLIST[1]->FULLFILENAME(), "T:\\DDAPPS2.NTX");
    dir.write("DDAPPS1.NTX", "x");
    dir.write("DDAPPS3.NTX", "x");
    // Without a position, or with 0, the answer covers the whole list: -1 while a file is missing,
    // here DDAPPS2.NTX, and the number of indexes once all are there. A position from 1 up asks
    // for one file and gives 1 or 0, also 0 beyond the end.
    EXPECT_EQ(t->INDEXEXIST(), -1);
    EXPECT_EQ(t->INDEXEXIST(Usual(0)), -1);
    EXPECT_EQ(t->INDEXEXIST(Usual(1)), 1);
    EXPECT_EQ(t->INDEXEXIST(Usual(2)), 0);
    EXPECT_EQ(t->INDEXEXIST(Usual(4)), 0);
    dir.write("DDAPPS2.NTX", "x");
    EXPECT_EQ(t->INDEXEXIST(), 3);
    t->INDEXERASE();
    EXPECT_FALSE(std::filesystem::exists(host("DDAPPS2.NTX")));
}

TEST_F(TableSpec, CompoundIndexFileName) {
    S_DATABASE cdx{{}, {}, {}, {}, {}, Usual("DBFCDX"), Usual("T:\\")};
    // The database picks the class by driver; the cast gives null if DBFCDX did not yield the
    // compound-index kind.
    const auto t = std::dynamic_pointer_cast<S_TABLESPECCDX>(cdx.TABLESPEC(Usual("DDFCONTS"), {}, {}, &cdx));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->INDEXFILENAME(), "");
    dir.write("DDFCONT1.CDX", "x");
    t->INDEXERASE();
    EXPECT_TRUE(std::filesystem::exists(host("DDFCONT1.CDX"))) << "no orders, no file to erase";
    EXPECT_EQ(t->INDEXEXIST(Usual(0)), 0);
    // No file name is given, only the tag, and the compound file is then named after it.
    t->INDEXADD(t->INDEXSPEC({}, {}, Usual("FC_ID"), false, 0, false, Usual("DDFCONT1")));
    EXPECT_EQ(t->INDEXFILENAME(), "DDFCONT1.CDX");
    EXPECT_EQ(t->INDEXLIST[0]->FULLFILENAME(), "T:\\DDFCONT1.CDX");
    EXPECT_EQ(t->INDEXEXIST(Usual(0)), 1);
    t->PRODUCTIONINDEX = 1;
    EXPECT_EQ(t->INDEXFILENAME(), "DDFCONTS.CDX");
    // Back to the tag's name before erasing; with 1 the name would be DDFCONTS.CDX and
    // DDFCONT1.CDX would remain.
    t->PRODUCTIONINDEX = 0;
    t->INDEXERASE();
    EXPECT_FALSE(std::filesystem::exists(host("DDFCONT1.CDX")));
}

// The structure check on opening a file of fields {A C 5, B N 3}.
struct OpenCheckCase {
    const char* what;
    Structure expected;
    // 0 skips the check, 1 demands the same order, 2 forgives a different order only: a swapped
    // structure with B at length 4 is still reported.
    int structchk;
    const char* raised;  // nullptr: nothing raised
};

TEST_F(TableSpec, StructureCheckOnOpening) {
    const Structure file = rows({{"A", "C", 5, 0}, {"B", "N", 3, 0}});
    const Structure swapped = rows({{"B", "N", 3, 0}, {"A", "C", 5, 0}});
    const OpenCheckCase cases[] = {
        {"same", file, 1, nullptr},
        {"missing field", rows({{"A", "C", 5, 0}, {"X", "N", 3, 0}}), 1, "Incorrect fieldnames"},
        {"missing field, order free", rows({{"A", "C", 5, 0}, {"X", "N", 3, 0}}), 2, "Incorrect fieldnames"},
        {"wrong type", rows({{"A", "C", 5, 0}, {"B", "C", 3, 0}}), 1, "Type or length mismatch"},
        {"another order, strict", swapped, 1, "Field order mismatch"},
        {"another order, order free", swapped, 2, nullptr},
        {"another order and length", rows({{"B", "N", 4, 0}, {"A", "C", 5, 0}}), 2, "Type or length mismatch"},
        {"no check", rows({{"Z", "D", 8, 0}}), 0, nullptr},
    };
    ASSERT_TRUE(kx::rdd::DBCreate("T:\\CHECK.DBF", engineStruct(file)));
    for (const OpenCheckCase& c : cases) {
        // Errors gather across openings, and the count of 1 below is meant per row.
        errors.clear();
        const TableSpecPtr t = table("CHECK", "CHECK");
        t->XSTRUCT = c.expected;
        t->STRUCTCHK = c.structchk;
        const DbServerPtr server = t->USE();
        ASSERT_TRUE(server && server->USED()) << c.what;
        EXPECT_EQ(t->DATASERVER, server) << "the open goes on after the error handler returns";
        if (c.raised) {
            ASSERT_EQ(errors.size(), 1u) << c.what;
            EXPECT_EQ(errors[0].description, c.raised) << c.what;
            EXPECT_EQ(errors[0].genCode, 4);
            EXPECT_EQ(errors[0].subSystem, "KORVEX");
            EXPECT_EQ(errors[0].args.elements()[0].text(), "CHECK");
        } else {
            EXPECT_TRUE(errors.empty()) << c.what;
        }
        // The next row opens the same file under the same alias, so this one is closed first.
        server->server().close();
    }
}

TEST_F(TableSpec, StructureTakenOnFirstOpening) {
    ASSERT_TRUE(kx::rdd::DBCreate("T:\\FIRST.DBF", engineStruct(rows({{"A", "C", 5, 0}, {"B", "N", 3, 1}}))));
    const TableSpecPtr t = table("FIRST", "FIRST");
    // XSTRUCT is empty here, so the opening fills it from the file instead of comparing.
    ASSERT_TRUE(t->USE());
    ASSERT_EQ(t->XSTRUCT.size(), 2u);
    EXPECT_EQ(t->XSTRUCT[1].name, "B");
    EXPECT_EQ(t->XSTRUCT[1].decimals, 1);
    t->DATASERVER->server().close();
    // later openings compare with it
    ASSERT_TRUE(kx::dos::fileErase("T:\\FIRST.DBF"));
    // Only the length of A changes, from 5 to 6. STRUCTCHK is left alone, so the check is on by
    // default.
    ASSERT_TRUE(kx::rdd::DBCreate("T:\\FIRST.DBF", engineStruct(rows({{"A", "C", 6, 0}, {"B", "N", 3, 1}}))));
    t->USE();
    EXPECT_EQ(descriptions(), std::vector<std::string>{"Type or length mismatch"});
}

TEST_F(TableSpec, UseTakesItsArguments) {
    ASSERT_TRUE(kx::rdd::DBCreate("T:\\OTHER.DBF", engineStruct(rows({{"A", "C", 5, 0}}))));
    const TableSpecPtr t = table("NAMED", "NAMED");
    // Only OTHER is created here, so the opening depends on the file argument replacing NAMED. The
    // values are also written back to the specification, while the driver stays the one table()
    // set.
    const DbServerPtr server = t->USE({}, Usual("OTHER"), Usual("OTHERS"), Usual(true), Usual(true));
    ASSERT_TRUE(server && server->USED());
    EXPECT_EQ(t->FILENAME, "OTHER");
    EXPECT_EQ(t->ALIAS, "OTHERS");
    EXPECT_TRUE(t->SHARED.logical());
    EXPECT_TRUE(t->READONLY);
    EXPECT_EQ(t->DRIVER, "DBFNTX");
    EXPECT_EQ(server->TABLESPEC(), t.get());
}

}  // namespace
}  // namespace korvex
