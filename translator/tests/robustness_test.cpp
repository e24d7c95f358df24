// Strange sources: statements made of the fragments the converters look
// for, in random order, must convert to the end without a crash or a stop.
#include "translator/dispatcher.h"
#include "translator/tests/translator_fixture.h"

#include "platform/dos/files.h"

#include <gtest/gtest.h>

#include <random>

namespace korvex {
namespace {

// Feeds the low-level converter two sources of 3000 random lines, one for each of two DML
// settings, through real file handles on the fixture's drive T:. What must hold is that each call
// returns 1 and the failure flag stays clear; the converted text itself is not compared.
class StrangeSources : public kxtest::TranslatorTest {};

TEST_F(StrangeSources, RandomStatementsConvertToTheEnd) {
    const char* fragments[] = {
        "#define", "#undef", "#translate", "#xcommand", "#command", "#include", "#ifdef", "#endif", "#",
        "=>",      "<",      ">",          "<\"",       "\">",      "#<",       "()",     "[",      "]",
        "\\",      ",...",   "/*",         "*/",        "//",       "&&",       ";",      "\t",     " ",
        "  ",      "\"",     "'",          "FUNCTION",  "STATIC",   "FIELD",    "IN",     "MEMVAR", "TEXT",
        "ENDTEXT", "USE",    "CLOSE",      "SELECT",    "COMMIT",   "->",       "::",     "x",      "=",
        ":=",      "_CHR(",  "{",          "}",         "\x1A",     "\r",       "CLASS",  "METHOD"};
    // The fixed seed makes a failing source come back on the next run. The generator is not seeded
    // again for the second setting, so that round gets a different text.
    std::mt19937 random(1999);
    for (const char* dml : {"1", "3"}) {
        CONVERTDML(std::string(dml));
        ALIASINFERENCING(true);
        std::string text;
        for (int line = 0; line < 3000; ++line) {
            const int parts = int(random() % 8);
            for (int p = 0; p < parts; ++p) text += fragments[random() % std::size(fragments)];
            // About one line in five ends in a lone LF, so both line ends meet in one source.
            text += random() % 5 == 0 ? "\n" : "\r\n";
        }
        dir.write("strange.prg", text);
        const auto in = kx::dos::fileOpen("T:\\strange.prg");
        const auto out = kx::dos::fileCreate("T:\\OUT.TXT");
        SourceRun run;
        run.udc.PATH = "T:\\KORVEX.UDC";
        EXPECT_EQ(CONVERTLOWLEVEL("strange.prg", in, out, run, true), 1);
        kx::dos::fileClose(in);
        kx::dos::fileClose(out);
    }
    EXPECT_EQ(PROCESSFAILED(), false);
}

}  // namespace
}  // namespace korvex
