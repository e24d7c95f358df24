// Export files: the signature test, the round trip of any bytes, and the
// malformed files that must come back as errors.
#include "platform/repos/aef.h"

#include <gtest/gtest.h>

namespace kx::repos {
namespace {

// Checks the export format from both ends: hasExportSignature looks for the marker text,
// writeExport turns an ExportFile into bytes, and parseExport turns bytes back into an ExportFile
// or answers a code with a reason. Good files must come back unchanged, whatever bytes their texts
// hold. Bad input is tried as hand-made cases, as every shortened form of a good file and as
// single changed bytes, and must end in an error code where it cannot be read.
TEST(ExportSignature, SitsAtOffsetEightInAnyCase) {
    // The marker has 29 characters and starts after 8 bytes of any content, so 8 + 29 = 37 bytes
    // is the shortest match and 36 must fail. Letter case does not count, but the offset does: the
    // same text at offset 7 is refused.
    struct Case {
        const char* name;
        std::string bytes;
        bool expected;
    } cases[] = {
        {"our header", "KXAEF001CA-VO Application Export File\r\n", true},
        {"upper case, other first bytes", "12345678CA-VO APPLICATION EXPORT FILE", true},
        {"exactly 37 bytes", std::string("........") + "ca-vo application export file", true},
        {"one byte short", std::string("........") + "CA-VO APPLICATION EXPORT FIL", false},
        {"at offset 7", std::string(".......") + "CA-VO APPLICATION EXPORT FILE.", false},
        {"empty", "", false},
        {"other text", "KXAEF001CA-VO Application Import File\r\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(hasExportSignature(c.bytes), c.expected) << c.name;
}

TEST(ExportFormat, WritesAndReadsBackEveryByte) {
    ExportFile file;
    file.application = "Korvex Library";
    file.debug = true;
    file.executable = "C:\\CAVO\\BIN\\KX.EXE";
    file.libraries = {"DBF Classes", "System Classes"};
    file.udcs = {{"C:\\OUT\\KORVEX.UDC", "#command FOO => Bar()\r\n"}};
    // This source text holds lines that look like records, "End" and "Module X 3", so it survives
    // only if the reader goes by the byte count and not by lines. The length is given because the
    // text contains a zero byte: 25 written characters plus the literal's own closing zero make
    // 26.
    std::string awkward("line\r\nEnd\r\nModule X 3\r\n\0\xff", 26);
    file.modules = {{"KXServer", "CLASS KXServer INHERIT DBServer\r\n"}, {"Awkward Module", awkward}, {"Empty", ""}};

    std::string bytes = writeExport(file);
    EXPECT_TRUE(hasExportSignature(bytes));
    ParsedExport parsed = parseExport(bytes);
    // The reason is printed when parsing fails, and the assertion stops the test before the file's
    // content is used.
    ASSERT_EQ(parsed.code, code::ok) << parsed.reason;
    EXPECT_EQ(parsed.file.application, file.application);
    EXPECT_TRUE(parsed.file.debug);
    EXPECT_EQ(parsed.file.executable, file.executable);
    EXPECT_EQ(parsed.file.libraries, file.libraries);
    ASSERT_EQ(parsed.file.udcs.size(), 1u);
    EXPECT_EQ(parsed.file.udcs[0].name, file.udcs[0].name);
    EXPECT_EQ(parsed.file.udcs[0].content, file.udcs[0].content);
    // The size is asserted first because the loop below indexes three modules. The last one is
    // empty, which must come back as an empty source and not as a missing module.
    ASSERT_EQ(parsed.file.modules.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(parsed.file.modules[i].name, file.modules[i].name);
        EXPECT_EQ(parsed.file.modules[i].source, file.modules[i].source);
    }
}

TEST(ExportFormat, AcceptsBareLineFeeds) {
    // The count 2 covers just "ab"; the line feed after it ends the block and is no part of the
    // source.
    ParsedExport parsed = parseExport("KXAEF001CA-VO Application Export File\nApplication A\nModule M 2\nab\nEnd\n");
    ASSERT_EQ(parsed.code, code::ok) << parsed.reason;
    ASSERT_EQ(parsed.file.modules.size(), 1u);
    EXPECT_EQ(parsed.file.modules[0].source, "ab");
}

TEST(ExportFormat, MalformedFilesAreErrors) {
    // Ends with its line end, so a case that appends to it starts at the first record and fails
    // for that record, not for the header.
    const std::string head = "KXAEF001CA-VO Application Export File\r\n";
    // Three of the count cases differ in kind. "Module M 500" has only 10 bytes after its line.
    // Twenty nines are more than 64 bits can hold, so the number itself must be refused. "Module M
    // 1" takes the "a" of "abc" and then finds "b" where a line end has to be.
    struct Case {
        const char* name;
        std::string bytes;
        Code expected;
        // clang-format off
    } cases[] = {
        {"no signature", "just some text that is long enough to hold one\r\n", code::not_aef},
        {"short file", "KXAEF001CA-VO", code::not_aef},
        {"signature, other format", "ABCDEFGHCA-VO APPLICATION EXPORT FILE\r\nApplication A\r\nEnd\r\n",
         code::aef_damaged},
        {"header without line end", "KXAEF001CA-VO Application Export File", code::aef_damaged},
        {"nothing after the header", head, code::aef_damaged},
        {"no End", head + "Application A\r\n", code::aef_damaged},
        {"End without line end", head + "Application A\r\nEnd", code::aef_damaged},
        {"Module before Application", head + "Module M 0\r\n\r\nApplication A\r\nEnd\r\n", code::aef_damaged},
        {"two Applications", head + "Application A\r\nApplication B\r\nEnd\r\n", code::aef_damaged},
        {"empty application name", head + "Application \r\nEnd\r\n", code::aef_damaged},
        {"count beyond the end", head + "Application A\r\nModule M 500\r\nabc\r\nEnd\r\n", code::aef_damaged},
        {"count of 20 digits", head + "Application A\r\nModule M 99999999999999999999\r\nEnd\r\n",
         code::aef_damaged},
        {"count not a number", head + "Application A\r\nModule M 1x\r\nab\r\nEnd\r\n", code::aef_damaged},
        {"no count", head + "Application A\r\nModule M\r\nEnd\r\n", code::aef_damaged},
        {"block not followed by a line end", head + "Application A\r\nModule M 1\r\nabc\r\nEnd\r\n",
         code::aef_damaged},
        {"module twice", head + "Application A\r\nModule M 0\r\n\r\nModule M 0\r\n\r\nEnd\r\n", code::aef_damaged},
        {"library twice", head + "Application A\r\nLibrary L\r\nLibrary L\r\nEnd\r\n", code::aef_damaged},
        {"bad debug flag", head + "Application A\r\nDebug 2\r\nEnd\r\n", code::aef_damaged},
        {"unknown record", head + "Application A\r\nResource R\r\nEnd\r\n", code::aef_damaged},
        {"bytes after End", head + "Application A\r\nEnd\r\nmore\r\n", code::aef_damaged},
    };
    // clang-format on
    for (const auto& c : cases) {
        ParsedExport parsed = parseExport(c.bytes);
        EXPECT_EQ(parsed.code, c.expected) << c.name;
        // A refusal must also say why, so the reason may not be empty for either error code.
        EXPECT_FALSE(parsed.reason.empty()) << c.name;
    }
}

TEST(ExportFormat, EveryCutOfAGoodFileIsAnError) {
    ExportFile file;
    file.application = "A";
    file.libraries = {"DBF"};
    file.modules = {{"M", "source\r\ncode\r\n"}};
    const std::string bytes = writeExport(file);
    // Runs from the empty string to the file without its last byte; the whole file is left out
    // because it is valid. The test asks only for some error, since a cut inside the first 37
    // bytes loses the signature and a later one leaves a damaged file.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_NE(parseExport(bytes.substr(0, n)).code, code::ok) << "cut at " << n;
    }
}

TEST(ExportFormat, AnyChangedByteGivesAnAnswerNotACrash) {
    ExportFile file;
    file.application = "A";
    file.debug = true;
    file.libraries = {"DBF"};
    file.udcs = {{"U", "#command X => Y\r\n"}};
    file.modules = {{"M", "source\r\n"}, {"N", "x"}};
    const std::string bytes = writeExport(file);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The values are picked to hit the format's structure: line ends and spaces that split
        // records in the wrong place, a digit that alters a count, a letter that breaks a number,
        // and a zero byte.
        for (char c : {'\0', '\n', '\r', ' ', '9', 'A'}) {
            // A new copy each time, so that at most one byte differs from the good file.
            std::string changed = bytes;
            changed[i] = c;
            Code result = parseExport(changed).code;
            // ok is allowed too, because a changed letter in a name or a source text still gives a
            // valid file, and the new value may equal the old one.
            EXPECT_TRUE(result == code::ok || result == code::not_aef || result == code::aef_damaged) << i;
        }
    }
}

}  // namespace
}  // namespace kx::repos
