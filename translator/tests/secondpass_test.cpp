// The second pass: server variables declared at the top of the entities
// that opened them, the rest of the converted text kept byte for byte.
#include "translator/secondpass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using Lines = std::vector<std::string>;

// Gives the second pass a whole converted text and compares the whole text that comes back. The
// locals tell it which entity gets which declarations, by the entity's place in the text and not
// by its name. The first test joins its lines with CR LF through this helper, so its tables show
// only where declarations go. The second spells out the raw bytes, because there the line ends are
// the subject.
std::string crlfText(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

TEST(SecondPass, EachEntityDeclaresItsServersBeforeItsFirstStatement) {
    struct Case {
        const char* name;
        LocalsToBeAdded locals;
        Lines source;
        Lines expected;
    };
    // clang-format off
    const Case cases[] = {
        {"two aliases, after the comment lines that follow the header",
         {{1, {"CUST", "ORDERS"}}},
         {"FUNCTION OpenAll()", "// opens them", "", "   CUST:=DBServer{\"CUST\"}", "RETURN NIL"},
         {"FUNCTION OpenAll()", "// opens them", "", "LOCAL CUST AS DBSERVER", "LOCAL ORDERS AS DBSERVER",
          "   CUST:=DBServer{\"CUST\"}", "RETURN NIL"}},
        {"entities without aliases and other lines are copied unchanged",
         {{2, {"ORD"}}},
         {"STATIC FUNCTION A", "\tx := 1 ", "PROCEDURE B", "/* a block", "FUNCTION Hidden", "*/", "\tORD:=DBServer{}"},
         {"STATIC FUNCTION A", "\tx := 1 ", "PROCEDURE B", "/* a block", "FUNCTION Hidden", "*/",
          "\tORD:=DBServer{}"}},
        {"the block comment in an entity holds back the declarations; an entity start inside it counts",
         {{2, {"ORD"}}},
         {"PROCEDURE B", "/* a block", "FUNCTION Hidden", "*/", "ORD:=DBServer{}"},
         {"PROCEDURE B", "/* a block", "FUNCTION Hidden", "*/", "LOCAL ORD AS DBSERVER", "ORD:=DBServer{}"}},
        {"code outside any entity: the PROCEDURE named after the file",
         {{1, {"CUST"}}},
         {"PROCEDURE REPORTS", "CUST:=DBServer{\"CUST\"}"},
         {"PROCEDURE REPORTS", "LOCAL CUST AS DBSERVER", "CUST:=DBServer{\"CUST\"}"}},
        {"entities are told apart by their place: two of one name, an ASSIGN, a function named MAIN",
         {{1, {"CUST"}}, {2, {"ORD"}}, {3, {"ITEMS"}}, {5, {"NOTES"}}},
         {"PROCEDURE MAIN", "CUST:=DBServer{}", "METHOD INIT(a) CLASS Order", "ORD:=DBServer{}",
          "METHOD INIT() CLASS Item", "\tITEMS:=DBServer{}", "ASSIGN Name(c) CLASS Item", "x := c",
          "function Main()", "NOTES:=DBServer{}"},
         {"PROCEDURE MAIN", "LOCAL CUST AS DBSERVER", "CUST:=DBServer{}", "METHOD INIT(a) CLASS Order",
          "LOCAL ORD AS DBSERVER", "ORD:=DBServer{}", "METHOD INIT() CLASS Item", "LOCAL ITEMS AS DBSERVER",
          "\tITEMS:=DBServer{}", "ASSIGN Name(c) CLASS Item", "x := c", "function Main()",
          "LOCAL NOTES AS DBSERVER", "NOTES:=DBServer{}"}},
        {"a header continued on the next line gets its declarations after the whole header",
         {{1, {"CUST"}}},
         {"FUNCTION F(a, ;", "           b)", "CUST:=DBServer{}"},
         {"FUNCTION F(a, ;", "           b)", "LOCAL CUST AS DBSERVER", "CUST:=DBServer{}"}},
        {"a line far longer than any read window comes back as one line",
         {{1, {"CUST"}}},
         {"FUNCTION F", "? \"" + std::string(1000, 'x') + "\""},
         {"FUNCTION F", "LOCAL CUST AS DBSERVER", "? \"" + std::string(1000, 'x') + "\""}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = crlfText(c.source);
        // The text is rewritten in place, which is why each case works on a string of its own.
        CONVERTADDLOCALS(text, c.locals);
        EXPECT_EQ(text, crlfText(c.expected));
    }
}

// Input lines may end in LF, in CR LF or, for the last one, in nothing, but each is written back
// with CR LF. Only the CR directly before an LF belongs to the line end: in "\r\r\n" the first CR
// stays as the line's last character.
TEST(SecondPass, LinesAreTakenAsAFileIsReadAndEachGoesBackWithCrLf) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // Shared by all the cases, also where it cannot be used: the empty text has no entity 1, and
    // an entity holding only a comment has no statement to declare before. Both come back without
    // a declaration.
    const LocalsToBeAdded cust = {{1, {"CUST"}}};
    // clang-format off
    const Case cases[] = {
        {"empty", "", ""},
        {"a lone CR is an ordinary character", "FUNCTION F\r\nx := \"a\rb\"\r\r\n",
         "FUNCTION F\r\nLOCAL CUST AS DBSERVER\r\nx := \"a\rb\"\r\r\n"},
        {"LF ends a line as CR LF does", "FUNCTION F\nx := 1\n",
         "FUNCTION F\r\nLOCAL CUST AS DBSERVER\r\nx := 1\r\n"},
        {"a last line without a line end", "FUNCTION F\r\nx := 1",
         "FUNCTION F\r\nLOCAL CUST AS DBSERVER\r\nx := 1\r\n"},
        {"an entity without a statement gets nothing", "FUNCTION F\r\n// only\r\n",
         "FUNCTION F\r\n// only\r\n"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        CONVERTADDLOCALS(text, cust);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
}  // namespace korvex
