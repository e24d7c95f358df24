// File handles over DOS paths, the last file error and its texts.
#include "platform/dos/files.h"

#include "platform/dos/errors.h"
#include "platform/dos/protect.h"
#include "platform/dos/tests/scratch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>
#include <filesystem>
#include <optional>

namespace kx::dos {
namespace {

using kxtest::DosTest;

TEST_F(DosTest, CreateWriteSeekReadClose) {
    Handle h = fileCreate("T:\\KORVEX.LOG");
    ASSERT_GE(h, 5);
    EXPECT_EQ(lastFileError(), 0);
    EXPECT_EQ(fileWrite(h, "Conversion started\r\n"), 20);
    EXPECT_EQ(fileSeek(h, 0, seek_from::end), 20);
    EXPECT_EQ(fileSize(h), 20);
    EXPECT_EQ(fileSeek(h, 11), 11);
    EXPECT_EQ(fileRead(h, 7), "started");
    EXPECT_EQ(fileSeek(h, -2, seek_from::current), 16);
    EXPECT_EQ(fileRead(h, 100), "ed\r\n");  // short at the end, no error
    EXPECT_EQ(lastFileError(), 0);
    EXPECT_EQ(fileSeek(h, 18), 18);
    EXPECT_EQ(fileRead(h, std::int64_t(1) << 50), "\r\n");  // a count from a damaged header
    EXPECT_EQ(fileRead(h, -5), "");
    EXPECT_EQ(fileSeek(h, -100), -1);
    EXPECT_EQ(lastFileError(), 25);
    EXPECT_EQ(fileSeek(h, 0, 7), -1);
    EXPECT_EQ(lastFileError(), 1);
    EXPECT_TRUE(fileClose(h));
    EXPECT_EQ(scratch.read("KORVEX.LOG"), "Conversion started\r\n");

    // Create truncates; the new file keeps the name as given.
    h = fileCreate("t:\\korvex.log");
    ASSERT_GE(h, 5);
    EXPECT_TRUE(fileClose(h));
    EXPECT_EQ(scratch.read("KORVEX.LOG"), "");
    EXPECT_FALSE(scratch.exists("korvex.log"));
}

// Creating over a file with contents: a new file of that name with the old
// one's permission bits, or, for a link or a file open elsewhere, the file
// itself truncated, as it always was.
TEST_F(DosTest, CreateOverAnExistingFile) {
    const auto statOf = [&](const std::string& name) {
        struct stat st {};
        ::stat(scratch.host(name).c_str(), &st);
        return st;
    };
    struct Case {
        const char* name;
        const char* other;  // another name that reaches the old file ("" for none)
        bool afresh;        // a new file rather than the old one truncated
    } cases[] = {
        {"a plain file", "", true},
        {"a file of two names", "TWIN.PRG", false},
        {"a symbolic link", "TARGET.PRG", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string old = *c.other ? c.other : "OUT.PRG";
        scratch.write(old, "old");
        ASSERT_EQ(::chmod(scratch.host(old).c_str(), 0640), 0);
        if (std::string(c.other) == "TWIN.PRG")
            ASSERT_EQ(::link(scratch.host(old).c_str(), scratch.host("OUT.PRG").c_str()), 0);
        if (std::string(c.other) == "TARGET.PRG") ASSERT_EQ(::symlink(old.c_str(), scratch.host("OUT.PRG").c_str()), 0);
        const ino_t before = statOf("OUT.PRG").st_ino;

        Handle h = fileCreate("T:\\OUT.PRG");
        ASSERT_GE(h, 5);
        EXPECT_EQ(fileSize(h), 0);
        EXPECT_EQ(fileWrite(h, "new"), 3);
        EXPECT_TRUE(fileClose(h));
        EXPECT_EQ(scratch.read("OUT.PRG"), "new");
        EXPECT_EQ(statOf("OUT.PRG").st_ino != before, c.afresh);
        EXPECT_EQ(statOf("OUT.PRG").st_mode & 0777, 0640u);
        if (*c.other) EXPECT_EQ(scratch.read(c.other), "new");  // written through, as before
        for (const std::string name : {"OUT.PRG", "TWIN.PRG", "TARGET.PRG"}) ::unlink(scratch.host(name).c_str());
    }

    // A file open on another handle is truncated under it, as DOS does.
    scratch.write("OPEN.PRG", "old");
    Handle reader = fileOpen("T:\\OPEN.PRG", open_mode::read | open_mode::shared);
    ASSERT_GE(reader, 5);
    const ino_t before = statOf("OPEN.PRG").st_ino;
    Handle h = fileCreate("T:\\OPEN.PRG");
    ASSERT_GE(h, 5);
    EXPECT_EQ(statOf("OPEN.PRG").st_ino, before);
    EXPECT_EQ(fileSize(reader), 0);
    fileClose(h);
    fileClose(reader);
    // No temporary name is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".kx", 0), std::string::npos) << entry.path();
}

// Contents prepared ahead of a create: taken where the create makes the
// file anew (a plain file of one name with contents), with the old file's
// permission bits; in every other case nothing is prepared, or the create
// does what it always does and the prepared file goes. Prepared contents
// have no name of their own, no temporary name is ever left behind, and a
// protected file is never touched.
TEST_F(DosTest, PreparedContentsTakeThePlaceOfTheFileTheyReplace) {
    const auto statOf = [&](const std::string& name) {
        struct stat st {};
        ::lstat(scratch.host(name).c_str(), &st);
        return st;
    };
    const auto noTemporaryName = [&] {
        finishLateCloses();
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            EXPECT_EQ(entry.path().filename().string().rfind(".kx", 0), std::string::npos) << entry.path();
    };
    enum class Before { Absent, Empty, Plain, TwoNames, Link, Protected, ChangedMode, Directory };
    struct Case {
        const char* name;
        Before before;
        bool prepared;  // prepareFile answers contents
        bool taken;     // the create takes them
    } cases[] = {
        {"no file yet", Before::Absent, false, false},
        {"an empty file", Before::Empty, false, false},
        {"a plain file with contents", Before::Plain, true, true},
        {"a file of two names", Before::TwoNames, false, false},
        {"a symbolic link", Before::Link, false, false},
        {"a protected file", Before::Protected, false, false},
        {"a file whose bits changed after the preparing", Before::ChangedMode, true, false},
        {"a directory", Before::Directory, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ProtectedFiles> guard;
        switch (c.before) {
        case Before::Absent: break;
        case Before::Empty: scratch.write("OUT.PRG", ""); break;
        case Before::Directory: std::filesystem::create_directory(scratch.host("OUT.PRG")); break;
        case Before::TwoNames:
            scratch.write("OUT.PRG", "old");
            ASSERT_EQ(::link(scratch.host("OUT.PRG").c_str(), scratch.host("TWIN.PRG").c_str()), 0);
            break;
        case Before::Link:
            scratch.write("TARGET.PRG", "old");
            ASSERT_EQ(::symlink("TARGET.PRG", scratch.host("OUT.PRG").c_str()), 0);
            break;
        case Before::Protected:
            scratch.write("OUT.PRG", "old");
            guard.emplace();
            guard->add("T:\\OUT.PRG");
            break;
        case Before::Plain:
        case Before::ChangedMode:
            scratch.write("OUT.PRG", "old");
            ASSERT_EQ(::chmod(scratch.host("OUT.PRG").c_str(), 0640), 0);
            break;
        }
        setLastFileError(0);
        PreparedFile prepared = prepareFile("T:\\OUT.PRG", "new\r\n");
        EXPECT_EQ(bool(prepared), c.prepared);
        EXPECT_EQ(lastFileError(), 0);
        noTemporaryName();  // prepared contents have no name until a create takes them
        if (c.before == Before::ChangedMode) ASSERT_EQ(::chmod(scratch.host("OUT.PRG").c_str(), 0600), 0);
        const ino_t before = statOf("OUT.PRG").st_ino;

        const Handle h = fileCreate("T:\\OUT.PRG", prepared);
        EXPECT_EQ(prepared.taken(), c.taken);
        EXPECT_FALSE(prepared);  // taken or gone
        if (c.before == Before::Protected || c.before == Before::Directory) {
            EXPECT_EQ(h, -1);
            EXPECT_EQ(lastFileError(), 5);
            if (c.before == Before::Protected) EXPECT_EQ(scratch.read("OUT.PRG"), "old");
        } else {
            ASSERT_GE(h, 5);
            if (!c.taken) {
                EXPECT_EQ(fileSize(h), 0);
                EXPECT_EQ(fileWrite(h, "new\r\n"), 5);
            }
            EXPECT_EQ(fileSize(h), 5);
            EXPECT_TRUE(fileClose(h));
            EXPECT_EQ(scratch.read("OUT.PRG"), "new\r\n");
            if (c.taken) {
                EXPECT_NE(statOf("OUT.PRG").st_ino, before);
                EXPECT_EQ(statOf("OUT.PRG").st_mode & 0777, 0640u);
            }
            if (c.before == Before::TwoNames) EXPECT_EQ(scratch.read("TWIN.PRG"), "new\r\n");
            if (c.before == Before::Link) EXPECT_EQ(scratch.read("TARGET.PRG"), "new\r\n");
        }
        guard.reset();
        std::filesystem::remove_all(scratch.host("OUT.PRG"));
        for (const std::string name : {"TWIN.PRG", "TARGET.PRG"}) ::unlink(scratch.host(name).c_str());
    }

    // Contents no create took are removed with their PreparedFile, and so
    // are those moved away from.
    scratch.write("OUT.PRG", "old");
    {
        PreparedFile first = prepareFile("T:\\OUT.PRG", "new");
        ASSERT_TRUE(first);
        PreparedFile second = std::move(first);
        EXPECT_FALSE(first);
        EXPECT_TRUE(second);
        second = prepareFile("T:\\OUT.PRG", "newer");
        EXPECT_TRUE(second);
    }
    EXPECT_EQ(scratch.read("OUT.PRG"), "old");
    // Contents prepared for another file are not taken.
    scratch.write("OTHER.PRG", "old");
    {
        PreparedFile prepared = prepareFile("T:\\OTHER.PRG", "new");
        ASSERT_TRUE(prepared);
        const Handle h = fileCreate("T:\\OUT.PRG", prepared);
        ASSERT_GE(h, 5);
        EXPECT_FALSE(prepared.taken());
        EXPECT_EQ(fileSize(h), 0);
        fileClose(h);
    }
    EXPECT_EQ(scratch.read("OTHER.PRG"), "old");
    noTemporaryName();
}

TEST_F(DosTest, FailedCreateInAMissingDirectory) {
    EXPECT_EQ(fileCreate("T:\\NOWHERE\\KORVEX.RPT"), -1);
    EXPECT_EQ(lastFileError(), 3);
    EXPECT_EQ(dosErrorText(lastFileError()), "Path not found");
    EXPECT_EQ(fileCreate("Q:\\KORVEX.RPT"), -1);  // an unmapped drive
    EXPECT_EQ(lastFileError(), 3);
}

TEST_F(DosTest, ShortWriteOnAFullDeviceIsAnError) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    ASSERT_TRUE(mapDrive('F', "/dev"));
    Handle h = fileOpen("F:\\FULL", open_mode::write);
    ASSERT_GE(h, 5) << lastFileError();
    EXPECT_EQ(fileWrite(h, "line\r\n"), 0);
    EXPECT_EQ(lastFileError(), 39);
    EXPECT_EQ(dosErrorText(lastFileError()), "Disk full");
    // The next successful call clears it.
    EXPECT_EQ(fileSeek(h, 0), 0);
    EXPECT_EQ(lastFileError(), 0);
    EXPECT_TRUE(fileClose(h));
}

TEST_F(DosTest, HandlesThatAreNoFile) {
    setLastFileError(5);
    for (Handle h : {0, -1}) {
        EXPECT_EQ(fileWrite(h, "nothing"), 0);
        EXPECT_EQ(lastFileError(), 0) << h;
    }
    for (Handle h : {1, 2, 4, 99, -7}) {
        EXPECT_EQ(fileWrite(h, "x"), 0);
        EXPECT_EQ(lastFileError(), 6) << h;
        EXPECT_EQ(fileRead(h, 1), "");
        EXPECT_EQ(lastFileError(), 6) << h;
        EXPECT_EQ(fileSeek(h, 0), -1);
        EXPECT_FALSE(fileClose(h));
        EXPECT_EQ(lastFileError(), 6) << h;
    }
    // A closed handle is no longer usable.
    Handle h = fileCreate("T:\\A.TXT");
    ASSERT_TRUE(fileClose(h));
    EXPECT_FALSE(fileClose(h));
    EXPECT_EQ(lastFileError(), 6);
}

TEST_F(DosTest, OpenErrors) {
    scratch.write("SUB/DATA.DBF", "x");
    struct Case {
        const char* path;
        int mode;
        int error;
        // clang-format off
    } cases[] = {
        {"T:\\MISSING.DBF", open_mode::read, 2},
        {"T:\\NODIR\\DATA.DBF", open_mode::read, 3},
        {"T:\\SUB", open_mode::read, 5},
        {"T:\\SUB\\DATA.DBF", 3, 12},
        {"T:\\SUB\\DATA.DBF", 0x50, 12},
        {"T:\\SUB\\DATA.DBF", 0x100, 12},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(fileOpen(c.path, c.mode), -1) << c.path;
        EXPECT_EQ(lastFileError(), c.error) << c.path;
    }
    // A handle open for reading does not write, and one open for writing does not read.
    Handle h = fileOpen("T:\\SUB\\DATA.DBF", open_mode::read);
    EXPECT_EQ(fileWrite(h, "y"), 0);
    EXPECT_EQ(lastFileError(), 5);
    fileClose(h);
    h = fileOpen("T:\\SUB\\DATA.DBF", open_mode::write);
    EXPECT_EQ(fileRead(h, 1), "");
    EXPECT_EQ(lastFileError(), 5);
    fileClose(h);
    EXPECT_EQ(scratch.read("SUB/DATA.DBF"), "x");
    if (geteuid() != 0) {  // root may open anything
        scratch.write("RO.DBF", "x");
        chmod(scratch.host("RO.DBF").c_str(), 0444);
        EXPECT_EQ(fileOpen("T:\\RO.DBF", open_mode::read_write), -1);
        EXPECT_EQ(lastFileError(), 5);
    }
}

TEST_F(DosTest, ShareModes) {
    scratch.write("T.DBF", "x");
    using namespace open_mode;
    struct Case {
        int first;
        int second;
        bool allowed;
        // clang-format off
    } cases[] = {
        {read | shared, read_write | shared, true},
        {read | shared | no_inherit, read | shared, true},
        {read | compatible, read_write | compatible, true},
        {read | exclusive, read | shared, false},
        {read | shared, read | exclusive, false},
        {read | deny_write, read | shared, true},
        {read | deny_write, write | shared, false},
        {read_write | shared, read | deny_write, false},
        {read | deny_read, read | shared, false},
        {write | deny_read, write | shared, true},
        {write | shared, read | deny_write, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        Handle a = fileOpen("T:\\T.DBF", c.first);
        ASSERT_GE(a, 5);
        Handle b = fileOpen("T:\\T.DBF", c.second);
        EXPECT_EQ(b >= 5, c.allowed) << std::hex << c.first << " then " << c.second;
        if (!c.allowed) {
            EXPECT_EQ(lastFileError(), 32);
        }
        if (b >= 5) fileClose(b);
        fileClose(a);
    }
    // A create refused by sharing leaves the contents alone.
    Handle a = fileOpen("T:\\T.DBF", read | exclusive);
    EXPECT_EQ(fileCreate("T:\\T.DBF"), -1);
    EXPECT_EQ(lastFileError(), 32);
    fileClose(a);
    EXPECT_EQ(scratch.read("T.DBF"), "x");
}

TEST_F(DosTest, HandleLimitAndNullDevice) {
    setFileHandleLimit(openHandleCount() + 3);
    std::vector<Handle> open;
    for (int i = 0; i < 3; ++i) {
        Handle h = fileOpen(i == 0 ? "NUL" : i == 1 ? "T:\\ANY\\nul.txt" : "C:nul");
        ASSERT_GE(h, 5) << i;
        open.push_back(h);
    }
    EXPECT_EQ(fileOpen("NUL"), -1);
    EXPECT_EQ(lastFileError(), 4);
    EXPECT_EQ(dosErrorText(4), "Too many open files");
    for (Handle h : open) EXPECT_TRUE(fileClose(h));
    Handle nul = fileOpen("NUL", open_mode::write);
    EXPECT_EQ(fileWrite(nul, "gone"), 4);
    EXPECT_TRUE(fileClose(nul));
}

TEST_F(DosTest, EraseRenameCopyExists) {
    scratch.write("old.prg", "code");
    scratch.write("OTHER.PRG", "other");
    setLastFileError(5);  // File() leaves the last error alone
    EXPECT_TRUE(fileExists("T:\\OLD.PRG"));
    EXPECT_FALSE(fileExists("T:\\NEW.PRG"));
    EXPECT_EQ(lastFileError(), 5);

    EXPECT_FALSE(fileRename("T:\\OLD.PRG", "T:\\OTHER.PRG"));  // never onto another file
    EXPECT_EQ(lastFileError(), 5);
    EXPECT_EQ(scratch.read("OTHER.PRG"), "other");

    EXPECT_TRUE(fileRename("T:\\OLD.PRG", "T:\\OLD.PRG"));  // a change of case only
    EXPECT_EQ(scratch.read("OLD.PRG"), "code");
    EXPECT_FALSE(scratch.exists("old.prg"));

    EXPECT_TRUE(fileRename("T:\\OLD.PRG", "T:\\NEW.PRG"));
    EXPECT_FALSE(fileRename("T:\\OLD.PRG", "T:\\X.PRG"));
    EXPECT_EQ(lastFileError(), 2);

    EXPECT_TRUE(fileCopy("T:\\NEW.PRG", "T:\\other.prg"));  // replaces OTHER.PRG
    EXPECT_EQ(scratch.read("OTHER.PRG"), "code");
    EXPECT_FALSE(fileCopy("T:\\MISSING.PRG", "T:\\OTHER.PRG"));
    EXPECT_EQ(lastFileError(), 2);
    EXPECT_EQ(scratch.read("OTHER.PRG"), "code");
    EXPECT_FALSE(fileCopy("T:\\NEW.PRG", "T:\\NODIR\\X.PRG"));
    EXPECT_EQ(lastFileError(), 3);

    EXPECT_TRUE(fileErase("T:\\new.prg"));
    EXPECT_FALSE(scratch.exists("NEW.PRG"));
    EXPECT_FALSE(fileErase("T:\\NEW.PRG"));
    EXPECT_EQ(lastFileError(), 2);
    EXPECT_FALSE(fileErase("T:\\NODIR\\NEW.PRG"));
    EXPECT_EQ(lastFileError(), 3);
}

// A finished copy takes the place of the file it replaces in one step.
TEST_F(DosTest, ReplaceRenamesOverAFile) {
    scratch.write("A.TMP", "new");
    scratch.write("Target.Txt", "old");
    ::chmod(scratch.host("Target.Txt").c_str(), 0750);
    EXPECT_TRUE(fileReplace("T:\\A.TMP", "T:\\TARGET.TXT"));
    EXPECT_EQ(lastFileError(), 0);
    EXPECT_EQ(scratch.read("Target.Txt"), "new");  // the name found, not a second file
    EXPECT_FALSE(scratch.exists("A.TMP"));
    struct stat st;
    ASSERT_EQ(::stat(scratch.host("Target.Txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);

    scratch.write("B.TMP", "b");
    EXPECT_TRUE(fileReplace("T:\\B.TMP", "T:\\FRESH.TXT"));  // no file to replace
    EXPECT_EQ(scratch.read("FRESH.TXT"), "b");

    scratch.write("C.TMP", "c");
    std::filesystem::create_directories(scratch.host("SUBDIR"));
    EXPECT_FALSE(fileReplace("T:\\C.TMP", "T:\\SUBDIR"));  // never over a directory
    EXPECT_EQ(lastFileError(), 5);
    EXPECT_FALSE(fileReplace("T:\\MISSING.TMP", "T:\\FRESH.TXT"));
    EXPECT_EQ(lastFileError(), 2);
    EXPECT_EQ(scratch.read("C.TMP"), "c");
    EXPECT_EQ(scratch.read("FRESH.TXT"), "b");
}

TEST_F(DosTest, WholeFiles) {
    std::string bytes("a\0b\x81\r\n", 6);
    EXPECT_TRUE(writeWholeFile("T:\\BIN.DAT", bytes));
    EXPECT_EQ(readWholeFile("T:\\bin.dat"), bytes);
    EXPECT_EQ(scratch.read("BIN.DAT"), bytes);
    EXPECT_FALSE(readWholeFile("T:\\NONE.DAT"));
    EXPECT_EQ(lastFileError(), 2);
    EXPECT_FALSE(writeWholeFile("T:\\NODIR\\BIN.DAT", "x"));
    EXPECT_EQ(lastFileError(), 3);
    EXPECT_EQ(openHandleCount(), 0);
}

TEST(DosErrors, TextTable) {
    struct Case {
        int code;
        const char* text;
        // clang-format off
    } cases[] = {
        {2, "File not found"}, {3, "Path not found"}, {4, "Too many open files"}, {5, "Access denied"},
        {6, "Invalid handle"}, {32, "Sharing violation"}, {39, "Disk full"},      {1234, "Unknown error"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(dosErrorText(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace kx::dos
