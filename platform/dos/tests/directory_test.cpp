// Directory listings, DOS wildcard matching and make directory.
#include "platform/dos/directory.h"

#include "platform/dos/errors.h"
#include "platform/dos/tests/scratch.h"
#include "tests/support/listing_refused.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

namespace kx::dos {
namespace {

using kxtest::DosTest;

std::vector<std::string> names(const std::vector<DirectoryEntry>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.name);
    return out;
}

TEST(DosWildcards, MatchTable) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
        // clang-format off
    } cases[] = {
        {"MAIN.PRG", "*.PRG", true},      {"main.prg", "*.PRG", true},     {"MAIN.PRG", "*.prg", true},
        {"MAIN.CH", "*.PRG", false},      {"MAIN.PRGX", "*.PRG", false},   {"MAIN", "*.PRG", false},
        {"MAIN", "*.*", true},            {"MAIN.PRG", "*.*", true},       {"MAIN", "*", true},
        {"MAIN.PRG", "*", false},         {"MAIN", "*.", true},            {"MAIN.PRG", "M?IN.PRG", true},
        {"MIN.PRG", "M?IN.PRG", false},   {"MAI.PRG", "MAI?.PRG", true},   {"MAIN.PR", "MAIN.PR?", true},
        {"MAIN.PRG", "M*N.PRG", true},    {"MAIN.PRG", "MA*.P*", true},    {"DDFIELDS.DBF", "DD*.DBF", true},
        {"XDFIELDS.DBF", "DD*.DBF", false}, {"A.B.PRG", "*.PRG", true},    {"LONGFILENAME.PRG", "*.PRG", true},
        {"MAIN.PRG", "MAIN.PRG", true},   {"MAIN.PRG", "main.prg", true},  {"MAIN.PRG", "MAIN", false},
        {".", "*.*", true},               {"..", "*.*", true},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(matchesDosPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST_F(DosTest, ListingIsSortedByTheUpperCaseName) {
    // Made in an order that host directory order would likely keep.
    for (const char* n : {"zeta.prg", "Beta.PRG", "alpha.prg", "ALPHA2.PRG", "gamma.ch", "delta.prg"})
        scratch.write(std::string("SRC/") + n, n);
    // Sorting by the names as spelled would put "ALPHA2.PRG" and "Beta.PRG" ahead of "alpha.prg".
    // In upper case "ALPHA.PRG" comes before "ALPHA2.PRG" because "." is a lower byte than "2".
    auto rows = listDirectory("T:\\SRC\\*.PRG");
    EXPECT_EQ(names(rows), (std::vector<std::string>{"alpha.prg", "ALPHA2.PRG", "Beta.PRG", "delta.prg", "zeta.prg"}));
    EXPECT_EQ(lastFileError(), 0);
    ASSERT_EQ(rows.size(), 5u);
    // Each file holds its own name as contents, and "alpha.prg" is 9 bytes long.
    EXPECT_EQ(rows[0].size, 9);
    EXPECT_EQ(rows[0].attributes, "A");
    EXPECT_FALSE(rows[0].date.empty());
    EXPECT_EQ(rows[0].time.size(), 8u);
}

TEST_F(DosTest, ListingRowFacts) {
    scratch.write("ONE.TXT", "12345");
    struct timeval times[2] = {{0, 0}, {0, 0}};
    struct tm t {};
    // tm_mon counts from 0, so 2 is March. With tm_isdst at -1 mktime works out summer time
    // itself; the time is local, so the row must be given in local time too.
    t.tm_year = 1994 - 1900, t.tm_mon = 2, t.tm_mday = 7, t.tm_hour = 13, t.tm_min = 5, t.tm_sec = 9, t.tm_isdst = -1;
    times[0].tv_sec = times[1].tv_sec = mktime(&t);
    ASSERT_EQ(utimes(scratch.host("ONE.TXT").c_str(), times), 0);
    auto rows = listDirectory("T:\\ONE.TXT");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size, 5);
    EXPECT_EQ(rows[0].date, kx::Date::fromYmd(1994, 3, 7));
    EXPECT_EQ(rows[0].time, "13:05:09");
}

TEST_F(DosTest, DirectoriesHiddenFilesAndDots) {
    scratch.write("SUB/INNER/X.PRG", "");
    scratch.write("SUB/FILE.TXT", "");
    scratch.write("SUB/.hidden", "");
    EXPECT_EQ(names(listDirectory("T:\\SUB\\*.*")), (std::vector<std::string>{"FILE.TXT"}));
    // "D" adds directories to the files rather than listing directories alone; "H" below adds
    // hidden names in the same way.
    auto withDirs = listDirectory("T:\\SUB\\*.*", "D");
    EXPECT_EQ(names(withDirs), (std::vector<std::string>{".", "..", "FILE.TXT", "INNER"}));
    EXPECT_EQ(withDirs[3].attributes, "D");
    // The host may report some other size for a directory; its row has 0.
    EXPECT_EQ(withDirs[3].size, 0);
    EXPECT_EQ(names(listDirectory("T:\\SUB\\*.*", "HD")),
              (std::vector<std::string>{".", "..", ".hidden", "FILE.TXT", "INNER"}));
    // At a drive's root there is no "." or "..".
    EXPECT_EQ(names(listDirectory("T:\\*.*", "D")), (std::vector<std::string>{"SUB"}));
    // A path ending in "\" lists everything in it.
    EXPECT_EQ(names(listDirectory("T:\\SUB\\")), (std::vector<std::string>{"FILE.TXT"}));
}

// Whether a listing has a row is answered as the listing would answer it,
// and each row carries the identity of the file it names (a link's
// target's).
TEST_F(DosTest, ListingRowsAndWhetherThereAreAny) {
    scratch.write("SUB/INNER/X.PRG", "");
    scratch.write("SUB/FILE.TXT", "text");
    scratch.write("SUB/.hidden", "");
    scratch.write("OTHER/MAIN.PRG", "main");
    std::filesystem::create_symlink(scratch.host("OTHER/MAIN.PRG"), scratch.host("SUB/LINK.PRG"));
    // OTHER/GONE.PRG is not written, so this link leads nowhere.
    std::filesystem::create_symlink(scratch.host("OTHER/GONE.PRG"), scratch.host("SUB/DANGLING.PRG"));
    struct Case {
        const char* pattern;
        const char* attributes;
        // clang-format off
    } cases[] = {
        {"T:\\SUB\\*.*", ""},         {"T:\\SUB\\*.PRG", ""},  {"T:\\SUB\\*.CH", ""},
        {"T:\\SUB\\INNER", ""},       {"T:\\SUB\\INNER", "D"}, {"T:\\SUB\\.hid*", ""},
        {"T:\\SUB\\.hid*", "H"},      {"T:\\SUB\\", ""},       {"T:\\NOWHERE\\*.*", ""},
        {"T:\\SUB\\DANGLING.PRG", ""}, {"T:\\SUB\\INNER\\*.PRG", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.attributes);
        const auto rows = listDirectory(c.pattern, c.attributes);
        const int listingError = lastFileError();
        // No listing here is expected to leave 99, so a call that fails to set the last error is
        // caught even where the right value is 0.
        setLastFileError(99);
        EXPECT_EQ(directoryHasMatch(c.pattern, c.attributes), !rows.empty());
        EXPECT_EQ(lastFileError(), listingError);
        // The names-only listing has the same rows, names, sizes and
        // identities, without date, time or "R".
        setLastFileError(99);
        const auto bare = listDirectoryNames(c.pattern, c.attributes);
        EXPECT_EQ(lastFileError(), listingError);
        // This has to stop the test on a difference, since the loop below indexes both listings by
        // the same i.
        ASSERT_EQ(names(bare), names(rows));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(bare[i].size, rows[i].size);
            EXPECT_EQ(bare[i].device, rows[i].device);
            EXPECT_EQ(bare[i].inode, rows[i].inode);
            // No file of this test is made read-only, so the "R" that the names-only listing omits
            // makes no difference here.
            EXPECT_EQ(bare[i].attributes, rows[i].attributes);
            EXPECT_TRUE(bare[i].time.empty());
        }
    }
    for (const DirectoryEntry& row : listDirectory("T:\\SUB\\*.*")) {
        SCOPED_TRACE(row.name);
        struct stat st {};
        // stat follows links, so the row of LINK.PRG is compared with MAIN.PRG. It also fails for
        // a dangling link, so the test would stop here if DANGLING.PRG had a row.
        ASSERT_EQ(::stat(scratch.host("SUB/" + row.name).c_str(), &st), 0);
        EXPECT_EQ(row.device, std::uint64_t(st.st_dev));
        EXPECT_EQ(row.inode, std::uint64_t(st.st_ino));
    }
    struct stat target {};
    ASSERT_EQ(::stat(scratch.host("OTHER/MAIN.PRG").c_str(), &target), 0);
    const auto link = listDirectory("T:\\SUB\\LINK.PRG");
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].inode, std::uint64_t(target.st_ino));
    // The length of "main" in the target, not that of the link's own text.
    EXPECT_EQ(link[0].size, 4);
}

// A name without wildcards lists the one entry that name leads to: the
// exact spelling when there is one, else the first in byte order.
TEST_F(DosTest, ANameWithoutWildcardsListsOneEntry) {
    // Pairs that differ only in case need a case-sensitive host file system. Upper-case letters
    // are lower bytes than lower-case ones, so "Src", which has no exact match, leads to "SRC",
    // and "INC" leads to "Inc".
    for (const char* d : {"SRC", "src", "Inc", "inc"})
        std::filesystem::create_directories(scratch.host(std::string("APP/") + d));
    struct Case {
        const char* pattern;
        const char* listed;
        // clang-format off
    } cases[] = {
        {"T:\\APP\\SRC", "SRC"}, {"T:\\APP\\src", "src"}, {"T:\\APP\\Src", "SRC"},
        {"T:\\APP\\INC", "Inc"}, {"T:\\APP\\SRC  ", "SRC"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(names(listDirectory(c.pattern, "D")), (std::vector<std::string>{c.listed})) << c.pattern;
    // A wildcard lifts the limit of one entry: both spellings are listed, and as their upper-case
    // names are equal, byte order decides between them.
    EXPECT_EQ(names(listDirectory("T:\\APP\\S*", "D")), (std::vector<std::string>{"SRC", "src"}));
}

TEST_F(DosTest, ListingOfAMissingDirectory) {
    EXPECT_TRUE(listDirectory("T:\\NOWHERE\\*.PRG").empty());
    // A missing directory is told apart from one that merely has no match, which leaves 0, as the
    // last lines of this test show.
    EXPECT_EQ(lastFileError(), 3);
    scratch.write("LOCKED/A.PRG", "");
    {
        // The refusal is wanted for this block only, so the object's scope ends before the root is
        // listed.
        kxtest::ListingRefused refused(scratch.path(), scratch.host("LOCKED"));
        EXPECT_TRUE(listDirectory("T:\\LOCKED\\*.PRG").empty());
        EXPECT_EQ(lastFileError(), 5);  // there, but not to be read
    }
    EXPECT_TRUE(listDirectory("T:\\*.PRG").empty());
    // The call before left 5, so 0 shows that a listing without rows still resets the error.
    EXPECT_EQ(lastFileError(), 0);
}

TEST_F(DosTest, ReadOnlyAttribute) {
    if (geteuid() == 0) GTEST_SKIP() << "root may write anything";
    scratch.write("RO.TXT", "");
    chmod(scratch.host("RO.TXT").c_str(), 0444);
    auto rows = listDirectory("T:\\RO.TXT");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].attributes, "RA");
}

// The steps build on each other: OUT must exist before Sub can be made in it, and it can't be
// removed while Sub is there.
TEST_F(DosTest, MakeDirectory) {
    EXPECT_EQ(makeDirectory("T:\\OUT"), 0);
    EXPECT_TRUE(isDirectory("T:\\out"));
    EXPECT_TRUE(scratch.exists("OUT"));
    // Two failures are kept apart: 5 when the name is taken, 3 when the parent is missing. The
    // code is returned and also left as the last file error.
    EXPECT_EQ(makeDirectory("T:\\OUT"), 5);  // exists already
    EXPECT_EQ(makeDirectory("T:\\MISSING\\OUT"), 3);
    EXPECT_EQ(lastFileError(), 3);
    EXPECT_EQ(makeDirectory("T:\\out\\Sub"), 0);  // found without regard to case, made as given
    EXPECT_TRUE(scratch.exists("OUT/Sub"));
    EXPECT_TRUE(isDirectory("T:\\"));
    EXPECT_FALSE(isDirectory("T:\\NONE"));
    scratch.write("F.TXT", "");
    EXPECT_FALSE(isDirectory("T:\\F.TXT"));
    EXPECT_EQ(removeDirectory("T:\\OUT"), 5);  // not empty
    EXPECT_EQ(removeDirectory("T:\\OUT\\SUB"), 0);
    // Removing a directory that is already gone answers 3 (path not found), not the 2 that a
    // missing file gives.
    EXPECT_EQ(removeDirectory("T:\\OUT\\SUB"), 3);
}

}  // namespace
}  // namespace kx::dos
