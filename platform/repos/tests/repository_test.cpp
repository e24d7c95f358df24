// The repository store: a new repository, applications, search paths,
// modules and imports, and the refusals that must leave it unchanged.
#include "platform/repos/repository.h"

#include "platform/repos/dump.h"
#include "platform/repos/schema.h"
#include "platform/repos/tests/repos_fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace kx::repos {
namespace {

using kxtest::ReposTest;

// Drives the repository store through its public calls on a scratch directory and compares return
// codes, handles and a text dump of the applications. dumpOf turns the store into one string, so a
// test can take it before a refused call and again after it and require the two to be equal. The
// batch test opens two repositories on the same directory: one writes, the other shows what has
// been committed. Reader adds a bare SQLite connection whose read lock makes a commit fail.
std::string dumpOf(Repository& repository) {
    std::vector<ApplicationView> views;
    EXPECT_EQ(repository.viewAll(views), code::ok);
    return dumpText(views);
}

TEST_F(ReposTest, NewRepositoryHoldsTheStandardLibraries) {
    makeRepository();
    auto repository = openRepository();
    ASSERT_TRUE(repository);
    EXPECT_EQ(dumpOf(*repository),
              "application \"Terminal\" library made\n"
              "application \"GUI Classes\" library made\n"
              "application \"DBF\" library made\n"
              "application \"DBF Classes\" library made\n"
              "application \"System Classes\" library made\n");
    EXPECT_EQ(Repository::create(host("REPO")), code::exists_already);
}

TEST_F(ReposTest, OpeningRefusesWhatIsNoRepository) {
    write("FILE", "x");
    // A file with the right name but 4096 bytes of plain text must be told apart from a directory
    // that has no such file: damaged here, no_repository for EMPTY.
    write("GARBAGE/REPOS.DB", std::string(4096, 'g'));
    std::filesystem::create_directories(host("EMPTY"));
    struct Case {
        const char* dir;
        Code expected;
    } cases[] = {
        {"MISSING", code::no_directory},
        {"FILE", code::no_directory},
        {"EMPTY", code::no_repository},
        {"GARBAGE", code::damaged},
    };
    for (const auto& c : cases) {
        Code result = code::ok;
        EXPECT_FALSE(Repository::open(host(c.dir), result)) << c.dir;
        EXPECT_EQ(result, c.expected) << c.dir;
    }
    // create does not make the directory itself, which is why makeRepository does so first.
    EXPECT_EQ(Repository::create(host("MISSING")), code::no_directory);
}

TEST_F(ReposTest, ApplicationNamesAreUniqueAndStoredAsGiven) {
    makeRepository();
    auto repository = openRepository();
    // Pasted into SQL text, this name would close the literal and drop the table. The find below,
    // returning the same handle, shows that it is stored as plain data.
    const std::string hostile = "x'); DROP TABLE applications; --";
    AppHandle first = 0, second = 0, found = 0;
    ASSERT_EQ(repository->createApplication(hostile, false, first), code::ok);
    EXPECT_NE(first, 0);
    EXPECT_EQ(repository->createApplication(hostile, false, second), code::name_taken);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(repository->createApplication("", false, second), code::bad_name);
    EXPECT_EQ(repository->createApplication("two\r\nlines", false, second), code::bad_name);
    EXPECT_EQ(repository->find(hostile, found), code::ok);
    EXPECT_EQ(found, first);
    // Names compare byte for byte.
    EXPECT_EQ(repository->find("terminal", found), code::no_application);
    // found held the handle of the first application until now; a failed find sets it to 0, which
    // is no application's handle.
    EXPECT_EQ(found, 0);
    // The byte 0x82 on its own is not valid UTF-8, so a name has to pass through storage and
    // comparison as bytes, without conversion.
    std::string high = "Caf\x82";
    ASSERT_EQ(repository->createApplication(high, false, second), code::ok);
    EXPECT_EQ(repository->find(high, found), code::ok);
    EXPECT_EQ(found, second);
}

TEST_F(ReposTest, SearchPathKeepsOrderAndAddingTwiceChangesNothing) {
    makeRepository();
    auto repository = openRepository();
    AppHandle app = 0, dbf = 0, gui = 0, other = 0;
    ASSERT_EQ(repository->createApplication("App", false, app), code::ok);
    ASSERT_EQ(repository->createApplication("Other", false, other), code::ok);
    ASSERT_EQ(repository->find("DBF", dbf), code::ok);
    ASSERT_EQ(repository->find("GUI Classes", gui), code::ok);

    EXPECT_EQ(repository->addToSearchPath(app, dbf), code::ok);
    EXPECT_EQ(repository->addToSearchPath(app, gui), code::ok);
    // Adding dbf again succeeds but neither duplicates it nor moves it behind gui.
    EXPECT_EQ(repository->addToSearchPath(app, dbf), code::ok);
    std::vector<AppHandle> path;
    ASSERT_EQ(repository->searchPath(app, path), code::ok);
    EXPECT_EQ(path, (std::vector<AppHandle>{dbf, gui}));

    // Each row breaks one rule, with 999 as a handle that no application has. In the last row dbf
    // is a true library, so the refusal can come only from its being added to its own path.
    struct Case {
        const char* name;
        AppHandle application, library;
        Code expected;
    } refusals[] = {
        {"an ordinary application as library", app, other, code::not_a_library},
        {"a library that does not exist", app, 999, code::no_library},
        {"handle 0 as library", app, 0, code::no_library},
        {"an application that does not exist", 999, dbf, code::no_application},
        {"a library in its own path", dbf, dbf, code::own_library},
    };
    for (const auto& c : refusals)
        EXPECT_EQ(repository->addToSearchPath(c.application, c.library), c.expected) << c.name;
    ASSERT_EQ(repository->searchPath(app, path), code::ok);
    EXPECT_EQ(path, (std::vector<AppHandle>{dbf, gui}));
}

TEST_F(ReposTest, ModulesAreConnectedThenFilledAndMakeNeedsSource) {
    makeRepository();
    auto repository = openRepository();
    AppHandle app = 0, other = 0;
    ASSERT_EQ(repository->createApplication("App", false, app), code::ok);
    ASSERT_EQ(repository->createApplication("Other", false, other), code::ok);
    ModuleHandle main = 0, again = 0, elsewhere = 0;
    ASSERT_EQ(repository->createModule(app, "MAIN.PRG", main), code::ok);
    // Module names are unique within an application, not across the repository: the other
    // application takes the same name below.
    EXPECT_EQ(repository->createModule(app, "MAIN.PRG", again), code::module_taken);
    EXPECT_EQ(again, 0u);
    EXPECT_EQ(repository->createModule(other, "MAIN.PRG", elsewhere), code::ok);
    EXPECT_EQ(repository->createModule(999, "X", again), code::no_application);

    std::string path;
    EXPECT_EQ(repository->connectedPath(main, path), code::not_connected);
    // make is refused while a module has no source; the same call succeeds further down, once
    // setModuleSource has filled the module.
    EXPECT_EQ(repository->make(app), code::no_source_to_make);
    ASSERT_EQ(repository->connectModule(main, "T:\\OUT\\MAIN.PRG"), code::ok);
    ASSERT_EQ(repository->connectedPath(main, path), code::ok);
    EXPECT_EQ(path, "T:\\OUT\\MAIN.PRG");
    ASSERT_EQ(repository->setModuleSource(main, "FUNCTION Start()\r\n"), code::ok);
    EXPECT_EQ(repository->make(app), code::ok);
    EXPECT_EQ(repository->connectModule(12345, "X"), code::no_module);
    EXPECT_EQ(repository->setModuleSource(0, "X"), code::no_module);

    ApplicationView view;
    ASSERT_EQ(repository->view(app, view), code::ok);
    EXPECT_TRUE(view.made);
    ASSERT_EQ(view.modules.size(), 1u);
    EXPECT_EQ(view.modules[0].source, "FUNCTION Start()\r\n");
}

TEST_F(ReposTest, ImportResolvesLibrariesOrLeavesNothingBehind) {
    makeRepository();
    auto repository = openRepository();
    ExportFile file;
    file.application = "Base";
    // These names are not in alphabetical order, so the dump below also shows that the search path
    // keeps the file's order.
    file.libraries = {"System Classes", "DBF"};
    file.udcs = {{"C:\\BASE.UDC", "#command X => Y\r\n"}};
    file.modules = {{"Start", "METHOD Start() CLASS App\r\n"}};

    AppHandle app = 0, found = 0;
    // The name given here wins over the file's own, so "Base" stays free for the second import.
    ASSERT_EQ(repository->importApplication(file, std::string("KX Converted Application 1"), false, app), code::ok);
    // The dump is cut from the new application to the end, which skips the standard libraries.
    // Sizes count the line ends too: "#command X => Y" is 15 characters, plus CR and LF makes 17.
    EXPECT_EQ(dumpOf(*repository).substr(dumpOf(*repository).find("application \"KX")),
              "application \"KX Converted Application 1\"\n"
              "  library \"System Classes\"\n"
              "  library \"DBF\"\n"
              "  udc \"C:\\BASE.UDC\" 17 bytes\n"
              "  module \"Start\" 26 bytes\n");
    // Without a name the file's own is taken; it is taken already now.
    ExportFile same = file;
    EXPECT_EQ(repository->importApplication(same, std::nullopt, true, found), code::ok);
    EXPECT_EQ(repository->find("Base", found), code::ok);
    EXPECT_EQ(repository->importApplication(same, std::nullopt, true, found), code::name_taken);
    // found held the handle of "Base" from the find above; a refused import sets it back to 0.
    EXPECT_EQ(found, 0);

    const std::string before = dumpOf(*repository);
    ExportFile unknown = file;
    unknown.application = "Other";
    // The first two libraries resolve and the third does not, so an import that kept its earlier
    // steps would show up in the dump below.
    unknown.libraries.push_back("No Such Library");
    EXPECT_EQ(repository->importApplication(unknown, std::nullopt, false, found), code::no_library);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(dumpOf(*repository), before);
}

// Another connection's read transaction on a repository database, held
// from construction to destruction: a writer cannot commit meanwhile.
class Reader {
public:
    explicit Reader(const std::string& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // A plain BEGIN takes no lock in SQLite; the SELECT does, and the open transaction keeps
        // it after the query has finished.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM applications", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~Reader() { sqlite3_close(db_); }  // the transaction ends with the connection

private:
    sqlite3* db_ = nullptr;
};

TEST_F(ReposTest, BatchIsStoredWholeOrNotAtAll) {
    makeRepository();
    auto writer = openRepository();
    // A second connection to the same database sees what is committed, not what writer has
    // pending.
    auto other = openRepository();
    const std::string empty = dumpOf(*other);
    const auto has = [&](const std::string& name) {
        AppHandle found = 0;
        return other->find(name, found) == code::ok;
    };

    AppHandle app = 0;
    ModuleHandle module = 0;
    ASSERT_EQ(writer->beginBatch(), code::ok);
    ASSERT_EQ(writer->createApplication("Stored", false, app), code::ok);
    ASSERT_EQ(writer->createModule(app, "MAIN.PRG", module), code::ok);
    // A refusal inside the batch takes back only itself.
    EXPECT_EQ(writer->createModule(app, "MAIN.PRG", module), code::module_taken);
    EXPECT_FALSE(has("Stored")) << "visible before the commit";
    ASSERT_EQ(writer->commitBatch(), code::ok);
    EXPECT_NE(dumpOf(*other).find("application \"Stored\"\n  module \"MAIN.PRG\" no source\n"), std::string::npos);

    const std::string stored = dumpOf(*other);
    ASSERT_EQ(writer->beginBatch(), code::ok);
    ASSERT_EQ(writer->createApplication("Dropped", false, app), code::ok);
    writer->discardBatch();
    ASSERT_EQ(writer->beginBatch(), code::ok);
    ASSERT_EQ(writer->createApplication("Left open", false, app), code::ok);
    writer.reset();  // the end of a Repository drops its batch
    EXPECT_EQ(dumpOf(*other), stored);

    // A commit that another program's lock keeps out drops the batch whole.
    writer = openRepository();
    ASSERT_EQ(writer->beginBatch(), code::ok);
    ASSERT_EQ(writer->createApplication("Locked out", false, app), code::ok);
    {
        // The inner block bounds the reader's life, so its lock is gone before the look-ups that
        // follow.
        Reader reader(Repository::databasePath(host("REPO")));
        EXPECT_EQ(writer->commitBatch(), code::inUse);
    }
    // writer itself no longer sees the application either: the failed commit has not left the
    // batch pending.
    EXPECT_EQ(writer->find("Locked out", app), code::no_application);
    EXPECT_EQ(dumpOf(*other), stored);
    // Gives the comparisons above their weight: had the first batch stored nothing, equal dumps
    // would prove little.
    EXPECT_NE(stored, empty);
}

TEST_F(ReposTest, ExportCarriesSourceButNotConnections) {
    makeRepository();
    auto repository = openRepository();
    AppHandle app = 0, dbf = 0;
    ModuleHandle module = 0;
    ASSERT_EQ(repository->createApplication("App", false, app), code::ok);
    ASSERT_EQ(repository->find("DBF", dbf), code::ok);
    ASSERT_EQ(repository->addToSearchPath(app, dbf), code::ok);
    ASSERT_EQ(repository->setDebug(app, true), code::ok);
    ASSERT_EQ(repository->setExecutable(app, "C:\\BIN\\APP.EXE"), code::ok);
    // The refused empty name leaves the earlier one in place, as the Executable line of the export
    // shows.
    EXPECT_EQ(repository->setExecutable(app, ""), code::bad_exe_name);
    ASSERT_EQ(repository->createModule(app, "A", module), code::ok);
    ASSERT_EQ(repository->connectModule(module, "C:\\A.PRG"), code::ok);
    ASSERT_EQ(repository->setModuleSource(module, "a"), code::ok);
    ASSERT_EQ(repository->createModule(app, "B", module), code::ok);

    ExportFile file;
    ASSERT_EQ(repository->exportApplication(app, file), code::ok);
    // The number after a module's name is 1 when source follows and 0 when there is none. Module A
    // was connected to C:\A.PRG, and that path appears nowhere in the text.
    EXPECT_EQ(writeExport(file),
              "KXAEF001CA-VO Application Export File\r\n"
              "Application App\r\n"
              "Debug 1\r\n"
              "Executable C:\\BIN\\APP.EXE\r\n"
              "Library DBF\r\n"
              "Module A 1\r\na\r\n"
              "Module B 0\r\n\r\n"
              "End\r\n");
    EXPECT_EQ(repository->exportApplication(999, file), code::no_application);
}

}  // namespace
}  // namespace kx::repos
