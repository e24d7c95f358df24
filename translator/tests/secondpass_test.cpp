// The second pass: server variables declared at the top of the entities
// that opened them, the rest of each file copied byte for byte, the
// temporary "$$$" copy, and the stops that leave the converted text on
// disk.
#include "translator/secondpass.h"
#include "translator/tests/translator_fixture.h"

#include "platform/dos/files.h"
#include "platform/error/error.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using testing::crlfLines;
using testing::TranslatorTest;
using Lines = std::vector<std::string>;

std::string crlfText(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

class SecondPass : public TranslatorTest {
protected:
    // Runs the pass over one file of T:\ and answers the stop's text, ""
    // when it completed.
    std::string pass(const std::string& name, const LOCALSTOBEADDED& locals) {
        SECONDPASSLIST list = {{name, locals}};
        try {
            CONVERT2NDPASS(list, "T:\\");
            return {};
        } catch (const kx::FatalStop& stop) {
            return stop.message();
        }
    }
};

TEST_F(SecondPass, EachEntityDeclaresItsServersBeforeItsFirstStatement) {
    struct Case {
        const char* name;
        const char* file;
        LOCALSTOBEADDED locals;
        Lines source;
        Lines expected;
    };
    const Case cases[] = {
        {"two aliases, after the comment lines that follow the header",
         "APP.PRG",
         {{1, {"CUST", "ORDERS"}}},
         {"FUNCTION OpenAll()", "// opens them", "", "   CUST:=DBServer{\"CUST\"}", "RETURN NIL"},
         {"FUNCTION OpenAll()", "// opens them", "", "LOCAL CUST AS DBSERVER", "LOCAL ORDERS AS DBSERVER",
          "   CUST:=DBServer{\"CUST\"}", "RETURN NIL"}},
        {"entities without aliases and other lines are copied unchanged",
         "APP.PRG",
         {{2, {"ORD"}}},
         {"STATIC FUNCTION A", "\tx := 1 ", "PROCEDURE B", "/* a block", "FUNCTION Hidden", "*/", "\tORD:=DBServer{}"},
         {"STATIC FUNCTION A", "\tx := 1 ", "PROCEDURE B", "/* a block", "FUNCTION Hidden", "*/",
          "\tORD:=DBServer{}"}},
        {"the block comment in an entity holds back the declarations; an entity start inside it counts",
         "APP.PRG",
         {{2, {"ORD"}}},
         {"PROCEDURE B", "/* a block", "FUNCTION Hidden", "*/", "ORD:=DBServer{}"},
         {"PROCEDURE B", "/* a block", "FUNCTION Hidden", "*/", "LOCAL ORD AS DBSERVER", "ORD:=DBServer{}"}},
        {"code outside any entity: the PROCEDURE named after the file",
         "REPORTS.PRG",
         {{1, {"CUST"}}},
         {"PROCEDURE REPORTS", "CUST:=DBServer{\"CUST\"}"},
         {"PROCEDURE REPORTS", "LOCAL CUST AS DBSERVER", "CUST:=DBServer{\"CUST\"}"}},
        {"entities are told apart by their place: two of one name, an ASSIGN, a function named MAIN",
         "MAIN.PRG",
         {{1, {"CUST"}}, {2, {"ORD"}}, {3, {"ITEMS"}}, {5, {"NOTES"}}},
         {"PROCEDURE MAIN", "CUST:=DBServer{}", "METHOD INIT(a) CLASS Order", "ORD:=DBServer{}",
          "METHOD INIT() CLASS Item", "\tITEMS:=DBServer{}", "ASSIGN Name(c) CLASS Item", "x := c",
          "function Main()", "NOTES:=DBServer{}"},
         {"PROCEDURE MAIN", "LOCAL CUST AS DBSERVER", "CUST:=DBServer{}", "METHOD INIT(a) CLASS Order",
          "LOCAL ORD AS DBSERVER", "ORD:=DBServer{}", "METHOD INIT() CLASS Item", "LOCAL ITEMS AS DBSERVER",
          "\tITEMS:=DBServer{}", "ASSIGN Name(c) CLASS Item", "x := c", "function Main()",
          "LOCAL NOTES AS DBSERVER", "NOTES:=DBServer{}"}},
        {"a header continued on the next line gets its declarations after the whole header",
         "APP.PRG",
         {{1, {"CUST"}}},
         {"FUNCTION F(a, ;", "           b)", "CUST:=DBServer{}"},
         {"FUNCTION F(a, ;", "           b)", "LOCAL CUST AS DBSERVER", "CUST:=DBServer{}"}},
        {"a line far longer than any read window comes back as one line",
         "APP.PRG",
         {{1, {"CUST"}}},
         {"FUNCTION F", "? \"" + std::string(1000, 'x') + "\""},
         {"FUNCTION F", "LOCAL CUST AS DBSERVER", "? \"" + std::string(1000, 'x') + "\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(c.file, crlfText(c.source));
        EXPECT_EQ(pass(c.file, c.locals), "");
        const std::string text = kxtest::readFile(dir / c.file);
        EXPECT_EQ(text, crlfText(c.expected));
        EXPECT_FALSE(fs::exists(dir / (std::string(c.file).substr(0, std::string(c.file).find('.')) + ".$$$")));
    }
}

TEST_F(SecondPass, ALeftoverCopyIsErasedAndTheDetailLineNamesTheFile) {
    dir.write("APP.PRG", crlfText({"FUNCTION F", "CUST:=DBServer{}"}));
    dir.write("APP.$$$", "left by an earlier run");
    EXPECT_EQ(pass("APP.PRG", {{1, {"CUST"}}}), "");
    EXPECT_EQ(crlfLines(kxtest::readFile(dir / "APP.PRG")),
              (Lines{"FUNCTION F", "LOCAL CUST AS DBSERVER", "CUST:=DBServer{}"}));
    EXPECT_FALSE(fs::exists(dir / "APP.$$$"));
    const auto lines = log();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "\tModifying T:\\APP.PRG..."), lines.end());
}

TEST_F(SecondPass, AFileThatCannotBeRenamedStopsTheRunAndNothingIsLost) {
    EXPECT_EQ(pass("GONE.PRG", {{1, {"CUST"}}}), "Error (File not found) renaming T:\\GONE.PRG");

    // A copy that cannot be moved out of the way: the file stays as it was.
    dir.write("APP.PRG", crlfText({"FUNCTION F"}));
    dir.mkdir("APP.$$$");
    EXPECT_TRUE(pass("APP.PRG", {{1, {"CUST"}}}).ends_with(") renaming T:\\APP.PRG"));
    EXPECT_EQ(kxtest::readFile(dir / "APP.PRG"), crlfText({"FUNCTION F"}));
}

}  // namespace
}  // namespace korvex
