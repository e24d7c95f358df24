// The drive map, DOS path text and both path translations.
#include "platform/dos/drives.h"

#include "platform/dos/tests/scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kx::dos {
namespace {

using kxtest::DosTest;

// Checks that DOS text and host paths lead to each other. toHostPath looks for each component
// below a drive's root without regard to case; hostToDos goes the other way and maps a further
// drive letter where a directory can't be reached through the existing ones. The drive map, the
// current drive and each drive's current directory are shared by these free functions, so a
// mapping made by one call changes what the next one answers, and the order of steps within a test
// matters.
const std::string fixture_dir = std::string(KORVEX_SOURCE_DIR) + "/platform/dos/tests/fixtures/gdd";

TEST_F(DosTest, DefaultMapIsTheHostRootWithTheWorkingDirectory) {
    // Drops the mappings made so far, T: included, so the default map is what gets tested.
    resetDrives();
    EXPECT_EQ(driveRoot('C'), "/");
    EXPECT_EQ(currentDrive(), 'C');
    std::string cwd = std::filesystem::current_path().string();
    // currentDirectory() comes without a leading backslash ("SRC", not "\SRC"), so one is added
    // before the comparison.
    EXPECT_EQ("\\" + currentDirectory(), [&] {
        std::string dos = cwd;
        for (char& c : dos)
            if (c == '/') c = '\\';
        return dos;
    }());
    EXPECT_EQ(toHostPath("X.PRG"), std::optional<std::string>(cwd + "/X.PRG"));
}

TEST_F(DosTest, DriveOptionsAndEnvironment) {
    std::string error;
    EXPECT_TRUE(applyDriveOption("d=" + scratch.path(), &error)) << error;
    EXPECT_EQ(driveRoot('D'), scratch.path());

    scratch.write("sub/x", "");
    // The empty item between the two semicolons is passed over, not reported as malformed.
    EXPECT_TRUE(applyDriveList("E=/tmp;;F=" + scratch.path() + "/sub", &error)) << error;
    EXPECT_EQ(driveRoot('E'), "/tmp");
    EXPECT_EQ(driveRoot('F'), scratch.path() + "/sub");

    // The last two are well formed but have no usable root: one names nothing, the other a file
    // instead of a directory.
    std::vector<std::string> malformed = {"",
                                          "D",
                                          "D:",
                                          "1=/tmp",
                                          "DD=/tmp",
                                          "D=",
                                          "D:/tmp",
                                          "D=" + scratch.path() + "/none",
                                          "D=" + scratch.path() + "/sub/x"};
    for (const std::string& bad : malformed) {
        // Cleared each time so that the text of an earlier case can't satisfy the check for a
        // message.
        error.clear();
        EXPECT_FALSE(applyDriveOption(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }

    setenv("KORVEX_DRIVES", ("G=" + scratch.path() + ";H=" + scratch.path() + "/sub").c_str(), 1);
    EXPECT_TRUE(applyDriveEnvironment(&error)) << error;
    EXPECT_EQ(driveRoot('G'), scratch.path());
    EXPECT_EQ(driveRoot('H'), scratch.path() + "/sub");
    setenv("KORVEX_DRIVES", "G=/tmp;bogus", 1);
    EXPECT_FALSE(applyDriveEnvironment(&error));
    // The message has to name the variable, so the user can tell that the bad item came from the
    // environment and not from an option.
    EXPECT_NE(error.find("KORVEX_DRIVES"), std::string::npos);
    // The environment belongs to the whole process, and a bad list left in it could reach later
    // tests.
    unsetenv("KORVEX_DRIVES");

    unmapDrive('G');
    EXPECT_FALSE(driveRoot('G'));
    EXPECT_FALSE(setCurrentDrive('G'));
}

TEST_F(DosTest, FullDosPathTable) {
    ASSERT_TRUE(setCurrentDrive('T'));
    // Writing x also creates SRC, which changeDirectory needs, since it refuses a directory that
    // isn't there.
    scratch.write("SRC/INC/x", "");
    ASSERT_EQ(changeDirectory("T:\\SRC"), 0);
    struct Case {
        const char* text;
        const char* full;
    } cases[] = {
        {"X.PRG", "T:\\SRC\\X.PRG"},
        {"inc\\x.ch", "T:\\SRC\\inc\\x.ch"},
        {"\\GDD\\DDAPPS.DBF", "T:\\GDD\\DDAPPS.DBF"},
        {"/GDD/DDAPPS.DBF", "T:\\GDD\\DDAPPS.DBF"},
        {"c:\\gdd\\", "C:\\gdd"},
        {"T:", "T:\\SRC"},
        {"T:..\\..\\..", "T:\\"},
        {"T:\\A\\.\\B\\..\\C", "T:\\A\\C"},
        {"", "T:\\SRC"},
        // trailing blanks of a component do not count
        {"T:\\OUT  ", "T:\\OUT"},
        {"T:\\OUT  \\X.PRG ", "T:\\OUT\\X.PRG"},
        {"T:\\A\\..  \\B", "T:\\B"},
        {"T:\\A\\   \\B", "T:\\A\\B"},
        {"T:\\MY DIR ", "T:\\MY DIR"},
    };
    // The translation works on the text alone: "inc\x.ch" keeps its lower case although the
    // directory is INC, and only the drive letter is raised. In "T:..\..\.." the first ".." leads
    // from SRC to the root and the other two stay there.
    for (const auto& c : cases) EXPECT_EQ(fullDosPath(c.text), c.full) << c.text;
    EXPECT_EQ(currentDirectory(), "SRC");
    EXPECT_EQ(changeDirectory("T:\\NOWHERE"), 3);
    EXPECT_EQ(changeDirectory("Q:\\"), 15);
    // Neither failed change moved the drive: it is still in SRC after a missing directory (3) and
    // an unmapped drive (15).
    EXPECT_EQ(currentDirectory('T'), "SRC");
}

TEST_F(DosTest, ComponentsAreFoundWithoutRegardToCase) {
    // The fixture holds "ddfields.dbf" (lower case) and "DDTABLES.DBF".
    HostToDos dir = hostToDos(fixture_dir);
    // The source tree may lie anywhere, so the drive letter isn't known beforehand; the checks
    // build on dir.dosPath instead of fixed text.
    ASSERT_TRUE(dir.ok) << dir.error;
    EXPECT_EQ(toHostPath(dir.dosPath + "\\DDFIELDS.DBF"), fixture_dir + "/ddfields.dbf");
    EXPECT_EQ(toHostPath(dir.dosPath + "\\ddtables.dbf"), fixture_dir + "/DDTABLES.DBF");

    HostToDos file = hostToDos(fixture_dir + "/ddfields.dbf");
    ASSERT_TRUE(file.ok) << file.error;
    EXPECT_EQ(file.dosPath, dir.dosPath + "\\DDFIELDS.DBF");
    EXPECT_EQ(file.dosPath.substr(1, 2), ":\\");

    ASSERT_TRUE(mapDrive('G', fixture_dir));
    EXPECT_EQ(toHostPath("G:\\DDFIELDS.DBF"), fixture_dir + "/ddfields.dbf");
    EXPECT_EQ(toHostPath("g:/DdFiElDs.DbF"), fixture_dir + "/ddfields.dbf");
}

TEST_F(DosTest, ExactMatchWinsAndNewNamesKeepTheirSpelling) {
    scratch.write("Data/orders.dbf", "lower");
    scratch.write("Data/ORDERS.DBF", "upper");
    EXPECT_EQ(toHostPath("T:\\DATA\\ORDERS.DBF"), scratch.host("Data/ORDERS.DBF"));
    EXPECT_EQ(toHostPath("T:\\DATA\\orders.dbf"), scratch.host("Data/orders.dbf"));
    // No exact match: the first case-insensitive match in byte order.
    EXPECT_EQ(toHostPath("T:\\DATA\\Orders.Dbf"), scratch.host("Data/ORDERS.DBF"));
    // Missing components keep the spelling given, below the found ones.
    EXPECT_EQ(toHostPath("T:\\DATA\\New\\File.Txt"), scratch.host("Data/New/File.Txt"));
    EXPECT_FALSE(toHostPath("Q:\\X"));
    // The length is given because the literal would otherwise end at its NUL. Host calls would see
    // only the part before that byte, so such a path is refused.
    EXPECT_FALSE(toHostPath(std::string("T:\\A\0B", 6)));
    // A typed name's trailing blanks are no part of it, found or new.
    EXPECT_EQ(toHostPath("T:\\DATA  \\ORDERS.DBF  "), scratch.host("Data/ORDERS.DBF"));
    EXPECT_EQ(toHostPath("T:\\DATA \\NEW  "), scratch.host("Data/NEW"));
}

// A name has up to 8 characters and an extension up to 3: "TOOLONGNA" has 9 and "PRGX" has 4. In
// "\x81NDERN" the escape ends before N, which is no hex digit, so the name starts with a byte
// outside ASCII.
TEST_F(DosTest, DosNameTable) {
    struct Case {
        const char* name;
        bool valid;
        // clang-format off
    } cases[] = {
        {"DDFIELDS.DBF", true}, {"ddfields.dbf", true}, {"A", true},         {"X_1$&%.()_", true},
        {"$&%()_-@.^{}", true}, {"~!#'", true},         {"TOOLONGNA.PRG", false}, {"A.PRGX", false},
        {"A.", false},          {".A", false},          {"A B", false},      {"A.B.C", false},
        {"", false},            {"A+B", false},         {"\x81NDERN", false},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(isDosName(c.name), c.valid) << c.name;
}

TEST_F(DosTest, HostToDosTable) {
    scratch.write("app/src/main.prg", "");
    scratch.write("my dir/src/x.prg", "");
    scratch.write("with.dot/y.prg", "");
    scratch.write("a b/c d/e/z.prg", "");
    std::string s = scratch.path();

    // Valid components under a mapping become upper-case DOS text.
    ASSERT_TRUE(mapDrive('S', s));
    struct Mapped {
        std::string host;
        std::string dos;
    } mapped[] = {
        {s + "/app", "S:\\APP"},
        {s + "/app/src/main.prg", "S:\\APP\\SRC\\MAIN.PRG"},
        {s + "/app/./src/../src", "S:\\APP\\SRC"},
        {s, "S:\\"},
        {s + "/app/new", "S:\\APP\\NEW"},
    };
    for (const auto& m : mapped) {
        HostToDos r = hostToDos(m.host);
        EXPECT_TRUE(r.ok) << m.host << ": " << r.error;
        EXPECT_EQ(r.dosPath, m.dos) << m.host;
        // 0 means that an existing mapping was enough; a letter here would mean that a drive had
        // been added for a directory S: already reaches.
        EXPECT_EQ(r.newDrive, 0) << m.host;
    }

    // Other directories get the next free letters (D: and E: are free).
    HostToDos blank = hostToDos(s + "/my dir/src");
    ASSERT_TRUE(blank.ok) << blank.error;
    EXPECT_EQ(blank.newDrive, 'D');
    // The directory with the blank becomes the root itself, so its name no longer appears in the
    // DOS text and only SRC is left to spell.
    EXPECT_EQ(blank.newDriveRoot, s + "/my dir");
    EXPECT_EQ(blank.dosPath, "D:\\SRC");
    EXPECT_EQ(toHostPath(blank.dosPath + "\\X.PRG"), s + "/my dir/src/x.prg");

    HostToDos again = hostToDos(s + "/my dir/src/x.prg");  // the mapping is reused
    EXPECT_EQ(again.newDrive, 0);
    EXPECT_EQ(again.dosPath, "D:\\SRC\\X.PRG");

    HostToDos dotted = hostToDos(s + "/with.dot");
    // A dot in a directory's name is enough to give it a drive of its own, although "WITH.DOT" has
    // the form of a valid file name.
    EXPECT_EQ(dotted.newDrive, 'E');
    EXPECT_EQ(dotted.dosPath, "E:\\");

    HostToDos deep = hostToDos(s + "/a b/c d/e");  // mapped up to the last unusable directory
    // Both "a b" and "c d" hold a blank. A root at "a b" would still leave "c d" to spell, so the
    // deeper one is mapped and only E remains.
    EXPECT_EQ(deep.newDriveRoot, s + "/a b/c d");
    EXPECT_EQ(deep.dosPath, std::string(1, deep.newDrive) + ":\\E");

    // A drive's root must be a directory, so a bad name in the last component can't be hidden
    // behind a new letter when it is a file's.
    HostToDos badFile = hostToDos(s + "/app/read me.txt");
    EXPECT_FALSE(badFile.ok);
    EXPECT_NE(badFile.error.find("read me.txt"), std::string::npos);
}

TEST_F(DosTest, HostToDosOfTheDefaultRoot) {
    // A lower-case host directory of valid names is C: text in upper case.
    HostToDos r = hostToDos("/srv/app");
    // The directory need not exist on the host; like "/app/new" above, missing components are put
    // in upper case too.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.dosPath, "C:\\SRV\\APP");
    EXPECT_EQ(hostToDos("/").dosPath, "C:\\");
    EXPECT_EQ(hostToDos("").ok, false);
}

TEST_F(DosTest, HostToDosAvoidsNamesThatLeadElsewhere) {
    // "Data" in upper case would find "DATA", another directory.
    scratch.write("Data/a.prg", "");
    scratch.write("DATA/b.prg", "");
    ASSERT_TRUE(mapDrive('S', scratch.path()));
    HostToDos r = hostToDos(scratch.path() + "/Data");
    ASSERT_TRUE(r.ok);
    // S: covers the directory, but S:\DATA would find the exact match DATA, so a new drive is
    // needed.
    EXPECT_NE(r.newDrive, 0);
    // The way back proves it: a.prg is only in Data, so a path leading to DATA would give a
    // different host name.
    EXPECT_EQ(toHostPath(r.dosPath + "\\A.PRG"), scratch.host("Data/a.prg"));
}

TEST_F(DosTest, NoFreeLetterIsAnError) {
    // This takes all 26 letters, T: among them; the scratch files are still reached because
    // scratch works with host paths.
    for (char c = 'A'; c <= 'Z'; ++c) mapDrive(c, "/tmp");
    // The blank in "x y" rules out the existing drives, so a new letter is needed and none is
    // left.
    scratch.write("x y/z", "");
    HostToDos r = hostToDos(scratch.path() + "/x y");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("no free drive letter"), std::string::npos);
}

}  // namespace
}  // namespace kx::dos
