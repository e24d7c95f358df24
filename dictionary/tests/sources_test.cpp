// The dictionary sources: their identities in list order, the directory
// tests and driver guesses on real files, and the base protocol.
#include "dictionary/capella/datasource.h"
#include "dictionary/formats.h"
#include "dictionary/gdd/database.h"
#include "dictionary/gdd/datasource.h"
#include "dictionary/gdd/tests/gdd_fixture.h"
#include "dictionary/zachary/datasource.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

// What one source must report. defaultPath and actualPath are separate members because a source's
// current path can move away from its default, as Capella's does when its constructor is given
// one.
struct Identity {
    const char* identifier;
    const char* caption;
    const char* description;
    const char* minVersion;
    const char* maxVersion;
    const char* defaultPath;
    const char* actualPath;
    std::vector<std::string> formats;
};

TEST(GdDataSource, TheFourSourcesInInputFormatOrder) {
    // clang-format off
    const Identity expected[] = {
        {"ORVANE", "Orvane Qarn", "Orvane Application's Orvane Qarn", "2.08", "2.08", "\\CLIP52\\ORVANE",
         "\\CLIP52\\ORVANE", {"DBFNTX"}},
        {"CAPELLA", "Capella DDE", "Capella Data Dictionary Editor", "1.10", "1.51", "", "", {"DBFNTX", "DBFCDX"}},
        {"ZACHARY", "Zachary", "Zachary Software's Zachary", "2.1", "2.5", "\\ZACH20", "\\ZACH20", {"DBFNTX"}},
        {"GDD", "Generic Data Dictionary", "Generic Data Dictionary", "1.00", "1.00", "", "", {"DBFNTX"}},
    };
    // clang-format on
    const std::vector<GdDataSourcePtr> sources = gddSourceList();
    // The size is asserted, not merely expected: the loop runs over sources and indexes expected
    // with the same i, so a fifth source would read past the array.
    ASSERT_EQ(sources.size(), 4u);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const GDDATASOURCE& s = *sources[i];
        const Identity& e = expected[i];
        SCOPED_TRACE(e.caption);
        EXPECT_EQ(s.IDENTIFIER, e.identifier);
        EXPECT_EQ(s.CAPTION(), e.caption);
        EXPECT_EQ(s.DESCRIPTION, e.description);
        EXPECT_EQ(s.MINVERSION, e.minVersion);
        EXPECT_EQ(s.MAXVERSION, e.maxVersion);
        EXPECT_EQ(s.DEFAULTPATH, e.defaultPath);
        EXPECT_EQ(s.ACTUALPATH, e.actualPath);
        EXPECT_EQ(s.FORMATSSUPPORTED, e.formats);
    }
}

// Capella keeps the constructor's path exactly as given, while Zachary stays at "\ZACH20" whatever
// it is handed.
TEST(GdDataSource, CapellaTakesItsPathZacharyIgnoresIt) {
    EXPECT_EQ(GDCPDATASOURCE("T:\\CAP\\").ACTUALPATH, "T:\\CAP\\");
    EXPECT_EQ(GDZCDATASOURCE("T:\\ZAC\\").ACTUALPATH, "\\ZACH20");
}

TEST(GdDataSource, DirectoryTextGetsOneBackslash) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "\\"},
        {"   ", "\\"},
        {"T:\\GDD", "T:\\GDD\\"},
        {"T:\\GDD\\", "T:\\GDD\\"},
        {"T:\\GDD   ", "T:\\GDD\\"},
        {"T:\\GDD\\  ", "T:\\GDD\\"},
        {"T:", "T:\\"},
    };
    for (const auto& [path, directory] : cases) EXPECT_EQ(gdDirectory(path), directory) << '"' << path << '"';
}

TEST(GdDataSource, BaseProtocolDoesNothing) {
    GDDATASOURCE base("T:\\X\\");
    EXPECT_EQ(base.ACTUALPATH, "T:\\X\\");
    EXPECT_EQ(base.CAPTION(), "");
    EXPECT_TRUE(base.FORMATSSUPPORTED.empty());
    EXPECT_EQ(base.DATABASE, nullptr);
    // The base answers "not there" and "no driver" with 0 and an empty string, not with an error,
    // even for its own path.
    EXPECT_EQ(base.EXISTINDRIVEPATH("T:\\X\\"), 0);
    EXPECT_EQ(base.SUSPECTEDRDD("T:\\X\\"), "");
    // No database: the path is not taken.
    EXPECT_EQ(&base.SETPARAMETERS(std::string("T:\\Y\\")), &base);
    EXPECT_EQ(base.ACTUALPATH, "T:\\X\\");
}

// With a database attached, the given path passes through PATH and the source takes over what the
// database returns. The test therefore compares the two paths with each other instead of with a
// literal. A call without a path must leave the earlier one standing.
TEST(GdDataSource, SetParametersGoesThroughTheDatabasePath) {
    GDDATASOURCE source;
    source.DATABASE = std::make_shared<S_DATABASE>();
    source.SETPARAMETERS(std::string("T:\\DICT   "));
    EXPECT_EQ(source.ACTUALPATH, source.DATABASE->PATH());
    EXPECT_FALSE(source.ACTUALPATH.empty());
    const std::string before = source.ACTUALPATH;
    source.SETPARAMETERS();
    EXPECT_EQ(source.ACTUALPATH, before);
}

class GdDetection : public kxtest::GddTest {
protected:
    // An empty file is enough here, since the tests that use it depend on which names are present,
    // not on contents. The relative path starts at the directory that these tests address as T:\.
    void touch(const std::string& relative) { dir.write(relative, ""); }
};

struct DetectCase {
    std::size_t source;  // position in the list, from 0
    const char* file;    // what lies in T:\DICT
    int expected;
};

// The Orvane cases pin the width of the prefix: "ABC_DICT.DBF" counts, but two or four characters
// before "_DICT.DBF" do not. The lower-case names must match too, and another source's file must
// give 0.
TEST_F(GdDetection, EachSourceLooksForItsOwnFile) {
    // clang-format off
    const DetectCase cases[] = {
        {0, "ABC_DICT.DBF", 1}, {0, "abc_dict.dbf", 1}, {0, "AB_DICT.DBF", 0}, {0, "ABCD_DICT.DBF", 0},
        {0, "DDFGETS.DBF", 0},  {1, "DDFGETS.DBF", 1},  {1, "ddfgets.dbf", 1}, {1, "MOPTS.DBF", 0},
        {2, "MOPTS.DBF", 1},    {2, "DDFCONTS.DBF", 0}, {3, "DDFCONTS.DBF", 1}, {3, "DDFCONTS.FPT", 0},
    };
    // clang-format on
    for (const DetectCase& c : cases) {
        // A new directory for each case, mapped to U: again, keeps the file of an earlier case
        // from answering for this one.
        kxtest::TempDir scratch;
        ASSERT_TRUE(kx::dos::mapDrive('U', scratch.str()));
        scratch.write(std::string("DICT/") + c.file, "");
        // The pointer is copied out of the temporary list, so the source lives on after the list
        // is gone.
        GdDataSourcePtr source = gddSourceList()[c.source];
        SCOPED_TRACE(source->CAPTION() + " with " + c.file);
        EXPECT_EQ(source->EXISTINDRIVEPATH("U:\\DICT"), c.expected);
        EXPECT_EQ(source->EXISTINDRIVEPATH("U:\\DICT\\  "), c.expected);
        // A directory that does not exist is an ordinary 0, not a failure.
        EXPECT_EQ(source->EXISTINDRIVEPATH("U:\\NONE"), 0);
    }
}

// An empty or blank path becomes "\", which has no drive letter, so the answer depends on the
// current drive. That is why T: is made current before the calls.
TEST_F(GdDetection, EmptyPathIsTheRootOfTheCurrentDrive) {
    touch("DDFCONTS.DBF");
    ASSERT_TRUE(kx::dos::setCurrentDrive('T'));
    EXPECT_EQ(GDGDDATASOURCE().EXISTINDRIVEPATH(""), 1);
    EXPECT_EQ(GDGDDATASOURCE().EXISTINDRIVEPATH("   "), 1);
}

// Called without a path, both methods fall back on ACTUALPATH. DDFIELDS.FPT beside the dictionary
// makes the guess DBFCDX; a directory with no files to judge by gives DBFNTX.
TEST_F(GdDetection, CapellaAsksItsActualPathWhenGivenNone) {
    touch("CAP/DDFGETS.DBF");
    touch("CAP/DDFIELDS.FPT");
    GDCPDATASOURCE capella("T:\\CAP");
    EXPECT_EQ(capella.EXISTINDRIVEPATH(), 1);
    EXPECT_EQ(capella.SUSPECTEDRDD(), "DBFCDX");
    EXPECT_EQ(GDCPDATASOURCE("T:\\NONE").SUSPECTEDRDD(), "DBFNTX");
}

// The driver of a real GDD written by each driver, and the form controls'
// memo file as the only sign of the compound-index driver.
TEST_F(GdDetection, SuspectedDriverOfRealGdds) {
    for (const char* driver : {"DBFNTX", "DBFCDX"}) {
        std::filesystem::create_directory(dir.path() / driver);
        DatabasePtr gdd = GDGDDATABASE(driver);
        // The path is set before CREATE so that each driver's files land in the directory named
        // after it. CLOSE ends the round, so the files are shut before they are examined and one
        // is removed.
        gdd->PATH(kx::Usual(std::string("T:\\") + driver + "\\"));
        gdd->CREATE();
        gdd->NETUSE();
        gdd->REINDEX();
        gdd->CLOSE();
    }
    GDGDDATASOURCE source;
    EXPECT_EQ(source.SUSPECTEDRDD("T:\\DBFNTX"), "DBFNTX");
    EXPECT_EQ(source.SUSPECTEDRDD("T:\\DBFCDX\\"), "DBFCDX");
    EXPECT_EQ(source.EXISTINDRIVEPATH("T:\\DBFCDX"), 1);
    std::filesystem::remove(dir.path() / "DBFCDX" / "DDFCONTS.FPT");
    EXPECT_EQ(source.SUSPECTEDRDD("T:\\DBFCDX"), "DBFNTX");
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << descriptions().front();
}

}  // namespace
}  // namespace korvex
