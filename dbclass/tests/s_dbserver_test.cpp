// S_DBSERVER: the retry loops and their questions, opening and rebuilding
// indexes from the table specification, record buffers, work-area states.
#include "dbclass/s_dbserver.h"

#include "dbclass/s_database.h"
#include "dbclass/s_eset.h"
#include "dbclass/s_ntxkey.h"
#include "dbclass/tests/s_dbfixture.h"
#include "platform/dos/files.h"
#include "platform/value/clipper.h"
#include "tests/support/headless_session.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

using kx::Usual;
using kxtest::rows;

// A server whose single attempts fail until attempt `succeedAt` (0: never)
// and are counted.
class ScriptedServer : public S_DBSERVER {
public:
    using S_DBSERVER::S_DBSERVER;
    // The retry loops ADDREC, FILLOCK and RECLOCK end in the three overridden single attempts, so
    // a test sets succeedAt before the call and reads attempts after it.
    int succeedAt = 0;
    int attempts = 0;
    bool APPEND(const Usual&) override { return attempt(); }
    bool FLOCK() override { return attempt(); }
    bool RLOCK(const Usual&) override { return attempt(); }

private:
    // The counter is raised before it is compared and is thus at least 1, which is why a succeedAt
    // of 0 never succeeds.
    bool attempt() { return ++attempts == succeedAt; }
};

enum class Method { AddRec, FilLock, RecLock };

// One run of a retry loop: what it is given, which attempt succeeds, and the attempts, result and
// questions expected.
struct RetryCase {
    const char* what;
    Method method;
    Usual tries;  // NIL: the setting's default
    bool ask;
    std::vector<std::string> answers;  // the question box's answers, in order
    int succeedAt;
    int attempts;
    bool result;
    int questions;
};

class Retries : public kxtest::DbTest {};

// ADDREC makes two attempts for each try, the lock methods one. With one try an append therefore
// fails twice, asks, and succeeds at the third attempt after Yes. Two tries of FILLOCK answered
// with Yes and then No make 2 + 2 = 4 attempts and two questions.
TEST_F(Retries, TriesAndQuestions) {
    ASSERT_TRUE(kx::rdd::DBCreate("T:\\LOCKS.DBF", engineStruct(rows({{"A", "C", 5, 0}}))));
    const RetryCase cases[] = {
        {"append, default 5 tries: ten attempts", Method::AddRec, {}, false, {}, 0, 10, false, 0},
        {"file lock, default: five attempts", Method::FilLock, {}, false, {}, 0, 5, false, 0},
        {"record lock, default: five attempts", Method::RecLock, {}, false, {}, 0, 5, false, 0},
        {"success stops the tries", Method::FilLock, Usual(5), false, {}, 3, 3, true, 0},
        {"tries 0: until it works", Method::AddRec, Usual(0), false, {}, 40, 40, true, 0},
        {"negative tries: no attempt, the question at once", Method::RecLock, Usual(-1), true, {"no"}, 0, 0, false, 1},
        {"Yes starts the full tries again, No ends", Method::FilLock, Usual(2), true, {"yes", "no"}, 0, 4, false, 2},
        {"Yes, then success", Method::AddRec, Usual(1), true, {"yes"}, 3, 3, true, 1},
        {"no question unless asked", Method::RecLock, Usual(3), false, {"yes"}, 0, 3, false, 0},
    };
    for (const RetryCase& c : cases) {
        // A session for each row, made before the call, so that the answers are ready when the box
        // opens and the transcript holds only this row's boxes.
        kxtest::HeadlessSession session(c.answers);
        ScriptedServer server("T:\\LOCKS.DBF", true);
        ASSERT_TRUE(server.USED());
        server.succeedAt = c.succeedAt;
        bool result = false;
        std::string question;
        switch (c.method) {
        case Method::AddRec:
            result = server.ADDREC(c.tries, Usual(c.ask));
            question = "Cannot add record to LOCKS - retry ?";
            break;
        case Method::FilLock:
            result = server.FILLOCK(c.tries, Usual(c.ask));
            question = "Cannot obtain control of LOCKS file - retry ?";
            break;
        case Method::RecLock:
            result = server.RECLOCK(c.tries, Usual(c.ask));
            question = "Cannot obtain control of LOCKS record - retry ?";
            break;
        }
        EXPECT_EQ(server.attempts, c.attempts) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
        const std::vector<std::string> boxes = session.transcript().boxTexts();
        // Compares number and wording together: the same question is expected c.questions times,
        // and no box at all for 0.
        EXPECT_EQ(boxes, std::vector<std::string>(std::size_t(c.questions), question)) << c.what;
    }
}

TEST_F(Retries, TheSettingGivesTheTries) {
    ASSERT_TRUE(kx::rdd::DBCreate("T:\\LOCKS.DBF", engineStruct(rows({{"A", "C", 5, 0}}))));
    // The setting replaces the default of five tries; two tries make four attempts, as ADDREC
    // doubles them.
    S_ESET(Usual(eset::P_DBLOCKSHORT), Usual(2));
    ScriptedServer server("T:\\LOCKS.DBF", true);
    EXPECT_FALSE(server.ADDREC());
    EXPECT_EQ(server.attempts, 4);
}

TEST_F(Retries, RealLockContention) {
    ASSERT_TRUE(kx::rdd::DBCreate("T:\\LOCKS.DBF", engineStruct(rows({{"A", "C", 5, 0}}))));
    S_DBSERVER holder("T:\\LOCKS.DBF", true);
    // Both servers open the file shared in their own work areas, so the lock of one really stands
    // in the way of the other.
    S_DBSERVER other("T:\\LOCKS.DBF", true);
    ASSERT_TRUE(holder.FILLOCK());
    EXPECT_TRUE(holder.ISFLOCKED());
    kxtest::HeadlessSession session({"no"});
    EXPECT_FALSE(other.FILLOCK(Usual(2), Usual(true)));
    // Both attempts fail against the held lock, and the No to the single question ends the loop.
    EXPECT_EQ(session.transcript().boxTexts().size(), 1u);
    // The file lock has to go first, as it also keeps the other server from appending.
    holder.server().unlock();
    EXPECT_TRUE(other.ADDREC());
    EXPECT_TRUE(other.ISRLOCKED()) << "the new record is locked";
    // Locking a record this server has locked already succeeds.
    EXPECT_TRUE(other.RECLOCK());
}

class ServerIndexes : public kxtest::DbTest {
protected:
    // Adds a CUST table to db and writes its empty DBF anew. Each call adds another table of the
    // same alias, so tests that call it repeatedly take the earlier one out with TABLEDEL.
    TableSpecPtr table(const char* driver = "DBFNTX") {
        db.DRIVER(Usual(driver));
        db.PATH(Usual("T:\\"));
        const TableSpecPtr t = db.TABLESPEC({}, Usual("CUST"), {}, &db);
        t->FILENAME = "CUST";
        t->XSTRUCT = rows({{"ID", "C", 5, 0}, {"NAME", "C", 10, 0}, {"AMOUNT", "N", 8, 2}});
        // EXPECT and not ASSERT, because a fatal check cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(t->CREATE());
        return t;
    }
    void addOrder(S_TABLESPEC& t, const char* tag, const char* key) {
        // The tag serves as the file name too, so with DBFNTX the order CUSTA lies in CUSTA.NTX.
        t.INDEXADD(t.INDEXSPEC(Usual(tag), {}, Usual(key), false, 0, false, Usual(tag)));
    }
    void fill(S_DBSERVER& s, int n) {
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(s.APPEND());
            // The identifiers fall while the record numbers rise: three records get 9, 8 and 7. An
            // order on ID therefore differs from the natural order.
            s.server().fieldPut(1, Usual(std::to_string(10 - i)));
            s.server().fieldPut(2, Usual("N" + std::to_string(i)));
        }
        s.server().commit();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(host(name)); }

    S_DATABASE db;
};

TEST_F(ServerIndexes, NumberedFilesUpToTheFirstGap) {
    const TableSpecPtr t = table();
    {
        // Make CUST1, CUST2 and CUST4 with another table specification.
        const TableSpecPtr maker = table();
        for (const char* tag : {"CUST1", "CUST2", "CUST4"}) addOrder(*maker, tag, "ID");
        maker->USE()->REINDEX();
        // Closed so that t starts with a work area of its own and none of these orders open.
        maker->DATASERVER->server().close();
    }
    // Takes maker, at position 2, out of the database again.
    db.TABLEDEL(Usual(2));
    ASSERT_TRUE(exists("CUST4.NTX"));
    // t has no orders, so SETINDEX looks for CUST1.NTX, CUST2.NTX and so on. CUST3 is missing and
    // ends the search: two orders are opened and CUST4 is not reached.
    t->USE()->SETINDEX();
    EXPECT_EQ(t->DATASERVER->server().orderCount(), 2);
    ASSERT_EQ(t->ICOUNT(), 2) << "the orders found are registered";
    EXPECT_EQ(t->INDEXLIST[1]->FILENAME(), "CUST2");
    EXPECT_EQ(t->INDEXLIST[1]->KEY.EXPR, "ID");
    EXPECT_EQ(t->INDEXLIST[1]->TABLE, t.get());

    t->DATASERVER->server().close();
    // The orders found before were registered; without clearing them SETINDEX would open these
    // instead of searching again.
    t->INDEXLIST.clear();
    ASSERT_TRUE(kx::dos::fileErase("T:\\CUST1.NTX"));
    t->USE()->SETINDEX();
    // The gap now lies at number 1, so CUST2 and CUST4 are not found although they exist.
    EXPECT_EQ(t->DATASERVER->server().orderCount(), 0);
    EXPECT_EQ(t->ICOUNT(), 0);
    t->AUTODEFINEINDEXES = 0;
    t->DATASERVER->SETINDEX();
    EXPECT_EQ(t->ICOUNT(), 0);
}

TEST_F(ServerIndexes, RebuildCreatesOnlyWhatIsMissing) {
    const TableSpecPtr t = table();
    addOrder(*t, "CUSTA", "ID");
    addOrder(*t, "CUSTB", "NAME");
    // Written in lower case on purpose: the default order is found whatever the case of its tag.
    t->ORDDEFAULT = Usual("custb");
    S_DBSERVER& s = *t->USE();
    fill(s, 3);
    t->REBUILDINDEXES = 1;
    s.SETINDEX();
    EXPECT_EQ(s.server().orderCount(), 2);
    EXPECT_EQ(s.server().indexOrd(), 2) << "ORDDEFAULT selected";
    // Taken after the first build; an unchanged time later shows that CUSTA.NTX was not written
    // again.
    const auto stamp = std::filesystem::last_write_time(host("CUSTA.NTX"));
    ASSERT_TRUE(kx::dos::fileErase("T:\\CUSTB.NTX"));
    s.INDEXCLOSE();
    s.SETINDEX();
    EXPECT_TRUE(exists("CUSTB.NTX"));
    EXPECT_EQ(std::filesystem::last_write_time(host("CUSTA.NTX")), stamp) << "an existing file is only opened";

    // without rebuilding a missing file is the platform's error
    t->REBUILDINDEXES = 0;
    ASSERT_TRUE(s.INDEXCLOSE());
    ASSERT_TRUE(kx::dos::fileErase("T:\\CUSTB.NTX"));
    errors.clear();
    s.SETINDEX();
    // CUSTA is still opened; only the order whose file is missing is left out.
    EXPECT_EQ(s.server().orderCount(), 1);
    EXPECT_FALSE(errors.empty());
    EXPECT_FALSE(exists("CUSTB.NTX"));
}

TEST_F(ServerIndexes, ReindexOneOrThree) {
    for (int n : {1, 3}) {
        const TableSpecPtr t = table();
        for (int i = 1; i <= n; ++i) addOrder(*t, ("CUST" + std::to_string(i)).c_str(), "ID");
        S_DBSERVER& s = *t->USE();
        fill(s, 4);
        s.REINDEX();
        EXPECT_EQ(s.server().orderCount(), n);
        EXPECT_EQ(s.server().ordKeyCount(), 4);
        // The next round writes the same CUST.DBF again, so this server has to let go of it first.
        // Removing the table afterwards makes the next one the first of db again.
        s.server().close();
        db.TABLEDEL(Usual(1));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ServerIndexes, CompoundTagsCoverEveryRecord) {
    const TableSpecPtr t = table("DBFCDX");
    addOrder(*t, "BYID", "ID");
    addOrder(*t, "BYNAME", "NAME");
    S_DBSERVER& s = *t->USE();
    fill(s, 5);
    // Moves off the first record before building. If a tag were built from the current record
    // onwards, it would hold two of the five keys, not all.
    s.server().goTo(4);
    s.REINDEX();
    ASSERT_EQ(s.server().orderCount(), 2) << "one bag opened once for both tags";
    for (int n = 1; n <= 2; ++n) {
        s.SETORDER(Usual(n));
        EXPECT_EQ(s.server().ordKeyCount(), 5) << n;
    }
    // The file is named after the table with a number, not after a tag such as BYID.
    EXPECT_TRUE(exists("CUST1.CDX"));
    // a bag open already is not opened again
    kx::rdd::Select(s.server().handle());
    t->INDEXLIST[0]->SETINDEX();
    EXPECT_EQ(s.server().orderCount(), 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ServerIndexes, CompoundExistAndErase) {
    const TableSpecPtr t = table("DBFCDX");
    addOrder(*t, "BYID", "ID");
    addOrder(*t, "NOSUCH", "NAME");
    S_DBSERVER& s = *t->USE();
    fill(s, 2);
    kx::rdd::Select(s.server().handle());
    // Creates the tag BYID alone; NOSUCH is specified but never written to the bag.
    t->INDEXLIST[0]->CREATE();
    s.INDEXCLOSE();
    EXPECT_EQ(t->INDEXLIST[0]->EXIST(), 0) << "the bag exists but no open order bears the tag";
    t->INDEXLIST[0]->SETINDEX();
    EXPECT_EQ(t->INDEXLIST[0]->EXIST(), 1);
    t->INDEXLIST[0]->TAG = " byid ";
    EXPECT_EQ(t->INDEXLIST[0]->EXIST(), 1) << "trimmed, any case";
    const std::string before = kxtest::readFile(host("CUST1.CDX"));
    // The erase names a tag the bag does not have, and the file must stay the same byte for byte.
    t->INDEXLIST[1]->ERASE();
    EXPECT_EQ(kxtest::readFile(host("CUST1.CDX")), before) << "a missing tag removes nothing";
}

TEST_F(ServerIndexes, NtxOrderFoundByTag) {
    const TableSpecPtr t = table();
    addOrder(*t, "BYNAME", "NAME");
    S_DBSERVER& s = *t->USE();
    fill(s, 3);
    s.REINDEX();
    s.INDEXCLOSE();
    // a file whose header carries no name, as other tools write them
    std::string image = kxtest::readFile(host("BYNAME.NTX"));
    // The replacement below covers bytes 538 to 547, so the file must reach beyond them.
    ASSERT_GT(image.size(), 548u);
    // Ten bytes are exchanged for ten, which leaves all later positions in the file where they
    // were.
    image.replace(538, 10, std::string(10, '\0'));
    dir.write("BYNAME.NTX", image);
    t->INDEXLIST[0]->FILENAME("BYNAME");
    // Differs from the file name, so the name NAMES found below can only come from the
    // specification.
    t->INDEXLIST[0]->TAG = "NAMES";
    s.SETINDEX();
    // Deselects the order; otherwise position 1 could simply be left over from opening.
    s.SETORDER(Usual(0));
    EXPECT_TRUE(s.SETORDER(Usual("names ")));
    EXPECT_EQ(s.server().indexOrd(), 1);
    EXPECT_EQ(s.orderName(1), "NAMES");
    // opened without a specification, the file's name names it
    t->INDEXLIST.clear();
    s.SETINDEX({"T:\\BYNAME.NTX"});
    EXPECT_EQ(s.orderName(1), "BYNAME");
    EXPECT_TRUE(s.SETORDER(Usual("byname")));
}

TEST_F(ServerIndexes, KeyRepairOnOpening) {
    db.DRIVER(Usual("DBFNTX"));
    db.PATH(Usual("T:\\"));
    const TableSpecPtr t = db.TABLESPEC({}, Usual("ADDR"), {}, &db);
    t->FILENAME = "ADDR";
    // A DBF field name has at most ten characters, so ADDRESS_LINE1 is ADDRESS_LI in the file.
    t->XSTRUCT = rows({{"ADDRESS_LI", "C", 10, 0}});
    ASSERT_TRUE(t->CREATE());
    t->INDEXADD(t->INDEXSPEC(Usual("ADDR1"), {}, Usual("ADDRESS_LI"), false, 0, false, Usual("ADDR1")));
    S_DBSERVER& s = *t->USE();
    // Appends nothing and only commits: the key expression in the header is tested, for which no
    // record is needed.
    fill(s, 0);
    s.REINDEX();
    s.INDEXCLOSE();
    // the dictionary tool's key names the field by its long name
    ASSERT_EQ(S_NTXKEY("T:\\ADDR1.NTX", Usual("ADDRESS_LINE1")), "ADDRESS_LI");
    const std::string tooled = kxtest::readFile(host("ADDR1.NTX"));
    s.SETINDEX();
    const std::string repaired = kxtest::readFile(host("ADDR1.NTX"));
    EXPECT_EQ(S_NTXKEY("T:\\ADDR1.NTX"), "ADDRESS_LI");
    EXPECT_EQ(repaired.substr(0, 22), tooled.substr(0, 22));
    // Together with the line before, this allows changes in bytes 22 to 277 only, a stretch of 256
    // bytes that holds the key expression. The rest of the file has to survive the repair.
    EXPECT_EQ(repaired.substr(278), tooled.substr(278));
    EXPECT_EQ(s.server().orderCount(), 1);
    EXPECT_TRUE(errors.empty()) << errors[0].description;
}

class RecordBuffer : public ServerIndexes {};

TEST_F(RecordBuffer, ScatterAndGather) {
    const TableSpecPtr t = table();
    S_DBSERVER& s = *t->USE();
    fill(s, 2);
    s.server().goTo(1);
    // The argument 1 asks for an empty buffer: texts filled with blanks to the field's length and
    // numbers 0, whatever the current record holds.
    const auto blank = s.SCATTER(Usual(1));
    ASSERT_EQ(blank->FCOUNT(), 3);
    EXPECT_EQ(blank->FIELDGET(2).text(), std::string(10, ' '));
    EXPECT_EQ(blank->FIELDGET(3).num(), 0);
    const auto current = s.SCATTER();
    // SCATTER without an argument keeps its buffer in RECORD, where GATHER finds it when it is
    // given none.
    EXPECT_EQ(s.RECORD, current);
    EXPECT_EQ(kx::RTrim(current->FIELDGET(2).text()), "N1");
    current->FIELDPUT(2, Usual("CHANGED"));
    // The buffer comes from record 1 and is written to record 2. Its ID changes from 8 to 9 as
    // well, because all fields are written and not just the changed one.
    s.server().goTo(2);
    s.GATHER();
    EXPECT_EQ(kx::RTrim(s.server().fieldGet(2).text()), "CHANGED");
    EXPECT_EQ(kx::RTrim(s.server().fieldGet(1).text()), "9") << "the whole record written";
}

TEST_F(RecordBuffer, GatherMatchesFieldsByName) {
    // the file's fields stand in another order than the specification's
    ASSERT_TRUE(kx::rdd::DBCreate("T:\\SWAP.DBF", engineStruct(rows({{"NAME", "C", 10, 0}, {"ID", "C", 5, 0}}))));
    db.PATH(Usual("T:\\"));
    const TableSpecPtr t = db.TABLESPEC({}, Usual("SWAP"), {}, &db);
    t->FILENAME = "SWAP";
    t->XSTRUCT = rows({{"ID", "C", 5, 0}, {"NAME", "C", 10, 0}});
    // The strict check would raise an error here, as the file has the same fields in another
    // order.
    t->STRUCTCHK = structchk::any_order;
    S_DBSERVER& s = *t->USE();
    EXPECT_TRUE(errors.empty());
    // a buffer in the specification's order
    auto buffer = std::make_shared<S_RECORD>(std::vector<std::string>{"ID", "NAME"});
    buffer->FIELDPUT(1, Usual("00001"));
    buffer->FIELDPUT(2, Usual("SMITH"));
    // Appends a record and fills it by name: ID is first in the buffer but second in the file. By
    // position the two values would change places.
    ASSERT_TRUE(s.INSREC(buffer));
    EXPECT_EQ(s.server().fieldGet(std::string_view("ID")).text(), "00001");
    EXPECT_EQ(kx::RTrim(s.server().fieldGet(std::string_view("NAME")).text()), "SMITH");
    // a blank buffer follows the specification's rows by name
    const auto blank = s.SCATTER(Usual(1));
    EXPECT_EQ(blank->fieldName(1), "NAME");
    // The buffer follows the file's order while the lengths come from the fields of the same name,
    // so NAME with ten blanks stands before ID with five.
    EXPECT_EQ(blank->FIELDGET(1).text(), std::string(10, ' '));
    EXPECT_EQ(blank->FIELDGET(2).text(), std::string(5, ' '));
    // a buffer without names goes by position
    auto plain = std::make_shared<S_RECORD>(Usual(2));
    plain->FIELDPUT(1, Usual("JONES"));
    s.GATHER(plain);
    EXPECT_EQ(kx::RTrim(s.server().fieldGet(1).text()), "JONES");
    EXPECT_EQ(s.server().fieldGet(2).text(), "00001") << "a NIL position leaves its field";
}

TEST_F(RecordBuffer, InsertAfterAFailedAppendWritesNothing) {
    const TableSpecPtr t = table();
    // succeedAt stays 0, so APPEND fails. INSERT must then stop, as writing the buffer without a
    // new record would hit whichever record is current.
    ScriptedServer s(t->FULLFILENAME(), true);
    // This server was opened by file name and not through USE, so it is told its table here.
    s.TABLESPEC(t.get());
    auto buffer = std::make_shared<S_RECORD>(std::vector<std::string>{"ID"});
    buffer->FIELDPUT(1, Usual("X"));
    s.INSERT(buffer);
    EXPECT_EQ(s.attempts, 1) << "once, no retry";
    EXPECT_EQ(s.server().recCount(), 0);
}

class WorkAreaState : public ServerIndexes {};

TEST_F(WorkAreaState, PushAndPop) {
    const TableSpecPtr t = table();
    addOrder(*t, "CUSTN", "NAME");
    S_DBSERVER& s = *t->USE();
    fill(s, 3);
    s.REINDEX();
    s.server().goTo(2);
    // PUSH answers the depth of the stack. This first state holds record 2 and order 1.
    EXPECT_EQ(s.PUSH(), 1);
    s.SETORDER(Usual(0));
    s.server().goTo(3);
    EXPECT_EQ(s.PUSH(Usual::array({Usual(wastate::recno)})), 2);
    // The wastate numbers count from 1, hence the subtraction; an excluded part is saved as NIL.
    EXPECT_TRUE(s.STACK[1].elements()[wastate::recno - 1].isNil()) << "excluded";
    // With two states on the stack 0 and 3 are out of range, and neither call changes the stack or
    // the record.
    s.POP(Usual(0));
    s.POP(Usual(3));
    EXPECT_EQ(s.STACK.size(), 2u);
    EXPECT_EQ(s.server().recNo(), 3);
    // Goes back to the first state and drops the second along with it, so record 2 and order 1
    // return and the stack is empty.
    s.POP(Usual(1));
    EXPECT_TRUE(s.STACK.empty());
    EXPECT_EQ(s.server().recNo(), 2);
    EXPECT_EQ(s.server().indexOrd(), 1);
}

// The type may be a word, MEMO being treated like M, whose length is not used. Unknown letters and
// a type that is no text give NIL. The empty codeblock is one that yields false.
TEST(S_X2EMPTY, EmptyValues) {
    EXPECT_EQ(S_X2EMPTY(Usual("C"), Usual(3)).text(), "   ");
    EXPECT_EQ(S_X2EMPTY(Usual("MEMO"), Usual("x")).text(), "");
    EXPECT_EQ(S_X2EMPTY(Usual("N")).num(), 0);
    EXPECT_FALSE(S_X2EMPTY(Usual("L")).logical());
    EXPECT_TRUE(S_X2EMPTY(Usual("D")).date().empty());
    EXPECT_TRUE(S_X2EMPTY(Usual("A")).elements().empty());
    EXPECT_FALSE(S_X2EMPTY(Usual("B")).codeblock()->eval({}).logical());
    EXPECT_TRUE(S_X2EMPTY(Usual("X")).isNil());
    EXPECT_TRUE(S_X2EMPTY(Usual(1)).isNil());
}

}  // namespace
}  // namespace korvex

namespace korvex {
namespace {

// Damaged files end in an error that names the file, never in a crash, and
// are left as they were.
class DamagedFiles : public ServerIndexes {};

TEST_F(DamagedFiles, TruncatedIndexFiles) {
    struct Case {
        const char* what;
        const char* driver;
        // With 0 the file exists but has no bytes at all.
        std::size_t keep;  // bytes of a good index file kept
    };
    const Case cases[] = {
        {"NTX cut inside the key field", "DBFNTX", 100},
        {"NTX cut after the header", "DBFNTX", 1024},
        {"NTX empty", "DBFNTX", 0},
        {"CDX cut inside its header", "DBFCDX", 300},
    };
    for (const Case& c : cases) {
        const TableSpecPtr t = table(c.driver);
        addOrder(*t, "CUSTA", "ID");
        S_DBSERVER& s = *t->USE();
        fill(s, 30);
        s.REINDEX();
        s.INDEXCLOSE();
        // The compound driver keeps all tags in one numbered file, the other one file for each
        // tag.
        const std::string file = host(std::string(c.driver) == "DBFCDX" ? "CUST1.CDX" : "CUSTA.NTX");
        const std::string cut = kxtest::readFile(file).substr(0, c.keep);
        dir.write(std::filesystem::path(file).filename().string(), cut);
        // Only errors raised by opening the cut file are of interest below.
        errors.clear();
        s.SETINDEX();
        EXPECT_EQ(s.server().orderCount(), 0) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_FALSE(errors[0].description.empty()) << c.what;
        // Rebuilding is off, so SETINDEX must not replace the file by a new one.
        EXPECT_EQ(kxtest::readFile(file), cut) << c.what << ": the file is left as it was";
        // the table still works without the order
        s.server().goTop();
        EXPECT_EQ(s.server().recCount(), 30) << c.what;
        s.server().close();
        db.TABLEDEL(Usual(1));
        // Rows share the scratch directory, and a cut file left here would be met by the next row
        // with the same driver.
        std::filesystem::remove(file);
    }
}

TEST_F(DamagedFiles, CorruptTableIsNamed) {
    const TableSpecPtr t = table();
    const std::string good = kxtest::readFile(host("CUST.DBF"));
    // A DBF header takes 32 bytes, followed by 32 for each field, so 40 bytes end inside the first
    // field's description.
    dir.write("CUST.DBF", good.substr(0, 40));
    errors.clear();
    const DbServerPtr s = t->USE();
    // USE still answers a server after a failed open, but an unopened one, and the table does not
    // take it as its own; hasServer therefore stays false.
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->USED());
    EXPECT_FALSE(t->hasServer());
    ASSERT_FALSE(errors.empty());
    // The table's name may stand in the description or in the file name of the error, so both are
    // searched.
    EXPECT_NE((errors[0].description + errors[0].fileName).find("CUST"), std::string::npos) << errors[0].description;
}

}  // namespace
}  // namespace korvex
