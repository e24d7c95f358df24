// The repository functions as the import calls them: the session and its
// lock, imports of export files, search path walks, modules connected to
// files and filled from them, and the refusals.
#include "platform/repos/adam.h"

#include "platform/repos/aef.h"
#include "platform/repos/dump.h"
#include "platform/repos/lock.h"
#include "platform/repos/tests/other_process.h"
#include "platform/repos/tests/repos_fixture.h"

#include <gtest/gtest.h>

namespace kx::repos {
namespace {

using kxtest::OtherHolder;
using kxtest::ReposTest;

// Runs the repository functions in the order an import would: ADAMINIT opens a session and takes
// the directory's lock, the APP, MOD and ADAMIMPORTAPP calls change the repository, and ADAMEXIT
// stores the changes and frees the lock. The fixture gives each test a new repository in T:\REPO
// and keeps the session's id, which ADAMIMPORTAPP wants back. Results are checked by return code,
// by output handle and through dump(), which reads the repository outside the session. Tests that
// check stored changes with dump() therefore call ADAMEXIT first.
class AdamTest : public ReposTest {
protected:
    void SetUp() override {
        ReposTest::SetUp();
        makeRepository();
    }
    // Has to return void, because ASSERT_EQ leaves the function without a value. On success it
    // also fills id for the calls that need it.
    void init() { ASSERT_EQ(ADAMINIT("T:\\REPO", id), code::ok); }
    // Opens the repository directly instead of asking the session, so the text shows what the
    // database holds for another reader.
    std::string dump() {
        auto repository = openRepository();
        std::vector<ApplicationView> views;
        EXPECT_EQ(repository->viewAll(views), code::ok);
        return dumpText(views);
    }
    std::uint16_t id = 0;
};

TEST_F(AdamTest, InitFindsTheRepositoryOrSaysWhy) {
    write("FILE.TXT", "x");
    std::filesystem::create_directories(host("EMPTY"));
    struct Case {
        const char* directory;
        Code expected;
    } cases[] = {
        {"", code::no_directory},
        {"   ", code::no_directory},
        {"Q:\\REPO", code::no_directory},  // a drive that is not mapped
        {"T:\\MISSING", code::no_directory},
        {"T:\\FILE.TXT", code::no_directory},
        {"T:\\EMPTY", code::no_repository},
        {"t:\\repo\\", code::ok},
    };
    // ADAMEXIT closes each round, since a session left open would turn the next answer into
    // already_initialised. It is also called after the refused cases, where there is no session to
    // end. The id must be nonzero exactly when the answer is ok.
    for (const auto& c : cases) {
        std::uint16_t got = 0;
        EXPECT_EQ(ADAMINIT(c.directory, got), c.expected) << c.directory;
        EXPECT_EQ(got != 0, c.expected == code::ok) << c.directory;
        ADAMEXIT();
    }
    // Nothing is made in a directory that holds no repository.
    EXPECT_FALSE(std::filesystem::exists(host("EMPTY/REPOS.LCK")));
}

TEST_F(AdamTest, TheSessionHoldsTheLockUntilExit) {
    EXPECT_FALSE(repositoryInUse("T:\\REPO"));
    init();
    EXPECT_TRUE(lockHeld(host("REPO")));
    // Our own session is not somebody else's use.
    EXPECT_FALSE(repositoryInUse("T:\\REPO"));
    std::uint16_t second = 0;
    EXPECT_EQ(ADAMINIT("T:\\REPO", second), code::already_initialised);
    {
        // The inner scope ends this attempt before the session does. It must fail to get the lock,
        // because the session still has it.
        OtherHolder other(host("REPO"));
        EXPECT_FALSE(other.held());
    }
    ADAMEXIT();
    EXPECT_FALSE(lockHeld(host("REPO")));
    EXPECT_EQ(ADAMEXIT(), code::ok);  // harmless twice

    // Now the roles are swapped: the other holder has the lock, so ADAMINIT answers inUse until
    // letGo(). The lower-case path with a trailing backslash must lead to the same lock.
    OtherHolder other(host("REPO"));
    ASSERT_TRUE(other.held());
    EXPECT_TRUE(repositoryInUse("T:\\REPO"));
    EXPECT_TRUE(repositoryInUse("t:\\repo\\"));
    EXPECT_EQ(ADAMINIT("T:\\REPO", id), code::inUse);
    other.letGo();
    EXPECT_FALSE(repositoryInUse("T:\\REPO"));
    // The refused attempt above must leave nothing behind that blocks a new session.
    init();
}

TEST_F(AdamTest, SessionChangesAreStoredTogetherOrDropped) {
    EXPECT_EQ(commitChanges(), code::not_initialised);
    discardChanges();  // nothing to drop, no harm
    init();
    AppHandle app = 0;
    ASSERT_EQ(APPCREATE("Committed", app), code::ok);
    // A commit does not end the session: later changes form a new group, and the discard below
    // drops only that group. "Committed" therefore stays while "Discarded" goes.
    EXPECT_EQ(commitChanges(), code::ok);
    ASSERT_EQ(APPCREATE("Discarded", app), code::ok);
    discardChanges();
    EXPECT_EQ(APPFIND("Discarded", app), code::no_application);
    ASSERT_EQ(APPCREATE("Stored at exit", app), code::ok);
    // No commit comes before this, so it is the exit itself that has to store the pending
    // application.
    EXPECT_EQ(ADAMEXIT(), code::ok);

    const std::string text = dump();
    EXPECT_NE(text.find("application \"Committed\""), std::string::npos) << text;
    EXPECT_NE(text.find("application \"Stored at exit\""), std::string::npos) << text;
    EXPECT_EQ(text.find("Discarded"), std::string::npos) << text;
}

TEST_F(AdamTest, EveryFunctionNeedsAnOpenRepository) {
    // The outputs start at 7 so that a function which sets its handle to 0 on failure can be told
    // from one that leaves it alone.
    AppHandle app = 7;
    ModuleHandle module = 7;
    std::uint16_t scratch = 7;
    EXPECT_EQ(APPFIND("DBF", app), code::not_initialised);
    EXPECT_EQ(app, 0);
    EXPECT_EQ(APPCREATE("X", app), code::not_initialised);
    EXPECT_EQ(APPOPEN(1), code::not_initialised);
    EXPECT_EQ(APPCLOSE(1), code::not_initialised);
    EXPECT_EQ(APPSETDEBUG(1, 1, 0), code::not_initialised);
    EXPECT_EQ(APPSETEXENAME(1, "X.EXE"), code::not_initialised);
    EXPECT_EQ(APPADDSPATH(1, 2), code::not_initialised);
    EXPECT_EQ(APPSPATHGETFIRST(1, app), code::not_initialised);
    EXPECT_EQ(APPSPATHGETNEXT(app), code::not_initialised);
    EXPECT_EQ(APPMAKE(1, 0, 0, nullptr, 0), code::not_initialised);
    EXPECT_EQ(APPADDUDC(1, "T:\\X.UDC"), code::not_initialised);
    EXPECT_EQ(MODCREATE(1, "M", module), code::not_initialised);
    EXPECT_EQ(MODSETEXTERN(1, std::nullopt, scratch), code::not_initialised);
    EXPECT_EQ(ADAMIMPORTAPP("T:\\X.AEF", std::nullopt, 0, 0, app, id), code::not_initialised);
    init();
    // The sum is an int and is cut back to 16 bits. Even if id were 65535, the result 0 would
    // still differ from it.
    std::uint16_t wrong = static_cast<std::uint16_t>(id + 1);
    // Nothing here writes T:\X.AEF, so not_initialised rather than aef_unreadable shows that the
    // session id is checked before the file is read.
    EXPECT_EQ(ADAMIMPORTAPP("T:\\X.AEF", std::nullopt, 0, 0, app, wrong), code::not_initialised);
}

TEST_F(AdamTest, SearchPathWalkEndsWithZero) {
    init();
    // library starts at 99, so the 0 expected for an empty search path must have been written by
    // the call.
    AppHandle app = 0, dbf = 0, gui = 0, library = 99;
    ASSERT_EQ(APPCREATE("App", app), code::ok);
    // A walk has to be started by APPSPATHGETFIRST. An empty path is no error, though: the first
    // call answers ok with handle 0.
    EXPECT_EQ(APPSPATHGETNEXT(library), code::no_search);
    EXPECT_EQ(APPSPATHGETFIRST(app, library), code::ok);
    EXPECT_EQ(library, 0);
    ASSERT_EQ(APPFIND("DBF", dbf), code::ok);
    ASSERT_EQ(APPFIND("GUI Classes", gui), code::ok);
    ASSERT_EQ(APPADDSPATH(app, dbf), code::ok);
    ASSERT_EQ(APPADDSPATH(app, gui), code::ok);
    // The repeat must neither add an entry nor move DBF behind GUI Classes, so the walk below
    // gives dbf, gui, 0.
    ASSERT_EQ(APPADDSPATH(app, dbf), code::ok);  // already there: nothing happens
    ASSERT_EQ(APPSPATHGETFIRST(app, library), code::ok);
    EXPECT_EQ(library, dbf);
    ASSERT_EQ(APPSPATHGETNEXT(library), code::ok);
    EXPECT_EQ(library, gui);
    ASSERT_EQ(APPSPATHGETNEXT(library), code::ok);
    EXPECT_EQ(library, 0);
    // Past the end the walk stays open and keeps answering ok with 0.
    ASSERT_EQ(APPSPATHGETNEXT(library), code::ok);
    EXPECT_EQ(library, 0);
    // A failed start also ends the walk that was open, which is why the next call answers
    // no_search and not ok with 0.
    EXPECT_EQ(APPSPATHGETFIRST(999, library), code::no_application);
    EXPECT_EQ(APPSPATHGETNEXT(library), code::no_search);
}

TEST_F(AdamTest, ReservedArgumentsMustBeZero) {
    init();
    AppHandle app = 0;
    ASSERT_EQ(APPCREATE("App", app), code::ok);
    // The debug flag takes 0 or 1, so 2 is refused. The next line has a good flag and fails for
    // its last argument alone.
    EXPECT_EQ(APPSETDEBUG(app, 2, 0), code::bad_argument);
    EXPECT_EQ(APPSETDEBUG(app, 1, 1), code::bad_argument);
    EXPECT_EQ(APPMAKE(app, 1, 0, nullptr, 0), code::bad_argument);
    EXPECT_EQ(APPMAKE(app, 0, 0, "x", 0), code::bad_argument);
    AppHandle imported = 0;
    EXPECT_EQ(ADAMIMPORTAPP("T:\\X.AEF", std::nullopt, 1, 0, imported, id), code::bad_argument);
    EXPECT_EQ(ADAMIMPORTAPP("T:\\X.AEF", std::nullopt, 0, 2, imported, id), code::bad_argument);
    EXPECT_EQ(APPSETDEBUG(app, 1, 0), code::ok);
    // An application without modules can be built, as there is no module that lacks source code.
    EXPECT_EQ(APPMAKE(app, 0, 0, nullptr, 0), code::ok);
}

TEST_F(AdamTest, ImportOfExportFiles) {
    ExportFile library;
    library.application = "Korvex Library";
    library.modules = {{"KXServer", "CLASS KXServer INHERIT DBServer\r\n"}};
    write("KORVEX.AEF", writeExport(library));
    write("NOTAEF.AEF", "This is a text file, not an export file at all.\r\n");
    // The module claims 9999 bytes but only 9 follow ("ab", a line end, "End", a line end), so the
    // signature passes and the count fails.
    write("DAMAGED.AEF", "KXAEF001CA-VO Application Export File\r\nApplication X\r\nModule M 9999\r\nab\r\nEnd\r\n");
    init();
    const std::string before = dump();
    struct Case {
        const char* file;
        Code expected;
    } refusals[] = {
        {"T:\\MISSING.AEF", code::aef_unreadable},
        {"T:\\NOTAEF.AEF", code::not_aef},
        {"T:\\DAMAGED.AEF", code::aef_damaged},
    };
    for (const auto& c : refusals) {
        // Starts at 5 to show that a refused import sets the handle to 0.
        AppHandle app = 5;
        EXPECT_EQ(ADAMIMPORTAPP(c.file, std::string("New"), 0, 0, app, id), c.expected) << c.file;
        EXPECT_EQ(app, 0) << c.file;
    }
    EXPECT_EQ(dump(), before);

    AppHandle app = 0, found = 0;
    // Without a name the application takes the one in the file, "Korvex Library", which the
    // APPFIND below relies on.
    ASSERT_EQ(ADAMIMPORTAPP("T:\\KORVEX.AEF", std::nullopt, 0, 1, app, id), code::ok);
    ASSERT_EQ(APPFIND("Korvex Library", found), code::ok);
    EXPECT_EQ(found, app);
    AppHandle user = 0;
    ASSERT_EQ(APPCREATE("User", user), code::ok);
    EXPECT_EQ(APPADDSPATH(user, app), code::ok);  // imported with kind 1: a library
    AppHandle base = 0;
    // The same file goes in again under another name, this time with kind 0. The content is equal,
    // so the kind alone decides that it cannot go on a search path.
    ASSERT_EQ(ADAMIMPORTAPP("T:\\KORVEX.AEF", std::string("Base Copy"), 0, 0, base, id), code::ok);
    EXPECT_EQ(APPADDSPATH(user, base), code::not_a_library);
}

TEST_F(AdamTest, ModulesAreConnectedAndThenImportedFromTheirFiles) {
    write("OUT/MAIN.PRG", "FUNCTION Start()\r\nRETURN NIL\r\n");
    write("OUT/KORVEX.UDC", "#command CLS => Cls()\r\n");
    // A directory with a source file's name: the path exists, yet it must not pass as a file to
    // connect.
    std::filesystem::create_directories(host("OUT/SUB.PRG"));
    init();
    AppHandle app = 0;
    ModuleHandle main = 0, gone = 0, unconnected = 0;
    std::uint16_t scratch = 9;
    ASSERT_EQ(APPCREATE("App", app), code::ok);
    ASSERT_EQ(APPOPEN(app), code::ok);
    ASSERT_EQ(MODCREATE(app, "MAIN.PRG", main), code::ok);
    // MODSETEXTERN has two uses: with a path it connects the module to that file, and with nullopt
    // it reads the connected file in as source code. The path is kept as written, so the dump
    // shows it in lower case.
    ASSERT_EQ(MODSETEXTERN(main, std::string("t:\\out\\main.prg"), scratch), code::ok);
    EXPECT_EQ(scratch, 0);
    ASSERT_EQ(MODCREATE(app, "GONE.PRG", gone), code::ok);
    // The file must exist when it is connected. It is removed later, so that the import fails
    // while the connection stays.
    write("OUT/GONE.PRG", "x");
    ASSERT_EQ(MODSETEXTERN(gone, std::string("T:\\OUT\\GONE.PRG"), scratch), code::ok);
    ASSERT_EQ(MODCREATE(app, "LOOSE.PRG", unconnected), code::ok);

    struct Case {
        const char* name;
        ModuleHandle module;
        std::optional<std::string> file;
        Code expected;
    } refusals[] = {
        {"no such file", main, std::string("T:\\OUT\\NONE.PRG"), code::source_missing},
        {"a directory", main, std::string("T:\\OUT\\SUB.PRG"), code::source_missing},
        {"no such module", 4242, std::string("T:\\OUT\\MAIN.PRG"), code::no_module},
        {"import of an unconnected module", unconnected, std::nullopt, code::not_connected},
        {"import of no module", 4242, std::nullopt, code::no_module},
    };
    // The first two refusals try to reconnect main. They must leave its old connection alone,
    // because the import below still reads MAIN.PRG through it.
    for (const auto& c : refusals) EXPECT_EQ(MODSETEXTERN(c.module, c.file, scratch), c.expected) << c.name;

    ASSERT_EQ(MODSETEXTERN(main, std::nullopt, scratch), code::ok);
    std::filesystem::remove(host("OUT/GONE.PRG"));
    EXPECT_EQ(MODSETEXTERN(gone, std::nullopt, scratch), code::source_unreadable);
    EXPECT_EQ(APPADDUDC(app, "T:\\OUT\\NONE.UDC"), code::udc_unreadable);
    ASSERT_EQ(APPADDUDC(app, "T:\\OUT\\KORVEX.UDC"), code::ok);
    EXPECT_EQ(APPCLOSE(app), code::ok);
    EXPECT_EQ(APPCLOSE(app), code::ok);  // not open any more: nothing to do
    EXPECT_EQ(APPCLOSE(999), code::no_application);
    // Ends the session so that its changes are stored before dump() reads them.
    ADAMEXIT();

    const std::string text = dump();
    // MAIN.PRG has 16 + 2 + 10 + 2 = 30 bytes and the UDC file 21 + 2 = 23, line ends included.
    // The failed UDC adds no line, and GONE.PRG keeps its connection but has no source.
    EXPECT_NE(text.find("application \"App\"\n"
                        "  udc \"T:\\OUT\\KORVEX.UDC\" 23 bytes\n"
                        "  module \"MAIN.PRG\" connected \"t:\\out\\main.prg\" 30 bytes\n"
                        "  module \"GONE.PRG\" connected \"T:\\OUT\\GONE.PRG\" no source\n"
                        "  module \"LOOSE.PRG\" no source\n"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace kx::repos
