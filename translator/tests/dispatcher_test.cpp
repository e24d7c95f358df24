// The line dispatcher on small files: entity starts, comment lines, block
// comments, conditional blocks, the implicit procedure header, held lines,
// the statements the dispatcher rewrites itself, and statements that no
// converter changes, which come back as they were read.
#include "translator/dispatcher.h"
#include "translator/tests/translator_fixture.h"

#include "platform/dos/files.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kxtest::crlfLines;
using kxtest::TranslatorTest;
using Lines = std::vector<std::string>;

// Runs whole small source files through CONVERTLOWLEVEL and compares both the lines written and
// the lines reported. The fixture's convert writes the source to the test drive, converts it
// through file handles and reads the output back. A SourceRun carries what headers leave for later
// files, so tests about includes pass one run through several conversions, while the table rows
// each start with a new one. Rows also set their own switches and restart the report.
struct DispatchCase {
    const char* name;
    bool program;
    Lines source;
    Lines expected;
    // Rows may omit this field and the next. An omitted report still demands that the conversion
    // reported nothing between its heading and its end.
    Lines report = {};  // between "Conversion of" and the closing empty line
    kxtest::Switches options = {};
};

class Dispatcher : public TranslatorTest {
protected:
    // Converts the lines (joined by CR LF) as "main.prg" or "defs.ch" and
    // answers the output's lines.
    Lines convert(const Lines& source, bool program, SourceRun& run) {
        std::string text;
        for (const auto& line : source) text += line + "\r\n";
        // The names show up in the results: rows expect PROCEDURE MAIN from main.prg, and the
        // report heading repeats the file name.
        const std::string name = program ? "main.prg" : "defs.ch";
        dir.write(name, text);
        const auto in = kx::dos::fileOpen("T:\\" + name);
        // Every conversion writes to this same file, which has to start empty: leftovers from a
        // longer earlier output would appear as extra lines.
        const auto out = kx::dos::fileCreate("T:\\OUT.TXT");
        // Only filled in when empty, so conversions that share a run keep the path of the first
        // one.
        if (run.udc.PATH.empty()) run.udc.PATH = "T:\\KORVEX.UDC";
        EXPECT_GT(in, 0);
        EXPECT_GT(out, 0);
        EXPECT_EQ(CONVERTLOWLEVEL(name, in, out, run, program), 1);
        // Both handles are closed before the output is read back through its host path, and none
        // stays open for the next row.
        kx::dos::fileClose(in);
        kx::dos::fileClose(out);
        return crlfLines(kxtest::readFile(dir / "OUT.TXT"));
    }
    Lines convert(const Lines& source, bool program) {
        SourceRun run;
        return convert(source, program, run);
    }
};

// Several rows turn on lines that are held back. In the #define row, "FUNCTION A()" is open when
// "#define ONE 1" arrives, so the DEFINE waits until "FUNCTION B()" and goes out just before it;
// the #undef in B finds no further header and is written at the end. The implicit PROCEDURE waits
// in a similar way: "REQUEST DBFCDX" is dropped but still asks for one, so PROCEDURE MAIN appears
// before "FUNCTION Foo()". Rows on comments and TEXT blocks make sure that held lines and
// conversions stay out of them.
TEST_F(Dispatcher, StatementsGoThroughTheTablesInOrder) {
    // clang-format off
    const DispatchCase cases[] = {
        {"statements outside any entity get a PROCEDURE named after the module, after the leading comments",
         true,
         {"* header comment", "// another", "&& and another", "", "? 'start'", "FUNCTION Foo()", "RETURN 1"},
         {"* header comment", "// another", "&& and another", "", "PROCEDURE MAIN", "? 'start'", "FUNCTION Foo()",
          "RETURN 1"}},
        {"a header never gets a PROCEDURE", false, {"x := 1"}, {"x := 1"}},
        {"file-level STATIC, MEMVAR and FIELD lines need no PROCEDURE",
         true,
         {"STATIC nCount := 0", "FUNCTION Foo()", "RETURN nCount"},
         {"STATIC GLOBAL nCount := 0", "FUNCTION Foo()", "RETURN nCount"}},
        {"a STATIC FUNCTION is an entity start, not a STATIC declaration",
         true,
         {"STATIC FUNCTION Helper(a)", "RETURN a", "STAT PROC Other", "RETURN"},
         {"STATIC FUNCTION Helper(a)", "RETURN a", "STAT PROC Other", "RETURN"}},
        {"a pending PROCEDURE goes before the next written line, an entity header included",
         true,
         {"REQUEST DBFCDX", "FUNCTION Foo()", "RETURN 1"},
         {"PROCEDURE MAIN", "FUNCTION Foo()", "RETURN 1"}},
        {"lines in a block comment are written unchanged and converted by nothing",
         true,
         {"FUNCTION A()", "/*", "ENDFOR", "x = ::y", "*/", "ENDFOR"},
         {"FUNCTION A()", "/*", "ENDFOR", "x = ::y", "*/", "NEXT"}},
        {"a block comment opened and closed on one line, also around a // in it",
         true,
         {"FUNCTION A()", "/* see http://example */", "ENDWHILE", "/* one */ ENDFOR"},
         {"FUNCTION A()", "/* see http://example */", "ENDDO", "/* one */ ENDFOR"}},
        {"an entity start inside a block comment still counts: no PROCEDURE afterwards",
         true,
         {"/*", "FUNCTION Old()", "*/", "? 1"},
         {"/*", "FUNCTION Old()", "*/", "? 1"}},
        {"TEXT ... ENDTEXT is a block comment",
         true,
         {"FUNCTION A()", "TEXT", "ENDFOR", "ENDTEXT", "ENDFOR"},
         {"FUNCTION A()", "TEXT", "ENDFOR", "ENDTEXT", "NEXT"}},
        {"statements the dispatcher rewrites itself keep their indentation",
         true,
         {"FUNCTION A()", "   ENDFOR", "\tENDWHILE  ", "  ENDSEQUENCE", "  commit", "  COMMIT // all of them",
          "  COMMIT WORK"},
         {"FUNCTION A()", "   NEXT", "\tENDDO", "  END SEQUENCE", "  commit ALL", "  COMMIT ALL // all of them",
          "  COMMIT WORK"}},
        {"statements without a Visual Objects meaning are dropped",
         true,
         {"FUNCTION A()", "CLEAR MEMORY", "CLEAR ALL", "SET TALK OFF", "REQUEST Foo", "RELE ALL", "ANNOUNCE X",
          "EXTERNAL Y", "SET PROCEDURE TO X", "CLOSE FORMAT", "SET ECHO OFF", "RETURN"},
         {"FUNCTION A()", "RETURN"}},
        {"class syntax: :: becomes self:, visibility and class end lines go",
         true,
         {"CLASS Order", "EXPORTED:", "ENDCLASS", "METHOD Show() CLASS Order", "  ::nX := 1"},
         {"CLASS  Order", "METHOD Show() CLASS Order", "  self:nX := 1"}},
        {"RETURN S_CLSSELF returns self",
         true,
         {"FUNCTION A()", "  RETURN s_clsSelf"},
         {"FUNCTION A()", "  RETURN self"}},
        {"an unchanged statement keeps its physical lines; a changed one is joined",
         true,
         {"FUNCTION A()", "  x := a + ;   // first", "       b + ;", "       c", "  ::y := ;", "     2"},
         {"FUNCTION A()", "  x := a + ;   // first", "       b + ;", "       c", "  self:y := 2"}},
        {"directives: #command, #include, #error and #stdout leave no line",
         true,
         {"#include \"none.ch\"", "#command CLS => Scroll()", "#error stop", "#stdout hello", "#pragma x",
          "FUNCTION A()", "RETURN"},
         {"#pragma x", "FUNCTION A()", "RETURN"}},
        {"a #define inside an entity is written before the next entity header and at the end",
         true,
         {"FUNCTION A()", "  #define ONE 1", "RETURN ONE", "FUNCTION B()", "  #undef ONE", "RETURN 2"},
         {"FUNCTION A()", "RETURN ONE", "  STATIC define ONE := 1", "FUNCTION B()", "RETURN 2",
          "  DEFINE ONE := FALSE"}},
        {"a held DEFINE does not go into a TEXT block whose line reads like an entity start",
         true,
         {"FUNCTION A()", "#define ONE 1", "TEXT", "Function keys: F1 help", "ENDTEXT", "FUNCTION B()"},
         {"FUNCTION A()", "TEXT", "Function keys: F1 help", "ENDTEXT", "STATIC define ONE := 1", "FUNCTION B()"}},
        {"a #define outside any entity is written in place",
         false,
         {"#define ONE 1", "#define NOW Time()"},
         {"define ONE := 1", "FUNCTION NOW()", "RETURN Time()"},
         {"\tNOW DEFINE converted to function as expression is not a constant - All uses of manifest constant "
          "converted to use function"}},
        {"#IFDEF: outside an entity it is reported; a directive or entity inside is reported once per block",
         true,
         {"#ifdef DEBUG  ", "#define TRACE 1", "FUNCTION A()", "#endif", "#ifdef TEST", "FUNCTION B()", "#endif"},
         {"#ifdef DEBUG  ", "STATIC define TRACE := 1", "FUNCTION A()", "#endif", "#ifdef TEST", "FUNCTION B()",
          "#endif"},
         {"\tDEBUG #IFDEF does not belong to an entity", "\t#IFDEF contains the definition of a new entity",
          "\t#IFDEF contains the definition of a new entity"}},
        {"FIELD and MEMVAR outside entities reappear after every entity header",
         true,
         {"FIELD Name, Age IN Cust", "MEMVAR gUser", "FUNCTION A()", "RETURN", "PROCEDURE B", "  FIELD Local",
          "RETURN"},
         {"FUNCTION A()", "FIELD Name, Age IN Cust", "MEMVAR gUser", "RETURN", "PROCEDURE B",
          "FIELD Name, Age IN Cust", "MEMVAR gUser", "  FIELD Local", "RETURN"}},
        {"FIELD declarations removed",
         true,
         {"FIELD Name", "FUNCTION A()", "  FIELD Age", "RETURN"},
         {"FUNCTION A()", "RETURN"},
         {},
         {.declarations = "2"}},
        {"FIELD declarations commented out",
         true,
         {"FIELD Name", "FUNCTION A()", "  FIELD Age", "RETURN"},
         {"// FIELD Name", "FUNCTION A()", "  // FIELD Age", "RETURN"},
         {},
         {.declarations = "3"}},
        {"FIELD declarations left alone",
         true,
         {"FIELD Name", "FUNCTION A()", "RETURN"},
         {"FIELD Name", "FUNCTION A()", "RETURN"},
         {},
         {.declarations = "0"}},
        {"with alias inference, closing the current work area and CLOSE of a named one",
         true,
         {"FUNCTION A()", "  USE", "  CLOSE CUST", "  CLOSE ALL", "  CLOSE INDEX", "  SELECT 2"},
         {"FUNCTION A()", "  Unknown:close()", "CUST:close()", "  CLOSE ALL", "  Unknown:clearIndex()", "  SELECT 2"},
         {"\tCLOSE ALL has no equivalent DBServer method"},
         {.aliases = true}},
        {"with alias inference, work-area changes removed or commented out",
         true,
         {"FUNCTION A()", "  SELECT 2", "  DBSELECTAREA(1)"},
         {"FUNCTION A()", "  // SELECT 2", "  // DBSELECTAREA(1)"},
         {},
         {.aliases = true, .workAreas = "2"}},
        {"with alias inference, work-area changes removed",
         true,
         {"FUNCTION A()", "  SELE 2", "RETURN"},
         {"FUNCTION A()", "RETURN"},
         {},
         {.aliases = true, .workAreas = "1"}},
        {"database commands only: everything else stays as written, no PROCEDURE is added",
         true,
         {"#define ONE 1", "ENDFOR", "x := ::y", "CLOSE ALL"},
         {"#define ONE 1", "ENDFOR", "x := ::y", "CLOSE ALL"},
         {"\tCLOSE ALL has no equivalent DBServer method"},
         {.dml = "3", .aliases = true}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called for rows with default options too, so that a setting such as .dml = "3" does not
        // carry over to the row after it.
        kxtest::setSwitches(c.options);
        // The old report is destroyed before a new one starts; otherwise report() below would also
        // answer the lines of earlier rows.
        INFOREPORTDESTROY();
        INFOREPORTNEW("T:\\");
        EXPECT_EQ(convert(c.source, c.program), c.expected);
        // The full report of one file is a heading, the row's own lines and an empty line. The row
        // that converts database commands only thus expects three: "Conversion of main.prg", the
        // CLOSE ALL message and "".
        Lines expectedReport = {std::string("Conversion of ") + (c.program ? "main.prg" : "defs.ch")};
        expectedReport.insert(expectedReport.end(), c.report.begin(), c.report.end());
        expectedReport.push_back("");
        EXPECT_EQ(report(), expectedReport);
    }
}

// With conversion on, the table above expects "CLASS  Order" with two blanks, drops EXPORTED: and
// ENDCLASS, and turns "::" into "self:". Here none of that may happen, and the lines must not
// bring in a PROCEDURE MAIN either.
TEST_F(Dispatcher, ClassSyntaxIsLeftAloneWhenClassesAreNotConverted) {
    CONVERTCLASSES(false);
    EXPECT_EQ(convert({"CLASS Order", "EXPORTED:", "  ::nX := 1", "ENDCLASS"}, true),
              (Lines{"CLASS Order", "EXPORTED:", "  ::nX := 1", "ENDCLASS"}));
}

// The statement "LOCAL b := a ;" spans two physical lines. As no converter changes it, both come
// back separately, with their TABs and the three blanks after "+ 1"; a changed statement would
// have been joined into one line.
TEST_F(Dispatcher, UnchangedSourceComesBackByteForByteExceptTheLineEnds) {
    // LF-only lines, a last line without a line end, TABs, trailing blanks.
    dir.write("keep.prg", "FUNCTION Keep(a)\n\tLOCAL b := a ;\n\t\t+ 1   \n  RETURN b  \nx");
    // The files are opened by hand because convert ends every line, the last included, with CR LF,
    // which would hide the two things tested here: LF-only input and a final "x" without a line
    // end.
    const auto in = kx::dos::fileOpen("T:\\keep.prg");
    const auto out = kx::dos::fileCreate("T:\\OUT.TXT");
    SourceRun run;
    CONVERTLOWLEVEL("keep.prg", in, out, run, true);
    kx::dos::fileClose(in);
    kx::dos::fileClose(out);
    // Compared as one string rather than split into lines, so that every line end counts, also the
    // one added after the final "x".
    EXPECT_EQ(kxtest::readFile(dir / "OUT.TXT"),
              "FUNCTION Keep(a)\r\n\tLOCAL b := a ;\r\n\t\t+ 1   \r\n  RETURN b  \r\nx\r\n");
}

// All conversions here share one run. The headers must come first, since a program can only take
// declarations from records that are already in the table.
TEST_F(Dispatcher, HeadersLeaveTheirRecordAndProgramsTakeIt) {
    SourceRun run;
    // A header with declarations, one that only includes it, and one with nothing.
    convert({"FIELD Name IN Cust", "MEMVAR gUser", "#translate .NOT. <x> => !<x>", "#define NOW Time()"}, false, run);
    // An assertion that stops the test, because the next line indexes the first record.
    ASSERT_EQ(run.INCLUDETABLE.size(), 1u);
    // convert calls every header defs.ch, so the records are renamed by hand to give the later
    // #include lines distinct names to find.
    run.INCLUDETABLE[0].fileName = "base.ch";
    // This header declares nothing itself, yet it must leave a record: the include it names is the
    // only link from a program to the declarations in base.ch.
    convert({"#include \"BASE.CH\""}, false, run);
    ASSERT_EQ(run.INCLUDETABLE.size(), 2u);
    run.INCLUDETABLE[1].fileName = "Outer.CH";
    // The included name is kept as written, in upper case, although the record it refers to is
    // called "base.ch".
    EXPECT_EQ(run.INCLUDETABLE[1].includes, Lines{"BASE.CH"});
    // A header holding only a comment adds no record, so the count stays at 2.
    convert({"* nothing to leave"}, false, run);
    EXPECT_EQ(run.INCLUDETABLE.size(), 2u);

    // The declarations arrive through two steps: "outer.ch" leads to the record "Outer.CH", whose
    // include "BASE.CH" leads to "base.ch". Each step crosses a difference in case, so an exact
    // comparison of names would lose the FIELD and MEMVAR lines. They appear after the entity
    // header, as if declared in the program, and the #include itself leaves no line. The translate
    // and the NOW define are not used by this program, so their effect is not checked here.
    EXPECT_EQ(convert({"#include \"outer.ch\"", "FUNCTION A()", "  x := 1"}, true, run),
              (Lines{"FUNCTION A()", "FIELD Name IN Cust", "MEMVAR gUser", "  x := 1"}));
}

}  // namespace
}  // namespace korvex
