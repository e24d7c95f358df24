// Output services: progress lines, the two report files, WRITE and the
// fatal stop.
#include "frame/services/output.h"
#include "platform/dos/errors.h"
#include "platform/error/error.h"
#include "platform/gui/window.h"
#include "tests/support/headless_session.h"
#include "tests/support/scratch_drive.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvex {
namespace {

// Runs the output services against a headless window session and a scratch drive, then reads back
// the transcript and the report files. Progress lines are drawn in their windows, while report
// lines are gathered and reach the files later, so a test that reads a file first issues a phase
// line, flushes or closes. Windows, report handles and the failed flag are state that the services
// keep between calls, which makes the order of calls matter in each test.
class OutputTest : public kxtest::ScratchDriveTest {
protected:
    void TearDown() override {
        OutputSession closes_everything;
        ScratchDriveTest::TearDown();
    }
    kxtest::HeadlessSession gui;
};

TEST_F(OutputTest, TwelveLinesPerWindowThenTheThirteenthClearsIt) {
    PROGRESS1NEW(nullptr);
    for (int i = 1; i <= 13; ++i) PROGRESS1("line " + std::to_string(i));
    PROGRESS1DESTROY();
    auto t = gui.transcript();
    std::vector<int> ys;
    for (const auto& e : t.of("draw")) ys.push_back(e["y"].get<int>());
    ASSERT_EQ(ys.size(), 13u);
    EXPECT_EQ(ys[0], 185);
    // The first and twelfth lines lie 185 - 20 = 165 apart, which is 15 for each of the eleven
    // steps between them.
    EXPECT_EQ(ys[11], 20);
    // The thirteenth line is back at the first position, after the single erase checked below.
    EXPECT_EQ(ys[12], 185);
    EXPECT_EQ(t.of("draw")[0]["x"].get<int>(), 8);
    EXPECT_EQ(t.of("erase").size(), 1u);
    EXPECT_EQ(t.of("draw")[12]["window"], "PROGRESSWIN1");
}

TEST_F(OutputTest, LogHoldsPhaseLinesPlainAndDetailLinesAfterATab) {
    PROGRESS2NEW(nullptr);
    PROGRESS1NEW(nullptr);
    INFOREPORTNEW("T:\\");
    PROGRESSREPORTNEW("T:\\");
    PROGRESS1("Phase");
    PROGRESS2("Detail");
    PROGRESS1("Next phase");
    INFOREPORT("\tA finding");
    // The finding was issued after the last phase line, so it is closing the report that sends it
    // to the file.
    INFOREPORTDESTROY();
    PROGRESSREPORTDESTROY();
    EXPECT_EQ(kxtest::readFile(dir / "KORVEX.LOG"),
              "Korvex Conversion Progress Report\r\n\r\nPhase\r\n\tDetail\r\nNext phase\r\n");
    EXPECT_EQ(kxtest::readFile(dir / "KORVEX.RPT"), "Korvex Conversion Information Report\r\n\r\n\tA finding\r\n");
    auto t = gui.transcript();
    // The tab before a detail line belongs to the log only; the window gets the bare text.
    EXPECT_EQ(t.drawn("PROGRESSWIN2"), std::vector<std::string>{"Detail"});
    EXPECT_EQ(t.drawn("PROGRESSWIN1"), (std::vector<std::string>{"Phase", "Next phase"}));
}

TEST_F(OutputTest, ReportThatCannotBeCreatedStopsWithItsMessage) {
    PROGRESS2NEW(nullptr);
    PROGRESS1NEW(nullptr);
    // Cleared first, so that the true value read after the stop can only come from the stop.
    PROCESSFAILED(false);
    try {
        // The directory does not exist on the scratch drive, which makes creating the report file
        // fail.
        INFOREPORTNEW("T:\\MISSING");
        FAIL() << "no fatal stop";
    } catch (const kx::FatalStop& stop) {
        EXPECT_EQ(stop.message(), "Cannot create KORVEX.RPT output report file");
    }
    EXPECT_EQ(PROCESSFAILED(), true);
    auto t = gui.transcript();
    ASSERT_EQ(t.of("box").size(), 1u);
    EXPECT_EQ(t.of("box")[0]["caption"], "Message");
    // The box adds " - Conversion halted" to the text; the exception and the progress window carry
    // the message without it.
    EXPECT_EQ(t.boxTexts()[0], "Cannot create KORVEX.RPT output report file - Conversion halted");
    EXPECT_EQ(t.drawn("PROGRESSWIN1"), std::vector<std::string>{"Cannot create KORVEX.RPT output report file"});
    std::vector<int> tones;
    for (const auto& e : t.of("tone")) tones.push_back(e["hz"].get<int>());
    EXPECT_EQ(tones, (std::vector<int>{200, 300, 400, 500, 600}));
    // No progress report was opened, so the stop's own line reaches the window without creating a
    // log.
    EXPECT_FALSE(std::filesystem::exists(dir / "KORVEX.LOG"));
}

TEST_F(OutputTest, FailedWriteStopsOnceWithTheDosErrorEvenWhenTheStopsOwnLogLineFails) {
    PROGRESS2NEW(nullptr);
    PROGRESS1NEW(nullptr);
    PROGRESSREPORTNEW("T:\\");
    // The log's handle goes bad behind the services' back.
    kx::dos::fileClose(progressReportHandle());
    // DOS error 6 is an invalid handle, the result of writing to the handle closed above.
    std::string expected = "Error (6, " + kx::dos::dosErrorText(6) + ") writing file";
    // A detail line is gathered; the phase line after it sends both out.
    EXPECT_NO_THROW(PROGRESS2("a detail line"));
    try {
        PROGRESS1("a phase line");
        FAIL() << "no fatal stop";
    } catch (const kx::FatalStop& stop) {
        EXPECT_EQ(stop.message(), expected);
    }
    auto boxes = gui.transcript().boxTexts();
    // The stop sends its message to the same broken log. Comparing with a single text proves that
    // this second failure opens no second box.
    EXPECT_EQ(boxes, std::vector<std::string>{expected + " - Conversion halted"});
}

// The report files are written in large pieces: lines go out at a phase
// line, at flushReports, when the files close, and whenever enough are
// gathered, each file's lines in the order issued.
TEST_F(OutputTest, ReportLinesGoOutAtPhaseLinesFlushesAndClosing) {
    PROGRESS2NEW(nullptr);
    PROGRESS1NEW(nullptr);
    INFOREPORTNEW("T:\\");
    PROGRESSREPORTNEW("T:\\");
    const auto log = [&] { return kxtest::readFile(dir / "KORVEX.LOG"); };
    const auto report = [&] { return kxtest::readFile(dir / "KORVEX.RPT"); };
    const std::string logHead = "Korvex Conversion Progress Report\r\n\r\n";
    const std::string reportHead = "Korvex Conversion Information Report\r\n\r\n";

    PROGRESS2("detail");
    INFOREPORT("\tnoted");
    // Even the heading is gathered with the lines, so both files are still empty here.
    EXPECT_EQ(log(), "");
    EXPECT_EQ(report(), "");
    // A phase line belongs to the log, yet it sends out the information report's gathered lines as
    // well.
    PROGRESS1("phase");
    EXPECT_EQ(log(), logHead + "\tdetail\r\nphase\r\n");
    EXPECT_EQ(report(), reportHead + "\tnoted\r\n");

    INFOREPORT("later");
    PROGRESS2("later");
    flushReports();
    EXPECT_EQ(report(), reportHead + "\tnoted\r\nlater\r\n");
    EXPECT_EQ(log(), logHead + "\tdetail\r\nphase\r\n\tlater\r\n");

    // Enough lines go out by themselves, whole lines only.
    const std::string line(100, 'x');
    std::size_t lines = 0;
    // Adds lines until the file grows beyond the heading and the two earlier lines, so the test
    // need not know how much is gathered before a piece goes out.
    while (report().size() == (reportHead + "\tnoted\r\nlater\r\n").size()) {
        INFOREPORT(line);
        // Bounds the loop, which would never end if gathered lines did not go out by themselves.
        ASSERT_LT(++lines, 10000u);
    }
    // The 15 bytes are "\tnoted\r\n" (8) and "later\r\n" (7). Each further line takes 100 + 2
    // bytes, so a remainder of 0 means that no line was cut.
    EXPECT_EQ((report().size() - reportHead.size() - 15) % (line.size() + 2), 0u);

    PROGRESS2("last");
    PROGRESSREPORTDESTROY();
    EXPECT_EQ(log(), logHead + "\tdetail\r\nphase\r\n\tlater\r\n\tlast\r\n");
    INFOREPORTDESTROY();
    // Closing must also send the lines still gathered when the loop ended, so every line counted
    // is now in the file.
    EXPECT_EQ(report().size(), reportHead.size() + 15 + lines * (line.size() + 2));
}

TEST_F(OutputTest, WriteToAFileNotOpenDoesNothing) {
    // Zero is what the report handle holds once closed, and a negative number stands for a failed
    // open.
    EXPECT_EQ(WRITE(0, "line"), 0);
    EXPECT_EQ(WRITE(-1, "line"), 0);
    EXPECT_TRUE(gui.transcript().of("box").empty());
}

TEST_F(OutputTest, DestroyServicesAreHarmlessTwiceAndUnopened) {
    INFOREPORTDESTROY();
    PROGRESSREPORTDESTROY();
    PROGRESS1DESTROY();
    PROGRESS2DESTROY();
    PROGRESS1NEW(nullptr);
    INFOREPORTNEW("T:\\");
    for (int i = 0; i < 2; ++i) {
        INFOREPORTDESTROY();
        PROGRESS1DESTROY();
    }
    EXPECT_EQ(infoReportHandle(), 0);
    EXPECT_EQ(progressWindow1(), nullptr);
    // PROGRESS1DESTROY ran three times, but only one window was ever created, so one close is
    // recorded.
    EXPECT_EQ(gui.transcript().of("close").size(), 1u);
}

TEST_F(OutputTest, ProgressWindowsStayUntilTheRunDestroysThem) {
    PROGRESS2NEW(nullptr);
    PROGRESS1NEW(nullptr);
    progressWindow1()->close();
    progressWindow2()->close();
    EXPECT_FALSE(progressWindow1()->destroyed());
    EXPECT_FALSE(progressWindow2()->destroyed());
    EXPECT_EQ(progressWindow1()->caption(), "Conversion Progress");
    EXPECT_EQ(progressWindow2()->caption(), "Conversion Progress Detail");
}

TEST(FailedRunFlag, AnswersThePreviousValueAndKeepsItWithoutArgument) {
    PROCESSFAILED(true);
    EXPECT_EQ(PROCESSFAILED(), true);
    EXPECT_EQ(PROCESSFAILED(), true);
    // Sets false but answers true, the value from before the call; the next line sees the change.
    EXPECT_EQ(PROCESSFAILED(false), true);
    EXPECT_EQ(PROCESSFAILED(), false);
}

}  // namespace
}  // namespace korvex
