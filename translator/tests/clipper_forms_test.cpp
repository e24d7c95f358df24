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
using kxtest::crlfLines;
using kxtest::TranslatorTest;
using Lines = std::vector<std::string>;

// By default a case runs with every converter on.
const kxtest::Switches kEveryConverter = {.aliases = true, .workAreas = "2"};

// The case tables fill this struct by position, so the order of the members is part of every table
// below. Members with a default can be left out only from the end: a case that changes nothing but
// the switches still writes {} for the report and the header before them. An omitted report is
// checked all the same, as an empty one.
struct FormCase {
    // Describes the rule the case holds to; check puts it into the trace of a failure, so it
    // should tell the cases of one test apart.
    const char* name;
    // One string per line, without line ends: check makes the file's text from the list with
    // crlfText. A ";" inside a string is therefore a separator within one source line, and the
    // split into strings is the split into lines.
    Lines source;       // MAIN.PRG
    // Written as numbered returns it: a server the converter calls Unknown_7 stands here as
    // Unknown_#, and AutoExit3 as AutoExit#. Unknown and Unknown1, which have no underscore, are
    // written in full.
    Lines expected;     // the converted MAIN.PRG
    // In the order the report gives them, each with its leading TAB. An empty list means that the
    // section exists and holds no line; a missing section does not match it, because section
    // returns a placeholder line then.
    Lines report = {};  // MAIN.PRG's section of KORVEX.RPT, without its title and end
    // The header does not reach the program by itself: a case that fills this list also needs the
    // #include "defs.ch" line in its source.
    Lines header = {};  // DEFS.CH, when the case needs a header
    // A case that gives its own value replaces kEveryConverter as a whole. {.aliases = false}
    // takes the remaining members from the defaults of Switches, not from the constant, so a case
    // that wants one switch changed and the others kept repeats them, as {.classes = false,
    // .aliases = true, .workAreas = "2"} does.
    kxtest::Switches switches = kEveryConverter;
};

// Runs each table entry as a complete conversion of a one-program source directory and compares
// two results, the written program and its part of the report. The base fixture supplies the
// directory and the report's lines; the private helpers bring both results into a form that does
// not depend on what ran earlier in the same process.
class ClipperForms : public TranslatorTest {
protected:
    // Gives each case new directories and a new report, so cases can be added, removed or
    // reordered without touching their neighbours. What does carry over is the program-wide
    // numbering, which numbered hides. The comparisons are EXPECT, not ASSERT: a case that differs
    // does not keep the later ones from running, and both its program and its report are shown.
    void check(std::span<const FormCase> cases) {
        for (const FormCase& c : cases) {
            // All cases fail at the same two EXPECT lines; the trace, which lasts until the end of
            // this loop pass, is what tells which case it was.
            SCOPED_TRACE(c.name);
            // Set for every case, the default included, so that a case run with .aliases = false
            // does not decide how the next one is converted. It has to come before CONVERTALL.
            kxtest::setSwitches(c.switches);
            for (const char* d : {"SRC", "INC", "OUT"}) {
                // Removing the whole directory drops the files of the case before. A DEFS.CH left
                // in INC would belong to a case without a header, and an old OUT/MAIN.PRG could be
                // compared if the run wrote none. For the first case there may be nothing to
                // remove, which remove_all does not treat as an error.
                fs::remove_all(dir / d);
                dir.mkdir(d);
            }
            dir.write("SRC/MAIN.PRG", kxtest::crlfText(c.source));
            // Without header lines INC stays empty, but it exists and is still handed to the run
            // as the include directory.
            if (!c.header.empty()) dir.write("INC/DEFS.CH", kxtest::crlfText(c.header));
            // The report is ended and begun again for each case. section takes the first heading
            // for MAIN.PRG that it finds, and every case converts a file of that name, so a report
            // shared by two cases would give the second one the lines of the first.
            INFOREPORTDESTROY();
            INFOREPORTNEW("T:\\");

            // The run is given DOS paths while the test reads and writes through dir: T:\SRC is
            // the SRC directory filled above, and T:\OUT is the one read below.
            CONVERTALL(nullptr, "T:\\SRC", "T:\\INC", "T:\\OUT");

            // The lists are compared whole, so a line too many, a line missing or a changed
            // indentation fails the case just as a wrong conversion does.
            EXPECT_EQ(numbered(crlfLines(kxtest::readFile(dir / "OUT/MAIN.PRG"))), c.expected);
            // The report goes through numbered as well, because its messages repeat the generated
            // alias, as in "the alias is not known (Unknown_#)".
            EXPECT_EQ(numbered(section("MAIN.PRG")), c.report);
        }
    }

private:
    // The report lines between "Conversion of " + name and the empty line
    // that ends the file's section.
    Lines section(const std::string& name) {
        // Kept in a local because all iterators below must belong to one vector; the result is a
        // copy of the range, so it outlives this list.
        const Lines lines = report();
        // Matches a complete line, not a part of one: the heading has to be exactly "Conversion of
        // MAIN.PRG".
        auto from = std::find(lines.begin(), lines.end(), "Conversion of " + name);
        // An empty list would look like a file converted without remarks and would satisfy the
        // cases that expect no report. The placeholder differs from it and shows in the failure
        // message what is absent.
        if (from == lines.end()) return {"(no section for " + name + ")"};
        ++from;
        // Stops before the first empty line after the heading. If there is none, the search ends
        // at lines.end() and the section runs to the end of the report. A heading followed
        // directly by an empty line gives an empty list.
        return Lines(from, std::find(from, lines.end(), std::string()));
    }
    // The program-wide Unknown_ and AutoExit numbers depend on the tests
    // run before: they are compared as Unknown_# and AutoExit#.
    static Lines numbered(Lines lines) {
        // The patterns are built once and shared by all calls. At least one digit must follow the
        // underscore, so Unknown and Unknown1 pass through unchanged; the SELECT cases rely on
        // telling those two apart. The price of the mask is that a case cannot show whether two
        // Unknown_# in its output carry the same number.
        static const std::regex unknown("Unknown_[0-9]+"), autoExit("AutoExit[0-9]+");
        // Works on the function's own copy of the lines and replaces every occurrence in a line:
        // "PROCEDURE AutoExit12 _INIT2" becomes "PROCEDURE AutoExit# _INIT2". Neither pattern can
        // match what the other one puts in, so the nesting order does not matter.
        for (std::string& line : lines)
            line = std::regex_replace(std::regex_replace(line, unknown, "Unknown_#"), autoExit, "AutoExit#");
        return lines;
    }
};

// An entity start forgets the current alias and collects its own declarations, so a false one
// shows in two places. If ProcessOrders() or Method := 1 counted as a start in Report, IF EOF()
// would no longer become Orders:eof and the LOCAL line would not stand under FUNCTION Report().
// The opposite is shown by Last, which opens nothing: its SKIP must become Unknown:skip(), not
// reach the Cust opened in Setup. Exported:=0 is an assignment, while EXPORTED: inside a class
// sets the visibility that turns VAR into EXPORT.
TEST_F(ClipperForms, EntityKeywordsStartEntitiesOnlyAsWholeWordsBeforeAName) {
    // clang-format off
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
    // clang-format on
    check(cases);
}

// Declarations belong to an entity's place in the file, not to its name: three methods called INIT
// open Orders, then Cust and Notes, then Invoice, and names alone would mix them. The cases also
// change headers and add entities between the scan and the insertion. _Name becomes ASSIGN Name,
// loose code gets a PROCEDURE MAIN beside FUNCTION Main(), a #define becomes a function of its
// own, and EXIT PROCEDURE Bye becomes an AutoExit procedure followed by Bye. The LOCAL for Log
// must land under Bye, and AutoExit must get none.
TEST_F(ClipperForms, EveryEntityDeclaresExactlyTheServersItOpened) {
    // clang-format off
    const FormCase cases[] = {
        {"an ASSIGN method declares its servers; a variable named Assign starts nothing",
         {"CLASS Order", "   VAR cName", "ENDCLASS", "METHOD Show() CLASS Order", "   USE Orders NEW",
          "RETURN self", "METHOD _Name(c)", "   USE Cust NEW", "   REPLACE Name WITH c", "RETURN c",
          "METHOD Print()", "   Assign := 1", "   SKIP", "RETURN self"},
         {"CLASS  Order", "   EXPORT cName", "METHOD Show() CLASS Order", "LOCAL Orders AS DBSERVER",
          "   Orders:=DBServer{\"Orders\"}", "RETURN self", "ASSIGN Name(c) CLASS Order", "LOCAL Cust AS DBSERVER",
          "   Cust:=DBServer{\"Cust\"}", "   Cust:Name := c", "RETURN c", "METHOD Print() CLASS Order",
          "   Assign := 1", "   Unknown:skip()", "RETURN self"},
         {"\tName(c) ASSIGN method found, ACCESS method must be found manually"}},
        {"without class conversion the METHOD _Name stays and still declares its servers",
         {"METHOD _Name(c) CLASS Order", "   USE Cust NEW", "RETURN c", "METHOD Show() CLASS Order", "RETURN self"},
         {"METHOD _Name(c) CLASS Order", "LOCAL Cust AS DBSERVER", "   Cust:=DBServer{\"Cust\"}", "RETURN c",
          "METHOD Show() CLASS Order", "RETURN self"},
         {},
         {},
         {.classes = false, .aliases = true, .workAreas = "2"}},
        {"entities of one name (INIT of three classes, Show of two) each get exactly their own",
         {"METHOD INIT() CLASS Order", "   USE Orders NEW", "RETURN self", "METHOD Show() CLASS Order",
          "   USE Items NEW", "RETURN self", "METHOD INIT() CLASS Customer", "   USE Cust NEW",
          "   USE Notes NEW", "RETURN self", "METHOD Show() CLASS Customer", "RETURN self",
          "S_CLSCREATE Invoice", "CONSTRUCTOR New()", "   USE Invoice NEW", "RETURN self"},
         {"METHOD INIT() CLASS Order", "LOCAL Orders AS DBSERVER", "   Orders:=DBServer{\"Orders\"}",
          "RETURN self", "METHOD Show() CLASS Order", "LOCAL Items AS DBSERVER", "   Items:=DBServer{\"Items\"}",
          "RETURN self", "METHOD INIT() CLASS Customer", "LOCAL Cust AS DBSERVER", "LOCAL Notes AS DBSERVER",
          "   Cust:=DBServer{\"Cust\"}", "   Notes:=DBServer{\"Notes\"}", "RETURN self",
          "METHOD Show() CLASS Customer", "RETURN self", "CLASS  Invoice", "METHOD INIT() CLASS Invoice",
          "LOCAL Invoice AS DBSERVER", "   Invoice:=DBServer{\"Invoice\"}", "RETURN self"}},
        {"code before the first entity, a function named Main, #defines and an EXIT PROCEDURE that become two",
         {"#define NOW Time()", "USE Cust NEW", "SKIP", "FUNCTION Main()", "   #define LATER Date()",
          "   USE Orders NEW", "RETURN NIL", "PROCEDURE Other", "   USE Cust NEW", "RETURN", "EXIT PROCEDURE Bye",
          "   USE Log NEW", "RETURN"},
         {"FUNCTION NOW()", "RETURN Time()", "PROCEDURE MAIN", "LOCAL Cust AS DBSERVER", "Cust:=DBServer{\"Cust\"}",
          "Cust:skip()", "FUNCTION Main()", "LOCAL Orders AS DBSERVER", "   Orders:=DBServer{\"Orders\"}",
          "RETURN NIL", "FUNCTION LATER()", "RETURN Today()", "PROCEDURE Other", "LOCAL Cust AS DBSERVER",
          "   Cust:=DBServer{\"Cust\"}", "RETURN", "PROCEDURE AutoExit# _INIT2", "_RegisterExit(@Bye)", "RETURN",
          "PROCEDURE Bye", "LOCAL Log AS DBSERVER", "   Log:=DBServer{\"Log\"}", "RETURN"},
         {"\tNOW DEFINE converted to function as expression is not a constant - All uses of manifest constant "
          "converted to use function",
          "\tLATER DEFINE converted to function as expression is not a constant - All uses of manifest constant "
          "converted to use function"}},
    };
    // clang-format on
    check(cases);
}

// Brackets are the hard part, since [ opens a literal or a subscript depending on what stands
// before it. After "?" or a comma, [Name] is text and stays; after a name, a[Name] is a subscript
// and becomes a[Cust:Name], also with a blank between as in a [1]. In a["k=v"] = "=" just the
// middle sign turns into :=. LOCATE needs its condition twice, as text and as a code block: the
// text keeps Name as written and is put in single quotes because it holds double ones, while the
// block gets Cust:Name.
TEST_F(ClipperForms, TheTextOfALiteralStaysAsWritten) {
    // clang-format off
    const FormCase cases[] = {
        {"references, calls, names and renames inside literals are text; beside them they convert",
         {"#include \"defs.ch\"", "#define LIMIT Len(x)", "#translate .NOT. => !", "FUNCTION Show(o, a)",
          "   USE Orders NEW", "   ? \"Use CUST->NAME here\"", "   ? 'Use CUST->NAME', \"x\" + CUST->NAME",
          "   ? [Use CUST->NAME], a[CUST->ID], a [1]", "   ? \"Name: \" + Name, 'Name', [Name], a[Name]",
          "   ? \"EOF() DATE() IF(x)\", EOF(), DATE(), IF(x, 1, 2)", "   ? \"LIMIT\" + Str(LIMIT)",
          "   ? 'o:ClassName', o:ClassName", "   ? \"a .NOT. b\", .NOT. x",
          "   a[\"k=v\"] = \"=\"", "   REPLACE Note WITH \"CUST->NOTE\" + Cust->Note",
          "   LOCATE FOR Name = \"Name\"", "RETURN \"SKIP\""},
         {"FUNCTION LIMIT()", "RETURN Len(x)", "FUNCTION Show(o, a)", "LOCAL Orders AS DBSERVER",
          "FIELD Name IN Cust", "   Orders:=DBServer{\"Orders\"}", "   ? \"Use CUST->NAME here\"",
          "   ? 'Use CUST->NAME', \"x\" + CUST:NAME", "   ? [Use CUST->NAME], a[CUST:ID], a [1]",
          "   ? \"Name: \" + Cust:Name, 'Name', [Name], a[Cust:Name]",
          "   ? \"EOF() DATE() IF(x)\", Orders:eof, Today(), IIF(x, 1, 2)", "   ? \"LIMIT\" + Str(LIMIT())",
          "   ? 'o:ClassName', Symbol2String(ClassName(o))", "   ? \"a .NOT. b\", ! x", "   a[\"k=v\"] := \"=\"",
          "   Orders:Note := \"CUST->NOTE\" + Cust:Note", "   Orders:locate('Name = \"Name\"', {|| Cust:Name = \"Name\"}, , )",
          "RETURN \"SKIP\""},
         {"\tLIMIT DEFINE converted to function as expression is not a constant - All uses of manifest constant "
          "converted to use function",
          "\t.NOT. TRANSLATE is unrecognisable by CA-Visual Objects - Usage code will be preprocessed"},
         {"FIELD Name IN Cust"}},
        {"the class converters leave literals as written",
         {"CLASS Order", "ENDCLASS", "METHOD Show() CLASS Order", "   ? \"a::b\", ::cName",
          "   ? 'SELF:SUPER():Show()', SELF:SUPER():Show()", "RETURN S_CLSSELF"},
         {"CLASS  Order", "METHOD Show() CLASS Order", "   ? \"a::b\", self:cName",
          "   ? 'SELF:SUPER():Show()', super:Show()", "RETURN self"}},
    };
    // clang-format on
    check(cases);
}

// A statement either fits a form with all its words or is copied unchanged, field names included,
// and reported in upper case. Price stays bare in the kept COPY and SUM lines but becomes
// Items:Price in the ? line after them. Keeping a statement does not mean ignoring it: after CLOSE
// DATABASES, which is kept, no alias is current and SKIP gives Unknown:skip(). CLOSE Orders and
// CLOSE (cAlias) leave Cust current. The report has separate wordings for a command without a
// counterpart, for clauses, for scopes and for alias expressions, and the cases check which one is
// chosen.
TEST_F(ClipperForms, CommandsMatchOnlyWhenEveryWordOfTheirFormDoes) {
    // clang-format off
    const FormCase cases[] = {
        {"names that begin with command words are no commands; each form takes only its own words",
         {"FUNCTION Work()", "   USE Cust NEW", "   SkipCount := 0", "   Skip := 1", "   SEEKER := 2", "   SKIP",
          "   SKIP -1", "   APPEND BLANK", "   APPE BLAN", "   APPEND FROM Old SDF", "   APPEND NEXT 14 FROM X",
          "   COPY TO Backup FOR !DELETED()", "   SORT TO Sorted ON Name", "   TOTAL ON Id TO Totals",
          "   COUNT TO nCount FOR Eof()", "   Total := Total + 1", "RETURN NIL"},
         {"FUNCTION Work()", "LOCAL Cust AS DBSERVER", "   Cust:=DBServer{\"Cust\"}", "   SkipCount := 0",
          "   Skip := 1", "   SEEKER := 2", "   Cust:skip()", "   Cust:skip(-1)", "   Cust:append()",
          "   Cust:append()", "   APPEND FROM Old SDF", "   APPEND NEXT 14 FROM X",
          "   COPY TO Backup FOR !DELETED()", "   SORT TO Sorted ON Name", "   TOTAL ON Id TO Totals",
          "   COUNT TO nCount FOR Eof()", "   Total := Total + 1", "RETURN NIL"},
         {"\tAPPEND FROM OLD SDF has no equivalent DBServer method",
          "\tAPPEND NEXT 14 FROM X has no equivalent DBServer method",
          "\tCOPY TO BACKUP FOR !DELETED() has no equivalent DBServer method",
          "\tSORT TO SORTED ON NAME has no equivalent DBServer method",
          "\tTOTAL ON ID TO TOTALS has no equivalent DBServer method",
          "\tCOUNT TO NCOUNT FOR EOF() has no equivalent DBServer method"}},
        {"a statement kept as written keeps its names as written too",
         {"#include \"defs.ch\"", "FUNCTION Copy(cExpr)", "   USE Items NEW", "   COPY TO Cheap FOR Price < 1",
          "   SUM Price TO nSum FOR Price > 0", "   ? Price", "   SET FILTER TO &cExpr", "RETURN NIL"},
         {"FUNCTION Copy(cExpr)", "LOCAL Items AS DBSERVER", "FIELD Price IN Items",
          "   Items:=DBServer{\"Items\"}", "   COPY TO Cheap FOR Price < 1", "   SUM Price TO nSum FOR Price > 0",
          "   ? Items:Price", "   Items:setFilter({|| &cExpr}, cExpr)", "RETURN NIL"},
         {"\tCOPY TO CHEAP FOR PRICE < 1 has no equivalent DBServer method",
          "\tSUM PRICE TO NSUM FOR PRICE > 0 has no equivalent DBServer method"},
         {"FIELD Price IN Items"}},
        {"clauses the table has no form for: the server's own argument, or the statement kept and reported",
         {"FUNCTION Find(cKey)", "   USE Cust NEW", "   SEEK cKey", "   SEEK cKey SOFTSEEK", "   SEEK cKey LAST",
          "   SET ORDER TO", "   SET ORDER TO 2", "   SET ORDE TO nOrder", "   SET ORDER TO TAG Name",
          "   SET ORDER TO TAG (cTag) IN Cust", "   SET ORDER TO TAG Name DESCENDING", "   PACK", "   PACK NOW",
          "   SET FILTER TO", "   SET FILT TO Id > 1", "RETURN NIL"},
         {"FUNCTION Find(cKey)", "LOCAL Cust AS DBSERVER", "   Cust:=DBServer{\"Cust\"}", "   Cust:seek(cKey)",
          "   Cust:seek(cKey, .T.)", "   SEEK cKey LAST", "   Cust:setOrder(0)", "   Cust:setOrder(2)",
          "   Cust:setOrder(nOrder)", "   Cust:setOrder(\"Name\")", "   Cust:setOrder(cTag, \"Cust\")",
          "   SET ORDER TO TAG Name DESCENDING", "   Cust:pack()", "   PACK NOW", "   Cust:clearFilter()",
          "   Cust:setFilter({|| Id > 1}, \"Id > 1\")", "RETURN NIL"},
         {"\tSEEK CKEY LAST is not converted: its clauses have no equivalent DBServer argument",
          "\tSET ORDER TO TAG NAME DESCENDING is not converted: its clauses have no equivalent DBServer argument",
          "\tPACK NOW is not converted: its clauses have no equivalent DBServer argument"}},
        {"CLOSE of things that are no tables",
         {"FUNCTION Done()", "   USE Cust NEW", "   CLOSE INDEXES", "   CLOS INDE", "   CLOSE ALTERNATE",
          "   CLOSE FORMAT", "   CLOSE PROCEDURE", "   CLOSE Orders", "   CLOSE (cAlias)", "   SKIP",
          "   CLOSE DATABASES", "   SKIP", "   USE Cust NEW", "   CLOS", "   SKIP", "RETURN NIL"},
         {"FUNCTION Done()", "LOCAL Cust AS DBSERVER", "   Cust:=DBServer{\"Cust\"}", "   Cust:clearIndex()",
          "   Cust:clearIndex()", "   CLOSE ALTERNATE", "ORDERS:close()", "   CLOSE (cAlias)", "   Cust:skip()",
          "   CLOSE DATABASES", "   Unknown:skip()", "   Cust:=DBServer{\"Cust\"}", "   Cust:close()",
          "   Unknown:skip()", "RETURN NIL"},
         {"\tCLOSE (CALIAS) is not converted: its alias is an expression",
          "\tCLOSE DATABASES has no equivalent DBServer method"}},
        {"scopes that no server call takes",
         {"FUNCTION Purge()", "   USE Cust NEW", "   DELETE NEXT 5", "   DELETE ALL", "   RECALL REST FOR Id > 1",
          "   REPLACE Id WITH 0 NEXT 1", "   REPLACE Id WITH 0 ALL", "   LOCATE FOR Id = 1 RECORD 7",
          "RETURN NIL"},
         {"FUNCTION Purge()", "LOCAL Cust AS DBSERVER", "   Cust:=DBServer{\"Cust\"}", "   DELETE NEXT 5",
          "   Cust:deleteAll()", "   RECALL REST FOR Id > 1", "   REPLACE Id WITH 0 NEXT 1", "   Cust:replace(;",
          "   {0}, ;", "   {#Id}, , , ;", "   DBSCOPEALL)", "   LOCATE FOR Id = 1 RECORD 7", "RETURN NIL"},
         {"\tDELETE NEXT 5 is not converted: its scope (NEXT, RECORD or REST) has no equivalent DBServer argument",
          "\tRECALL REST FOR ID > 1 is not converted: its scope (NEXT, RECORD or REST) has no equivalent DBServer "
          "argument",
          "\tREPLACE ID WITH 0 NEXT 1 is not converted: its scope (NEXT, RECORD or REST) has no equivalent DBServer "
          "argument",
          "\tLOCATE FOR ID = 1 RECORD 7 is not converted: its scope (NEXT, RECORD or REST) has no equivalent "
          "DBServer argument"}},
    };
    // clang-format on
    check(cases);
}

// A condition goes to the server as text and as a code block, and only the block is converted:
// "!EOF()" beside {|| !Cust:eof}. With an ALIAS clause the calls follow that alias, so SKIP
// LastRec() ALIAS Orders reads Orders:lastRec. REPLACE separates two places: a value is evaluated
// where the statement stands, giving Orders:Note := Str(Cust:recno), whereas a FOR condition is
// run by the server that owns the fields. EOF() there would mean Cust but be handed to Orders, so
// that statement is kept and reported; Orders->Id > 1 names its area and converts.
TEST_F(ClipperForms, DatabaseCallsInTheClausesOfACommandGoToItsServer) {
    // clang-format off
    const FormCase cases[] = {
        {"every clause of a converted command, as the statement scan converts a statement",
         {"FUNCTION Find(cKey)", "   USE Orders NEW", "   USE Cust NEW", "   LOCATE FOR Id > 1 WHILE {|| !EOF()}",
          "   LOCA FOR Id > 1 WHIL !EOF() .AND. RecNo() < 10", "   DELETE FOR Deleted() .AND. !EOF()",
          "   SET FILTER TO !Deleted()", "   SKIP LastRec() ALIAS Orders", "   SKIP RecNo()", "   GO RecNo()",
          "   SEEK Str(RecNo())", "   INDEX ON Str(RecNo()) TO ByRec", "   SET RELATION TO RecNo() INTO Orders",
          "   LOCATE FOR \"EOF()\" $ Note", "   LOCATE FOR Id > 1", "   IF Found()", "      SKIP", "   ENDIF",
          "RETURN NIL"},
         {"FUNCTION Find(cKey)", "LOCAL Orders AS DBSERVER", "LOCAL Cust AS DBSERVER",
          "   Orders:=DBServer{\"Orders\"}", "   Cust:=DBServer{\"Cust\"}",
          "   Cust:locate(\"Id > 1\", {|| Id > 1}, \"{|| !EOF()}\", {|| {|| !Cust:eof}})",
          "   Cust:locate(\"Id > 1\", {|| Id > 1}, \"!EOF() .AND. RecNo() < 10\", {|| !Cust:eof .AND. Cust:recno < 10})",
          "   Cust:delete(\"Deleted() .AND. !EOF()\", {|| Cust:deleted .AND. !Cust:eof})",
          "   Cust:setFilter({|| !Cust:deleted}, \"!Deleted()\")", "   Orders:skip(Orders:lastRec)",
          "   Cust:skip(Cust:recno)", "   Cust:goTo(Cust:recno)", "   Cust:seek(Str(Cust:recno))",
          "   Cust:createIndex(\"ByRec\", \"Str(RecNo())\", {|| Str(Cust:recno)})", "   Cust:clearRelation()",
          "   Cust:setRelation(Orders, {|| Cust:recno}, \"RecNo()\")",
          "   Cust:locate('\"EOF()\" $ Note', {|| \"EOF()\" $ Note}, , )", "   Cust:locate(\"Id > 1\", {|| Id > 1}, , )",
          "   IF Cust:found", "      Cust:skip()", "   ENDIF", "RETURN NIL"}},
        {"REPLACE: values where the statement stands; the server's conditions only on the current work area",
         {"FUNCTION Post()", "   USE Orders NEW", "   USE Cust NEW", "   REPLACE Id WITH RecNo()",
          "   REPLACE Id WITH RecNo() FOR !EOF()", "   REPLACE Orders->Note WITH Str(RecNo())",
          "   REPLACE Orders->Note WITH \"x\" FOR !EOF()", "   REPLACE Orders->Note WITH \"x\" FOR Orders->Id > 1",
          "RETURN NIL"},
         {"FUNCTION Post()", "LOCAL Orders AS DBSERVER", "LOCAL Cust AS DBSERVER", "   Orders:=DBServer{\"Orders\"}",
          "   Cust:=DBServer{\"Cust\"}", "   Cust:Id := Cust:recno", "   Cust:replace(;", "   {Cust:recno}, ;",
          "   {#Id}, ;", "   {|| !Cust:eof}, )", "   Orders:Note := Str(Cust:recno)",
          "   REPLACE Orders->Note WITH \"x\" FOR !EOF()", "   Orders:replace(;", "   {\"x\"}, ;", "   {#Note}, ;",
          "   {|| Orders:Id > 1}, )", "RETURN NIL"},
         {"\tREPLACE ORDERS->NOTE WITH \"X\" FOR !EOF() is not converted: its database function calls act on the "
          "current work area, which is not known to be its server's"}},
        {"without alias inference no call is sent anywhere: a server's condition with one stays",
         {"FUNCTION Post()", "   REPLACE Cust->Name WITH RecNo()", "   REPLACE Cust->Name WITH 1 FOR !EOF()",
          "   REPLACE Cust->Name WITH 1 FOR Cust->Id > 1", "RETURN NIL"},
         {"FUNCTION Post()", "   Cust:Name := RecNo()", "   REPLACE Cust->Name WITH 1 FOR !EOF()", "   Cust:replace(;",
          "   {1}, ;", "   {#Name}, ;", "   {|| Cust:Id > 1}, )", "RETURN NIL"},
         {"\tREPLACE CUST->NAME WITH 1 FOR !EOF() is not converted: its database function calls act on the current "
          "work area, which is not known to be its server's"},
         {},
         {.aliases = false}},
    };
    // clang-format on
    check(cases);
}

// Abbreviated options must still have their effect: EXCLUSIV gives .F. and SHAR gives .T. as
// second argument of DBServer, and ADDI keeps Cust:clearRelation() from being written before
// setRelation. The one clash is LOCA, which shortens both LOCAL and LOCATE. What follows decides:
// LOCA x, y := 1 and LOCA nCount := 0 are declarations and stay as written, while LOCA alone or
// before ALL is a search. With a fifth letter there is no doubt, so LOCAT nRec is LOCATE, here
// with all four arguments left empty.
TEST_F(ClipperForms, CommandAndClauseWordsAreReadFromTheirFirstFourLetters) {
    // clang-format off
    const FormCase cases[] = {
        {"abbreviated commands and clauses convert as the words written out do",
         {"FUNCTION Abbrev()", "   USE Cust INDEX CustNo EXCLUSIV NEW", "   USE Orders SHAR NEW ALIA Ord",
          "   SELE Cust", "   REPL Name WITH \"x\"", "   LOCA FOR Name = \"x\" WHIL Id > 1",
          "   INDE ON Name TO ByName", "   SET RELA ADDI TO Id INTO Ord", "   SET INDE TO CustNo ADDI",
          "   CLOS ALL", "   SKIP", "RETURN NIL"},
         {"FUNCTION Abbrev()", "LOCAL Cust AS DBSERVER", "LOCAL Ord AS DBSERVER",
          "   Cust:=DBServer{\"Cust\", .F.}", "   Cust:setIndex(\"CustNo\")",
          "   Ord:=DBServer{\"Orders\", .T.}", "   // SELE Cust", "   Cust:Name := \"x\"",
          "   Cust:locate('Name = \"x\"', {|| Name = \"x\"}, \"Id > 1\", {|| Id > 1})",
          "   Cust:createIndex(\"ByName\", \"Name\", {|| Name})", "   Cust:setRelation(Ord, {|| Id}, \"Id\")",
          "   Cust:setIndex(\"CustNo\")", "   CLOS ALL", "   Unknown:skip()", "RETURN NIL"},
         {"\tCLOS ALL has no equivalent DBServer method"}},
        {"LOCA is the declaration LOCAL unless nothing or a clause of LOCATE follows it",
         {"FUNCTION Both()", "   LOCA x, y := 1", "   LOCA nCount := 0", "   USE Cust NEW", "   LOCA",
          "   LOCA ALL FOR Id > 1", "   LOCAT nRec", "RETURN x"},
         {"FUNCTION Both()", "LOCAL Cust AS DBSERVER", "   LOCA x, y := 1", "   LOCA nCount := 0",
          "   Cust:=DBServer{\"Cust\"}", "   Cust:locate(, , , )",
          "   Cust:locate(\"Id > 1\", {|| Id > 1}, , )", "   Cust:locate(, , , )", "RETURN x"}},
    };
    // clang-format on
    check(cases);
}

// Tabs in front of a statement are its indentation and are copied to every line made from it, as
// with the two setIndex lines that come from "A,\tB". Tabs between words disappear when a call is
// built, but stay where the source text itself is kept, as in the commented SELECT\tCust. SET
// RELATION has no ADDITIVE here, so clearRelation() comes first.
TEST_F(ClipperForms, ATabSeparatesWordsLikeABlank) {
    // clang-format off
    const FormCase cases[] = {
        {"every clause reader takes a TAB where it takes a blank",
         {"FUNCTION Tabs()", "\tUSE Cust\tNEW", "\tUSE\tOrders\tALIAS\tOrd\tSHARED\tNEW", "\tSELECT\tCust",
          "\tREPLACE\tName\tWITH\t1", "\tSEEK\tcKey", "\tSET\tORDER\tTO\t2", "\tLOCATE\tFOR\tId > 1\tWHILE\tOk",
          "\tINDEX\tON\tName\tTO\tByName\tUNIQUE", "\tSET\tRELATION\tTO\tId\tINTO\tOrd", "\tSKIP\t2", "\tGO\tTOP",
          "\tDELETE\tALL", "\tSET\tINDEX\tTO\tA,\tB\tADDITIVE", "\tSET\tFILTER\tTO\tId > 1", "RETURN NIL"},
         {"FUNCTION Tabs()", "LOCAL Cust AS DBSERVER", "LOCAL Ord AS DBSERVER", "\tCust:=DBServer{\"Cust\"}",
          "\tOrd:=DBServer{\"Orders\", .T.}", "\t// SELECT\tCust", "\tCust:Name := 1", "\tCust:seek(cKey)",
          "\tCust:setOrder(2)", "\tCust:locate(\"Id > 1\", {|| Id > 1}, \"Ok\", {|| Ok})",
          "\tCust:createIndex(\"ByName\", \"Name\", {|| Name}, .T.)", "\tCust:clearRelation()",
          "\tCust:setRelation(Ord, {|| Id}, \"Id\")", "\tCust:skip(2)", "\tCust:goTop()", "\tCust:deleteAll()",
          "\tCust:setIndex(\"A\")", "\tCust:setIndex(\"B\")", "\tCust:setFilter({|| Id > 1}, \"Id > 1\")",
          "RETURN NIL"}},
    };
    // clang-format on
    check(cases);
}

// TAG decides the method: without it createIndex takes file, key text and key block; with it
// createOrder takes file, tag, key text and block. UNIQUE adds .T. at the end wherever it stands
// in the statement, even after EVAL and EVERY. Unlike a LOCATE with a scope, an INDEX ON with
// clauses the server lacks is still converted, because the index can be built without them, and
// each lost clause gets its own report line.
TEST_F(ClipperForms, IndexOnCarriesWhatTheServerTakesAndReportsTheRest) {
    // ASCENDING is dropped without a report line, while DESCENDING is reported. The three lines
    // for the last statement are expected in the order WHILE, EVERY, EVAL, which differs from the
    // order in the source; the lists are compared in sequence, so that order counts.
    const FormCase cases[] = {
        {"key, file, tag and UNIQUE are carried; every other clause is reported",
         {"FUNCTION Build()", "   USE Cust NEW", "   INDEX ON Name TO ByName", "   INDEX ON Name TO ByName UNIQUE",
          "   INDEX ON Name TO ByName ASCENDING", "   INDEX ON Name TO ByName FOR Active",
          "   INDEX ON Name TAG Nm TO Cust DESCENDING",
          "   INDEX ON Upper(Name) TO ByName WHILE Id > 1 EVAL {|| Progress()} EVERY 10 UNIQUE", "RETURN NIL"},
         {"FUNCTION Build()", "LOCAL Cust AS DBSERVER", "   Cust:=DBServer{\"Cust\"}",
          "   Cust:createIndex(\"ByName\", \"Name\", {|| Name})",
          "   Cust:createIndex(\"ByName\", \"Name\", {|| Name}, .T.)",
          "   Cust:createIndex(\"ByName\", \"Name\", {|| Name})",
          "   Cust:createIndex(\"ByName\", \"Name\", {|| Name})",
          "   Cust:createOrder(\"Cust\", \"Nm\", \"Name\", {|| Name})",
          "   Cust:createIndex(\"ByName\", \"Upper(Name)\", {|| Upper(Name)}, .T.)", "RETURN NIL"},
         {"\tINDEX ON NAME TO BYNAME FOR ACTIVE is converted without its FOR clause, which has no equivalent "
          "DBServer argument",
          "\tINDEX ON NAME TAG NM TO CUST DESCENDING is converted without its DESCENDING clause, which has no "
          "equivalent DBServer argument",
          "\tINDEX ON UPPER(NAME) TO BYNAME WHILE ID > 1 EVAL {|| PROGRESS()} EVERY 10 UNIQUE is converted without "
          "its WHILE clause, which has no equivalent DBServer argument",
          "\tINDEX ON UPPER(NAME) TO BYNAME WHILE ID > 1 EVAL {|| PROGRESS()} EVERY 10 UNIQUE is converted without "
          "its EVERY clause, which has no equivalent DBServer argument",
          "\tINDEX ON UPPER(NAME) TO BYNAME WHILE ID > 1 EVAL {|| PROGRESS()} EVERY 10 UNIQUE is converted without "
          "its EVAL clause, which has no equivalent DBServer argument"}},
    };
    check(cases);
}

// The server comes from the fields on the left, not from the values: Cust->Total WITH Cust->Total
// + Orders->Amount goes to Cust. A bare field belongs to its declared work area or else to the
// current one. With Orders opened last, Note and Orders->Amount agree, but Name and Cust->City do
// not, and that statement is kept. Without a condition each field becomes an assignment of its
// own; with FOR there is one replace call with a value list and a symbol list. Symbols such as
// #Name stay bare, since the server called already settles whose field it is.
TEST_F(ClipperForms, AliasedReplaceGoesToTheServerItsFieldsName) {
    // clang-format off
    const FormCase cases[] = {
        {"fields of one work area: that server; fields of several, or of an alias expression: kept and reported",
         {"FUNCTION Post(cAlias)", "   USE Cust NEW", "   USE Orders NEW",
          "   REPLACE Cust->Total WITH Cust->Total + Orders->Amount",
          "   REPLACE Cust->Name WITH \"x\", Cust->City WITH \"y\"", "   REPL CUST->Total WITH 0 FOR Cust->Id > 1",
          "   REPLACE Cust->Name WITH \"x\", Orders->Note WITH \"y\"", "   REPLACE Name WITH \"x\", Cust->City WITH \"y\"",
          "   REPLACE Note WITH \"z\", Orders->Amount WITH 0", "   REPLACE FIELD->Note WITH \"z\"",
          "   REPLACE (cAlias)->Name WITH 1", "   REPLACE &cAlias->Name WITH 1", "   REPLACE (cField) WITH 1",
          "   REPLACE Note WITH Cust->Name", "RETURN NIL"},
         {"FUNCTION Post(cAlias)", "LOCAL Cust AS DBSERVER", "LOCAL Orders AS DBSERVER",
          "   Cust:=DBServer{\"Cust\"}", "   Orders:=DBServer{\"Orders\"}",
          "   Cust:Total := Cust:Total + Orders:Amount", "   Cust:Name := \"x\"", "   Cust:City := \"y\"",
          "   CUST:replace(;", "   {0}, ;", "   {#Total}, ;", "   {|| Cust:Id > 1}, )",
          "   REPLACE Cust->Name WITH \"x\", Orders->Note WITH \"y\"",
          "   REPLACE Name WITH \"x\", Cust->City WITH \"y\"", "   Orders:Note := \"z\"", "   Orders:Amount := 0",
          "   Orders:Note := \"z\"", "   REPLACE (cAlias)->Name WITH 1", "   REPLACE &cAlias->Name WITH 1",
          "   REPLACE (cField) WITH 1", "   Orders:Note := Cust:Name", "RETURN NIL"},
         {"\tREPLACE CUST->NAME WITH \"X\", ORDERS->NOTE WITH \"Y\" is not converted: its fields belong to more than "
          "one work area",
          "\tREPLACE NAME WITH \"X\", CUST->CITY WITH \"Y\" is not converted: its fields belong to more than one work "
          "area",
          "\tREPLACE (CALIAS)->NAME WITH 1 is not converted: its alias is an expression",
          "\tREPLACE &CALIAS->NAME WITH 1 is not converted: its alias is an expression",
          "\tREPLACE (CFIELD) WITH 1 is not converted: its assignments cannot be read"}},
        {"a declared field names the work area of its declaration; a field symbol is never qualified",
         {"#include \"defs.ch\"", "FUNCTION Edit(cName)", "   REPLACE Name WITH cName, City WITH Name",
          "   REPLACE Name WITH \"x\" FOR Name = \"\"", "   REPLACE Name WITH 1, Note WITH 2", "RETURN NIL"},
         {"FUNCTION Edit(cName)", "FIELD Name, City IN Cust", "   Cust:Name := cName",
          "   Cust:City := Cust:Name", "   Cust:replace(;", "   {\"x\"}, ;", "   {#Name}, ;",
          "   {|| Cust:Name = \"\"}, )", "   REPLACE Name WITH 1, Note WITH 2", "RETURN NIL"},
         {"\tREPLACE NAME WITH 1, NOTE WITH 2 is not converted: its fields belong to more than one work area"},
         {"FIELD Name, City IN Cust"}},
        {"without alias inference a REPLACE whose fields name their work area still goes to that server",
         {"FUNCTION Post()", "   REPLACE Cust->Name WITH 1", "   REPLACE Name WITH Cust->City", "RETURN NIL"},
         {"FUNCTION Post()", "   Cust:Name := 1", "   REPLACE Name WITH Cust:City", "RETURN NIL"},
         {},
         {},
         {.aliases = false}},
    };
    // clang-format on
    check(cases);
}

// A variable that holds a file name gives the server its file but not its name: USE &cFile becomes
// Unknown_#:=DBServer{cFile}, and the generated name is declared and used by the SKIP after it. A
// literal alias is enough to name the server, so USE (cFile) ALIAS Cust declares Cust and needs no
// report line. For DBUSEAREA without an alias argument the quoted file name "Items" supplies it.
TEST_F(ClipperForms, MacroAndExpressionAliasesNameNoServer) {
    // SELECT opens nothing, so its cases declare nothing and use names without an underscore:
    // Unknown after a macro and Unknown1 after the letter A. Parentheses are not treated like a
    // macro there: SELECT (cAlias) gives cAlias:skip() and no report line. In the last case the
    // unit is the reference, not the statement: (cAlias)->Name and &cAlias->City stay and get a
    // report line each, while Cust->Name on the same line is converted.
    const FormCase cases[] = {
        {"no server is named after the variable that holds a file or alias name",
         {"FUNCTION Open(cFile, cAlias)", "   USE &cFile NEW", "   SKIP", "   USE (cFile) ALIAS (cAlias) NEW",
          "   USE (cFile) ALIAS Cust NEW", "   DBUSEAREA(.T., \"DBFNTX\", cFile, cAlias)",
          "   DBUSEAREA(.T., \"DBFNTX\", \"Items\")", "RETURN NIL"},
         {"FUNCTION Open(cFile, cAlias)", "LOCAL Unknown_# AS DBSERVER", "LOCAL Unknown_# AS DBSERVER",
          "LOCAL Cust AS DBSERVER", "LOCAL Unknown_# AS DBSERVER", "LOCAL Items AS DBSERVER",
          "   Unknown_#:=DBServer{cFile}", "   Unknown_#:skip()", "   Unknown_#:=DBServer{cFile}",
          "   Cust:=DBServer{cFile}", "Unknown_#:=DBServer{cFile, , , \"DBFNTX\"}",
          "Items:=DBServer{\"Items\", , , \"DBFNTX\"}", "RETURN NIL"},
         {"\tUSE &CFILE NEW names its work area by an expression: the alias is not known (Unknown_#)",
          "\tUSE (CFILE) ALIAS (CALIAS) NEW names its work area by an expression: the alias is not known (Unknown_#)",
          "\tDBUSEAREA(.T., \"DBFNTX\", CFILE, CALIAS) names its work area by an expression: the alias is not known "
          "(Unknown_#)"}},
        {"SELECT of a macro or a work-area letter leaves the alias unknown; SELECT (x) names x",
         {"FUNCTION Pick(cAlias)", "   SELECT &cAlias", "   SKIP", "   SELE A", "   SKIP", "   SELECT (cAlias)",
          "   SKIP", "   SELECT Cust", "   SKIP", "   DBSELECTAREA(&cAlias)", "   SKIP", "RETURN NIL"},
         {"FUNCTION Pick(cAlias)", "   // SELECT &cAlias", "   Unknown:skip()", "   // SELE A", "   Unknown1:skip()",
          "   // SELECT (cAlias)", "   cAlias:skip()", "   // SELECT Cust", "   Cust:skip()",
          "   // DBSELECTAREA(&cAlias)", "   Unknown:skip()", "RETURN NIL"},
         {"\tSELECT &CALIAS names its work area by an expression: the alias is not known (Unknown)",
          "\tSELE A names its work area by an expression: the alias is not known (Unknown1)",
          "\tDBSELECTAREA(&CALIAS) names its work area by an expression: the alias is not known (Unknown)"}},
        {"references through an alias expression stay as written and are reported",
         {"FUNCTION Show(cAlias)", "   ? (cAlias)->Name, &cAlias->City, Cust->Name", "   (cAlias)->(DBSKIP())",
          "   SKIP ALIAS (cAlias)", "RETURN NIL"},
         {"FUNCTION Show(cAlias)", "   ? (cAlias)->Name, &cAlias->City, Cust:Name", "   (cAlias)->(DBSKIP())",
          "   SKIP ALIAS (cAlias)", "RETURN NIL"},
         {"\t? (CALIAS)->NAME, &CALIAS->CITY, CUST->NAME names its work area by an expression: (cAlias)-> is left as "
          "written",
          "\t? (CALIAS)->NAME, &CALIAS->CITY, CUST->NAME names its work area by an expression: &cAlias-> is left as "
          "written",
          "\t(CALIAS)->(DBSKIP()) names its work area by an expression: (cAlias)-> is left as written",
          "\tSKIP ALIAS (CALIAS) is not converted: its alias is an expression"}},
    };
    check(cases);
}

// A parenthesis directly after the name makes the difference: MAX(a,b) has parameters, while NOW
// Time() is a name with an expression and becomes a function. The forms also move differently.
// LIMIT and NOW are converted where they stand, but HALF, defined inside Calc, is written after
// the RETURN of Calc. TWICE keeps its place inside the function, and the calls of MAX and TWICE
// are left alone, since the macros they need are still there.
TEST_F(ClipperForms, PseudoFunctionDefinesStayAsWrittenAndAreReported) {
    // clang-format off
    const FormCase cases[] = {
        {"a #define with parameters is neither a DEFINE nor a function; the others convert as before",
         {"#define MAX(a,b) IIF(a > b, a, b)", "#define ISNIL(x) (x == NIL)", "#define LIMIT 10",
          "#define NOW Time()", "FUNCTION Calc(a, b)", "   #define TWICE( n ) ((n) * 2)", "   #define HALF 2",
          "   LOCAL n := MAX(a, b) + LIMIT", "RETURN TWICE(n) / HALF"},
         {"#define MAX(a,b) IIF(a > b, a, b)", "#define ISNIL(x) (x == NIL)", "STATIC define LIMIT := 10",
          "FUNCTION NOW()", "RETURN Time()", "FUNCTION Calc(a, b)", "   #define TWICE( n ) ((n) * 2)",
          "   LOCAL n := MAX(a, b) + LIMIT", "RETURN TWICE(n) / HALF", "   STATIC define HALF := 2"},
         {"\tMAX DEFINE has parameters and is not converted - its uses must be converted by hand",
          "\tISNIL DEFINE has parameters and is not converted - its uses must be converted by hand",
          "\tNOW DEFINE converted to function as expression is not a constant - All uses of manifest constant "
          "converted to use function",
          "\tTWICE DEFINE has parameters and is not converted - its uses must be converted by hand"}},
    };
    // clang-format on
    check(cases);
}

// The header's declarations take effect in two ways. Their lines are written under the function
// header exactly as they stood, with indentation and comment, and the #include line disappears.
// Their names are then qualified: Name and City by Cust, Total by Orders. Id is declared without
// IN and so belongs to the current work area; the function opens none, hence Unknown:Id. A line
// the reader passed over would leave its names bare in the ? statement.
TEST_F(ClipperForms, HeaderFieldDeclarationsCountWhateverTheirIndentation) {
    // clang-format off
    const FormCase cases[] = {
        {"indented, TAB-indented, commented and abbreviated FIELD lines of a header qualify their names",
         {"#include \"defs.ch\"", "FUNCTION Show()", "   ? Name, City, Total, Id", "RETURN NIL"},
         {"FUNCTION Show()", "   FIELD Name, City IN Cust   // customer fields", "\tFIELD Total IN Orders",
          "FIEL Id", "   ? Cust:Name, Cust:City, Orders:Total, Unknown:Id", "RETURN NIL"},
         {},
         {"   FIELD Name, City IN Cust   // customer fields", "\tFIELD Total IN Orders", "FIEL Id"}},
    };
    // clang-format on
    check(cases);
}

TEST_F(ClipperForms, EachStatementOfALineIsConverted) {
    // The second case sets workAreas to "1", under which SELECT is deleted rather than turned into
    // a comment. It covers the first and the middle position: GO TOP ; SELE Cust ; SKIP must come
    // out with one separator between the two calls, not two.
    const FormCase cases[] = {
        {"statements separated by \";\" are converted one by one and stay on their line",
         {"FUNCTION Multi()", "   a = 5 ; b = .F.", "   USE Cust NEW ; SKIP", "   SELECT Cust ; GO TOP",
          "   SET TALK OFF ; x = 1", "   ? \"a;b\" ; c = [x;y]", "   x := a[1]; y = 2", "   i = 1 ; // done",
          "   REPLACE Name WITH 1 ; SKIP  // next", "   USE Items INDEX ItNo NEW ; x = 2",
          "   SELECT Cust ; SELECT Items", "   x := 1 ; y := 2", "RETURN NIL"},
         {"FUNCTION Multi()", "LOCAL Cust AS DBSERVER", "LOCAL Items AS DBSERVER", "   a := 5 ; b := .F.",
          "   Cust:=DBServer{\"Cust\"} ; Cust:skip()", "   /* SELECT Cust */ Cust:goTop()", "   x := 1",
          "   ? \"a;b\" ; c := [x;y]", "   x := a[1]; y := 2", "   i := 1 ; // done",
          "   Cust:Name := 1 ; Cust:skip() // next", "   Items:=DBServer{\"Items\"}",
          "   Items:setIndex(\"ItNo\") ; x := 2", "   // SELECT Cust ; SELECT Items", "   x := 1 ; y := 2",
          "RETURN NIL"}},
        {"a work-area change removed from a line takes its separator with it",
         {"FUNCTION Multi()", "   USE Cust NEW", "   SELECT Cust ; GO TOP", "   GO TOP ; SELE Cust ; SKIP",
          "RETURN NIL"},
         {"FUNCTION Multi()", "LOCAL Cust AS DBSERVER", "   Cust:=DBServer{\"Cust\"}", "   Cust:goTop()",
          "   Cust:goTop() ; Cust:skip()", "RETURN NIL"},
         {},
         {},
         {.aliases = true, .workAreas = "1"}},
    };
    check(cases);
}

}  // namespace
}  // namespace korvex
