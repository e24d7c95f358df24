// End-to-end: `korvex convert --what source` with alias inference on a
// small program that opens tables, moves between work areas and uses
// database commands and functions, headless. The converted program (after
// the second pass), KORVEX.RPT and KORVEX.LOG are read back from a
// temporary output directory.
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"
#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using kxtest::crlfLines;
using kxtest::crlfText;

// This one line ties Name and City to the alias Cust. The expected output repeats it in every
// routine, and the bare Name in ListCustomers becomes Cust:Name through it.
const Lines kDefs = {"FIELD Name, City IN Cust"};

// The USE before the first FUNCTION is code outside any function; it comes out in a procedure
// named after the file, ORDERS. Items is opened without NEW while Orders is the current area,
// which is what the first report line checked below is about.
const Lines kOrders = {
    "#include \"Defs.ch\"",
    "USE C:\\DATA\\LOG NEW",
    "FUNCTION ListCustomers(City)",
    "   // the customers, by number",
    "   USE Customer ALIAS Cust INDEX CustNo NEW",
    "   USE Orders NEW",
    "   USE Items SHARED",
    "   SELECT Cust",
    "   GO TOP",
    "   DO WHILE !EOF()",
    "      ? Name, Orders->Total",
    "      IF Found()",
    "         SKIP",
    "      ENDIF",
    "   ENDDO",
    "   REPLACE Total WITH 0 FOR Total < 0",
    "   SET FILTER TO Total > 100",
    "   x := IF(lOk, Date(), 0)",
    "   CLOSE Cust",
    "   CLOSE ALL",
    "RETURN NIL",
    "FUNCTION Found(cKey)",
    "RETURN Cust->(DBSEEK(cKey)) .AND. FOUND()",
};

// SELECT Cust stays only as a comment, since each later call names its server. In Found no work
// area is known to be selected, so the bare FOUND() becomes Unknown:found, while the DBSEEK under
// Cust-> becomes Cust:seek. CLOSE ALL is left as written and reported.
const Lines kOrdersConverted = {
    "PROCEDURE ORDERS",
    "LOCAL Unknown_1 AS DBSERVER",
    "FIELD Name, City IN Cust",
    "Unknown_1:=DBServer{\"C:\\DATA\\LOG\"}",
    "FUNCTION ListCustomers(City)",
    "LOCAL Cust AS DBSERVER",
    "LOCAL Orders AS DBSERVER",
    "LOCAL Items AS DBSERVER",
    "FIELD Name, City IN Cust",
    "   // the customers, by number",
    "   Cust:=DBServer{\"Customer\"}",
    "   Cust:setIndex(\"CustNo\")",
    "   Orders:=DBServer{\"Orders\"}",
    "   Items:=DBServer{\"Items\", .T.}",
    "   // SELECT Cust",
    "   Cust:goTop()",
    "   DO WHILE !Cust:eof",
    "      ? Cust:Name, Orders:Total",
    "      IF Cust:found",
    "         Cust:skip()",
    "      ENDIF",
    "   ENDDO",
    "   Cust:replace(;",
    "   {0}, ;",
    "   {#Total}, ;",
    "   {|| Total < 0}, )",
    "   Cust:setFilter({|| Total > 100}, \"Total > 100\")",
    "   x := IIF(lOk, Today(), 0)",
    "   Cust:close()",
    "   CLOSE ALL",
    "RETURN NIL",
    "FUNCTION Found(cKey)",
    "FIELD Name, City IN Cust",
    "RETURN Cust:seek(cKey) .AND. Unknown:found",
};

TEST(ConvertDatabaseCommands, ServersReplaceWorkAreasAndAreDeclaredWhereTheyAreOpened) {
    kxtest::TempDir source, out, scratch;
    // The program includes "Defs.ch" and the file is DEFS.CH, so the name has to be found whatever
    // its case. It lies beside the program because no --include is given.
    source.write("DEFS.CH", crlfText(kDefs));
    source.write("ORDERS.PRG", crlfText(kOrders));

    const auto result =
        kxtest::runProgram(KORVEX_EXE,
                           {"convert", "--ini", "none", "--what", "source", "--no-import", "--source", source.str(),
                            "--output", out.str(), "--dml", "1", "--alias-inference", "--workarea", "2",
                            "--declarations", "1", "--transcript", scratch / "t.jsonl"},
                           scratch);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    EXPECT_EQ(crlfLines(kxtest::readFile(out.path() / "ORDERS.PRG")), kOrdersConverted);
    // The second pass must not leave this file beside the finished program.
    EXPECT_FALSE(fs::exists(out.path() / "ORDERS.$$$"));

    const Lines report = crlfLines(kxtest::readFile(out.path() / "KORVEX.RPT"));
    const auto section = std::find(report.begin(), report.end(), "Conversion of ORDERS.PRG");
    ASSERT_NE(section, report.end());
    // The section runs from the line after its heading to the next empty line, or to the end of
    // the report if there is none. Both messages must be there, in this order and with nothing
    // else.
    EXPECT_EQ(Lines(section + 1, std::find(section, report.end(), "")),
              (Lines{"\tOpening of server \"Items\" in an existing workarea might imply the closure of another "
                     "table (\"Orders\")",
                     "\tCLOSE ALL has no equivalent DBServer method"}));

    const Lines log = crlfLines(kxtest::readFile(out.path() / "KORVEX.LOG"));
    const auto pass = std::find(log.begin(), log.end(), "Source code - 2nd pass");
    ASSERT_NE(pass, log.end());
    // The line after the heading is read next, so it has to exist.
    ASSERT_NE(pass + 1, log.end());
    // Only the start and the end are compared, because the path between them depends on the
    // temporary directory.
    EXPECT_TRUE((pass + 1)->starts_with("\tModifying ") && (pass + 1)->ends_with("\\ORDERS.PRG...")) << *(pass + 1);

    // The sources are read, never written.
    EXPECT_EQ(kxtest::readFile(source.path() / "ORDERS.PRG"), crlfText(kOrders));
    EXPECT_EQ(kxtest::readFile(source.path() / "DEFS.CH"), crlfText(kDefs));
    const auto boxes = kxtest::Transcript::read(scratch / "t.jsonl").boxTexts();
    // back() on an empty vector is undefined, so the test stops here if the run showed no box.
    // Only the last box is checked; earlier ones are allowed.
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.back().starts_with("Conversion complete.")) << boxes.back();
}

}  // namespace
