// The AutoExit numbers belong to the program, not to a run: two runs in
// one program go on counting, as a second conversion started from the
// open shell window does.
#include "translator/driver.h"
#include "translator/tests/translator_fixture.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

using kxtest::crlfLines;

class AutoExitNumbers : public kxtest::TranslatorTest {
protected:
    // The number of the AutoExit procedure of each EXIT PROCEDURE line of
    // the converted file.
    std::vector<int> numbers(const std::string& name) {
        std::vector<int> found;
        constexpr std::string_view head = "PROCEDURE AutoExit";
        for (const auto& line : crlfLines(kxtest::readFile(dir / ("OUT/" + name))))
            if (line.starts_with(head)) found.push_back(std::stoi(line.substr(head.size())));
        return found;
    }
};

TEST_F(AutoExitNumbers, GoOnFromFileToFileAndFromRunToRun) {
    dir.write("SRC/A.PRG", "EXIT PROCEDURE One\r\nRETURN\r\nEXIT PROCEDURE Two\r\nRETURN\r\n");
    dir.write("SRC/B.PRG", "EXIT PROCEDURE Three()\r\nRETURN\r\n");
    dir.mkdir("OUT");

    CONVERTALL(nullptr, "T:\\SRC", "", "T:\\OUT");
    const std::vector<int> a = numbers("A.PRG");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1], a[0] + 1);
    EXPECT_EQ(numbers("B.PRG"), std::vector<int>{a[0] + 2});

    // The second run of the same program.
    CONVERTALL(nullptr, "T:\\SRC", "", "T:\\OUT");
    EXPECT_EQ(numbers("A.PRG"), (std::vector<int>{a[0] + 3, a[0] + 4}));
    EXPECT_EQ(numbers("B.PRG"), std::vector<int>{a[0] + 5});
}

}  // namespace
}  // namespace korvex
