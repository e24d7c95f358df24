// Forms of real Clipper 5 code through the whole source conversion (both
// passes) with every converter on: each test holds a form that used to
// come out wrong and the neighbouring forms that must still convert as
// they did. A statement is either converted correctly or left as written
// with a KORVEX.RPT line; these tests read both.
#include "translator/driver.h"
#include "translator/tests/translator_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <span>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using testing::crlfLines;
using testing::TranslatorTest;
using Lines = std::vector<std::string>;

// The option switches of a case: by default every converter is on.
struct Switches {
    bool classes = true;
    std::string dml = "1";
    bool aliases = true;
    std::string workAreas = "2";
    std::string declarations = "1";
};

struct FormCase {
    const char* name;
    Lines source;    // MAIN.PRG
    Lines expected;  // the converted MAIN.PRG
    Lines report = {};  // MAIN.PRG's section of KORVEX.RPT, without its title and end
    Lines header = {};  // DEFS.CH, when the case needs a header
    Switches switches = {};
};

class ClipperForms : public TranslatorTest {
protected:
    void check(std::span<const FormCase> cases) {
        for (const FormCase& c : cases) {
            SCOPED_TRACE(c.name);
            CONVERTCLASSES(c.switches.classes);
            CONVERTDML(c.switches.dml);
            ALIASINFERENCING(c.switches.aliases);
            WORKAREACHANGES(c.switches.workAreas);
            DECLARATIONS(c.switches.declarations);
            for (const char* d : {"SRC", "INC", "OUT"}) {
                fs::remove_all(dir / d);
                dir.mkdir(d);
            }
            dir.write("SRC/MAIN.PRG", kxtest::crlfText(c.source));
            if (!c.header.empty()) dir.write("INC/DEFS.CH", kxtest::crlfText(c.header));
            INFOREPORTDESTROY();
            INFOREPORTNEW("T:\\");

            CONVERTALL(nullptr, "T:\\SRC", "T:\\INC", "T:\\OUT");

            EXPECT_EQ(numbered(crlfLines(kxtest::readFile(dir / "OUT/MAIN.PRG"))), c.expected);
            EXPECT_EQ(numbered(section("MAIN.PRG")), c.report);
        }
    }

private:
    // The report lines between "Conversion of " + name and the empty line
    // that ends the file's section.
    Lines section(const std::string& name) {
        const Lines lines = report();
        auto from = std::find(lines.begin(), lines.end(), "Conversion of " + name);
        if (from == lines.end()) return {"(no section for " + name + ")"};
        ++from;
        return Lines(from, std::find(from, lines.end(), std::string()));
    }
    // The program-wide Unknown_ numbers depend on the tests run before:
    // they are compared as Unknown_#.
    static Lines numbered(Lines lines) {
        static const std::regex number("Unknown_[0-9]+");
        for (std::string& line : lines) line = std::regex_replace(line, number, "Unknown_#");
        return lines;
    }
};

TEST_F(ClipperForms, EntityKeywordsStartEntitiesOnlyAsWholeWordsBeforeAName) {
    const FormCase cases[] = {
        {"names that begin with entity keywords neither reset the alias nor take the declarations",
         {"FUNCTION Report()", "   USE Orders NEW", "   ProcessOrders()", "   Method := 1", "   Init := 2",
          "   Procs := 3", "   ClassName := \"x\"", "   Functions = 4", "   IF EOF()", "      SKIP", "   ENDIF",
          "RETURN NIL"},
         {"FUNCTION Report()", "LOCAL Orders AS DBSERVER", "   Orders:=DBServer{\"Orders\"}", "   ProcessOrders()",
          "   Method := 1", "   Init := 2", "   Procs := 3", "   ClassName := \"x\"", "   Functions := 4",
          "   IF Orders:eof", "      Orders:skip()", "   ENDIF", "RETURN NIL"}},
        {"abbreviated and prefixed entity headers each start an entity with its own servers",
         {"FUNC Short()", "   USE Cust NEW", "RETURN NIL", "STAT PROC Other", "   USE Items NEW", "   SKIP",
          "RETURN", "INIT PROC Setup", "   USE Cust NEW", "RETURN", "static function Last(x)", "   SKIP",
          "RETURN x"},
         {"FUNC Short()", "LOCAL Cust AS DBSERVER", "   Cust:=DBServer{\"Cust\"}", "RETURN NIL", "STAT PROC Other",
          "LOCAL Items AS DBSERVER", "   Items:=DBServer{\"Items\"}", "   Items:skip()", "RETURN",
          "PROC Setup _INIT2", "LOCAL Cust AS DBSERVER", "   Cust:=DBServer{\"Cust\"}", "RETURN",
          "static function Last(x)", "   Unknown:skip()", "RETURN x"}},
        {"class keywords used as variables: no EXPORT, no class state, the methods after them stay",
         {"CLASS Order", "   VAR nTotal", "   METHOD Show", "ENDCLASS", "METHOD Show() CLASS Order", "   Var := 1",
          "   Class := 2", "   Message := \"x\"", "   Hidden := .T.", "   Exported:=0", "RETURN self",
          "METHOD Print()", "RETURN self"},
         {"CLASS  Order", "   EXPORT nTotal", "METHOD Show() CLASS Order", "   Var := 1", "   Class := 2",
          "   Message := \"x\"", "   Hidden := .T.", "   Exported:=0", "RETURN self", "METHOD Print() CLASS Order",
          "RETURN self"}},
        {"CREATE CLASS and CONSTRUCTOR start the entities they become: no PROCEDURE, servers in the constructor",
         {"CREATE CLASS Customer FROM Person", "   EXPORTED:", "   VAR cName", "END CLASS",
          "CONSTRUCTOR New(cName)", "   USE Cust NEW", "   ::cName := cName", "RETURN self", "METHOD Show()",
          "   USE Orders NEW", "RETURN self"},
         {"CLASS  Customer INHERIT  Person", "   EXPORT cName", "METHOD INIT(cName) CLASS Customer",
          "LOCAL Cust AS DBSERVER", "   Cust:=DBServer{\"Cust\"}", "   self:cName := cName", "RETURN self",
          "METHOD Show() CLASS Customer", "LOCAL Orders AS DBSERVER", "   Orders:=DBServer{\"Orders\"}",
          "RETURN self"}},
    };
    check(cases);
}

}  // namespace
}  // namespace korvex
