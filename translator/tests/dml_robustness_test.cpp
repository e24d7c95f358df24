// Strange database statements: lines made of the words and marks the
// database converters and the fix-ups read (clauses without values,
// unbalanced brackets, open literals, characters above 127) convert to the
// end of the file with every database switch, without a crash, a hang or
// a stop; the second pass keeps every line of such a text.
#include "translator/dispatcher.h"
#include "translator/secondpass.h"
#include "translator/tests/translator_fixture.h"

#include "platform/dos/files.h"

#include <gtest/gtest.h>

#include <random>

namespace korvex {
namespace {

class StrangeDatabaseStatements : public kxtest::TranslatorTest {};

TEST_F(StrangeDatabaseStatements, ConvertToTheEndAndSurviveTheSecondPass) {
    // clang-format off
    const char* fragments[] = {
        "USE ",       "USE(",      "DBUSEAREA(", "ALIAS ",   "VIA ",     "INDEX ",    "NEW",       "SHARED",
        "EXCLUSIVE",  "READONLY",  "SET INDEX TO ", "INDEX ON ", "TO ",   "TAG ",     "UNIQUE",    "ADDITIVE",
        "REPLACE ",   "WITH ",     "ALL ",      "FOR ",     "WHILE ",   "DELETE ",   "RECALL ",   "LOCATE ",
        "SET RELATION TO ", "INTO ", "SKIP ",   "GO ",      "GOTO ",    "TOP",       "SEEK ",     "SET FILTER TO ",
        "SET ORDER TO ", "SELECT ", "DBSELECTAREA(", "CLOSE ", "EOF()", "DBSKIP(",  "RECNO",     "->",
        "M->",        "FIELD->",   "(",         ")",        "[",        "]",         "{",         "}",
        ",",          "\"",        "'",         "&",        ":",        ";",         "//",        "\t",
        " ",          "IF(",       ":ClassName", "DATE (",  "\x82",     "\xff",      "x",         "FUNCTION F",
        "0",          "CUST",      "FIELD Name IN Cust",
    };
    // clang-format on
    std::mt19937 random(2026);
    for (const char* dml : {"1", "2", "3"}) {
        for (const char* workAreas : {"1", "2", "3"}) {
            CONVERTDML(std::string(dml));
            ALIASINFERENCING(true);
            WORKAREACHANGES(std::string(workAreas));
            std::string text;
            for (int line = 0; line < 1500; ++line) {
                const int parts = int(random() % 9);
                for (int p = 0; p < parts; ++p) text += fragments[random() % std::size(fragments)];
                text += "\r\n";
            }
            dir.write("STRANGE.PRG", text);
            const auto in = kx::dos::fileOpen("T:\\STRANGE.PRG");
            const auto out = kx::dos::fileCreate("T:\\OUT.PRG");
            SourceRun run;
            run.udc.PATH = "T:\\KORVEX.UDC";
            EXPECT_EQ(CONVERTLOWLEVEL("STRANGE.PRG", in, out, run, true), 1);
            kx::dos::fileClose(in);
            kx::dos::fileClose(out);

            // The second pass over the strange lines themselves: every
            // line is still there, in its order.
            const LocalsToBeAdded locals = {{1, {"CUST"}}, {3, {"ORD", "ITEMS"}}, {40, {"X"}}};
            std::string passed = text;
            CONVERTADDLOCALS(passed, locals);
            const auto before = kxtest::crlfLines(text);
            const auto after = kxtest::crlfLines(passed);
            std::size_t at = 0;
            for (const auto& line : after)
                if (at < before.size() && line == before[at]) ++at;
            EXPECT_EQ(at, before.size());
        }
    }
    EXPECT_EQ(PROCESSFAILED(), false);
}

}  // namespace
}  // namespace korvex
