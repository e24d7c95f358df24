// Database commands to server objects: aliased references, the clause
// readers, and USE / DBUSEAREA with the report line about work areas and
// the program-wide "Unknown_" numbering.
#include "translator/conv_dml.h"
#include "translator/conv_dml_open.h"
#include "translator/conv_dml_params.h"
#include "translator/tests/translator_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvex {
namespace {

using kxtest::TranslatorTest;
using Lines = std::vector<std::string>;

// An alias before a plain name has its arrow turned into a colon. An alias before a parenthesised
// call needs a known server call inside, whose translated form then takes the place of the whole
// parenthesis; with MyFunc() there, the reference stays. M, FIELD and MEMVAR, in either case, are
// no servers and keep their arrows.
TEST(ConvDml, AliasedReferencesBecomeServerMessages) {
    struct Case {
        const char* line;
        // Chains and arguments are followed through: A->B->C becomes A:B:C, and the argument of
        // DBSEEK has its own arrows converted. Blanks inside the parentheses go, so "( EOF() )"
        // gives eof, but blanks after a plain arrow stay.
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"? CUST->NAME", "? CUST:NAME"},
        {"x := cust->name + cust->city", "x := cust:name + cust:city"},  // the alias keeps its case
        {"? CUST->ADDRESSLINE1)", "? CUST:ADDRESSLIN)"},                 // only the name is cut to 10
        {"? CUST->  NAME", "? CUST:  NAME"},
        {"CUST->(dbSkip(1))", "CUST:skip(1)"},
        {"? CUST->(RECNO())", "? CUST:recno"},
        {"CUST->(DBGOTOP())", "CUST:goTop()"},
        {"IF CUST->( EOF() ) .AND. x", "IF CUST:eof .AND. x"},
        {"CUST->(MyFunc())", "CUST->(MyFunc())"},
        {"? M->X + FIELD->Y + memvar->z", "? M->X + FIELD->Y + memvar->z"},
        {"? m->X, ORD->NO", "? m->X, ORD:NO"},
        {"x := a->", "x := a->"},                                       // nothing after the arrow
        {"CUST->(RECNO", "CUST->(RECNO"},                                // no call
        {"CUST->(DBSKIP(1)", "CUST->(DBSKIP(1)"},                        // unclosed reference
        // A second call inside the reference would be lost: left as written.
        {"CUST->(DBSKIP(1), DBSKIP(2))", "CUST->(DBSKIP(1), DBSKIP(2))"},
        // References inside a converted call's arguments, and one after another.
        {"CUST->(DBSEEK(ORD->ID + CUST->NAME)) .AND. ORD->(EOF())", "CUST:seek(ORD:ID + CUST:NAME) .AND. ORD:eof"},
        {"? A->B->C, CUST->MyFunc()", "? A:B:C, CUST:MyFunc()"},
        {"no arrow here", "no arrow here"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(CONVLINEDML(c.line), c.expected) << c.line;
}

// The name is matched without regard to case and must touch its parenthesis. Property forms drop
// any argument, as eof(x) to eof, while method forms carry the argument text over unchanged.
TEST(ConvDml, ServiceType) {
    struct Case {
        const char* call;
        const char* form;
    };  // nullptr: not a server call
    // clang-format off
    const Case cases[] = {
        {"RECNO()", "recno"},          {"eof(x)", "eof"},                   {"dbSkip(-1)", "skip(-1)"},
        {"FIELD(2)", "fieldName(2)"},  {"DBDRIVER()", "driver"},             {"ordCreate(a, b)", "createOrder(a, b)"},
        {"dbEval({|| x})", "eval({|| x})"}, {"MyFunc()", nullptr},          {"DBSKIP (1)", nullptr},  // no trimming
        {"", nullptr},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto form = SERVICETYPE(c.call);
        if (c.form) {
            // The next line reads the optional, which is undefined when it is empty, so the test
            // has to stop here.
            ASSERT_TRUE(form.has_value()) << c.call;
            EXPECT_EQ(*form, c.form) << c.call;
        } else {
            // Asks whether there is a value at all, since an empty string would be a different
            // answer from "no server call".
            EXPECT_FALSE(form.has_value()) << c.call;
        }
    }
    // An entry added to or dropped from either table fails here until its count is changed too.
    EXPECT_EQ(DMLIVARS().size(), 16u);
    EXPECT_EQ(DMLMETHODS().size(), 41u);
}

// Positions count from one, and the returned one lies just behind the delimiter. In the first text
// .T. fills 1 to 3 and the comma 4, so the next read starts at 5. It skips the blank there, takes
// "DBFNTX" from 6 to 13 and stops behind the comma, at 15.
TEST(ConvDmlParams, UseArrayGetParam) {
    struct Case {
        const char* text;
        std::size_t from;
        // Delimiters inside parentheses, braces or brackets do not split: f(a, b) is one
        // parameter. The same holds for the blank used in commands, so (cFile + x) is read whole.
        // A closing parenthesis that has no partner ends the last parameter just as a delimiter
        // would.
        char delimiter;
        const char* param;
        // Moves on even for an empty text, from 1 to 2, so a caller that reads in a loop gets past
        // the end.
        std::size_t next;
    };
    const Case cases[] = {
        {".T., \"DBFNTX\", \"CUST\")", 1, ',', ".T.", 5},
        {".T., \"DBFNTX\", \"CUST\")", 5, ',', "\"DBFNTX\"", 15},
        {".T., \"DBFNTX\", \"CUST\")", 15, ',', "\"CUST\"", 23},
        {"f(a, b), {1, 2}, x[1, 2])", 1, ',', "f(a, b)", 9},
        {"f(a, b), {1, 2}, x[1, 2])", 9, ',', "{1, 2}", 17},
        {"f(a, b), {1, 2}, x[1, 2])", 17, ',', "x[1, 2]", 26},
        {"CUST NEW", 1, ' ', "CUST", 6},
        {"(cFile + x) NEW", 1, ' ', "(cFile + x)", 13},
        {"", 1, ',', "", 2},
    };
    for (const auto& c : cases) {
        // The position goes in and comes out. Rows on the same text pass the result of one read as
        // the start of the next.
        std::size_t at = c.from;
        EXPECT_EQ(CONVLINEUSEARRAYGETPARAM(c.text, at, c.delimiter), c.param) << c.text << " @" << c.from;
        EXPECT_EQ(at, c.next) << c.text << " @" << c.from;
    }
}

// The value is returned and the clause cut out of the line, so readers for other clauses can work
// on what is left. "USE CUST ALIAS C NEW" gives "C" in quotes and leaves "USE CUST  NEW", with the
// blanks from both sides of the clause.
TEST(ConvDmlParams, CmdGetParamReadsAndRemovesOneClause) {
    struct Case {
        const char* line;
        const char* keyword;
        // True just in the USE rows, where the keyword opens the statement with nothing but
        // indentation before it.
        bool mayOpen;
        // With 1 the value becomes a file parameter: a bare word is quoted, a literal keeps its
        // own quotes, and (cA) or &cFile is reduced to the expression. With 0 it comes back as
        // written, so x stays unquoted.
        int fileFlag;
        const char* value;
        // When the keyword is not found the value is empty and the line must come back unchanged.
        const char* rest;
    };
    const Case cases[] = {
        {"USE CUST NEW", "USE", true, 1, "\"CUST\"", " NEW"},
        {"   USE CUST NEW", "USE", true, 1, "\"CUST\"", "    NEW"},
        {"USE CUST ALIAS C NEW", "ALIAS", false, 1, "\"C\"", "USE CUST  NEW"},
        {"USE CUST VIA 'DBFCDX'", "VIA", false, 1, "'DBFCDX'", "USE CUST "},
        {"USE CUST ALIAS (cA)", "ALIAS", false, 1, "cA", "USE CUST "},
        {"USE &cFile", "USE", true, 1, "cFile", ""},
        {"REPLACE A WITH 1 FOR x > 1", "FOR", false, 0, "x", "REPLACE A WITH 1  > 1"},
        // Extra white space before the value goes with the keyword.
        {"USE CUST INDEX I1 ALIAS   C", "ALIAS", false, 1, "\"C\"", "USE CUST INDEX I1 "},
        {"USE CUST", "ALIAS", false, 1, "", "USE CUST"},
        {"XALIAS C", "ALIAS", false, 1, "", "XALIAS C"},
        // A TAB ends the value and separates the words like a blank.
        {"USE CUST\tNEW", "USE", true, 1, "\"CUST\"", "\tNEW"},
        {"USE CUST\tALIAS\tC\tNEW", "ALIAS", false, 1, "\"C\"", "USE CUST\t\tNEW"},
        // Clause words are read from their first four letters on.
        {"USE CUST ALIA C", "ALIAS", false, 1, "\"C\"", "USE CUST "},
        {"USE CUST ALI C", "ALIAS", false, 1, "", "USE CUST ALI C"},
        // A word inside a literal is no clause.
        {"USE \"A ALIAS B\" ALIAS C", "ALIAS", false, 1, "\"C\"", "USE \"A ALIAS B\" "},
    };
    for (const auto& c : cases) {
        // A separate copy is needed because the reader shortens the line it is given.
        std::string line = c.line;
        EXPECT_EQ(CONVLINECMDGETPARAM(line, c.keyword, c.mayOpen, c.fileFlag), c.value) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

// Quotes go around bare names alone. A literal already has them, and a macro or parenthesised
// expression has to stay code, because quoting it would turn the variable into a file name.
TEST(ConvDmlParams, FileNamesIndexListsAndParameterLists) {
    struct FileCase {
        const char* text;
        const char* param;
    };
    // clang-format off
    const FileCase files[] = {
        {"&cFile", "cFile"}, {"(cDir + \"X\")", "cDir + \"X\""}, {"\"CUST\"", "\"CUST\""},
        {"'CUST'", "'CUST'"}, {"CUST", "\"CUST\""}, {"C:\\DATA\\CUST", "\"C:\\DATA\\CUST\""},
    };
    // clang-format on
    for (const auto& c : files) EXPECT_EQ(FILELITERAL2FILEPARAM(c.text), c.param) << c.text;

    // The list is split at commas outside parentheses and each part is trimmed. A part in
    // parentheses keeps them here, unlike in FILELITERAL2FILEPARAM, while F(a, b) counts as a name
    // and is quoted whole.
    struct IndexCase {
        const char* list;
        const char* params;
    };
    const IndexCase indexes[] = {
        {"CUST1, CUST2", "\"CUST1\", \"CUST2\""},
        {" CUSTNO ", "\"CUSTNO\""},
        {"CUST1, (cIdx), F(a, b)", "\"CUST1\", (cIdx), \"F(a, b)\""},
    };
    for (const auto& c : indexes) EXPECT_EQ(INDEXSTRING2INDEXPARAMS(c.list), c.params) << c.list;

    // Arguments are known by position, so an empty one between others keeps its comma, while empty
    // ones at the end vanish. A file name with a driver in fourth place gives "CUST", , ,
    // "DBFNTX".
    struct ListCase {
        Lines list;
        const char* text;
    };
    const ListCase lists[] = {
        {{}, ""},
        {{"\"CUST\"", "", "", ""}, "\"CUST\""},
        {{"\"CUST\"", "", "", "\"DBFNTX\""}, "\"CUST\", , , \"DBFNTX\""},
        {{"\"CUST\"", ".T.", "", ""}, "\"CUST\", .T."},
        {{"", "", ".T."}, ", , .T."},
    };
    for (const auto& c : lists) EXPECT_EQ(PARAMLIST2PARAMSTRING(c.list), c.text);
    // The search starts behind the first element, so "a" does not count; the "b" in the second
    // list does.
    EXPECT_TRUE(REMAININGPARAMSEMPTY(Lines{"a", "", ""}, 1));
    EXPECT_FALSE(REMAININGPARAMSEMPTY(Lines{"a", "", "b"}, 1));
}

// The result is the place of the blank or TAB before the word, counted from one: 9 in "USE CUST
// NEW". Zero means not found, which is also the answer for a word at the very start, where no
// separator precedes it. Four letters are enough for a longer word, so SHAR and EXCLUSIV match,
// but EXC and SHAREDX do not.
TEST(ConvDmlParams, FlagWords) {
    struct Case {
        const char* line;
        const char* word;
        int at;
    };
    // clang-format off
    const Case cases[] = {
        {"USE CUST NEW", "NEW", 9}, {"USE CUST NEW SHARED", "NEW", 9}, {"USE CUST\tNEW", "NEW", 9},
        {"USE NEWS", "NEW", 0},     {"USE CUSTNEW", "NEW", 0},         {"NEW", "NEW", 0},
        {"USE CUST SHAR", "SHARED", 9}, {"USE CUST EXCLUSIV NEW", "EXCLUSIVE", 9}, {"USE CUST EXC", "EXCLUSIVE", 0},
        {"USE CUST SHAREDX", "SHARED", 0},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(atFlagWord(c.line, c.word), c.at) << c.line;
}

// The counter is shared by the whole program, and other tests may already have advanced it. The
// first number is therefore read and the later ones are expected relative to it. A usable name
// consumes no number, so "a b" gets n + 2 and not n + 3.
TEST(ConvDmlOpen, UnknownAliasesAreNumberedForTheWholeProgram) {
    const std::string first = ALIAS2INFEREDALIAS("C:\\DATA\\CUST");
    // The prefix is eight characters long. Without it substr or stoi below could throw, so the
    // test stops here first.
    ASSERT_TRUE(first.starts_with("Unknown_"));
    const int n = std::stoi(first.substr(8));
    EXPECT_EQ(ALIAS2INFEREDALIAS(""), "Unknown_" + std::to_string(n + 1));
    EXPECT_EQ(ALIAS2INFEREDALIAS("  CUST \t"), "CUST");
    EXPECT_EQ(ALIAS2INFEREDALIAS("a b"), "Unknown_" + std::to_string(n + 2));
}

// Duplicates are looked for within one entity and without regard to case, and the first spelling
// stays. The same alias under entity 3 is a separate entry, since each entity needs its own local.
TEST(ConvDmlOpen, LocalsToBeAddedPerEntity) {
    LocalsToBeAdded locals;
    UPDATELOCALSTOBEADDED("CUST", 1, locals);
    UPDATELOCALSTOBEADDED("ORDERS", 1, locals);
    UPDATELOCALSTOBEADDED("cust", 1, locals);  // case-blind duplicate
    UPDATELOCALSTOBEADDED("CUST", 3, locals);
    UPDATELOCALSTOBEADDED("ITEMS", 3, locals);
    // Guards the two indexed reads below. Entities are stored one after another as they first
    // appear, so entity 3 sits at index 1 and no slot exists for 2.
    ASSERT_EQ(locals.size(), 2u);
    EXPECT_EQ(locals[0].entity, 1u);
    EXPECT_EQ(locals[0].aliases, (Lines{"CUST", "ORDERS"}));
    EXPECT_EQ(locals[1].entity, 3u);
    EXPECT_EQ(locals[1].aliases, (Lines{"CUST", "ITEMS"}));
}

class ConvDmlOpenReport : public TranslatorTest {};

// The rows share one report that is not cleared between them. A line is expected when NEW is
// absent and the alias before differs from the one opened. "cust" equals CUST without regard to
// case and gives none, nor does Unknown0, the alias that SELECT 0 leaves.
TEST_F(ConvDmlOpenReport, TableOpenings) {
    struct Case {
        const char* line;
        const char* alias;  // the inferred alias before
        // The server takes file, shared flag, read-only flag and driver, in that order. SHARED
        // gives .T. and EXCLUSIVE .F., which wins when both stand there; with neither, the slot
        // stays empty or falls away at the end. Index files follow in a setIndex call on a line of
        // its own, with the same indentation.
        const char* expected;
        const char* aliasAfter;
        const char* report;  // "" for none
    };
    // clang-format off
    const Case cases[] = {
        {"   USE CUSTOMER INDEX CUSTNO NEW", "Unknown",
         "   CUSTOMER:=DBServer{\"CUSTOMER\"}\r\n   CUSTOMER:setIndex(\"CUSTNO\")", "CUSTOMER", ""},
        {"USE ORDERS SHARED", "CUSTOMER", "ORDERS:=DBServer{\"ORDERS\", .T.}", "ORDERS",
         "\tOpening of server \"ORDERS\" in an existing workarea might imply the closure of another table "
         "(\"CUSTOMER\")"},
        {"USE CUST", "cust", "CUST:=DBServer{\"CUST\"}", "CUST", ""},
        {"USE CUST", "Unknown0", "CUST:=DBServer{\"CUST\"}", "CUST", ""},
        {"USE CUST", "Unknown", "CUST:=DBServer{\"CUST\"}", "CUST",
         "\tOpening of server \"CUST\" in an existing workarea might imply the closure of another table "
         "(\"Unknown\")"},
        {"USE CUST ALIAS C VIA \"DBFCDX\" EXCLUSIVE READONLY NEW", "Unknown",
         "C:=DBServer{\"CUST\", .F., .T., \"DBFCDX\"}", "C", ""},
        {"USE CUST NEW SHARED EXCLUSIVE", "Unknown", "CUST:=DBServer{\"CUST\", .F.}", "CUST", ""},
        {"  use (cFile) alias Sales new  // the sales", "Unknown",
         "  Sales:=DBServer{cFile} // the sales", "Sales", ""},
        {"USE(cFile) ALIAS S NEW", "Unknown", "S:=DBServer{cFile}", "S", ""},
        {"USE CUST INDEX CUST1, CUST2 NEW", "Unknown",
         "CUST:=DBServer{\"CUST\"}\r\nCUST:setIndex(\"CUST1\", \"CUST2\")", "CUST", ""},
        {"USE NEWS NEW", "Unknown", "NEWS:=DBServer{\"NEWS\"}", "NEWS", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::string alias = c.alias;
        // A new list for each row, so that it can be compared with exactly one alias, the one the
        // statement leaves in force.
        Lines opened;
        EXPECT_EQ(CONVLINEUSE(c.line, alias, opened), c.expected) << c.line;
        EXPECT_EQ(alias, c.aliasAfter) << c.line;
        EXPECT_EQ(opened, Lines{c.aliasAfter}) << c.line;
    }
    // Read once after the loop and compared as a whole, so a missing, additional or misplaced line
    // fails.
    const auto lines = report();
    Lines expected;
    for (const auto& c : cases)
        if (*c.report) expected.push_back(c.report);
    EXPECT_EQ(lines, expected);
}

// A path is no usable alias, so both statements draw numbers. Asking for the next number uses it
// up: if the probe returns Unknown_7, the first USE gets Unknown_8 and the second Unknown_9.
TEST_F(ConvDmlOpenReport, PathsWithoutAliasGetUnknownNumbers) {
    std::string alias = "Unknown";
    Lines opened;
    const std::string next = ALIAS2INFEREDALIAS("");
    const int n = std::stoi(next.substr(8)) + 1;
    EXPECT_EQ(CONVLINEUSE("USE C:\\DATA\\CUST NEW", alias, opened),
              "Unknown_" + std::to_string(n) + ":=DBServer{\"C:\\DATA\\CUST\"}");
    EXPECT_EQ(alias, "Unknown_" + std::to_string(n));
    EXPECT_EQ(CONVLINEUSE("USE C:\\DATA\\ORD NEW", alias, opened),
              "Unknown_" + std::to_string(n + 1) + ":=DBServer{\"C:\\DATA\\ORD\"}");
}

// The arguments change places. DBUSEAREA has the new-area flag, driver, file, alias, shared and
// read-only, whereas the server wants file, shared, read-only and driver. So .T., "DBFNTX", "CUST"
// becomes {"CUST", , , "DBFNTX"}. When no alias is given, the file name supplies it.
TEST_F(ConvDmlOpenReport, DbUseArea) {
    struct Case {
        const char* line;
        const char* expected;
        // Stays "Unknown" for statements left as written: where no server object is created, later
        // commands must not be sent to one.
        const char* aliasAfter;
    };
    const Case cases[] = {
        {"DBUSEAREA(.T., \"DBFNTX\", \"CUST\")", "CUST:=DBServer{\"CUST\", , , \"DBFNTX\"}", "CUST"},
        {"   dbUseArea( .T., , \"ORD\", \"O\", .T., .F. ) // open", "O:=DBServer{\"ORD\", .T., .F. } // open", "O"},
        {"DBUSEAREA(.t. , , \"CUST\")", "CUST:=DBServer{\"CUST\"}", "CUST"},  // a new area: no report
        {"DBUSEAREA(.T.,, cFile, \"X\")", "X:=DBServer{cFile}", "X"},
        // Code around the call would be lost: the statement stays and is reported.
        {"lOk := DBUSEAREA(.T.,, \"CUST\")", "lOk := DBUSEAREA(.T.,, \"CUST\")", "Unknown"},
        {"DBUSEAREA(.T.,, \"CUST\") .AND. x", "DBUSEAREA(.T.,, \"CUST\") .AND. x", "Unknown"},
        {"MyDbUseArea(.T.,, \"CUST\")", "MyDbUseArea(.T.,, \"CUST\")", "Unknown"},
    };
    for (const auto& c : cases) {
        std::string alias = "Unknown";
        Lines opened;
        EXPECT_EQ(CONVLINEDBUSEAREA(c.line, alias, opened), c.expected) << c.line;
        EXPECT_EQ(alias, c.aliasAfter) << c.line;
    }
    // The report quotes the statement in upper case, although the returned line keeps its own.
    // Exactly three lines also show that the converted rows, which all ask for a new area, report
    // nothing.
    const auto lines = report();
    EXPECT_EQ(lines,
              (Lines{
                  "\tLOK := DBUSEAREA(.T.,, \"CUST\") is not converted: DBUSEAREA( stands inside a larger statement",
                  "\tDBUSEAREA(.T.,, \"CUST\") .AND. X is not converted: DBUSEAREA( stands inside a larger statement",
                  "\tMYDBUSEAREA(.T.,, \"CUST\") is not converted: DBUSEAREA( stands inside a larger statement",
              }));
}

}  // namespace
}  // namespace korvex
