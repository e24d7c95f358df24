// End-to-end: `korvex convert` with every converter on, over a small
// order-desk application written as 1990s Clipper 5 applications were
// (data/orderdesk: a header of defines, pseudo-functions, a
// #command and indented FIELD declarations; two programs with static
// arrays, SELECT/USE ... INDEX/SEEK, REPLACE alias->field, APPEND FROM,
// INDEX ON ... FOR, four-letter abbreviations, several statements on a
// line, macro aliases, names that begin with keywords, TAB-indented code
// and code outside any function). Every converted file and KORVEX.RPT are
// compared line by line with the reviewed output in expected/: each
// statement is either converted or left as written with a report line.
#include "tests/support/convert_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"
#include "tests/support/transcript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const fs::path kData = fs::path(KORVEX_SOURCE_DIR) / "tests" / "e2e" / "korvex" / "data" / "orderdesk";

TEST(OrderDesk, EveryStatementIsConvertedOrReported) {
    kxtest::TempDir drive, scratch;
    // The application as its user keeps it: headers and programs apart.
    const std::pair<const char*, const char*> inputs[] = {{"include", "INC"}, {"source", "SRC"}};
    for (const auto& [from, to] : inputs) {
        drive.mkdir(to);
        for (const auto& entry : fs::directory_iterator(kData / from))
            drive.write(std::string(to) + "/" + entry.path().filename().string(), kxtest::readFile(entry.path()));
    }

    kxtest::Transcript transcript;
    const auto result = kxtest::runConvert(
        KORVEX_EXE, drive, scratch,
        {"--what", "source", "--no-import", "--source", drive / "SRC", "--include", drive / "INC", "--output",
         drive.mkdir("OUT"), "--classes", "--dml", "1", "--alias-inference", "--workarea", "2", "--declarations", "1"},
        transcript);
    ASSERT_EQ(result.exitCode, 0) << result.output;

    for (const char* name : {"ORDERDSK.CH", "ORDERDSK.PRG", "CUSTLIST.PRG", "KORVEX.UDC", "KORVEX.RPT"}) {
        SCOPED_TRACE(name);
        // Written with CR LF; the reviewed copies are kept as plain text.
        const Lines converted = kxtest::crlfLines(kxtest::readFile(drive / (std::string("OUT/") + name)));
        const Lines expected = kxtest::textLines(kxtest::readFile(kData / "expected" / name));
        ASSERT_EQ(converted.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(converted[i], expected[i]) << "line " << i + 1;
    }
    // The second pass leaves no copy behind; the sources are not written.
    EXPECT_FALSE(fs::exists(drive / "OUT/ORDERDSK.$$$"));
    for (const auto& [from, to] : inputs)
        for (const auto& entry : fs::directory_iterator(kData / from))
            EXPECT_EQ(kxtest::readFile(drive / (std::string(to) + "/" + entry.path().filename().string())),
                      kxtest::readFile(entry.path()));
}

}  // namespace
