// The repository import: its lines in KORVEX.LOG, what the repository
// holds afterwards, the name allocation, base export files, the Korvex
// Library, and the stops that end the import but not the run.
#include "frame/run/repos.h"
#include "frame/run/tests/repos_fixture.h"
#include "platform/repos/tests/other_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace korvex {
namespace {

using kxtest::ReposFixture;
using Lines = std::vector<std::string>;

// The five libraries a new application gets, in the order the import logs them. The test with a
// base export file spells out its own lines instead, because a library the base already lists is
// logged as "already in library list".
const Lines kStandardLibraryLines = {
    "\tAdding Terminal to properties library list...",
    "\tAdding GUI Classes to properties library list...",
    "\tAdding DBF to properties library list...",
    "\tAdding DBF Classes to properties library list...",
    "\tAdding System Classes to properties library list...",
};

// Appends the parts in the order given and keeps duplicates, so a whole expected log can be
// written as literal lines around kStandardLibraryLines.
Lines join(std::initializer_list<Lines> parts) {
    Lines all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Runs the import twice on one repository with the same module list. The first run has to import
// and make the Korvex Library; the second finds it there, so the "not found", "Importing" and
// "Making" lines drop out of the log.
TEST_F(ReposFixture, FirstImportBringsInTheKorvexLibrary) {
    shipLibrary();
    module("MAIN.PRG", "FUNCTION Start()\r\n");
    module("TOOLS.PRG", "FUNCTION Tool()\r\n");
    dir.write("OUT/KORVEX.UDC", "#command CLS => Cls()\r\n");

    EXPECT_TRUE(import());
    // The whole log is compared, so the order of the steps is fixed too: both modules are created
    // and connected to their source before the first of them is imported, and the application is
    // closed before ADAM.
    EXPECT_EQ(logLines, join({{"Importing application into repository...", "\tInitialising ADAM...",
                               "\tCreating application (KX Converted Application 1)...", "\tOpening application...",
                               "\tSetting the application debug flag...", "\tSetting the application EXE name..."},
                              kStandardLibraryLines,
                              {"\tKorvex Library application not found", "\tImporting Korvex Library...",
                               "\tAdding DBF Classes to properties library list...",
                               "\tAdding System Classes to properties library list...", "\tMaking Korvex Library...",
                               "\tAdding Korvex Library to application properties library list...",
                               "\tAdding UDC file...", "\tCreating module (MAIN.PRG)...", "\tConnecting source code...",
                               "\tCreating module (TOOLS.PRG)...", "\tConnecting source code...",
                               "\tImporting T:\\OUT\\MAIN.PRG...", "\tImporting T:\\OUT\\TOOLS.PRG...",
                               "\tClosing app...", "\tClosing ADAM...", "Import complete."}}));
    // dumpFrom returns everything from the named application to the end of the dump, which is why
    // the block of the Korvex Library is expected here as well. The sizes count the line ends:
    // "FUNCTION Start()" is 16 characters, and CR and LF make it 18 bytes.
    EXPECT_EQ(dumpFrom("KX Converted Application 1"),
              "application \"KX Converted Application 1\" debug\n"
              "  executable \"T:\\BIN\\KXCONV1.EXE\"\n"
              "  library \"Terminal\"\n"
              "  library \"GUI Classes\"\n"
              "  library \"DBF\"\n"
              "  library \"DBF Classes\"\n"
              "  library \"System Classes\"\n"
              "  library \"Korvex Library\"\n"
              "  udc \"T:\\OUT\\KORVEX.UDC\" 23 bytes\n"
              "  module \"MAIN.PRG\" connected \"T:\\OUT\\MAIN.PRG\" 18 bytes\n"
              "  module \"TOOLS.PRG\" connected \"T:\\OUT\\TOOLS.PRG\" 17 bytes\n"
              "application \"Korvex Library\" library made\n"
              "  library \"DBF Classes\"\n"
              "  library \"System Classes\"\n"
              "  module \"KXServer\" 33 bytes\n");
    // Each entry of the module list keeps the handle of its module.
    ASSERT_EQ(MODLIST().size(), 2u);
    // Both handles are tested before they are dereferenced; && stops at the first one that is not
    // set.
    EXPECT_TRUE(MODLIST()[0].handle && MODLIST()[1].handle && *MODLIST()[0].handle != *MODLIST()[1].handle);
    // import() sets the flag to false before the run. value_or(true) makes a flag without a value
    // count as a failure, so the check passes only on an explicit false.
    EXPECT_FALSE(PROCESSFAILED().value_or(true));
    EXPECT_TRUE(lockFree());

    // The second run finds the library and takes the next name.
    EXPECT_TRUE(import());
    // logLines holds the second run alone, since import() reads KORVEX.LOG afresh and assigns the
    // lines. Application 1 is still in the repository, so the name moves on to 2, while the
    // modules are created again inside the new application.
    EXPECT_EQ(logLines, join({{"Importing application into repository...", "\tInitialising ADAM...",
                               "\tCreating application (KX Converted Application 2)...", "\tOpening application...",
                               "\tSetting the application debug flag...", "\tSetting the application EXE name..."},
                              kStandardLibraryLines,
                              {"\tAdding Korvex Library to application properties library list...",
                               "\tAdding UDC file...", "\tCreating module (MAIN.PRG)...", "\tConnecting source code...",
                               "\tCreating module (TOOLS.PRG)...", "\tConnecting source code...",
                               "\tImporting T:\\OUT\\MAIN.PRG...", "\tImporting T:\\OUT\\TOOLS.PRG...",
                               "\tClosing app...", "\tClosing ADAM...", "Import complete."}}));
    EXPECT_TRUE(lockFree());
}

// With 1, 2 and 4 taken the next name must be 3: the numbering fills the gap and does not continue
// after the highest number, which would give 5.
TEST_F(ReposFixture, NamesTakeTheFirstFreeNumber) {
    for (const char* taken :
         {"KX Converted Application 1", "KX Converted Application 2", "KX Converted Application 4"}) {
        // Each application is created in an ADAM session of its own, closed before the next
        // begins, so the names are found in the repository and not in the state of an open
        // session.
        std::uint16_t id = 0;
        kx::repos::AppHandle app = 0;
        ASSERT_EQ(kx::repos::ADAMINIT("T:\\REPO", id), 0);
        ASSERT_EQ(kx::repos::APPCREATE(taken, app), 0);
        kx::repos::ADAMEXIT();
    }
    std::uint16_t id = 0;
    ASSERT_EQ(kx::repos::ADAMINIT("T:\\REPO", id), 0);
    std::string exe;
    // The name is the return value and the matching EXE name comes back through the argument,
    // without a directory. Asking reserves nothing: the import below still gets number 3.
    EXPECT_EQ(repos::REPOSGETNEXTAPPNAME(exe), "KX Converted Application 3");
    EXPECT_EQ(exe, "KXCONV3.EXE");
    // The session has to end here because import() initialises ADAM itself.
    kx::repos::ADAMEXIT();

    EXPECT_TRUE(import());
    // The import puts the ExecutablePath of CAVO.INI in front of the bare EXE name, so KXCONV3.EXE
    // is stored as T:\BIN\KXCONV3.EXE.
    EXPECT_NE(dump().find("application \"KX Converted Application 3\" debug\n"
                          "  executable \"T:\\BIN\\KXCONV3.EXE\"\n"),
              std::string::npos);
}

// The base file takes the place of the "Creating application" step. Its own name, "Base", is not
// kept; the content goes in under the next free name. Its libraries stay in front in their own
// order, System Classes and then DBF, and the standard ones not yet listed follow: Terminal, GUI
// Classes, DBF Classes.
TEST_F(ReposFixture, BaseLibrariesComeFirstAndAreNotAddedTwice) {
    shipLibrary();
    kx::repos::ExportFile base;
    base.application = "Base";
    base.libraries = {"System Classes", "DBF"};
    base.modules = {{"Start", "METHOD Start() CLASS App\r\n"}};
    dir.write("PROG/KXBASE.AEF", kx::repos::writeExport(base));
    module("MAIN.PRG", "x");

    // The name has no extension and no directory; the log shows that it was resolved to
    // T:\PROG\KXBASE.AEF.
    EXPECT_TRUE(import("KXBASE"));
    const Lines expected_head = {"Importing application into repository...",
                                 "\tInitialising ADAM...",
                                 "\tImporting T:\\PROG\\KXBASE.AEF AEF to KX Converted Application 1...",
                                 "\tGetting AEF library list...",
                                 "\tOpening application...",
                                 "\tSetting the application debug flag...",
                                 "\tSetting the application EXE name...",
                                 "\tAdding Terminal to properties library list...",
                                 "\tAdding GUI Classes to properties library list...",
                                 "\tDBF library already in library list",
                                 "\tAdding DBF Classes to properties library list...",
                                 "\tSystem Classes library already in library list"};
    ASSERT_GE(logLines.size(), expected_head.size());
    // Only the head of the log is compared, up to the last standard library. The size check before
    // it keeps the end iterator inside logLines.
    EXPECT_EQ(Lines(logLines.begin(), logLines.begin() + long(expected_head.size())), expected_head);
    const std::string application = dumpFrom("KX Converted Application 1");
    // The text is cut where the block of the Korvex Library application begins. The module from
    // the base file has no "connected" path, as its source came from the export file; MAIN.PRG is
    // tied to its file in T:\OUT.
    EXPECT_EQ(application.substr(0, application.find("application \"Korvex")),
              "application \"KX Converted Application 1\" debug\n"
              "  executable \"T:\\BIN\\KXCONV1.EXE\"\n"
              "  library \"System Classes\"\n"
              "  library \"DBF\"\n"
              "  library \"Terminal\"\n"
              "  library \"GUI Classes\"\n"
              "  library \"DBF Classes\"\n"
              "  library \"Korvex Library\"\n"
              "  module \"Start\" 26 bytes\n"
              "  module \"MAIN.PRG\" connected \"T:\\OUT\\MAIN.PRG\" 1 byte\n");
}

// The Korvex Library must already be an application in the repository before a base file can list
// it, hence the first import. The second must then notice that the library list has it and neither
// stop nor add it again.
TEST_F(ReposFixture, BaseThatListsTheKorvexLibraryAlreadyDoesNotStopTheImport) {
    shipLibrary();
    EXPECT_TRUE(import());  // brings in the library
    ASSERT_NE(dump().find("application \"Korvex Library\" library made"), std::string::npos);
    kx::repos::ExportFile base;
    base.application = "Base";
    base.libraries = {"Korvex Library"};
    dir.write("AEFS/WITHKX.AEF", kx::repos::writeExport(base));

    EXPECT_TRUE(import("WITHKX.AEF"));  // found through AEFPath
    EXPECT_FALSE(PROCESSFAILED().value_or(true));
    EXPECT_EQ(logLines.back(), "Import complete.");
    const std::string text = dumpFrom("KX Converted Application 2");
    // Equal first and last positions mean at most one entry, but they are also equal when nothing
    // is found, so the next check is needed to prove that there is one. Starting at the second
    // application leaves out the entry that belongs to the first.
    EXPECT_EQ(text.find("library \"Korvex Library\""), text.rfind("library \"Korvex Library\"")) << text;
    EXPECT_NE(text.find("library \"Korvex Library\""), std::string::npos) << text;
}

// A missing KORVEX.AEF is logged and the import runs to its end. As the module list is empty and
// there is no KORVEX.UDC, the log goes straight from the library to closing.
TEST_F(ReposFixture, WithoutKorvexAefTheApplicationLacksTheLibrary) {
    EXPECT_TRUE(import());
    EXPECT_EQ(logLines, join({{"Importing application into repository...", "\tInitialising ADAM...",
                               "\tCreating application (KX Converted Application 1)...", "\tOpening application...",
                               "\tSetting the application debug flag...", "\tSetting the application EXE name..."},
                              kStandardLibraryLines,
                              {"\tKorvex Library application not found", "\tKORVEX.AEF not found", "\tClosing app...",
                               "\tClosing ADAM...", "Import complete."}}));
    // Searching the whole dump covers both places the name could appear: as an application and in
    // a library list.
    EXPECT_EQ(dump().find("Korvex Library"), std::string::npos);
}

// The file has the signature but stops after its Application line. The same code 22 that halts the
// conversion for a damaged base file is here only a log line, and PROCESSFAILED stays false.
TEST_F(ReposFixture, DamagedKorvexAefIsReportedAndTheImportGoesOn) {
    dir.write("PROG/KORVEX.AEF", "KXAEF001CA-VO Application Export File\r\nApplication Korvex Library\r\n");
    EXPECT_TRUE(import());
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "\tFailed to import Korvex Library (22)"), logLines.end());
    EXPECT_EQ(logLines.back(), "Import complete.");
    EXPECT_FALSE(PROCESSFAILED().value_or(true));
}

// The root already ends in a backslash, so the file name must be joined without a second one:
// T:\KORVEX.UDC. Only the output argument changes; import() still writes its log to T:\OUT.
TEST_F(ReposFixture, UdcFileOfARootOutputDirectory) {
    dir.write("KORVEX.UDC", "#command X => Y()\r\n");
    EXPECT_TRUE(import("", "T:\\"));
    EXPECT_NE(dump().find("  udc \"T:\\KORVEX.UDC\" 19 bytes\n"), std::string::npos) << dump();
}

// Each case fails at a different depth, and the tail of the log shows that only what was opened is
// closed: "Closing app..." appears just in the last case, where the application was already open.
// import() still returns true, because the failure is reported through PROCESSFAILED and a message
// box.
TEST_F(ReposFixture, RepositoryErrorsEndTheImportButCloseEverything) {
    kx::repos::ExportFile base;
    base.application = "Base";
    dir.write("PROG/GOOD.AEF", kx::repos::writeExport(base));
    dir.write("PROG/CUT.AEF", "KXAEF001CA-VO Application Export File\r\nApplication Base\r\nModule M 99\r\nx\r\n");
    struct Case {
        const char* name;
        std::string base;
        std::string ini;  // CAVO.INI, when the case needs its own
        std::function<void(ReposFixture&)> setUp;
        std::string box;
        Lines tail;  // the log's last lines
        // clang-format off
    } cases[] = {
        {"a damaged base export file", "CUT.AEF", "", nullptr,
         "ADAM Repository Error (22, \"Export file is damaged\") - Conversion halted",
         {"\tImporting T:\\PROG\\CUT.AEF AEF to KX Converted Application 1...",
          "ADAM Repository Error (22, \"Export file is damaged\")", "\tClosing ADAM...", "Import complete."}},
        {"no repository where CAVO.INI says", "", "[Directories]\r\nApplicationsPath=T:\\NOWHERE\r\n", nullptr,
         "ADAM Repository Error (1, \"Repository directory not found\") - Conversion halted",
         {"\tInitialising ADAM...", "ADAM Repository Error (1, \"Repository directory not found\")",
          "\tClosing ADAM...", "Import complete."}},
        {"a module whose file is gone", "GOOD.AEF", "",
         [](ReposFixture& f) { MODLISTADD("T:\\OUT\\GONE.PRG", "GONE.PRG"); },
         "ADAM Repository Error (32, \"Source file not found\") - Conversion halted",
         {"\tCreating module (GONE.PRG)...", "\tConnecting source code...",
          "ADAM Repository Error (32, \"Source file not found\")", "\tClosing app...", "\tClosing ADAM...",
          "Import complete."}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the list is emptied first. It must come before setUp,
        // which may add an entry of its own.
        MODLISTRESET();
        if (!c.ini.empty()) cavoIni(c.ini);
        if (c.setUp) c.setUp(*this);
        // The transcript keeps the boxes of the earlier cases, so the test counts from here and
        // expects exactly one more.
        const std::size_t boxes_before = gui.transcript().boxTexts().size();
        EXPECT_TRUE(import(c.base));
        // Here the default is false, the opposite of the successful imports: a flag that was never
        // set must not pass as a reported failure.
        EXPECT_TRUE(PROCESSFAILED().value_or(false));
        ASSERT_GE(logLines.size(), c.tail.size());
        EXPECT_EQ(Lines(logLines.end() - long(c.tail.size()), logLines.end()), c.tail);
        auto boxes = gui.transcript().boxTexts();
        ASSERT_EQ(boxes.size(), boxes_before + 1);
        EXPECT_EQ(boxes.back(), c.box);
        EXPECT_TRUE(lockFree());
        // Puts back the text that SetUp wrote, since a case without its own CAVO.INI relies on it.
        cavoIni("[Directories]\r\nApplicationsPath=T:\\REPO\r\nExecutablePath=T:\\BIN\r\nAEFPath=T:\\AEFS\r\n");
    }
    // The failed imports left nothing of themselves behind, not even the
    // application the last one had made from its base file.
    EXPECT_EQ(dump().find("KX Converted Application"), std::string::npos) << dump();
}

// With the lock held by another process, import() returns false and the log has just these two
// lines, without even the "Importing application" line. This is the result that tells a busy
// repository from a failed import, which returns true.
TEST_F(ReposFixture, RepositoryInUseStopsBeforeItIsOpened) {
    kxtest::OtherHolder other(dir / "REPO");
    ASSERT_TRUE(other.held());
    EXPECT_TRUE(repos::ISVORUNNING());
    EXPECT_FALSE(import());
    EXPECT_EQ(logLines, (Lines{"ADAM is already in use", "Import is not possible"}));
    // The lock is released by hand, before the holder goes out of scope, to show that the answer
    // follows the lock and is not remembered.
    other.letGo();
    EXPECT_FALSE(repos::ISVORUNNING());
}

// Code 0 passes silently; other codes throw a FatalStop whose message holds the number and its
// text, with a general text for an unknown number. The message is the log line alone; " -
// Conversion halted" is found only in the box.
TEST_F(ReposFixture, RepositoryErrorText) {
    PROCESSFAILED(false);
    EXPECT_NO_THROW(repos::REPOSERRCHK(0));
    try {
        repos::REPOSERRCHK(13);
        // Reached only when nothing was thrown; FAIL ends the test at once, so a missing stop
        // cannot go unnoticed.
        FAIL() << "no fatal stop";
    } catch (const kx::FatalStop& stop) {
        EXPECT_EQ(stop.message(), "ADAM Repository Error (13, \"Library application not found\")");
    }
    try {
        repos::REPOSERRCHK(999);
        FAIL() << "no fatal stop";
    } catch (const kx::FatalStop& stop) {
        EXPECT_EQ(stop.message(), "ADAM Repository Error (999, \"Unknown repository error\")");
    }
}

}  // namespace
}  // namespace korvex
