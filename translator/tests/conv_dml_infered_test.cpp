// Database commands with an inferred alias: the statements that move the
// alias, the command converters, the table of command methods, function
// calls anywhere in a statement, and the qualification of declared fields.
#include "translator/conv_dml_infered.h"
#include "translator/conv_dml_alias.h"
#include "translator/conv_dml_commands.h"
#include "translator/conv_dml_fields.h"
#include "translator/textfuncs.h"

#include <gtest/gtest.h>

#include <string>

namespace korvex {
namespace {

// A number becomes part of a placeholder alias, so "SELECT 2" leaves Unknown2. A name is stored
// without its quotes or parentheses, also when it sits in a nested SELECT("CUST"). A statement
// that names no area leaves the alias as it was.
TEST(ConvDmlAlias, SelectAndDbSelectAreaMoveTheAlias) {
    struct Case {
        const char* line;
        bool dbselect;
        // Differs from the expected alias in each row that should move it, so a converter that
        // does nothing cannot pass those rows.
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"SELECT 2", false, "CUST", "Unknown2"},
        {"SELECT 0", false, "CUST", "Unknown0"},
        {"SELECT CUST", false, "Unknown", "CUST"},
        {"  sele \"CUST\"  // go", false, "Unknown", "CUST"},
        {"SELECT (CUST)", false, "Unknown", "CUST"},
        {"SELECT SELECT(\"CUST\")", false, "Unknown", "CUST"},
        {"SELECT sele('ord')", false, "Unknown", "ord"},
        {"SELECT", false, "CUST", "CUST"},
        {"SELECT ()", false, "CUST", "CUST"},
        {"DBSELECTAREA(3)", true, "CUST", "Unknown3"},
        {"DbSelectArea( \"ORD\" )", true, "CUST", "ORD"},
        {"DBSELECTAREA()", true, "CUST", "CUST"},
    };
    for (const auto& c : cases) {
        // The converters change the alias through their argument, so each row needs its own copy.
        std::string alias = c.before;
        if (c.dbselect) CONVLINEDBSELECTAREAINFEREDALIAS(c.line, alias);
        else CONVLINESELECTINFEREDALIAS(c.line, alias);
        EXPECT_EQ(alias, c.after) << c.line;
    }
}

// The statement as the dispatcher hands it over: T, I and the statement.
std::string infered(const std::string& line, const std::string& alias = "A") {
    // The indentation travels separately because a statement can turn into several lines, each of
    // which needs it again.
    const std::string indent = GETLEADINGWHITESPACE(line);
    std::string t;
    // One character replaces one character, so up to the comment the positions in T match those in
    // the statement, which keeps its case and TABs. The cast matters because toupper is undefined
    // for negative char values.
    for (char c : line.substr(indent.size())) t += c == '\t' ? ' ' : char(std::toupper((unsigned char)c));
    // The comment is cut from T alone. That lets a call name inside a comment go unmatched while
    // the statement still carries the comment into the result.
    commentCut(t);
    const std::string statement = line.substr(indent.size());
    const bool command = ISCOMMAND(t);
    // Converts every row, whatever the cheap test says, because the check below compares the
    // outcome. That check works one way: a "no" from dmlInferedApplies demands an unchanged line,
    // while a "yes" may still end in one.
    const std::string result = CONVLINEDMLINFERED(t, indent, statement, alias, command);
    // The cheap test never passes over a statement that would change.
    if (!dmlInferedApplies(t, statement, command)) EXPECT_EQ(result, line) << line;
    return result;
}

// Some calls become plain members without parentheses, such as EOF() to A:eof, while others keep
// their argument list, as DBSKIP(-1) to A:skip(-1). Arguments are converted too, so
// DBSEEK(RECNO()) changes in both places.
TEST(ConvDmlInfered, CommandsAndCallsGoToTheInferredAlias) {
    struct Case {
        // Command words may be shortened to four letters, as in APPE BLAN, but longer words are
        // different words: "GO TOTAL" goes to the record number held in TOTAL and not to the top.
        // A call that already follows a colon, like o:Eof(), has its receiver and stays.
        const char* line;
        // A filter condition is written twice, as a code block and as a string. The string
        // switches to single quotes when the condition contains double quotes, which would
        // otherwise end it early. A converted line has one blank before its trailing comment,
        // however many stood there.
        const char* expected;
    };
    const Case cases[] = {
        // The table of command methods.
        {"SEEK cKey", "A:seek(cKey)"},
        {"  SEEK cKey // find it", "  A:seek(cKey) // find it"},
        {"CONTINUE", "A:continue()"},
        {"APPEND BLANK", "A:append()"},
        {"APPE BLAN", "A:append()"},
        {"PACK", "A:pack()"},
        {"ZAP", "A:zap()"},
        {"UNLOCK", "A:unlock()"},
        {"CLOSE INDEX", "A:clearIndex()"},
        {"REINDEX", "A:reindex()"},
        {"SET ORDER TO", "A:setOrder(0)"},
        {"SET ORDER TO 2", "A:setOrder(2)"},
        {"SET ORDE TO 2", "A:setOrder(2)"},
        {"SET FILTER TO", "A:clearFilter()"},
        {"SET FILTER TO X > 1", "A:setFilter({|| X > 1}, \"X > 1\")"},
        {"SET FILTER TO NAME = \"X\"", "A:setFilter({|| NAME = \"X\"}, 'NAME = \"X\"')"},
        {"SET FILT TO X > 1", "A:setFilter({|| X > 1}, \"X > 1\")"},
        // A longer name is not the command.
        {"SEEKER := 1", "SEEKER := 1"},
        {"ZAPPED := .T.", "ZAPPED := .T."},
        // Commands with converters of their own.
        {"SKIP", "A:skip()"},
        {"SKIP -1", "A:skip(-1)"},
        {"SKIP ALIAS ORD 2", "ORD:skip(2)"},
        {"GO TOP", "A:goTop()"},
        {"GO BOTTOM", "A:goBottom()"},
        {"GOTO 5", "A:goTo(5)"},
        {"GO TO TOP", "A:goTop()"},
        {"GO nRec", "A:goTo(nRec)"},
        {"GO TOTAL", "A:goTo(TOTAL)"},
        {"APPEND FROM x", "APPEND FROM x"},
        {"DELETE FILE x.dbf", "DELETE FILE x.dbf"},
        {"DELE FILE x.dbf", "DELE FILE x.dbf"},
        // Calls anywhere in a statement.
        {"IF EOF()", "IF A:eof"},
        {"DBSKIP(-1)", "A:skip(-1)"},
        {"DO WHILE !Eof() .AND. RecNo() < 10", "DO WHILE !A:eof .AND. A:recno < 10"},
        {"x := DBSEEK(UPPER(cKey))", "x := A:seek(UPPER(cKey))"},
        {"x := DBSEEK(RECNO())", "x := A:seek(A:recno)"},
        {"? ALIAS(SELECT())", "? A:alias"},
        {"o:Eof()", "o:Eof()"},
        {"CUST:skip(1)", "CUST:skip(1)"},
        {"x := MyEof()", "x := MyEof()"},
        {"QOUT('x') // EOF() in a comment", "QOUT('x') // EOF() in a comment"},
        {"IF EOF()   // at the end", "IF A:eof // at the end"},
    };
    for (const auto& c : cases) EXPECT_EQ(infered(c.line), c.expected) << c.line;
}

// "Unknown" is treated like any other alias and does not stop the conversion. Two replacements
// give two assignments, each on its own line with the indentation repeated.
TEST(ConvDmlInfered, TheUnknownAliasIsStillWritten) {
    EXPECT_EQ(infered("IF EOF()", "Unknown"), "IF Unknown:eof");
    EXPECT_EQ(infered("  REPLACE NAME WITH 1, AGE WITH 3", "Unknown"), "  Unknown:NAME := 1\r\n  Unknown:AGE := 3");
}

// Without ADDITIVE the new indexes or relations replace the old ones, so a clear call comes first;
// ADDITIVE leaves that call out. Bare file names are quoted, while (cIdx) and &cIdx pass the
// expression itself.
TEST(ConvDmlCommands, IndexesAndRelations) {
    struct Case {
        const char* line;
        // The key appears as a string and as a code block. UNIQUE adds a final .T., and a TAG
        // selects createOrder, with the tag as its second argument.
        const char* expected;
    };
    const Case cases[] = {
        {"SET INDEX TO", "A:clearIndex()"},
        {"  SET INDEX TO CUST1, CUST2", "  A:clearIndex()\r\n  A:setIndex(\"CUST1\")\r\n  A:setIndex(\"CUST2\")"},
        {"SET INDEX TO (cIdx) ADDITIVE", "A:setIndex(cIdx)"},
        {"set index to &cIdx additive", "A:setIndex(cIdx)"},
        {"INDEX ON NAME TO CUSTN", "A:createIndex(\"CUSTN\", \"NAME\", {|| NAME})"},
        {"INDEX ON UPPER(NAME) + CITY TO (cFile) UNIQUE",
         "A:createIndex(cFile, \"UPPER(NAME) + CITY\", {|| UPPER(NAME) + CITY}, .T.)"},
        {"INDEX ON NAME TAG BYNAME TO CUST", "A:createOrder(\"CUST\", \"BYNAME\", \"NAME\", {|| NAME})"},
        {"INDEX ON NAME TO CUSTN FOR !DELETED() .AND. AGE > 1 EVERY 10",
         "A:createIndex(\"CUSTN\", \"NAME\", {|| NAME})"},
        {"INDEX ON NAME TO CUSTN DESCENDING UNIQUE", "A:createIndex(\"CUSTN\", \"NAME\", {|| NAME}, .T.)"},
        {"SET RELATION TO", "A:clearRelation()"},
        {"SET RELATION TO CUSTNO INTO CUST", "A:clearRelation()\r\nA:setRelation(CUST, {|| CUSTNO}, \"CUSTNO\")"},
        {"  SET RELA TO CUSTNO INTO CUST, ORDNO INTO ORD ADDITIVE",
         "  A:setRelation(CUST, {|| CUSTNO}, \"CUSTNO\")\r\n  A:setRelation(ORD, {|| ORDNO}, \"ORDNO\")"},
    };
    for (const auto& c : cases) EXPECT_EQ(infered(c.line), c.expected) << c.line;
}

// A REPLACE with plain field names and no scope or condition becomes simple assignments. ALL, FOR,
// WHILE or a macro as the field needs A:replace, whose arguments are values, fields, FOR block,
// WHILE block and scope. The slots are positional, so WHILE alone leaves the FOR slot empty.
TEST(ConvDmlCommands, ReplaceDeleteRecallLocate) {
    struct Case {
        // FOR and WHILE each fill two slots, string before block, the reverse of setFilter.
        // "RECALL WHILE X" therefore starts with two empty slots. A condition overrides ALL:
        // "DELETE ALL FOR X" gives the same call as "DELETE FOR X" would.
        const char* line;
        // Field names are cut to ten characters, so ADDRESSLINE1 becomes ADDRESSLIN. The comma in
        // f(a, b) separates arguments and does not start another replacement. Calls within a
        // condition are converted as well, which turns !EOF() into !A:eof.
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"REPLACE NAME WITH 1, AGE WITH 3", "A:NAME := 1\r\nA:AGE := 3"},
        {"  REPL ADDRESSLINE1 WITH f(a, b)", "  A:ADDRESSLIN := f(a, b)"},
        {"REPLACE ALL NAME WITH UPPER(NAME)",
         "A:replace(;\r\n{UPPER(NAME)}, ;\r\n{#NAME}, , , ;\r\nDBSCOPEALL)"},
        {"  REPLACE NAME WITH 1, AGE WITH 3 FOR AGE > 10 .AND. NAME = 'X'",
         "  A:replace(;\r\n  {1, 3}, ;\r\n  {#NAME, #AGE}, ;\r\n  {|| AGE > 10 .AND. NAME = 'X'}, )"},
        {"REPLACE NAME WITH 1 WHILE !EOF()", "A:replace(;\r\n{1}, ;\r\n{#NAME}, , ;\r\n{|| !A:eof})"},
        {"REPLACE &cField WITH 1", "A:replace(;\r\n{1}, ;\r\n{&cField}, , , ;\r\n1)"},
        // Lists that cannot be read completely stay as written.
        {"REPLACE CUST:NAME WITH 1", "REPLACE CUST:NAME WITH 1"},
        {"REPLACE NAME WITH 1, CUST:AGE WITH 2", "REPLACE NAME WITH 1, CUST:AGE WITH 2"},
        {"REPLACE", "REPLACE"},
        {"DELETE", "A:delete()"},
        {"DELETE ALL", "A:deleteAll()"},
        {"RECALL ALL", "A:recallAll()"},
        {"DELETE FOR AGE > 1", "A:delete(\"AGE > 1\", {|| AGE > 1})"},
        {"RECALL WHILE X", "A:recall(, , \"X\", {|| X}, )"},
        {"DELETE ALL FOR X", "A:delete(\"X\", {|| X})"},
        {"LOCATE", "A:locate(, , , )"},
        {"LOCATE FOR NAME = \"SMITH\"", "A:locate('NAME = \"SMITH\"', {|| NAME = \"SMITH\"}, , )"},
        {"LOCATE FOR X WHILE Y > 1", "A:locate(\"X\", {|| X}, \"Y > 1\", {|| Y > 1})"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(infered(c.line), c.expected) << c.line;
}

TEST(ConvDmlCommands, CmdParamsAndTokens) {
    const auto rows = DMLCMDMETHODS();
    // Stops the test when the size differs, because the rows are addressed by fixed index up to
    // 12. Reordering the table breaks the expectations below even if its size stays the same.
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(CMDPARAMS(rows[1], "SEEK cKey"), "cKey");
    EXPECT_EQ(CMDPARAMS(rows[1], "SEEK cKey SOFTSEEK"), "cKey, .T.");
    // An order command without a number means order 0, the source of A:setOrder(0).
    EXPECT_EQ(CMDPARAMS(rows[12], "SET ORDER TO"), "0");
    EXPECT_EQ(CMDPARAMS(rows[12], "SET ORDER TO TAG Name IN Cust"), "\"Name\", \"Cust\"");
    EXPECT_EQ(CMDPARAMS(rows[3], "SET FILTER TO X > 1"), "{|| X > 1}, \"X > 1\"");

    // Positions count from one, and 0 reports that no token was found. In "  NAME WITH" the search
    // from 1 passes two blanks and stops at 3. An ampersand belongs to the token, so &cF is found
    // at 4, whereas commas and operators are skipped.
    std::size_t at = 0;
    EXPECT_EQ(GETNEXTTOKEN("  NAME WITH", 1, at), "NAME");
    EXPECT_EQ(at, 3u);
    EXPECT_EQ(GETNEXTTOKEN("x, &cF WITH", 2, at), "&cF");
    EXPECT_EQ(at, 4u);
    EXPECT_EQ(GETNEXTTOKEN(" + - ", 1, at), "");
    EXPECT_EQ(at, 0u);
    // With 2, the length of the name AB, the blanks behind the name are skipped and the
    // parenthesis is returned. A zero character means that nothing but blanks follows.
    EXPECT_EQ(GETNEXTNONWHITECHR("AB  (", 2), '(');
    EXPECT_EQ(GETNEXTNONWHITECHR("AB  ", 2), 0);
}

TEST(ConvDmlFields, DeclaredFieldsAreQualified) {
    // Each entry pairs a field with its alias; an empty alias stands for the inferred one. Names
    // are matched without regard to case, and a longer name matches by its first ten characters,
    // so ADDRESSLINE1 finds ADDRESSLIN.
    const FieldList fields = {{"NAME", ""}, {"CUSTNO", "CUST"}, {"ADDRESSLIN", ""}};
    struct Case {
        const char* line;
        // The surroundings of a name decide whether it is a field. A memory variable prefix, a
        // colon before it or a parenthesis after it rules that out, as does standing in a string
        // or comment. FIELD-> is replaced by the alias. The first word can exclude the whole line,
        // but it must be the command itself: REPLICATE( is not taken for a REPLACE.
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"? NAME", "? A:NAME"},
        {"x := name + CustNo", "x := A:name + CUST:CustNo"},
        {"? ADDRESSLINE1", "? A:ADDRESSLIN"},
        {"? FIELD->NAME, field -> NAME", "? A:NAME, A:NAME"},
        {"? M->NAME, MEMVAR->NAME", "? M->NAME, MEMVAR->NAME"},
        {"? o:NAME, o: NAME", "? o:NAME, o: NAME"},
        {"? NAME(1), NAME (2)", "? NAME(1), NAME (2)"},
        {"? \"NAME:\", NAME  // NAME here", "? \"NAME:\", A:NAME  // NAME here"},
        {"A:createIndex(\"X\", \"NAME\", {|| NAME})", "A:createIndex(\"X\", \"NAME\", {|| NAME})"},
        {"? NAMEX, XNAME", "? NAMEX, XNAME"},
        {"  REPLACE NAME WITH 1, ;", "  REPLACE NAME WITH 1, ;"},  // a REPLACE left as written
        {"LOCAL Name := 1", "LOCAL Name := 1"},                     // declarations name no fields
        {"PRIV Name, CustNo", "PRIV Name, CustNo"},
        {"PARAMETERS Name", "PARAMETERS Name"},
        {"REPLICATE(NAME, 2)", "REPLICATE(A:NAME, 2)"},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::string line = c.line;
        CONVLINEFIELDINFERED(line, "A", fields);
        EXPECT_EQ(line, c.expected) << c.line;
    }
    // With no declared fields nothing is qualified, even though the same text changes in the table
    // above. The declaration alone makes a name a field.
    std::string undeclared = "? NAME";
    CONVLINEFIELDINFERED(undeclared, "A", {});
    EXPECT_EQ(undeclared, "? NAME");
}

}  // namespace
}  // namespace korvex
