// The headless backend: answers for boxes, the transcript, modal runs, the
// message loop, the shell window, and the hooks of the lower platform.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>

#include "platform/dos/process.h"
#include "platform/dos/tone.h"
#include "platform/error/error.h"
#include "platform/gui/driver.h"
#include "platform/gui/gui.h"
#include "platform/gui/headless.h"
#include "platform/gui/tests/support.h"
#include "platform/gui/transcript.h"

namespace kx::gui {
namespace {

using kxtest::bytesOf;
using kxtest::fixtureDialog;
using kxtest::fixtureScript;
using kxtest::readTranscript;
using kxtest::TempDir;

// Drives the headless backend through boxes, dialogs, modal runs, the message loop and the shell
// window, then compares what was recorded or printed with what is expected. A transcript test
// calls start, acts, and calls events last, because events closes the file before parsing it. The
// application object, the modal hooks and the program start hook are shared by the whole process,
// so a test that sets a hook clears it again before it ends.
class HeadlessTest : public ::testing::Test {
protected:
    // An answers file is written only when answers is not empty; otherwise answersFile stays unset
    // and yes alone decides the questions.
    void start(const std::string& answers = {}, bool yes = false) {
        HeadlessOptions o;
        if (!answers.empty()) o.answersFile = dir.write("answers.txt", answers);
        o.yes = yes;
        o.transcriptFile = dir.file("transcript.jsonl");
        o.terminal = nullptr;
        startHeadless(o);
    }
    // Ends the recording: once the file is closed, further events are dropped, so call this after
    // the last action that should be counted.
    std::vector<nlohmann::json> events() {
        transcript::close();
        return readTranscript(dir.file("transcript.jsonl"));
    }
    void TearDown() override { transcript::close(); }
    TempDir dir;
};

// The issue's own example: a box, its answer, and progress lines drawn in
// the order they happened, with the byte rule for texts.
TEST_F(HeadlessTest, TranscriptHoldsBoxAnswerAndLinesInOrder) {
    start("yes\n");
    {
        // The block ends the dialog's life before the events are read. The expected count of 7
        // also shows that the destructor adds no second close event after destroy().
        Dialog progress(nullptr, fixtureDialog("CANVAS"), false);
        progress.setName("PROGRESSWIN1");
        progress.show();
        progress.drawText({8, 185}, "Converting CUST.PRG");
        bool yes = questionBox("Overwrite C:\\OUT\\CUST.PRG?\r\nIt exists.", "Question", &progress);
        EXPECT_TRUE(yes);
        // The blank after \x7f is needed: a hex escape takes every hex digit that follows, so a
        // "d" directly behind it would become part of the number.
        progress.drawText({8, 170}, "Gr\x81\xe9 \x7f done");
        progress.eraseCanvas();
        messageBox("Halted - Conversion halted");
        progress.destroy();
    }
    auto e = events();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0],
              nlohmann::json::parse(R"({"event":"open","window":"PROGRESSWIN1","caption":"Conversion Progress"})"));
    EXPECT_EQ(e[1], nlohmann::json::parse(
                        R"({"event":"draw","window":"PROGRESSWIN1","x":8,"y":185,"text":"Converting CUST.PRG"})"));
    EXPECT_EQ(e[2]["event"], "box");
    EXPECT_EQ(e[2]["kind"], "question");
    EXPECT_EQ(e[2]["caption"], "Question");
    EXPECT_EQ(e[2]["text"], "Overwrite C:\\OUT\\CUST.PRG?\r\nIt exists.");
    EXPECT_EQ(e[2]["answer"], "yes");
    EXPECT_EQ(e[3]["y"], 170);
    // bytesOf turns the decoded characters back into single bytes, so 0x81, 0xE9 and 0x7F must
    // come through unchanged.
    EXPECT_EQ(bytesOf(e[3]["text"]), "Gr\x81\xe9 \x7f done");
    EXPECT_EQ(e[4], nlohmann::json::parse(R"({"event":"erase","window":"PROGRESSWIN1"})"));
    EXPECT_EQ(e[5]["kind"], "message");
    EXPECT_EQ(e[5]["caption"], "Message");
    EXPECT_EQ(e[5]["answer"], "ok");
    EXPECT_EQ(e[6], nlohmann::json::parse(R"({"event":"close","window":"PROGRESSWIN1"})"));
}

TEST_F(HeadlessTest, TranscriptLinesAreRawJsonWithLatin1Bytes) {
    start();
    // One text with all three treatments: a byte above 127, control characters with short escapes,
    // and quotes that need a backslash.
    errorBox("\xe9\r\n\"q\"", "Error");
    transcript::close();
    std::ifstream in(dir.file("transcript.jsonl"), std::ios::binary);
    std::string line;
    std::getline(in, line);
    // Compared as raw text because a JSON parser would accept other spellings of the same string.
    // The byte 0xE9 must appear as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(
        line,
        "{\"event\":\"box\",\"kind\":\"error\",\"caption\":\"Error\",\"text\":\"\xc3\xa9\\r\\n\\\"q\\\"\",\"answer\":\"ok\"}");
}

// Who answers: the answer script first (questions take yes/no lines, boxes
// with OK take an "ok" line only when it is next), then --yes, else No.
TEST_F(HeadlessTest, AnswersByScriptYesOrNo) {
    // One showBox call is made for each entry of boxes, and answers holds the expected names in
    // the same order.
    struct Case {
        const char* script;
        bool yes;
        std::vector<BoxKind> boxes;
        std::vector<const char*> answers;
    };
    using K = BoxKind;
    // In the third case the script's two lines serve the first two questions; the third finds no
    // line left and, without yes, gets "no". In the fourth the script also runs out, but yes is
    // set, so the second question gets "yes".
    const Case cases[] = {
        {"", false, {K::question, K::question}, {"no", "no"}},
        {"", true, {K::question, K::message}, {"yes", "ok"}},
        {"yes\nno\n", false, {K::question, K::question, K::question}, {"yes", "no", "no"}},
        {"yes\n", true, {K::question, K::question}, {"yes", "yes"}},
        {"ok\nno\n", false, {K::message, K::question}, {"ok", "no"}},
        {"yes\n", false, {K::error, K::question}, {"ok", "yes"}},  // a box with OK takes no "yes"
        {"# a comment\n\n  YES \r\n", false, {K::question}, {"yes"}},
        {"ok\n", false, {K::question}, {"no"}},  // an "ok" for a question counts as No
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The backend is started afresh for each case, so script lines left unused by one case do
        // not answer the boxes of the next.
        start(c.script, c.yes);
        std::vector<std::string> got;
        for (K k : c.boxes) got.push_back(answerName(showBox({nullptr, k, BoxIcon::none, "C", "T"})));
        EXPECT_EQ(got, std::vector<std::string>(c.answers.begin(), c.answers.end()));
    }
}

// On an interactive terminal a question waits for y/yes or n/no, asking
// again after anything else; the end of input answers No.
TEST_F(HeadlessTest, QuestionsAskTheTerminalWhenInteractive) {
    struct Case {
        const char* typed;
        Answer answer;
    };
    // "maybe" and the empty line are both asked again before "NO" counts. The empty input stands
    // for end of input. Case and surrounding blanks do not matter.
    const Case cases[] = {
        {"y\n", Answer::yes}, {"maybe\n\nNO\n", Answer::no}, {"", Answer::no}, {"  Yes \n", Answer::yes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::istringstream typed(c.typed);
        // Setting a stream's buffer also clears its error state, so the end of input reached in
        // the third case does not stop the fourth from reading.
        std::streambuf* saved = std::cin.rdbuf(typed.rdbuf());
        HeadlessOptions o;
        o.terminal = nullptr;
        o.interactive = true;
        startHeadless(o);
        Answer a = showBox({nullptr, BoxKind::question, BoxIcon::question, "Question", "Go on?"});
        // Must happen before typed goes out of scope at the end of this pass, or std::cin would
        // keep a pointer to a destroyed buffer.
        std::cin.rdbuf(saved);
        EXPECT_EQ(a, c.answer);
    }
}

TEST_F(HeadlessTest, BadAnswerScriptOrTranscriptStopsWithAMessage) {
    HeadlessOptions o;
    o.terminal = nullptr;
    o.answersFile = dir.write("bad.txt", "yes\nmaybe\n");
    try {
        startHeadless(o);
        // Reached only if startHeadless accepted the bad script.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 2: \"maybe\" is not yes, no or ok"), std::string::npos) << e.what();
    }
    o.answersFile = dir.file("missing.txt");
    EXPECT_THROW(startHeadless(o), std::runtime_error);
    // With the answers path cleared, the last throw can come only from the transcript path.
    o.answersFile.clear();
    // Opening a file for writing creates no directories, so a path below a missing one cannot be
    // opened.
    o.transcriptFile = dir.file("no/such/dir/t.jsonl");
    EXPECT_THROW(startHeadless(o), std::runtime_error);
}

// Progress lines and message boxes are the output; error boxes, failures
// and questions the diagnostics, every line after the program's name. A
// question answered No for want of an answer says how to answer it.
TEST_F(HeadlessTest, BoxesAndProgressLinesGoToTheirStreams) {
    // Reads back what was written. The rewind is needed because the position stands at the end
    // after writing, and C requires a reposition between writing and reading the same stream. It
    // also closes the file, so each stream can be read once.
    auto text = [](std::FILE* f) {
        std::rewind(f);
        char buf[1024] = {};
        std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        return std::string(buf, n);
    };
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    HeadlessOptions o;
    o.terminal = out;
    o.diagnostics = err;
    o.program = "prog";
    startHeadless(o);
    {
        Dialog w(nullptr, fixtureDialog("CANVAS"), false);
        // The window is never shown, yet its drawn text still reaches the terminal stream, without
        // a caption or program name.
        w.drawText({8, 185}, "Phase one");
        messageBox("Done.", "Info");
        errorBox("No such file");
        // Its caption is "Message", like a plain message box, but it goes to the diagnostics: the
        // call made decides the stream, not the caption.
        failureMessageBox("Disk full - halted");
        // The CR LF splits the text into two output lines, each with its own "prog: " prefix; only
        // the first carries the caption.
        questionBox("Go on?\r\nReally?", "Question");
    }
    EXPECT_EQ(text(out), "Phase one\nInfo: Done.\n");
    EXPECT_EQ(text(err),
              "prog: Error: No such file\n"
              "prog: Message: Disk full - halted\n"
              "prog: Question: Go on?\n"
              "prog: Really?\n"
              "prog:   no (the default: --yes answers Yes, --answers FILE answers from a file)\n");
}

TEST_F(HeadlessTest, DialogOpenEventCarriesItsFields) {
    start();
    Dialog d(nullptr, fixtureDialog("PARAMS"), false);
    // The field is expected back as "C:\SRC": this edit control turns its text to upper case.
    d.get<Edit>("SOURCEPATH").setText("c:\\src");
    d.get<CheckBox>("IMPORTAPP").setChecked(true);
    d.get<ListBox>("FORMATS").addItem("GDD");
    // Item numbers start at 1, so this selects the item just added, and the open event reports its
    // text, "GDD".
    d.get<ListBox>("FORMATS").setCurrentItemNo(1);
    // The values are set before this call because the open event carries the fields as they stand
    // when the dialog is first shown.
    d.show();
    d.show();  // shown again: no second open
    auto e = events();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]["window"], "PARAMS");
    EXPECT_EQ(e[0]["fields"]["SOURCEPATH"], "C:\\SRC");
    EXPECT_EQ(e[0]["fields"]["IMPORTAPP"], "1");
    EXPECT_EQ(e[0]["fields"]["FORMATS"], "GDD");
    EXPECT_EQ(e[0]["fields"]["NOTES"], "Notes");
    EXPECT_FALSE(e[0]["fields"].contains("BEGINBUTTON"));  // buttons show no value
}

TEST_F(HeadlessTest, ModalRunDrivenByTheFrontEnd) {
    start();
    // Registered before showModal, since the hook runs during the modal run and plays the user's
    // part.
    onModal("PARAMS", [](Dialog& d) {
        drive::type(d, "PREFIX", "abc");
        // The button is found here by its caption, ampersand included, while onButton below uses
        // its control name.
        drive::press(d, "&Begin Conversion");
    });
    Dialog d(nullptr, fixtureDialog("PARAMS"), true);
    // The value given to endDialog becomes the result of showModal, here 7.
    d.onButton("BEGINBUTTON", [&] { d.endDialog(7); });
    EXPECT_EQ(d.showModal(), 7);
    EXPECT_TRUE(d.destroyed());
    // The controls can still be read after the dialog is destroyed, so a caller may collect the
    // input once showModal returns.
    EXPECT_EQ(d.get<Edit>("PREFIX").text(), "abc");
    // An empty function removes the hook; left in place it would also drive later PARAMS dialogs
    // in this process.
    onModal("PARAMS", {});
    auto e = events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]["event"], "open");
    EXPECT_EQ(e[1]["event"], "close");
}

TEST_F(HeadlessTest, ModalRunEndsByPostedWorkOrAsClosed) {
    start();
    {  // a dialog that posts its work to itself, as the copy dialog does
        Dialog d(nullptr, fixtureDialog("CANVAS"), true);
        int steps = 0;
        // Posted before the modal run starts, so it waits in the queue until showModal processes
        // it. It then posts a second piece of work, which the same run must also pick up: steps
        // reaches 2 before endDialog(1).
        Application::instance().post([&] {
            ++steps;
            Application::instance().post([&] {
                ++steps;
                d.endDialog(1);
            });
        });
        EXPECT_EQ(d.showModal(), 1);
        EXPECT_EQ(steps, 2);
    }
    {  // nobody drives it: it ends as if closed, never hangs
        Dialog d(nullptr, fixtureDialog("CANVAS"), true);
        EXPECT_EQ(d.showModal(), 0);
    }
    {  // an unhandled Cancel ends a modal dialog with 0
        onModal("PARAMS", [](Dialog& d) { drive::press(d, "Cancel"); });
        Dialog d(nullptr, fixtureDialog("PARAMS"), true);
        EXPECT_EQ(d.showModal(), 0);
        onModal("PARAMS", {});
    }
    {  // a close request during the run
        onModal("CANVAS", [](Dialog& d) { d.postClose(); });
        Dialog d(nullptr, fixtureDialog("CANVAS"), true);
        EXPECT_EQ(d.showModal(), 0);
        onModal("CANVAS", {});
    }
}

TEST_F(HeadlessTest, MessageLoopPostsTimersAndQuit) {
    start();
    Application& app = Application::instance();
    std::vector<std::string> log;
    // nothing to do: the loop ends by itself
    EXPECT_EQ(app.exec(), 0);

    Dialog w(nullptr, fixtureDialog("CANVAS"), false);
    int ticks = 0;
    // The running timer keeps exec going after the queue is empty. The third tick calls quit(4),
    // and 4 becomes the result of exec.
    int timer = w.startTimer(1, [&] {
        log.push_back("tick");
        if (++ticks == 3) app.quit(4);
    });
    // Posted after the timer was started, but expected in the log ahead of the first tick.
    app.post([&] { log.push_back("posted"); });
    EXPECT_EQ(app.exec(), 4);
    w.stopTimer(timer);
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "tick", "tick", "tick"}));
    // With the timer stopped and the queue empty there is nothing to process, which is reported as
    // false.
    EXPECT_FALSE(app.processOne());
}

TEST_F(HeadlessTest, PostedCloseAndAdoptedWindowsAreFreed) {
    start();
    Application& app = Application::instance();
    // Lets the test decide whether a close request is granted, through the queryClose override.
    class Refusing : public Dialog {
    public:
        Refusing() : Dialog(nullptr, fixtureDialog("CANVAS"), false) {}
        bool allow = false;

    protected:
        bool queryClose() override { return allow; }
    };
    // The application owns the window from here on, and w is only a reference to it. After the
    // granted close w dangles, so from then on only the token may be used.
    auto& w = app.adopt(std::make_unique<Refusing>());
    // A weak pointer shows whether the window still exists without touching it.
    std::weak_ptr<bool> alive = w.aliveToken();
    w.show();
    // The request is only queued; it is carried out by the exec that follows.
    w.postClose();
    app.exec();
    EXPECT_FALSE(alive.expired());  // refused
    w.allow = true;
    w.postClose();
    app.exec();
    EXPECT_TRUE(alive.expired());  // closed, destroyed and freed
    auto e = events();
    // One open and one close: the refused request leaves no event.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1]["event"], "close");
}

TEST_F(HeadlessTest, PointerChangesOnce) {
    start();
    Application& app = Application::instance();
    app.setPointer(Pointer::hourglass);
    // Setting the shape that is already shown writes nothing, so three calls give two events.
    app.setPointer(Pointer::hourglass);
    app.setPointer(Pointer::arrow);
    auto e = events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0], nlohmann::json::parse(R"({"event":"pointer","shape":5})"));
    EXPECT_EQ(e[1]["shape"], 0);
}

TEST_F(HeadlessTest, TonesStartsAndErrorsOfTheLowerPlatform) {
    start();
    kx::dos::tone(200, 1);
    kx::dos::tone(600, 18);
    // The start event is written with this hook in place too, and it holds the command but not the
    // second argument of startProgram.
    kx::dos::setStartHook([](const kx::dos::ProgramStart&) { return 33; });
    kx::dos::startProgram("WINHELP.EXE KORVEX.HLP", 5);
    kx::dos::setStartHook(nullptr);
    kx::Error err;
    err.genCode = kx::gencode::kOpen;
    err.subSystem = "DBFNTX";
    err.description = "Open error";
    // The default handler reports the error as an error box, which is why the last event is a box
    // and not a kind of its own.
    kx::defaultHandler(err);
    auto e = events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0], nlohmann::json::parse(R"({"event":"tone","hz":200,"duration":1})"));
    EXPECT_EQ(e[1]["hz"], 600);
    EXPECT_EQ(e[2], nlohmann::json::parse(R"({"event":"start","command":"WINHELP.EXE KORVEX.HLP"})"));
    EXPECT_EQ(e[3]["event"], "box");
    EXPECT_EQ(e[3]["kind"], "error");
    EXPECT_EQ(e[3]["caption"], "Error");
    EXPECT_NE(e[3]["text"].get<std::string>().find("Open error"), std::string::npos);
}

TEST_F(HeadlessTest, ShellMenuCommandsAndAccelerators) {
    start();
    ShellWindow shell;
    auto menu = std::make_unique<Menu>(fixtureScript(), "SHELLMENU");
    // Registration succeeds only for an id that the menu resource contains, so 9999 below is
    // refused.
    EXPECT_TRUE(menu->registerItem(7129, "_FILE", "File"));
    EXPECT_TRUE(menu->registerItem(7130, "FILEOPEN", "Convert", "Convert an application", "FileOpen"));
    EXPECT_TRUE(menu->registerItem(7131, "FILEEXIT", "Exit", "End of application", "File_Exit"));
    EXPECT_TRUE(menu->registerItem(7134, "HELPABOUT", "About...", "About Application"));
    EXPECT_FALSE(menu->registerItem(9999, "NOTHING", "Nothing"));
    EXPECT_FALSE(menu->registerItem(0, "HELP", "Help"));  // the Help popup has no id
    menu->setAccelerator(std::make_unique<Accelerator>(fixtureScript(), "SHELLMENU"));
    // Item names are looked up without regard to case. This must come before setMenu, which takes
    // the menu and leaves the pointer null.
    EXPECT_EQ(menu->itemByName("fileopen")->description, "Convert an application");
    shell.setMenu(std::move(menu));
    shell.setIcon(std::make_unique<Icon>(fixtureScript(), "SHELLICON"));
    shell.enableStatusBar(true);
    shell.setCaption("Korvex");

    std::vector<std::string> ran;
    // Handlers are tied to the registered item name, so key, menu choice and numeric command all
    // end in the same function.
    shell.onCommand("FILEOPEN", [&] { ran.push_back("open"); });
    shell.onCommand("FILEEXIT", [&] { ran.push_back("exit"); });
    drive::key(shell, "Ctrl+C");
    drive::key(shell, "alt+f4");
    drive::menu(shell, "FileOpen");
    EXPECT_TRUE(shell.command(7131));
    EXPECT_FALSE(shell.command(7134));  // registered but nobody handles it
    // A key with no accelerator, or a menu item that was never registered, throws instead of being
    // ignored, so a mistyped step fails its test.
    EXPECT_THROW(drive::key(shell, "Ctrl+Q"), std::invalid_argument);
    EXPECT_THROW(drive::menu(shell, "HELPINDEX"), std::invalid_argument);
    // In order: Ctrl+C opens, alt+f4 exits, the menu choice opens, and command 7131 exits.
    EXPECT_EQ(ran, (std::vector<std::string>{"open", "exit", "open", "exit"}));
    EXPECT_THROW(Icon(fixtureScript(), "NOICON"), std::out_of_range);
    EXPECT_THROW(Menu(fixtureScript(), "NOMENU"), std::out_of_range);
}

}  // namespace
}  // namespace kx::gui
