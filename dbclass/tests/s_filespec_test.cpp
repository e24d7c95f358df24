// S_FILESPEC: the split of full paths, the rules of each part, the error
// codes, and the file operations over the files a specification matches.
#include "dbclass/s_filespec.h"

#include "platform/dos/drives.h"
#include "platform/dos/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using kx::Usual;

// ---- The full-path split -------------------------------------------------

struct SplitCase {
    const char* text;
    // 1 lets * and ? through in the name and the extension; with 0 the same text is refused with
    // -2, as the first two rows of the table show.
    int allowWild;
    // 0 when the text was taken, otherwise a negative code: -2 for a character, -4 for the path,
    // -6 for an empty name, -7 for an extension of more than three characters after the point.
    int specErr;
    const char* drive;
    const char* path;
    const char* name;
    // Held with its leading point, so a name without an extension gives "." here and not an empty
    // text.
    const char* extension;
    const char* fullPath;
};

class FullPathSplit : public ::testing::TestWithParam<SplitCase> {};

// The constructor alone does the split, so each row starts from an object with no earlier parts.
// That is why a refused row expects empty texts; on an object that already has parts, a refusal
// leaves those in place.
TEST_P(FullPathSplit, SplitsChecksAndRebuilds) {
    const SplitCase& c = GetParam();
    S_FILESPEC spec{Usual(c.text), c.allowWild};
    EXPECT_EQ(spec.SPECERR, c.specErr);
    EXPECT_EQ(spec.DRIVE(), c.drive);
    EXPECT_EQ(spec.PATH(), c.path);
    EXPECT_EQ(spec.NAME(), c.name);
    // Without an argument FILENAME answers the bare name, the same as NAME. With an argument it
    // takes a full path, so reading and assigning are not mirror images.
    EXPECT_EQ(spec.FILENAME(), c.name);
    EXPECT_EQ(spec.EXTENSION(), c.extension);
    EXPECT_EQ(spec.FULLPATH(), c.fullPath);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FullPathSplit,
    ::testing::Values(
        SplitCase{R"(C:\SRC\*.PRG)", 1, 0, "C:", R"(\SRC\)", "*", ".PRG", R"(C:\SRC\*.PRG)"},
        SplitCase{R"(C:\SRC\*.PRG)", 0, -2, "", "", "", "", ""},
        SplitCase{R"(C:\SRC\X?.PR?)", 1, 0, "C:", R"(\SRC\)", "X?", ".PR?", R"(C:\SRC\X?.PR?)"},
        SplitCase{R"(C:\GDD\DDAPPS.DBF)", 0, 0, "C:", R"(\GDD\)", "DDAPPS", ".DBF", R"(C:\GDD\DDAPPS.DBF)"},
        // lower case passes and is kept; no name-length check
        SplitCase{R"(c:\src\Custom.prg)", 0, 0, "c:", R"(\src\)", "Custom", ".prg", R"(c:\src\Custom.prg)"},
        SplitCase{"LONGNAMES.PRG", 0, 0, "", "", "LONGNAMES", ".PRG", "LONGNAMES.PRG"},
        SplitCase{"  C:\\A\\B.DBF  ", 0, 0, "C:", R"(\A\)", "B", ".DBF", R"(C:\A\B.DBF)"},
        // no extension, or a bare point: "." is stored and left out of the full path
        SplitCase{"DDAPPS", 0, 0, "", "", "DDAPPS", ".", "DDAPPS"},
        SplitCase{"DDAPPS.", 0, 0, "", "", "DDAPPS", ".", "DDAPPS"},
        SplitCase{"C:X.DBF", 0, 0, "C:", "", "X", ".DBF", "C:X.DBF"},
        SplitCase{R"(AB:\X)", 0, 0, "AB:", R"(\)", "X", ".", R"(AB:\X)"},
        SplitCase{R"(..\DATA\X.DBF)", 0, 0, "", R"(..\DATA\)", "X", ".DBF", R"(..\DATA\X.DBF)"},
        // refused: every part stays empty
        SplitCase{R"(C:\MY.DIR\X.PRG)", 0, -4, "", "", "", "", ""},
        SplitCase{R"(C:\A\\B\X.DBF)", 0, -4, "", "", "", "", ""}, SplitCase{R"(.\X.DBF)", 0, -4, "", "", "", "", ""},
        SplitCase{R"(..\X.DBF)", 0, -4, "", "", "", "", ""}, SplitCase{R"(C:\MY DIR\X)", 0, -2, "", "", "", "", ""},
        SplitCase{"C:/SRC/X.PRG", 0, -2, "", "", "", "", ""}, SplitCase{"A.B.C", 0, -2, "", "", "", "", ""},
        SplitCase{R"(C:\GDD\)", 0, -6, "", "", "", "", ""}, SplitCase{"", 0, -6, "", "", "", "", ""},
        SplitCase{"X.ABCD", 0, -7, "", "", "", "", ""}));

// An object made without an argument reports -1 just like one given a number, and its full path is
// empty rather than undefined.
TEST(FileSpec, NonTextFullPathIsAnArgumentError) {
    S_FILESPEC none;
    EXPECT_EQ(none.SPECERR, -1);
    EXPECT_EQ(none.FULLPATH(), "");

    S_FILESPEC spec{Usual(R"(C:\A\B.DBF)")};
    // The number is refused before any part is touched, so the full path from the constructor is
    // still there afterwards.
    spec.FULLPATH(Usual(5));
    EXPECT_EQ(spec.SPECERR, -1);
    EXPECT_EQ(spec.FULLPATH(), R"(C:\A\B.DBF)");
}

// An assignment takes effect as a whole or not at all. A caller can therefore test SPECERR after a
// refusal and go on using the object with its former file.
TEST(FileSpec, RefusedFullPathKeepsThePreviousParts) {
    S_FILESPEC spec{Usual(R"(C:\SRC\MAIN.PRG)")};
    spec.FULLPATH(R"(D:\MY.DIR\X.CH)");
    EXPECT_EQ(spec.SPECERR, -4);
    EXPECT_EQ(spec.DRIVE(), "C:");
    EXPECT_EQ(spec.PATH(), R"(\SRC\)");
    EXPECT_EQ(spec.NAME(), "MAIN");
    EXPECT_EQ(spec.EXTENSION(), ".PRG");
    EXPECT_EQ(spec.FULLPATH(), R"(C:\SRC\MAIN.PRG)");

    // a refusal late in the split (the extension) puts back the drive and
    // path that were already assigned
    spec.FULLPATH(R"(D:\OUT\X.LONG)");
    EXPECT_EQ(spec.SPECERR, -7);
    EXPECT_EQ(spec.FULLPATH(), R"(C:\SRC\MAIN.PRG)");

    // A successful assignment sets SPECERR back to 0, so the -7 from the step before does not
    // stick.
    spec.FILENAME(R"(D:\OUT\X.CH)");
    EXPECT_EQ(spec.SPECERR, 0);
    EXPECT_EQ(spec.FULLPATH(), R"(D:\OUT\X.CH)");
}

// ---- Single parts -----------------------------------------------------------

enum class Part { Drive, Path, Name, Extension, AppendToPath };

struct PartCase {
    Part part;
    // A Usual and not a text, so that rows can pass NIL or a number and expect -1.
    Usual value;
    int allowWild;
    int specErr;
    const char* stored;    // the part after the assignment
    const char* fullPath;  // the full path after it
};

class PartAssignment : public ::testing::TestWithParam<PartCase> {};

// Each row changes one part of C:\A\FILE.DBF and then checks that part as well as the full path,
// which must be rebuilt from it. On a refusal both must read as before.
TEST_P(PartAssignment, ChecksStoresAndRebuilds) {
    const PartCase& c = GetParam();
    S_FILESPEC spec{Usual(R"(C:\A\FILE.DBF)"), c.allowWild};
    // The expected full paths are built on the starting file, so a row means nothing if that was
    // not accepted.
    ASSERT_EQ(spec.SPECERR, 0);
    // Points into spec, which lives to the end of the test. A new Part needs its own case below,
    // because this pointer is dereferenced after the switch.
    const std::string* stored = nullptr;
    switch (c.part) {
    case Part::Drive:
        spec.DRIVE(c.value);
        stored = &spec.DRIVE();
        break;
    case Part::Path:
        spec.PATH(c.value);
        stored = &spec.PATH();
        break;
    case Part::Name:
        spec.NAME(c.value);
        stored = &spec.NAME();
        break;
    case Part::Extension:
        spec.EXTENSION(c.value);
        stored = &spec.EXTENSION();
        break;
    case Part::AppendToPath:
        spec.APPENDTOPATH(c.value);
        stored = &spec.PATH();
        break;
    }
    EXPECT_EQ(spec.SPECERR, c.specErr);
    EXPECT_EQ(*stored, c.stored);
    EXPECT_EQ(spec.FULLPATH(), c.fullPath);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PartAssignment,
    ::testing::Values(PartCase{Part::Drive, Usual("D"), 0, 0, "D:", R"(D:\A\FILE.DBF)"},
                      PartCase{Part::Drive, Usual("d:"), 0, 0, "d:", R"(d:\A\FILE.DBF)"},
                      PartCase{Part::Drive, Usual(""), 0, 0, "", R"(\A\FILE.DBF)"},
                      PartCase{Part::Drive, Usual("D::"), 0, -2, "C:", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Drive, Usual("D*"), 1, -2, "C:", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Drive, Usual(), 0, -1, "C:", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Path, Usual(R"(\GDD)"), 0, 0, R"(\GDD\)", R"(C:\GDD\FILE.DBF)"},
                      PartCase{Part::Path, Usual(""), 0, 0, "", "C:FILE.DBF"},
                      PartCase{Part::Path, Usual(R"(\A\..)"), 0, 0, R"(\A\..\)", R"(C:\A\..\FILE.DBF)"},
                      PartCase{Part::Path, Usual(R"(..\B\C.D\)"), 0, 0, R"(..\B\C.D\)", R"(C:..\B\C.D\FILE.DBF)"},
                      PartCase{Part::Path, Usual(R"(\MY.DIR\)"), 0, -4, R"(\A\)", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Path, Usual(R"(\A\\B\)"), 0, -4, R"(\A\)", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Path, Usual(R"(\A B\)"), 0, -2, R"(\A\)", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Path, Usual(R"(\*\)"), 1, -2, R"(\A\)", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Path, Usual(3), 0, -1, R"(\A\)", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::AppendToPath, Usual(R"(\SUB)"), 0, 0, R"(\A\SUB\)", R"(C:\A\SUB\FILE.DBF)"},
                      PartCase{Part::AppendToPath, Usual(R"(B\C\)"), 0, 0, R"(\A\B\C\)", R"(C:\A\B\C\FILE.DBF)"},
                      PartCase{Part::AppendToPath, Usual("X.Y"), 0, -4, R"(\A\)", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Name, Usual("orders"), 0, 0, "orders", R"(C:\A\orders.DBF)"},
                      PartCase{Part::Name, Usual("NINECHARS"), 0, 0, "NINECHARS", R"(C:\A\NINECHARS.DBF)"},
                      PartCase{Part::Name, Usual("A*"), 0, -2, "FILE", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Name, Usual("A*"), 1, 0, "A*", R"(C:\A\A*.DBF)"},
                      PartCase{Part::Name, Usual(""), 0, -6, "FILE", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Name, Usual("A.B"), 0, -2, "FILE", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Extension, Usual("NTX"), 0, 0, ".NTX", R"(C:\A\FILE.NTX)"},
                      PartCase{Part::Extension, Usual(".NTX"), 0, 0, ".NTX", R"(C:\A\FILE.NTX)"},
                      PartCase{Part::Extension, Usual(""), 0, 0, ".", R"(C:\A\FILE)"},
                      PartCase{Part::Extension, Usual("."), 0, 0, ".", R"(C:\A\FILE)"},
                      PartCase{Part::Extension, Usual("ABCD"), 0, -7, ".DBF", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Extension, Usual("..DB"), 0, -2, ".DBF", R"(C:\A\FILE.DBF)"},
                      PartCase{Part::Extension, Usual("*"), 1, 0, ".*", R"(C:\A\FILE.*)"},
                      PartCase{Part::Extension, Usual("*"), 0, -2, ".DBF", R"(C:\A\FILE.DBF)"}));

TEST(FileSpec, PathUp) {
    struct Case {
        const char* path;
        const char* up;
    };
    // clang-format off
    const Case cases[] = {
        {R"(\A\B\)", R"(\A\)"},
        {R"(\A\)", R"(\)"},
        {R"(\)", R"(\)"},
        {R"(A\)", ""},
        {"", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A path alone would be refused with -6 for its empty name, so a file name is added to it.
        S_FILESPEC spec{Usual(std::string(c.path) + "X.DBF")};
        spec.PATHUP();
        EXPECT_EQ(spec.PATH(), c.up) << c.path;
        EXPECT_EQ(spec.FULLPATH(), std::string(c.up) + "X.DBF") << c.path;
    }
}

TEST(FileSpec, SpecErrMsg) {
    struct Case {
        int code;
        // No value differs from an empty text: 0 answers "", while -6 and the unknown -8 answer no
        // text at all.
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {0, ""},
        {-1, "Argument error"},
        {-2, "Illegal character"},
        {-3, "Illegal drive length"},
        {-4, "Illegal path length"},
        {-5, "Illegal name length"},
        {-6, std::nullopt},
        {-7, "Illegal extension length"},
        {-8, std::nullopt},
    };
    for (const auto& c : cases) {
        S_FILESPEC spec{Usual("X")};
        // The code is set directly because no assignment in these tests leaves -3 or -5, and their
        // texts need checking too.
        spec.SPECERR = c.code;
        EXPECT_EQ(spec.SPECERRMSG(), c.text) << c.code;
    }
    // as the assignments leave them
    S_FILESPEC spec{Usual("X")};
    spec.NAME("");
    EXPECT_EQ(spec.SPECERRMSG(), std::nullopt);
    spec.EXTENSION("LONG");
    EXPECT_EQ(spec.SPECERRMSG(), "Illegal extension length");
}

// Mode 1 takes the plain name characters, in either case. Mode 0 also takes the backslash and the
// point, as a path needs, and mode 2 also takes * and ? but neither of those two. An empty text is
// valid in the modes tried here, so a part that must not be empty needs its own check, as NAME has
// with -6.
TEST(FileSpec, ValidFileChars) {
    const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$&%()_-@^{}~!#'";
    struct Case {
        std::string text;
        int mode;
        bool valid;
    };
    // clang-format off
    const Case cases[] = {
        {all, 1, true},
        {"abcxyz", 1, true},
        {"", 1, true},
        {R"(\A.B)", 0, true},
        {R"(\A.B)", 1, false},
        {R"(\A.B)", 2, false},
        {"*?", 2, true},
        {"*?", 0, false},
        {"*?", 1, false},
        {"A B", 0, false},
        {"A+B", 1, false},
        {"A:B", 1, false},
        {"\x82T\x82", 1, false},  // code-page letters are outside the set
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(S_VALIDFILECHARS(c.text, c.mode), c.valid) << c.text << " " << c.mode;
}

TEST(FileSpec, PathDotRule) {
    struct Case {
        const char* path;
        // True means the path is refused, the opposite sense to S_VALIDFILECHARS, where true means
        // valid.
        bool refused;
    };
    // clang-format off
    const Case cases[] = {
        {R"(\A\B\)", false},
        {R"(\MY.DIR\)", true},
        {R"(.\)", true},
        {R"(\A\.)", true},
        {"..", false},
        {R"(\A\..)", false},
        {R"(..X\)", true},
        {R"(..\)", true},
        {R"(..\A\)", false},
        {R"(..\A.B\)", false},  // only the first "." is looked at
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(S_VALIDPATHDOTS(c.path), c.refused) << c.path;
}

// Property names are matched without regard to case, and a late-bound assignment goes through the
// same checks as a direct one: NTX gets its point here too.
TEST(FileSpec, LateBoundPropertiesReachTheParts) {
    S_FILESPEC spec{Usual(R"(C:\A\B.DBF)")};
    EXPECT_EQ(spec.access("fullpath")->text(), R"(C:\A\B.DBF)");
    EXPECT_EQ(spec.access("FileName")->text(), "B");
    EXPECT_TRUE(spec.assign("Extension", Usual("NTX")));
    EXPECT_EQ(spec.FULLPATH(), R"(C:\A\B.NTX)");
    // The result says that the property exists, not that the value was taken. This path is
    // refused, and only SPECERR tells.
    EXPECT_TRUE(spec.assign("PATH", Usual(R"(\MY.DIR\)")));
    EXPECT_EQ(spec.access("SPECERR")->num(), -4);
    EXPECT_FALSE(spec.access("NOSUCH").has_value());
    EXPECT_FALSE(spec.assign("NOSUCH", Usual(1)));
}

// ---- File operations ---------------------------------------------------------

// A temporary directory reached as drive T:, with a few files in it.
class FileSpecFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "src");
        fs::create_directories(root_ / "out");
        // A fatal failure in SetUp keeps the test body from running, so no file operation is tried
        // on an unmapped T:.
        ASSERT_TRUE(kx::dos::mapDrive('T', root_.string()));
        write("src/a.prg", "alpha");
        // Six bytes, the number the SIZE test expects. The three contents differ, so a copy can be
        // traced to its source.
        write("src/b.prg", "bravo!");
        write("src/c.ch", "charlie");
    }
    void TearDown() override {
        kx::dos::unmapDrive('T');
        // The search source is set through a free function and would outlast this fixture; the
        // test of FIND without settings relies on it being empty.
        setFileSearchSource({});
    }
    void write(const std::string& rel, const std::string& bytes) { tmp_.write(rel, bytes); }
    // The helpers use host paths below the root and not drive T:, so results are checked
    // independently of the class under test.
    std::string read(const std::string& rel) { return kxtest::readFile(root_ / rel); }
    bool exists(const std::string& rel) { return fs::exists(root_ / rel); }

    kxtest::TempDir tmp_;
    // Refers to the path held by tmp_, so it must stay declared after it: members are initialised
    // in order of declaration.
    const fs::path& root_ = tmp_.path();
};

TEST_F(FileSpecFiles, ExistCountsMatchesWithoutRegardToCase) {
    EXPECT_EQ(S_FILESPEC(Usual(R"(T:\SRC\*.PRG)"), 1).EXIST(), 2);
    EXPECT_EQ(S_FILESPEC(Usual(R"(T:\SRC\*.*)"), 1).EXIST(), 3);
    EXPECT_EQ(S_FILESPEC(Usual(R"(T:\SRC\A.PRG)")).EXIST(), 1);
    EXPECT_EQ(S_FILESPEC(Usual(R"(T:\SRC\Z.PRG)")).EXIST(), 0);
    // A directory that does not exist counts as no match and not as an error.
    EXPECT_EQ(S_FILESPEC(Usual(R"(T:\NOWHERE\A.PRG)")).EXIST(), 0);
    EXPECT_EQ(S_FILESPEC().EXIST(), 0);
}

TEST_F(FileSpecFiles, DateSizeAndTimeNeedExactlyOneMatch) {
    S_FILESPEC one{Usual(R"(T:\SRC\B.PRG)")};
    EXPECT_EQ(one.SIZE(), 6);
    ASSERT_TRUE(one.DATECHANGED().has_value());
    EXPECT_FALSE(one.DATECHANGED()->empty());
    ASSERT_TRUE(one.TIMECHANGED().has_value());
    EXPECT_EQ(one.TIMECHANGED()->size(), 8u);  // hh:mm:ss

    // Two matches and no match are treated alike: both answer no value, so a missing file cannot
    // be mistaken for one of size 0.
    for (const char* text : {R"(T:\SRC\*.PRG)", R"(T:\SRC\NONE.PRG)"}) {
        S_FILESPEC spec{Usual(text), 1};
        EXPECT_FALSE(spec.SIZE().has_value()) << text;
        EXPECT_FALSE(spec.DATECHANGED().has_value()) << text;
        EXPECT_FALSE(spec.TIMECHANGED().has_value()) << text;
    }
}

TEST_F(FileSpecFiles, FindLooksInSetPathThenSetDefault) {
    // The first text is a list separated by semicolons, the second a single directory. T:\NONE
    // does not exist and must simply be passed over.
    setFileSearchSource([] { return FileSearch{R"(T:\NONE;T:\OUT)", R"(T:\SRC)"}; });

    S_FILESPEC here{Usual(R"(T:\SRC\A.PRG)")};
    EXPECT_TRUE(here.FIND());
    EXPECT_EQ(here.FULLPATH(), R"(T:\SRC\A.PRG)");

    S_FILESPEC byDefault{Usual("C.CH")};
    EXPECT_TRUE(byDefault.FIND());
    EXPECT_EQ(byDefault.FULLPATH(), R"(T:\SRC\C.CH)");

    // Written only now, because with this file in place the bare C.CH above would have been found
    // in T:\OUT instead of T:\SRC.
    write("out/c.ch", "other");
    // The directory given is not where the file is; the search goes by name and extension, and a
    // hit replaces the drive and path.
    S_FILESPEC byPath{Usual(R"(\ELSEWHERE\C.CH)")};
    EXPECT_TRUE(byPath.FIND());
    EXPECT_EQ(byPath.FULLPATH(), R"(T:\OUT\C.CH)");  // SET PATH comes first

    S_FILESPEC missing{Usual("MISSING.DBF")};
    EXPECT_FALSE(missing.FIND());
    EXPECT_EQ(missing.FULLPATH(), "MISSING.DBF");
}

TEST_F(FileSpecFiles, FindWithoutSettingsOnlyChecksTheFullPath) {
    // The file exists in T:\SRC, but without settings nothing leads there.
    S_FILESPEC spec{Usual("C.CH")};
    EXPECT_FALSE(spec.FIND());
    EXPECT_EQ(spec.FULLPATH(), "C.CH");
}

TEST_F(FileSpecFiles, CopyToTextOrSpecification) {
    S_FILESPEC prgs{Usual(R"(T:\SRC\*.PRG)"), 1};
    // The target is taken as a directory even without its closing backslash.
    EXPECT_TRUE(prgs.COPY(Usual(R"(T:\OUT)")));
    EXPECT_EQ(read("out/a.prg"), "alpha");
    EXPECT_EQ(read("out/b.prg"), "bravo!");
    EXPECT_FALSE(exists("out/c.ch"));
    EXPECT_TRUE(exists("src/a.prg"));

    // Only the drive and path of a target specification count. ANY.X is ignored, and the copy is
    // named after its source.
    S_FILESPEC target{Usual(R"(T:\OUT\ANY.X)")};
    EXPECT_TRUE(S_FILESPEC(Usual(R"(T:\SRC\C.CH)")).COPY(target));
    EXPECT_EQ(read("out/c.ch"), "charlie");
}

TEST_F(FileSpecFiles, CopyFailuresAnswerFalse) {
    S_FILESPEC prgs{Usual(R"(T:\SRC\*.PRG)"), 1};
    EXPECT_FALSE(prgs.COPY(Usual(R"(T:\MISSING\)")));
    EXPECT_FALSE(prgs.COPY(Usual("")));
    EXPECT_FALSE(prgs.COPY(Usual(7)));
    // Its path was refused, so this object has no parts to copy to.
    S_FILESPEC refused{Usual(R"(T:\MY.DIR\X)")};
    EXPECT_FALSE(prgs.COPY(refused));
    // onto itself: nothing is copied and the file keeps its bytes
    EXPECT_FALSE(prgs.COPY(Usual(R"(t:\src\)")));
    // The target above differs from the source only in case and must still be recognised as the
    // same directory, or the copy would write over the file it reads from.
    EXPECT_EQ(read("src/a.prg"), "alpha");
    EXPECT_FALSE(exists("out/a.prg"));
}

TEST_F(FileSpecFiles, DeleteErasesEveryMatch) {
    S_FILESPEC prgs{Usual(R"(T:\SRC\*.PRG)"), 1};
    EXPECT_TRUE(prgs.DELETE());
    EXPECT_FALSE(exists("src/a.prg"));
    EXPECT_FALSE(exists("src/b.prg"));
    EXPECT_TRUE(exists("src/c.ch"));
    // Asked of the same object, so a count must follow the directory and not what was there at
    // construction.
    EXPECT_EQ(prgs.EXIST(), 0);
}

TEST_F(FileSpecFiles, MoveCopiesThenErases) {
    S_FILESPEC prgs{Usual(R"(T:\SRC\*.PRG)"), 1};
    EXPECT_TRUE(prgs.MOVE(Usual(R"(T:\OUT\)")));
    EXPECT_EQ(read("out/a.prg"), "alpha");
    EXPECT_EQ(read("out/b.prg"), "bravo!");
    EXPECT_FALSE(exists("src/a.prg"));
    EXPECT_FALSE(exists("src/b.prg"));
}

TEST_F(FileSpecFiles, MoveKeepsEverySourceWhoseCopyFailed) {
    // a directory named like one of the files makes that one copy fail
    fs::create_directories(root_ / "out" / "b.prg");
    S_FILESPEC prgs{Usual(R"(T:\SRC\*.PRG)"), 1};
    // False does not mean that nothing happened: a.prg has moved and is not brought back, while
    // b.prg stays because its own copy failed.
    EXPECT_FALSE(prgs.MOVE(Usual(R"(T:\OUT)")));
    EXPECT_EQ(read("out/a.prg"), "alpha");
    EXPECT_FALSE(exists("src/a.prg"));
    EXPECT_EQ(read("src/b.prg"), "bravo!");
}

TEST_F(FileSpecFiles, MoveToNowhereOrOntoItselfErasesNothing) {
    S_FILESPEC prgs{Usual(R"(T:\SRC\*.PRG)"), 1};
    // The last target is the source's own directory. Erasing after such a copy would destroy the
    // only file, so a source may go only once a separate copy exists.
    for (const Usual& target : {Usual(R"(T:\MISSING)"), Usual(""), Usual(), Usual(R"(T:\SRC)")}) {
        EXPECT_FALSE(prgs.MOVE(target));
        EXPECT_EQ(read("src/a.prg"), "alpha");
        EXPECT_EQ(read("src/b.prg"), "bravo!");
    }
    EXPECT_FALSE(prgs.MOVE(S_FILESPEC(Usual(R"(T:\SRC\X.PRG)"))));
    EXPECT_EQ(read("src/a.prg"), "alpha");
}

TEST_F(FileSpecFiles, Rename) {
    S_FILESPEC a{Usual(R"(T:\SRC\A.PRG)")};
    EXPECT_FALSE(a.RENAME(Usual(R"(T:\SRC\B.PRG)")));  // never onto an existing file
    EXPECT_EQ(read("src/b.prg"), "bravo!");
    // Unlike COPY, RENAME uses the name in the target specification, and it can move the file to
    // another directory.
    EXPECT_TRUE(a.RENAME(S_FILESPEC(Usual(R"(T:\OUT\A2.PRG)"))));
    // The new file has the letter case written in the target, whereas copies above keep the lower
    // case of their source.
    EXPECT_EQ(read("out/A2.PRG"), "alpha");
    EXPECT_FALSE(exists("src/a.prg"));
    EXPECT_FALSE(S_FILESPEC(Usual(R"(T:\SRC\C.CH)")).RENAME(Usual()));
    EXPECT_TRUE(exists("src/c.ch"));
}

}  // namespace
}  // namespace korvex
