// Physical and logical lines read from small files: line ends, the
// end-of-file mark, long lines, blocks boundaries and continuations.
#include "translator/lines.h"

#include "platform/dos/drives.h"
#include "platform/dos/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace korvex {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A temporary directory reached as drive S:, where each test writes the
// source it reads.
class SourceFile : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kx-lines-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        ASSERT_TRUE(kx::dos::mapDrive('S', root_.string()));
    }
    void TearDown() override {
        if (handle_ > 0) kx::dos::fileClose(handle_);
        kx::dos::unmapDrive('S');
        fs::remove_all(root_);
    }
    // Writes the bytes as S:\SOURCE.PRG and opens it for reading.
    kx::dos::Handle open(const std::string& bytes) {
        if (handle_ > 0) kx::dos::fileClose(handle_);
        std::ofstream(root_ / "SOURCE.PRG", std::ios::binary) << bytes;
        handle_ = kx::dos::fileOpen(R"(S:\SOURCE.PRG)");
        EXPECT_GT(handle_, 0);
        return handle_;
    }
    // Every physical line until the end.
    Lines physicalLines(const std::string& bytes) {
        LineReader reader(open(bytes));
        Lines lines;
        while (!reader.atEnd()) lines.push_back(S_FREADLINE(reader));
        EXPECT_EQ(reader.readError(), 0);
        return lines;
    }

    fs::path root_;
    kx::dos::Handle handle_ = -1;
};

TEST_F(SourceFile, PhysicalLineEnds) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // clang-format off
    const Case cases[] = {
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\nB\n", {"A", "B"}},                // lone LF, as checked out on Unix
        {"A\nB\r\nC", {"A", "B", "C"}},
        {"A\r\nB", {"A", "B"}},                // last line without an end
        {"A\r\nB  \t", {"A", "B  \t"}},        // exactly the bytes that are there
        {"A\r\n\r\n\nB", {"A", "", "", "B"}},
        {"A\rB\r\n", {"A\rB"}},                // a lone CR is an ordinary character
        {"A\r\r\n", {"A\r"}},
        {"X\r", {"X\r"}},
        {"\r\n", {""}},
        {"", {}},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(physicalLines(c.bytes), c.lines) << ::testing::PrintToString(c.bytes);
}

TEST_F(SourceFile, ReadingAtTheEndGivesAnEmptyLine) {
    LineReader reader(open("ONLY\r\n"));
    EXPECT_EQ(S_FREADLINE(reader), "ONLY");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(S_FREADLINE(reader), "");
    EXPECT_EQ(READLINE(reader), "");
    EXPECT_TRUE(reader.atEnd());
}

TEST_F(SourceFile, LongLinesComeBackWhole) {
    const std::string thousand(1000, 'x');
    EXPECT_EQ(physicalLines("A\r\n" + thousand + "\r\nB"), (Lines{"A", thousand, "B"}));

    // several blocks long, and without an end
    const std::string huge(3 * LineReader::kBlockSize + 17, 'y');
    EXPECT_EQ(physicalLines(huge + "\nZ\n" + huge), (Lines{huge, "Z", huge}));
}

TEST_F(SourceFile, LineEndsAcrossBlockBoundaries) {
    const std::size_t block = LineReader::kBlockSize;
    // CR as the block's last byte, its LF as the next block's first
    const std::string first(block - 1, 'a');
    EXPECT_EQ(physicalLines(first + "\r\nNEXT\r\n"), (Lines{first, "NEXT"}));
    // the whole CR LF as the next block's first bytes
    const std::string full(block, 'b');
    EXPECT_EQ(physicalLines(full + "\r\nNEXT"), (Lines{full, "NEXT"}));
    // a line end as the block's last byte
    const std::string exact(block - 2, 'c');
    EXPECT_EQ(physicalLines(exact + "\r\n" + "NEXT"), (Lines{exact, "NEXT"}));
}

TEST_F(SourceFile, ReadLineDropsEndOfFileMarks) {
    struct Case {
        std::string bytes;
        std::string line;
    };
    // clang-format off
    const Case cases[] = {
        {"ABC\x1A", "ABC"},
        {"ABC  \x1A", "ABC"},
        {"A\x1A" "B\x1A\x1A", "AB"},
        {"\x1A", ""},
        {"ABC\t\x1A", "ABC\t"},    // only blanks are cut with the marks
        {"ABC  \r\n", "ABC  "},     // without a mark nothing is cut
    };
    // clang-format on
    for (const auto& c : cases) {
        LineReader reader(open(c.bytes));
        EXPECT_EQ(READLINE(reader), c.line) << ::testing::PrintToString(c.bytes);
    }
}

TEST_F(SourceFile, LogicalLines) {
    struct Case {
        std::string bytes;
        std::string line;
        Lines physical;
    };
    // clang-format off
    const Case cases[] = {
        {"A := 1 + ;\r\n    2\r\nNEXT", "A := 1 + 2", {"A := 1 + ;", "    2"}},
        {"A + ;   \r\nB", "A + B", {"A + ;   ", "B"}},
        {"A + ;\t \t\nB", "A + B", {"A + ;\t \t", "B"}},       // TABs after ";" continue too
        {"A ;\n\t\tB", "A B", {"A ;", "\t\tB"}},
        {"A ;\nB ;\r\nC\r\n", "A B C", {"A ;", "B ;", "C"}},
        // a comment that the ";" ends is dropped
        {"A := 1 && note;\r\nB", "A := 1 B", {"A := 1 && note;", "B"}},
        {"? X // see ;\nY", "? X Y", {"? X // see ;", "Y"}},
        {"X := F( A, // first ;\n   B )", "X := F( A, B )", {"X := F( A, // first ;", "   B )"}},
        // a ";" before a comment does not continue the line
        {"A + ; // note\r\nB", "A + ; // note", {"A + ; // note"}},
        {"A + ; && note\r\nB", "A + ; && note", {"A + ; && note"}},
        // "//" inside a literal is no comment to drop
        {"? \"http://x\" + ;\n\"y\"", "? \"http://x\" + \"y\"", {"? \"http://x\" + ;", "\"y\""}},
        {"? 'a && b' + && why ;\nC", "? 'a && b' + C", {"? 'a && b' + && why ;", "C"}},
        // each joined line loses the comment its own ";" ends, and only that
        {"A + && one;\n  B + // two ;\n  C", "A + B + C", {"A + && one;", "  B + // two ;", "  C"}},
        {"? \"a//b\" + ;\n  C // c ;\n  D", "? \"a//b\" + C D", {"? \"a//b\" + ;", "  C // c ;", "  D"}},
        {"A ;\n  'x && y' + ;\n  B", "A 'x && y' + B", {"A ;", "  'x && y' + ;", "  B"}},
        // a line of white space ends a continuation
        {"A ;\n   \nB", "A ", {"A ;", "   "}},
        // the end of the file ends a continuation
        {"A ;", "A ", {"A ;", ""}},
        {"A ;\r\nB\x1A", "A B", {"A ;", "B"}},
        {"PLAIN\r\n", "PLAIN", {"PLAIN"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        LineReader reader(open(c.bytes));
        std::string line;
        EXPECT_EQ(READLINESINCLUDINGCONTINUATION(reader, line), c.physical) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(line, c.line) << ::testing::PrintToString(c.bytes);
    }
}

TEST_F(SourceFile, WholeFileAsLogicalLines) {
    LineReader reader(open("FUNCTION MAIN\r\n  ? 1 + ;\r\n    2\r\nRETURN NIL\r\n\x1A"));
    Lines logical;
    while (!reader.atEnd()) {
        std::string line;
        READLINESINCLUDINGCONTINUATION(reader, line);
        logical.push_back(line);
    }
    EXPECT_EQ(logical, (Lines{"FUNCTION MAIN", "  ? 1 + 2", "RETURN NIL", ""}));
}

TEST_F(SourceFile, HandlePositionFollowsTheLinesRead) {
    const kx::dos::Handle h = open("AB\r\nCD\nEF");
    kx::dos::fileSeek(h, 4);  // the reader starts where the handle stands
    {
        LineReader reader(h);
        EXPECT_EQ(reader.position(), 4);
        EXPECT_EQ(S_FREADLINE(reader), "CD");
        EXPECT_EQ(reader.position(), 7);
    }
    EXPECT_EQ(kx::dos::fileSeek(h, 0, kx::dos::seek_from::current), 7);
    LineReader again(h);
    EXPECT_EQ(S_FREADLINE(again), "EF");

    // A reader told where the handle stands reads from there and puts the
    // handle back after its last line as well.
    kx::dos::fileSeek(h, 4);
    {
        LineReader told(h, 4);
        EXPECT_EQ(S_FREADLINE(told), "CD");
        EXPECT_EQ(told.position(), 7);
    }
    EXPECT_EQ(kx::dos::fileSeek(h, 0, kx::dos::seek_from::current), 7);
}

TEST_F(SourceFile, UnreadableHandleEndsAtOnceWithAnError) {
    for (const bool told : {false, true}) {
        SCOPED_TRACE(told ? "position told" : "position asked");
        std::optional<LineReader> reader;
        if (told) reader.emplace(-1, 0);
        else reader.emplace(-1);
        EXPECT_TRUE(reader->atEnd());
        EXPECT_NE(reader->readError(), 0);
        std::string line = "old";
        EXPECT_EQ(READLINESINCLUDINGCONTINUATION(*reader, line), Lines{""});
        EXPECT_EQ(line, "");
    }
}

TEST_F(SourceFile, KeptBuffersHoldOnlyTheCurrentStatementsLines) {
    LineReader reader(open("A ;\r\n  B ;\r\n  C\r\nD\r\nE ;\r\nF"));
    std::string line;
    std::vector<std::string> physical;
    const std::pair<std::string, Lines> expected[] = {
        {"A B C", {"A ;", "  B ;", "  C"}}, {"D", {"D"}}, {"E F", {"E ;", "F"}}};
    for (const auto& [logical, lines] : expected) {
        const std::size_t n = READLINESINCLUDINGCONTINUATION(reader, line, physical);
        EXPECT_EQ(line, logical);
        EXPECT_EQ(Lines(physical.begin(), physical.begin() + std::ptrdiff_t(n)), lines);
    }
    EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace korvex
