// File handles over DOS paths, the last file error and its texts.
#include "platform/dos/files.h"

#include "platform/dos/errors.h"
#include "platform/dos/tests/scratch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <unistd.h>

namespace kx::dos {
namespace {

using kxtest::DosTest;

TEST_F(DosTest, CreateWriteSeekReadClose) {
    Handle h = file_create("T:\\KORVEX.LOG");
    ASSERT_GE(h, 5);
    EXPECT_EQ(last_file_error(), 0);
    EXPECT_EQ(file_write(h, "Conversion started\r\n"), 20);
    EXPECT_EQ(file_seek(h, 0, seek_from::end), 20);
    EXPECT_EQ(file_size(h), 20);
    EXPECT_EQ(file_seek(h, 11), 11);
    EXPECT_EQ(file_read(h, 7), "started");
    EXPECT_EQ(file_seek(h, -2, seek_from::current), 16);
    EXPECT_EQ(file_read(h, 100), "ed\r\n");  // short at the end, no error
    EXPECT_EQ(last_file_error(), 0);
    EXPECT_EQ(file_seek(h, 18), 18);
    EXPECT_EQ(file_read(h, std::int64_t(1) << 50), "\r\n");  // a count from a damaged header
    EXPECT_EQ(file_read(h, -5), "");
    EXPECT_EQ(file_seek(h, -100), -1);
    EXPECT_EQ(last_file_error(), 25);
    EXPECT_EQ(file_seek(h, 0, 7), -1);
    EXPECT_EQ(last_file_error(), 1);
    EXPECT_TRUE(file_close(h));
    EXPECT_EQ(scratch.read("KORVEX.LOG"), "Conversion started\r\n");

    // Create truncates; the new file keeps the name as given.
    h = file_create("t:\\korvex.log");
    ASSERT_GE(h, 5);
    EXPECT_TRUE(file_close(h));
    EXPECT_EQ(scratch.read("KORVEX.LOG"), "");
    EXPECT_FALSE(scratch.exists("korvex.log"));
}

// Creating over a file with contents: a new file of that name with the old
// one's permission bits, or, for a link or a file open elsewhere, the file
// itself truncated, as it always was.
TEST_F(DosTest, CreateOverAnExistingFile) {
    const auto stat_of = [&](const std::string& name) {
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
        if (std::string(c.other) == "TWIN.PRG") ASSERT_EQ(::link(scratch.host(old).c_str(), scratch.host("OUT.PRG").c_str()), 0);
        if (std::string(c.other) == "TARGET.PRG") ASSERT_EQ(::symlink(old.c_str(), scratch.host("OUT.PRG").c_str()), 0);
        const ino_t before = stat_of("OUT.PRG").st_ino;

        Handle h = file_create("T:\\OUT.PRG");
        ASSERT_GE(h, 5);
        EXPECT_EQ(file_size(h), 0);
        EXPECT_EQ(file_write(h, "new"), 3);
        EXPECT_TRUE(file_close(h));
        EXPECT_EQ(scratch.read("OUT.PRG"), "new");
        EXPECT_EQ(stat_of("OUT.PRG").st_ino != before, c.afresh);
        EXPECT_EQ(stat_of("OUT.PRG").st_mode & 0777, 0640u);
        if (*c.other) EXPECT_EQ(scratch.read(c.other), "new");  // written through, as before
        for (const std::string name : {"OUT.PRG", "TWIN.PRG", "TARGET.PRG"}) ::unlink(scratch.host(name).c_str());
    }

    // A file open on another handle is truncated under it, as DOS does.
    scratch.write("OPEN.PRG", "old");
    Handle reader = file_open("T:\\OPEN.PRG", open_mode::read | open_mode::shared);
    ASSERT_GE(reader, 5);
    const ino_t before = stat_of("OPEN.PRG").st_ino;
    Handle h = file_create("T:\\OPEN.PRG");
    ASSERT_GE(h, 5);
    EXPECT_EQ(stat_of("OPEN.PRG").st_ino, before);
    EXPECT_EQ(file_size(reader), 0);
    file_close(h);
    file_close(reader);
    // No temporary name is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".kx", 0), std::string::npos) << entry.path();
}

TEST_F(DosTest, FailedCreateInAMissingDirectory) {
    EXPECT_EQ(file_create("T:\\NOWHERE\\KORVEX.RPT"), -1);
    EXPECT_EQ(last_file_error(), 3);
    EXPECT_EQ(dos_error_text(last_file_error()), "Path not found");
    EXPECT_EQ(file_create("Q:\\KORVEX.RPT"), -1);  // an unmapped drive
    EXPECT_EQ(last_file_error(), 3);
}

TEST_F(DosTest, ShortWriteOnAFullDeviceIsAnError) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    ASSERT_TRUE(map_drive('F', "/dev"));
    Handle h = file_open("F:\\FULL", open_mode::write);
    ASSERT_GE(h, 5) << last_file_error();
    EXPECT_EQ(file_write(h, "line\r\n"), 0);
    EXPECT_EQ(last_file_error(), 39);
    EXPECT_EQ(dos_error_text(last_file_error()), "Disk full");
    // The next successful call clears it.
    EXPECT_EQ(file_seek(h, 0), 0);
    EXPECT_EQ(last_file_error(), 0);
    EXPECT_TRUE(file_close(h));
}

TEST_F(DosTest, HandlesThatAreNoFile) {
    set_last_file_error(5);
    for (Handle h : {0, -1}) {
        EXPECT_EQ(file_write(h, "nothing"), 0);
        EXPECT_EQ(last_file_error(), 0) << h;
    }
    for (Handle h : {1, 2, 4, 99, -7}) {
        EXPECT_EQ(file_write(h, "x"), 0);
        EXPECT_EQ(last_file_error(), 6) << h;
        EXPECT_EQ(file_read(h, 1), "");
        EXPECT_EQ(last_file_error(), 6) << h;
        EXPECT_EQ(file_seek(h, 0), -1);
        EXPECT_FALSE(file_close(h));
        EXPECT_EQ(last_file_error(), 6) << h;
    }
    // A closed handle is no longer usable.
    Handle h = file_create("T:\\A.TXT");
    ASSERT_TRUE(file_close(h));
    EXPECT_FALSE(file_close(h));
    EXPECT_EQ(last_file_error(), 6);
}

TEST_F(DosTest, OpenErrors) {
    scratch.write("SUB/DATA.DBF", "x");
    struct Case {
        const char* path;
        int mode;
        int error;
    } cases[] = {
        {"T:\\MISSING.DBF", open_mode::read, 2},
        {"T:\\NODIR\\DATA.DBF", open_mode::read, 3},
        {"T:\\SUB", open_mode::read, 5},
        {"T:\\SUB\\DATA.DBF", 3, 12},
        {"T:\\SUB\\DATA.DBF", 0x50, 12},
        {"T:\\SUB\\DATA.DBF", 0x100, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(file_open(c.path, c.mode), -1) << c.path;
        EXPECT_EQ(last_file_error(), c.error) << c.path;
    }
    // A handle open for reading does not write, and one open for writing does not read.
    Handle h = file_open("T:\\SUB\\DATA.DBF", open_mode::read);
    EXPECT_EQ(file_write(h, "y"), 0);
    EXPECT_EQ(last_file_error(), 5);
    file_close(h);
    h = file_open("T:\\SUB\\DATA.DBF", open_mode::write);
    EXPECT_EQ(file_read(h, 1), "");
    EXPECT_EQ(last_file_error(), 5);
    file_close(h);
    EXPECT_EQ(scratch.read("SUB/DATA.DBF"), "x");
    if (geteuid() != 0) {  // root may open anything
        scratch.write("RO.DBF", "x");
        chmod(scratch.host("RO.DBF").c_str(), 0444);
        EXPECT_EQ(file_open("T:\\RO.DBF", open_mode::read_write), -1);
        EXPECT_EQ(last_file_error(), 5);
    }
}

TEST_F(DosTest, ShareModes) {
    scratch.write("T.DBF", "x");
    using namespace open_mode;
    struct Case {
        int first;
        int second;
        bool allowed;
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
    for (const auto& c : cases) {
        Handle a = file_open("T:\\T.DBF", c.first);
        ASSERT_GE(a, 5);
        Handle b = file_open("T:\\T.DBF", c.second);
        EXPECT_EQ(b >= 5, c.allowed) << std::hex << c.first << " then " << c.second;
        if (!c.allowed) {
            EXPECT_EQ(last_file_error(), 32);
        }
        if (b >= 5) file_close(b);
        file_close(a);
    }
    // A create refused by sharing leaves the contents alone.
    Handle a = file_open("T:\\T.DBF", read | exclusive);
    EXPECT_EQ(file_create("T:\\T.DBF"), -1);
    EXPECT_EQ(last_file_error(), 32);
    file_close(a);
    EXPECT_EQ(scratch.read("T.DBF"), "x");
}

TEST_F(DosTest, HandleLimitAndNullDevice) {
    set_file_handle_limit(open_handle_count() + 3);
    std::vector<Handle> open;
    for (int i = 0; i < 3; ++i) {
        Handle h = file_open(i == 0 ? "NUL" : i == 1 ? "T:\\ANY\\nul.txt" : "C:nul");
        ASSERT_GE(h, 5) << i;
        open.push_back(h);
    }
    EXPECT_EQ(file_open("NUL"), -1);
    EXPECT_EQ(last_file_error(), 4);
    EXPECT_EQ(dos_error_text(4), "Too many open files");
    for (Handle h : open) EXPECT_TRUE(file_close(h));
    Handle nul = file_open("NUL", open_mode::write);
    EXPECT_EQ(file_write(nul, "gone"), 4);
    EXPECT_TRUE(file_close(nul));
}

TEST_F(DosTest, EraseRenameCopyExists) {
    scratch.write("old.prg", "code");
    scratch.write("OTHER.PRG", "other");
    set_last_file_error(5);  // File() leaves the last error alone
    EXPECT_TRUE(file_exists("T:\\OLD.PRG"));
    EXPECT_FALSE(file_exists("T:\\NEW.PRG"));
    EXPECT_EQ(last_file_error(), 5);

    EXPECT_FALSE(file_rename("T:\\OLD.PRG", "T:\\OTHER.PRG"));  // never onto another file
    EXPECT_EQ(last_file_error(), 5);
    EXPECT_EQ(scratch.read("OTHER.PRG"), "other");

    EXPECT_TRUE(file_rename("T:\\OLD.PRG", "T:\\OLD.PRG"));  // a change of case only
    EXPECT_EQ(scratch.read("OLD.PRG"), "code");
    EXPECT_FALSE(scratch.exists("old.prg"));

    EXPECT_TRUE(file_rename("T:\\OLD.PRG", "T:\\NEW.PRG"));
    EXPECT_FALSE(file_rename("T:\\OLD.PRG", "T:\\X.PRG"));
    EXPECT_EQ(last_file_error(), 2);

    EXPECT_TRUE(file_copy("T:\\NEW.PRG", "T:\\other.prg"));  // replaces OTHER.PRG
    EXPECT_EQ(scratch.read("OTHER.PRG"), "code");
    EXPECT_FALSE(file_copy("T:\\MISSING.PRG", "T:\\OTHER.PRG"));
    EXPECT_EQ(last_file_error(), 2);
    EXPECT_EQ(scratch.read("OTHER.PRG"), "code");
    EXPECT_FALSE(file_copy("T:\\NEW.PRG", "T:\\NODIR\\X.PRG"));
    EXPECT_EQ(last_file_error(), 3);

    EXPECT_TRUE(file_erase("T:\\new.prg"));
    EXPECT_FALSE(scratch.exists("NEW.PRG"));
    EXPECT_FALSE(file_erase("T:\\NEW.PRG"));
    EXPECT_EQ(last_file_error(), 2);
    EXPECT_FALSE(file_erase("T:\\NODIR\\NEW.PRG"));
    EXPECT_EQ(last_file_error(), 3);
}

// A finished copy takes the place of the file it replaces in one step.
TEST_F(DosTest, ReplaceRenamesOverAFile) {
    scratch.write("A.TMP", "new");
    scratch.write("Target.Txt", "old");
    ::chmod(scratch.host("Target.Txt").c_str(), 0750);
    EXPECT_TRUE(file_replace("T:\\A.TMP", "T:\\TARGET.TXT"));
    EXPECT_EQ(last_file_error(), 0);
    EXPECT_EQ(scratch.read("Target.Txt"), "new");  // the name found, not a second file
    EXPECT_FALSE(scratch.exists("A.TMP"));
    struct stat st;
    ASSERT_EQ(::stat(scratch.host("Target.Txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0750u);

    scratch.write("B.TMP", "b");
    EXPECT_TRUE(file_replace("T:\\B.TMP", "T:\\FRESH.TXT"));  // no file to replace
    EXPECT_EQ(scratch.read("FRESH.TXT"), "b");

    scratch.write("C.TMP", "c");
    std::filesystem::create_directories(scratch.host("SUBDIR"));
    EXPECT_FALSE(file_replace("T:\\C.TMP", "T:\\SUBDIR"));  // never over a directory
    EXPECT_EQ(last_file_error(), 5);
    EXPECT_FALSE(file_replace("T:\\MISSING.TMP", "T:\\FRESH.TXT"));
    EXPECT_EQ(last_file_error(), 2);
    EXPECT_EQ(scratch.read("C.TMP"), "c");
    EXPECT_EQ(scratch.read("FRESH.TXT"), "b");
}

TEST_F(DosTest, WholeFiles) {
    std::string bytes("a\0b\x81\r\n", 6);
    EXPECT_TRUE(write_whole_file("T:\\BIN.DAT", bytes));
    EXPECT_EQ(read_whole_file("T:\\bin.dat"), bytes);
    EXPECT_EQ(scratch.read("BIN.DAT"), bytes);
    EXPECT_FALSE(read_whole_file("T:\\NONE.DAT"));
    EXPECT_EQ(last_file_error(), 2);
    EXPECT_FALSE(write_whole_file("T:\\NODIR\\BIN.DAT", "x"));
    EXPECT_EQ(last_file_error(), 3);
    EXPECT_EQ(open_handle_count(), 0);
}

TEST(DosErrors, TextTable) {
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {2, "File not found"}, {3, "Path not found"}, {4, "Too many open files"}, {5, "Access denied"},
        {6, "Invalid handle"}, {32, "Sharing violation"}, {39, "Disk full"},      {1234, "Unknown error"},
    };
    for (const auto& c : cases) EXPECT_EQ(dos_error_text(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace kx::dos
