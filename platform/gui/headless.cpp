// The headless backend: plain objects, boxes answered from the answer
// script, --yes or the terminal, progress lines printed as they come.
#include "platform/gui/headless.h"
#include "platform/value/clipper.h"

#include <unistd.h>

#include <chrono>
#include <deque>
#include <map>
#include <stdexcept>
#include <thread>

#include "platform/gui/answers.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog.h"
#include "platform/gui/transcript.h"
#include "platform/gui/window.h"

namespace kx::gui {

namespace {

// Runs the GUI model without a screen: text drawn on a window goes to a stdio stream, boxes get
// their answers from the shared answer source, and a loop runs posted messages and timers. A modal
// run first calls the handler stored here under the dialog's upper-cased name, then works off what
// is due. startHeadless() sets up the answers and the transcript before it installs the backend.
// The map is created on first use, so handlers can be registered before any backend exists.
std::map<std::string, std::function<void(Dialog&)>>& modalHandlers() {
    static std::map<std::string, std::function<void(Dialog&)>> handlers;
    return handlers;
}

// ---- the backend ------------------------------------------------------------------

class HeadlessBackend;

class HeadlessWindowPeer : public WindowPeer {
public:
    HeadlessWindowPeer(HeadlessBackend& backend, Window& window) : backend_(backend), window_(window) {}
    void show() override {}
    void hide() override {}
    void setCaption(const std::string&) override {}
    void drawText(Point, const std::string& text) override;
    void erase() override {}
    Size canvasSize() const override;
    void runModal() override;
    // Only sets a flag; runModal() looks at it between messages, so the message that ends the
    // dialog runs to its end.
    void endModal() override { ended_ = true; }

private:
    HeadlessBackend& backend_;
    Window& window_;
    bool ended_ = false;
};

class HeadlessControlPeer : public ControlPeer {
public:
    void refresh() override {}
};

class HeadlessBackend : public Backend {
public:
    // The null test comes first because fileno() needs a real stream. The result is kept, so
    // isatty() is not asked again for each line.
    explicit HeadlessBackend(std::FILE* terminal)
        : terminal_(terminal), lineByLine_(terminal && ::isatty(::fileno(terminal)) == 1) {}
    const char* name() const override { return "headless"; }

    std::unique_ptr<WindowPeer> createWindowPeer(Window& window) override {
        return std::make_unique<HeadlessWindowPeer>(*this, window);
    }
    std::unique_ptr<ControlPeer> createControlPeer(Control&, WindowPeer&) override {
        return std::make_unique<HeadlessControlPeer>();
    }
    Answer showBox(const BoxRequest& request) override {
        return answers().next(request.kind, request.caption, request.text, request.failure);
    }
    void setPointer(Pointer) override {}

    int exec() override {
        while (!quit_) {
            if (processOne()) continue;
            // Nothing is due. With no timer left nothing would wake the loop, so it ends as if
            // quit, returning the code last set, or 0.
            if (!waitForTimer()) break;
        }
        // Cleared so that exec() can run again. A quit() made before exec() ends that run at once,
        // and messages still queued stay for the next one.
        quit_ = false;
        return code_;
    }
    void quit(int code) override {
        quit_ = true;
        code_ = code;
    }
    bool quitting() const { return quit_; }
    void post(std::function<void()> message) override { queue_.push_back(std::move(message)); }

    // Runs one message or one timer a call. Posted messages go first, so a due timer waits until
    // the queue is empty.
    bool processOne() override {
        if (!queue_.empty()) {
            // Taken off the queue before the call, since the message may post others or start a
            // modal run that comes back here; it must not be found again.
            auto fn = std::move(queue_.front());
            queue_.pop_front();
            fn();
            return true;
        }
        auto now = Clock::now();
        for (auto& [id, t] : timers_)
            if (t.due <= now) {
                // Set before the call, so a nested loop does not fire the same timer again at
                // once. Counting from now drops missed ticks: a 100 ms timer due at 1000 and
                // reached at 1350 fires once and is next due at 1450.
                t.due = now + t.interval;
                auto fn = t.fn;  // the timer may stop itself
                fn();
                // Leaves the loop at once, because the function may have erased the entry the
                // iteration stands on.
                return true;
            }
        return false;
    }

    int startTimer(int intervalMs, std::function<void()> fn) override {
        int id = ++lastTimer_;
        // An interval of 0 would be due again on every call, and a loop that runs until
        // processOne() finds nothing would not end.
        auto interval = std::chrono::milliseconds(intervalMs > 0 ? intervalMs : 1);
        timers_[id] = {interval, Clock::now() + interval, std::move(fn)};
        return id;
    }
    void stopTimer(int timer) override { timers_.erase(timer); }

    // Sleeps until the next timer is due; false when there is none.
    bool waitForTimer() {
        if (timers_.empty()) return false;
        auto next = Clock::time_point::max();
        for (const auto& [id, t] : timers_) next = std::min(next, t.due);
        std::this_thread::sleep_until(next);
        return true;
    }

    std::FILE* terminal() const { return terminal_; }
    // A person watching a terminal sees each line as it is drawn; a file or
    // a pipe gets the lines in large pieces (a box or the program's end
    // sends what is pending first, so the order stays).
    bool lineByLine() const { return lineByLine_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Timer {
        Clock::duration interval;
        Clock::time_point due;
        std::function<void()> fn;
    };
    // Borrowed and not closed here; null prints nothing.
    std::FILE* terminal_;
    bool lineByLine_;
    std::deque<std::function<void()>> queue_;
    std::map<int, Timer> timers_;
    int lastTimer_ = 0;
    bool quit_ = false;
    int code_ = 0;
};

void HeadlessWindowPeer::drawText(Point, const std::string& text) {
    if (std::FILE* t = backend_.terminal()) {
        std::fputs((text + "\n").c_str(), t);
        if (backend_.lineByLine()) std::fflush(t);
    }
}

// Multiplies before dividing so that integer division loses less: 200 x 100 units give 200 * 6 / 4
// = 300 by 100 * 13 / 8 = 162 pixels, the half dropped. A window that is not a dialog gets a
// default Size.
Size HeadlessWindowPeer::canvasSize() const {
    // Dialog units at the base units of 8-point MS Sans Serif (6 x 13 pixels).
    if (auto* d = dynamic_cast<Dialog*>(&window_))
        return {d->tmpl().rect.width * 6 / 4, d->tmpl().rect.height * 13 / 8};
    return {};
}

void HeadlessWindowPeer::runModal() {
    ended_ = false;
    // The handler or a message may destroy the window, so the loop below tests this token before
    // it reads any member of the peer.
    std::weak_ptr<bool> alive = window_.aliveToken();
    if (auto* d = dynamic_cast<Dialog*>(&window_)) {
        auto it = modalHandlers().find(kx::Upper(d->name()));
        if (it != modalHandlers().end()) {
            // A copy, because the handler may replace or remove its own registration with
            // onModal() while it runs.
            auto handler = it->second;
            handler(*d);
        }
    }
    // Then what the dialog posted to itself, until it ends or nothing is left.
    while (!alive.expired() && !ended_ && !backend_.quitting()) {
        if (backend_.processOne()) continue;
        // Unlike exec(), this does not sleep until the next timer, so timers that are not yet due
        // do not keep the dialog open.
        break;
    }
}

}  // namespace

void startHeadless(const HeadlessOptions& options) {
    // Filled apart from the shared source, so an answer file that fails to load leaves the present
    // answers as they were.
    AnswerSource a;
    if (!options.answersFile.empty()) a.load(options.answersFile);
    a.setYes(options.yes);
    a.setInteractive(options.interactive);
    a.setTerminal(options.terminal);
    a.setDiagnostics(options.diagnostics, options.program);
    answers() = a;
    if (!options.transcriptFile.empty() && !transcript::open(options.transcriptFile))
        throw std::runtime_error("cannot write the transcript " + options.transcriptFile);
    Application::instance().useBackend(std::make_unique<HeadlessBackend>(options.terminal));
    installPlatformHooks();
}

std::unique_ptr<Backend> makeSilentBackend() {
    // The answer source is shared by the whole process; this drops whatever an earlier start put
    // there.
    answers() = AnswerSource{};
    return std::make_unique<HeadlessBackend>(nullptr);
}

void onModal(std::string_view dialogName, std::function<void(Dialog&)> handler) {
    if (handler) modalHandlers()[kx::Upper(dialogName)] = std::move(handler);
    else modalHandlers().erase(kx::Upper(dialogName));
}

Answer nextAnswer(BoxKind kind, std::string_view caption, std::string_view text) {
    return answers().next(kind, caption, text);
}

}  // namespace kx::gui
