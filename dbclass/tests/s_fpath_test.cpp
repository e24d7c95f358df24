// S_FPATHEXTENSION and S_NTXFILE: file names completed with a directory
// and an extension, index file names, and the refusals that keep a file
// from being relocated.
#include "dbclass/s_fpath.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace korvex {
namespace {

using kx::Usual;

struct PathCase {
    Usual file;
    Usual directory;
    Usual pathMode;
    Usual extension;
    Usual extensionMode;
    const char* result;
    bool refused;  // a refusal message is given
};

class FPathExtension : public ::testing::TestWithParam<PathCase> {};

TEST_P(FPathExtension, CompletesTheName) {
    const PathCase& c = GetParam();
    std::string refusal;
    EXPECT_EQ(S_FPATHEXTENSION(c.file, c.directory, c.pathMode, c.extension, c.extensionMode, &refusal), c.result);
    EXPECT_EQ(!refusal.empty(), c.refused) << refusal;
}

const Usual kNil;

INSTANTIATE_TEST_SUITE_P(
    Table, FPathExtension,
    ::testing::Values(PathCase{"DDAPPS", R"(C:\GDD\)", kNil, "DBF", kNil, R"(C:\GDD\DDAPPS.DBF)", false},
                      PathCase{"DDAPPS", R"(C:\GDD\)", kNil, ".DBF", kNil, R"(C:\GDD\DDAPPS.DBF)", false},
                      PathCase{"DDAPPS", R"(C:\GDD)", kNil, "DBF", kNil, R"(C:\GDD\DDAPPS.DBF)", false},
                      // the file's own directory is kept in mode 1, replaced in mode 2
                      PathCase{R"(D:\X\DDAPPS)", R"(C:\GDD\)", kNil, "DBF", kNil, R"(D:\X\DDAPPS.DBF)", false},
                      PathCase{R"(D:\X\DDAPPS)", R"(C:\GDD\)", 2, "DBF", kNil, R"(C:\GDD\DDAPPS.DBF)", false},
                      PathCase{R"(\X\DDAPPS)", R"(C:\GDD\)", 1, "DBF", kNil, R"(\X\DDAPPS.DBF)", false},
                      PathCase{"DDAPPS", R"(\GDD\)", kNil, "DBF", kNil, R"(\GDD\DDAPPS.DBF)", false},
                      PathCase{"DDAPPS", "C:", kNil, "DBF", kNil, "C:DDAPPS.DBF", false},
                      PathCase{"DDAPPS", R"(GDD\)", kNil, "DBF", kNil, R"(GDD\DDAPPS.DBF)", false},
                      PathCase{"DDAPPS", "", kNil, "DBF", kNil, "DDAPPS.DBF", false},
                      PathCase{"DDAPPS", kNil, kNil, "DBF", kNil, "DDAPPS.DBF", false},
                      // the extension only when missing in mode 1, always in mode 2
                      PathCase{"DDAPPS.TXT", kNil, kNil, "DBF", kNil, "DDAPPS.TXT", false},
                      PathCase{"DDAPPS.TXT", kNil, kNil, "DBF", 2, "DDAPPS.DBF", false},
                      PathCase{"DDAPPS.", kNil, kNil, "DBF", kNil, "DDAPPS.DBF", false},
                      PathCase{"DDAPPS", kNil, kNil, "", kNil, "DDAPPS", false},
                      // modes that are not numbers count as 1; other numbers leave the part
                      PathCase{R"(D:\X\DDAPPS)", R"(C:\GDD\)", "2", "DBF", "2", R"(D:\X\DDAPPS.DBF)", false},
                      PathCase{"DDAPPS", R"(C:\GDD\)", 3, "DBF", 3, "DDAPPS", false},
                      // a refused extension is left out
                      PathCase{"DDAPPS", R"(C:\GDD\)", kNil, "DBFX", kNil, R"(C:\GDD\DDAPPS)", false},
                      // unusable files
                      PathCase{"", R"(C:\GDD\)", kNil, "DBF", kNil, "", false},
                      PathCase{5, R"(C:\GDD\)", kNil, "DBF", kNil, "", false},
                      PathCase{kNil, R"(C:\GDD\)", kNil, "DBF", kNil, "", false},
                      // a refused file name or directory never leaves the bare name
                      PathCase{R"(C:\MY.DIR\DDAPPS)", R"(C:\GDD\)", kNil, "DBF", kNil, "", true},
                      PathCase{R"(C:\GDD\)", R"(C:\GDD\)", kNil, "DBF", kNil, "", true},
                      PathCase{"DDAPPS", R"(C:\MY.DIR\)", kNil, "DBF", kNil, "", true},
                      PathCase{"DDAPPS", R"(C:\GDD\\)", kNil, "DBF", kNil, "", true},
                      PathCase{"DDAPPS", R"(C:\MY DIR\)", kNil, "DBF", kNil, "", true},
                      PathCase{"DDAPPS", R"(C*:\GDD\)", kNil, "DBF", kNil, "", true},
                      PathCase{R"(D:\X\DDAPPS)", R"(C:\MY.DIR\)", 2, "DBF", kNil, "", true},
                      // a refused directory that is not needed does no harm
                      PathCase{R"(D:\X\DDAPPS)", R"(C:\MY.DIR\)", kNil, "DBF", kNil, R"(D:\X\DDAPPS.DBF)", false}));

TEST(FPathExtension, RefusalSaysWhatAndWhy) {
    std::string refusal;
    EXPECT_EQ(S_FPATHEXTENSION("DDAPPS", R"(C:\MY.DIR\)", kNil, "DBF", kNil, &refusal), "");
    EXPECT_EQ(refusal, R"(Illegal directory C:\MY.DIR\ (Illegal path length))");
    EXPECT_EQ(S_FPATHEXTENSION(R"(C:\GDD\)", R"(C:\GDD\)", kNil, "DBF", kNil, &refusal), "");
    EXPECT_EQ(refusal, R"(Illegal file name C:\GDD\ (no file name))");
}

TEST(FPathExtension, SpecificationIsChangedInPlace) {
    S_FILESPEC spec{Usual("DDAPPS")};
    EXPECT_EQ(S_FPATHEXTENSION(spec, R"(C:\GDD\)", kNil, "DBF"), R"(C:\GDD\DDAPPS.DBF)");
    EXPECT_EQ(spec.FULLPATH(), R"(C:\GDD\DDAPPS.DBF)");

    // held in a value, as late-bound callers pass it
    auto held = std::make_shared<S_FILESPEC>(Usual("DDMENUS"));
    EXPECT_EQ(S_FPATHEXTENSION(Usual(kx::ObjectPtr(held)), R"(D:\G\)", kNil, "NTX"), R"(D:\G\DDMENUS.NTX)");
    EXPECT_EQ(held->EXTENSION(), ".NTX");

    // a refused directory leaves the specification as it was
    S_FILESPEC other{Usual("DDAPPS")};
    std::string refusal;
    EXPECT_EQ(S_FPATHEXTENSION(other, R"(C:\GDD\)", 2, kNil, kNil, &refusal), R"(C:\GDD\DDAPPS)");
    EXPECT_EQ(S_FPATHEXTENSION(other, R"(E:\A.B\)", 2, "DBF", kNil, &refusal), "");
    EXPECT_EQ(other.FULLPATH(), R"(C:\GDD\DDAPPS)");
    EXPECT_EQ(other.SPECERR, -4);
    EXPECT_FALSE(refusal.empty());
}

TEST(NtxFile, NamesTheOrdersFile) {
    struct Case {
        const char* file;
        Usual order;
        const char* result;
    };
    const Case cases[] = {
        {"XXX_DDIC", 1, "XXX_DDI1"},
        {R"(C:\DATA\ORDERS.DBF)", 3, "ORDERS3"},
        {"CUSTOMER", 12, "CUSTOM12"},
        {R"(C:\DATA\ORDERS.DBF)", kNil, "ORDERS"},
        {"MOM_DICT", 1, "MOM_DIC1"},
        {"DDFCONTS", 1, "DDFCONT1"},
        {"DDAPPS", 1, "DDAPPS1"},
        {"DDAPPS", 15, "DDAPPS15"},
        {"dd", 2, "dd2"},
        {R"(C:\DATA\ORDERS.DBF)", "3", "ORDERS"},  // not a number: no order
    };
    for (const auto& c : cases) EXPECT_EQ(S_NTXFILE(c.file, c.order), c.result) << c.file;
}

TEST(NtxFile, RefusedNamesGiveAnEmptyText) {
    for (const char* file : {"", R"(C:\MY.DIR\ORDERS.DBF)", "A B"}) {
        std::string refusal;
        EXPECT_EQ(S_NTXFILE(file, 1, &refusal), "") << file;
        EXPECT_FALSE(refusal.empty()) << file;
        EXPECT_EQ(S_NTXFILE(file), "") << file;
    }
}

}  // namespace
}  // namespace korvex
