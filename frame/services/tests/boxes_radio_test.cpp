// The message boxes and the radio-button codes.
#include "frame/services/boxes.h"
#include "frame/services/radio.h"
#include "platform/gui/dialog.h"
#include "tests/support/headless_session.h"

#include <gtest/gtest.h>

namespace korvex {
namespace {

// Drives the message boxes and the radio-button conversions in a headless session. The box test
// scripts the answers, lets each service add to the transcript and compares what was recorded. The
// radio tests share a fixture whose dialog supplies the buttons, and check both directions between
// a code and the pressed button.
TEST(Boxes, DefaultCaptionsKindsAndLinesJoinedByCrLf) {
    // Only questions use up an answer: two messages and an error come first, yet "yes" still
    // reaches the first S_YESNO.
    kxtest::HeadlessSession gui({"yes", "no"});
    S_MESSAGE(nullptr, "", std::vector<std::string>{"one", "two", "three"});
    S_MESSAGE(nullptr, "Info", std::vector<std::string>{"alone"});
    S_ERROR(nullptr, "", "bad");
    EXPECT_TRUE(S_YESNO(nullptr, "", "go on ?"));
    EXPECT_FALSE(S_YESNO(nullptr, "Warning", "really ?"));
    EXPECT_FALSE(S_YESNO(nullptr, "", "no answer left ?"));  // no answer: No
    auto boxes = gui.transcript().of("box");
    // A wrong count must end the test here, because the loop below indexes the expected rows by
    // the number of boxes.
    ASSERT_EQ(boxes.size(), 6u);
    // clang-format off
    const char* expected[][3] = {
        {"message", "Message", "one\r\ntwo\r\nthree"}, {"message", "Info", "alone"},
        {"error", "Error", "bad"},                      {"question", "Question", "go on ?"},
        {"question", "Warning", "really ?"},            {"question", "Question", "no answer left ?"},
    };
    // clang-format on
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i]["kind"], expected[i][0]);
        EXPECT_EQ(boxes[i]["caption"], expected[i][1]);
        EXPECT_EQ(kxtest::bytesOf(boxes[i]["text"]), expected[i][2]);
    }
}

class RadioTest : public ::testing::Test {
protected:
    // Declared before the dialog, so it is constructed first and destroyed last.
    kxtest::HeadlessSession gui;
    kx::gui::Dialog dialog{nullptr, "KORVEX", "CONVERTPARAMETERSDLG", false};
    kx::gui::RadioButton& a = dialog.get<kx::gui::RadioButton>("DECLAREMOVE");
    kx::gui::RadioButton& b = dialog.get<kx::gui::RadioButton>("DECLAREREMOVE");
    kx::gui::RadioButton& c = dialog.get<kx::gui::RadioButton>("DECLARECOMMENT");
    kx::gui::RadioButton& d = dialog.get<kx::gui::RadioButton>("DECLARELEAVE");
    // Gives a, b and c as three digits, so "010" means that only b is pressed; d is left out.
    std::string pressed() const {
        return std::string(a.pressed() ? "1" : "0") + (b.pressed() ? "1" : "0") + (c.pressed() ? "1" : "0");
    }
};

TEST_F(RadioTest, CodesToButtons) {
    struct Case {
        const char* code;
        bool withDefault;
        const char* pressed;
    } cases[] = {
        {"1", false, "100"}, {"2", true, "010"}, {"3", false, "001"},
        {"0", false, "000"}, {"0", true, "001"}, {"2 ", true, "001"},  // exact comparison only
    };
    for (const auto& k : cases) {
        // Starts each case with a pressed button, so that "000" proves the call released it.
        a.setPressed(true);
        CHR2RADIOBUTTONS(k.code, a, b, c, k.withDefault ? &c : nullptr);
        EXPECT_EQ(pressed(), k.pressed) << "code \"" << k.code << "\"";
    }
    // With false as the last argument the unmatched code "9" releases all three buttons, although
    // b is given as the default.
    CHR2RADIOBUTTONS("9", a, b, c, &b, false);
    EXPECT_EQ(pressed(), "000");
}

TEST_F(RadioTest, ButtonsToCodesIgnoreTheFourth) {
    CHR2RADIOBUTTONS("0", a, b, c);
    EXPECT_EQ(RADIOBUTTONS2CHR(a, b, c), "0");
    d.setPressed(true);
    EXPECT_EQ(RADIOBUTTONS2CHR(a, b, c, &d), "0");
    c.setPressed(true);
    EXPECT_EQ(RADIOBUTTONS2CHR(a, b, c, &d), "3");
    a.setPressed(true);
    EXPECT_EQ(RADIOBUTTONS2CHR(a, b, c, &d), "1");
}

}  // namespace
}  // namespace korvex
