// Include records: what an including file takes from a header and the
// headers it includes, in which order, and that each is taken once.
#include "translator/includes.h"
#include "translator/declarations.h"
#include "translator/fields.h"
#include "translator/tests/translator_fixture.h"

#include "platform/dos/files.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using Lines = std::vector<std::string>;

// A.CH includes B.CH and C.CH; B.CH includes C.CH; C.CH includes A.CH.
IncludeTable diamondWithCycle() {
    IncludeTable table;
    // A record holds, in this order, the header's name, its FIELD lines, its MEMVAR lines and the
    // headers it includes, and at the end its translates and its bad defines. The names are stored
    // in mixed case on purpose, while the includes refer to them in capitals.
    table.push_back({"a.ch", {"FIELD fa"}, {"MEMVAR ma"}, {"B.CH", "C.CH"}, {}, {{"A", "1"}}, {"BAD_A"}});
    table.push_back({"B.CH", {"FIELD fb IN Orders"}, {"MEMVAR mb"}, {"C.CH"}, {}, {{"B", "2"}}, {"BAD_B"}});
    // This record closes the cycle back to A.CH and also repeats A's translate and bad define, so
    // it tests both the end of the walk and the dropping of doubles.
    table.push_back({"c.Ch", {"FIELD fc"}, {}, {"A.CH"}, {}, {{"C", "3"}, {"A", "1"}}, {"BAD_A"}});
    return table;
}

TEST(IncludeRecords, NamesMatchInAnyCaseAndUnknownHeadersAddNothing) {
    const IncludeTable table = diamondWithCycle();
    // The result points into the table itself, so it is valid only as long as the table lives and
    // is not changed.
    EXPECT_EQ(findIncludeRecord(table, "A.CH"), &table[0]);
    EXPECT_EQ(findIncludeRecord(table, "C.CH"), &table[2]);
    EXPECT_EQ(findIncludeRecord(table, "D.CH"), nullptr);
    TranslateList translates;
    CONVADDINCLUDE(translates, "STD.CH", table);
    EXPECT_TRUE(translates.empty());
}

TEST(IncludeRecords, EachHeaderIsTakenOnceDepthFirst) {
    const IncludeTable table = diamondWithCycle();
    TranslateList translates;
    BadDefines bad;
    FieldList fields;
    // The type of the list selects what is collected: translates, bad defines or fields. The walk
    // through the headers is the same for all three.
    CONVADDINCLUDE(translates, "A.CH", table);
    CONVADDINCLUDE(bad, "A.CH", table);
    CONVADDINCLUDE(fields, "A.CH", table);
    // The walk goes A, B, then C through B. C leads back to A, and A names C again, but both are
    // already taken. C's own entry for A is dropped because the list has it.
    EXPECT_EQ(translates, (TranslateList{{"A", "1"}, {"B", "2"}, {"C", "3"}}));
    EXPECT_EQ(bad, (BadDefines{"BAD_A", "BAD_B"}));
    // The alias is split off the FIELD line: IN Orders gives the second part of the pair, and a
    // line without IN leaves it empty.
    EXPECT_EQ(fields, (FieldList{{"fa", ""}, {"fb", "Orders"}, {"fc", ""}}));
    // A second include of a nested header adds nothing the list has.
    CONVADDINCLUDE(translates, "B.CH", table);
    // This is a new walk, which reaches B, C and A once more, so here it is the comparison with
    // the list's entries that keeps the count at three.
    EXPECT_EQ(translates.size(), 3u);
}

class IncludeDeclarations : public kxtest::TranslatorTest {};

TEST_F(IncludeDeclarations, HeadersFirstInIncludeOrderThenTheFilesOwnLines) {
    const IncludeTable table = diamondWithCycle();
    const auto handle = kx::dos::fileCreate("T:\\OUT.TXT");
    {
        SourceWriter out(handle);
        ConvertedOutput converted(out);
        // C.CH was already reached through A.CH and NONE.CH has no record, so neither adds a line.
        const Lines includes = {"A.CH", "C.CH", "NONE.CH"};
        const Lines fields = {"FIELD own"};
        const Lines memvars = {"MEMVAR mine"};
        CONVADDDECLARATIONS(converted, includes, table, fields, memvars);
        // The writer has to hand over its lines while the handle is still open; the block then
        // ends the writer's life before fileClose.
        out.flush();
    }
    kx::dos::fileClose(handle);
    EXPECT_EQ(
        kxtest::crlfLines(kxtest::readFile(dir / "OUT.TXT")),
        (Lines{"FIELD fa", "MEMVAR ma", "FIELD fb IN Orders", "MEMVAR mb", "FIELD fc", "FIELD own", "MEMVAR mine"}));
}

TEST(FieldAdd, NamesCutToTenCharactersWithTheirAlias) {
    // The keyword may be shortened to FIEL, and tabs separate as blanks do. LONGFIELDNAME12 has 15
    // characters and keeps its first ten, LONGFIELDN. A keyword without names adds nothing.
    const std::pair<const char*, FieldList> cases[] = {
        {"FIELD A, B IN CUST", {{"A", "CUST"}, {"B", "CUST"}}},
        {"FIELD LONGFIELDNAME12", {{"LONGFIELDN", ""}}},
        {"FIEL  X,Y", {{"X", ""}, {"Y", ""}}},
        {"FIELD\tA\tIN\tORD", {{"A", "ORD"}}},
        {"FIELD", {}},
        // A held line comes as written: indented, abbreviated, commented.
        {"   FIELD Name, City IN Cust   // customers", {{"Name", "Cust"}, {"City", "Cust"}}},
        {"\tFIEL Id && the key", {{"Id", ""}}},
    };
    for (const auto& [text, expected] : cases) {
        // The function adds to the list it is given, so each case needs a new one.
        FieldList list;
        CONVFIELDADD(list, text);
        EXPECT_EQ(list, expected) << text;
    }
}

TEST(SurroundedWord, WhiteSpaceOnBothSidesFirstThenTheFlags) {
    std::string matched;
    // Positions count from 1 and include the white space in front: in FIELD A IN B the word starts
    // at 9, but the match starts with the blank at 8.
    EXPECT_EQ(ATWITHSURROUNDINGWHITESPACE("IN", "FIELD A IN B", false, false, &matched), 8);
    EXPECT_EQ(matched, " IN ");
    EXPECT_EQ(ATWITHSURROUNDINGWHITESPACE("IN", "FIELD A\tIN B", false, false, &matched), 8);
    EXPECT_EQ(matched, "\tIN ");
    // IN has a blank before it but an S behind it, so there is no match: the answer is 0 and the
    // matched text is cleared.
    EXPECT_EQ(ATWITHSURROUNDINGWHITESPACE("IN", "FIELD INSIDE", false, false, &matched), 0);
    EXPECT_EQ(matched, "");
    EXPECT_EQ(ATWITHSURROUNDINGWHITESPACE("TO", "TO X", true, true, &matched), 1);
    EXPECT_EQ(matched, "TO ");
    // With the first flag set, TO is found at 3 inside GOTO, with no white space on either side.
    // The matched text may be left out of the call.
    EXPECT_EQ(ATWITHSURROUNDINGWHITESPACE("TO", "GOTO", true, false), 3);
    EXPECT_EQ(ATWITHSURROUNDINGWHITESPACE("TO", "SET X TO", false, true, &matched), 6);
    EXPECT_EQ(matched, " TO");
}

}  // namespace
}  // namespace korvex
