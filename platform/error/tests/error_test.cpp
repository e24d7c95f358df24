// Error objects, the handler stack, recovery frames and the default handler.
#include "platform/error/error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace kx {
namespace {

// The description is filled in, so message() shows it and does not look up the text of generic
// code 4. subCode stays 0, which is why sample("a").message() reads "Error KORVEX/0  a".
Error sample(std::string description = "Special") {
    Error e;
    e.genCode = 4;
    e.subSystem = "KORVEX";
    e.description = std::move(description);
    return e;
}

// Installs the default handler's hooks for one test and puts back what was
// there before.
class HookScope {
public:
    // Each installer returns the hook it replaces, so one initialiser both installs the new hook
    // and saves the old one.
    HookScope(ErrorPresenter p, RunActiveQuery q, FatalStopHook f)
        : presenter_(setErrorPresenter(std::move(p))), query_(setRunActiveQuery(std::move(q))),
          fatal_(setFatalStopHook(std::move(f))) {}
    // Hooks that capture a test's locals by reference must be gone before those locals are, so a
    // test declares what its hooks capture ahead of the HookScope.
    ~HookScope() {
        setErrorPresenter(std::move(presenter_));
        setRunActiveQuery(std::move(query_));
        setFatalStopHook(std::move(fatal_));
    }

private:
    ErrorPresenter presenter_;
    RunActiveQuery query_;
    FatalStopHook fatal_;
};

// The last case has nothing set: the subsystem falls back to question marks and code 0 has no
// text, so the line ends after the two spaces. The backslashes in its expected text keep a
// question mark pair and the slash from being read as a trigraph.
TEST(ErrorObject, MessageInTheRunTimesManner) {
    const struct {
        Error error;
        const char* expected;
    } cases[] = {
        {sample("Cyclic relationship detected"), "Error KORVEX/0  Cyclic relationship detected"},
        {[] {
             // With no description the text comes from the generic code, here "Open error".
             // Operation, file name and DOS error follow in that order, and each is left out when
             // it is empty or 0.
             Error e;
             e.genCode = gencode::kOpen;
             e.subCode = 1001;
             e.subSystem = "DBFNTX";
             e.operation = "DBUSEAREA";
             e.fileName = "C:\\GDD\\DDAPPS.DBF";
             e.osCode = 2;
             return e;
         }(),
         "Error DBFNTX/1001  Open error: DBUSEAREA: C:\\GDD\\DDAPPS.DBF (DOS Error 2)"},
        {[] {
             Error e;
             // A severity below Error changes the first word to "Warning".
             e.severity = Severity::Warning;
             e.genCode = gencode::kZeroDiv;
             e.subSystem = "BASE";
             e.subCode = 1340;
             e.operation = "/";
             return e;
         }(),
         "Warning BASE/1340  Zero divisor: /"},
        {Error{}, "Error ?\?\?/0  "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.message(), c.expected);
}

TEST(ErrorObject, GenericCodeTexts) {
    EXPECT_EQ(genCodeText(gencode::kArg), "Argument error");
    EXPECT_EQ(genCodeText(gencode::kCreate), "Create error");
    EXPECT_EQ(genCodeText(gencode::kLock), "Lock Failure");
    // Neither 0 nor 99 is in the table, so the search runs to its end and yields an empty string.
    EXPECT_EQ(genCodeText(0), "");
    EXPECT_EQ(genCodeText(99), "");
}

TEST(Handlers, TheInnermostHandlerDecides) {
    std::vector<std::string> seen;
    HandlerGuard outer([&](const Error& e) {
        seen.push_back("outer " + e.description);
        return Usual(1);
    });
    EXPECT_EQ(raise(sample("a")).num(), 1);
    {
        // This guard lies above outer until the block ends; its destructor pops the entry, which
        // puts outer in force again.
        HandlerGuard inner([&](const Error& e) {
            seen.push_back("inner " + e.description);
            return Usual("substitute");
        });
        EXPECT_EQ(raise(sample("b")).text(), "substitute");
    }
    EXPECT_EQ(raise(sample("c")).num(), 1);  // the outer one is back
    EXPECT_EQ(seen, (std::vector<std::string>{"outer a", "inner b", "outer c"}));
}

TEST(Handlers, ErrorRaisedInsideAHandlerGoesToTheOuterOne) {
    int outerCalls = 0;
    HandlerGuard outer([&](const Error&) {
        ++outerCalls;
        return Usual(2);
    });
    // While this handler runs, its entry is marked as running, so the nested raise() skips it and
    // gets 2 from outer; 2 + 40 makes the 42 expected below.
    HandlerGuard inner([&](const Error& e) {
        // A fault while handling is not handled by the same handler again.
        return Usual(Number::literal(raise(sample("nested")).num() + 40, 0));
    });
    EXPECT_EQ(raise(sample()).num(), 42);
    EXPECT_EQ(outerCalls, 1);
    // Had the running mark survived the first call, this raise() would skip inner and return
    // outer's 2.
    EXPECT_EQ(raise(sample()).num(), 42);  // inner still in force afterwards
}

TEST(Handlers, AHandlerMayPushItsOwnHandler) {
    std::vector<std::string> seen;
    HandlerGuard outer([&](const Error& e) {
        seen.push_back("outer " + e.description);
        return Usual();
    });
    HandlerGuard inner([&](const Error& e) {
        seen.push_back("inner " + e.description);
        if (e.description == "first") {
            // own is pushed while inner is running, so it lies above the running entry with a
            // count of 0 and takes the next error. The push may also reallocate the stack, which
            // is why raise() calls a copy of the handler and finds its entry by index.
            HandlerGuard own([&](const Error& n) {
                seen.push_back("own " + n.description);
                return Usual();
            });
            raise(sample("while handling"));
        }
        // own was popped at the end of the if block and inner is still running, so this error
        // passes inner by and reaches outer.
        raise(sample("after own"));
        return Usual();
    });
    raise(sample("first"));
    raise(sample("second"));
    EXPECT_EQ(seen, (std::vector<std::string>{"inner first", "own while handling", "outer after own", "inner second",
                                              "outer after own"}));
}

TEST(Handlers, AThrowingHandlerLeavesTheStackIntact) {
    HandlerGuard outer([](const Error&) { return Usual(7); });
    {
        // The return type has to be spelled out: a lambda that just throws is deduced as returning
        // void and would not convert to an ErrorHandler.
        HandlerGuard inner([](const Error&) -> Usual { throw std::runtime_error("break"); });
        // The exception unwinds through raise(), where the destructor of the running mark takes
        // the count back to 0. With the count stuck at 1, the second raise() would go to outer and
        // return 7 instead of throwing.
        EXPECT_THROW(raise(sample()), std::runtime_error);
        EXPECT_THROW(raise(sample()), std::runtime_error);  // inner is still in force
    }
    EXPECT_EQ(raise(sample()).num(), 7);
}

TEST(Handlers, ArgumentsTravelWithTheError) {
    Error e = sample();
    e.args = Usual::array({Usual("DDAPPS")});
    std::string alias;
    // raise() passes the caller's Error on by reference, so the handler sees the args array set
    // above.
    HandlerGuard g([&](const Error& err) {
        alias = err.args.elements().at(0).text();
        return Usual();
    });
    raise(e);
    EXPECT_EQ(alias, "DDAPPS");
}

// Objects of static lifetime (tables still open when the program ends are
// closed then) guard and raise errors while they are destroyed; the stack
// and the default handler's hooks must outlive every such object.
TEST(Handlers, ServeObjectsDestroyedAtTheProgramsEnd) {
    // The statement runs in a child process, so ending the program there leaves the other tests
    // alone. std::exit(0) destroys the statics; an exit that did not reach the handler in the
    // destructor would give 0 instead of 7.
    EXPECT_EXIT(
        {
            struct RaisesWhenDestroyed {
                ~RaisesWhenDestroyed() {
                    // _Exit ends the process on the spot, without returning to raise() or running
                    // further destructors.
                    HandlerGuard g([](const Error&) -> Usual { std::_Exit(7); });
                    raise(sample());
                }
            };
            static RaisesWhenDestroyed early;  // made before the stack is first used
            {
                HandlerGuard first([](const Error&) { return Usual(); });
            }
            setErrorPresenter({});
            std::exit(0);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(Recovery, CatchesTheFatalStopOnly) {
    std::string stopped;
    bool after = false;
    EXPECT_FALSE(recover(
        [&] {
            throw FatalStop("Cannot create KORVEX.RPT output report file");
            after = true;
        },
        [&](const FatalStop& s) { stopped = s.message(); }));
    EXPECT_FALSE(after);
    EXPECT_EQ(stopped, "Cannot create KORVEX.RPT output report file");
    EXPECT_TRUE(recover([] {}));
    // recover() tests onStop before calling it, so with the empty default the stop is still caught
    // and reported as false.
    EXPECT_FALSE(recover([] { throw FatalStop("x"); }));  // no onStop needed
    EXPECT_THROW(recover([] { throw std::runtime_error("other"); }), std::runtime_error);
}

TEST(Recovery, AnInnerFrameCanStopTheOuterOneAgain) {
    std::vector<std::string> stops;
    const bool completed = recover(
        [&] {
            recover([] { throw FatalStop("Error (5, Access denied) writing file"); },
                    [&](const FatalStop& s) {
                        // The text is recorded before the throw. The new FatalStop leaves the
                        // inner recover() from within its catch clause, so that frame cannot catch
                        // it again; it unwinds to the outer frame, past the push below.
                        stops.push_back(s.message());
                        throw FatalStop("Source code conversion failed!");
                    });
            stops.push_back("not reached");
        },
        [&](const FatalStop& s) { stops.push_back(s.message()); });
    EXPECT_FALSE(completed);
    EXPECT_EQ(stops,
              (std::vector<std::string>{"Error (5, Access denied) writing file", "Source code conversion failed!"}));
}

TEST(DefaultHandler, WithoutPresenterPrintsToStderrAndReturns) {
    // Empty functions remove the hooks, so the text falls back to stderr and no run counts as
    // under way.
    HookScope hooks({}, {}, {});
    testing::internal::CaptureStderr();
    const Usual r = raise(sample("Unknown table in relationship"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(r.isNil());
    EXPECT_EQ(err, "Error KORVEX/0  Unknown table in relationship\n");
}

TEST(DefaultHandler, ShowsAnErrorBoxAndReturnsWhenNoRunIsUnderWay) {
    std::vector<std::string> boxes;
    HookScope hooks([&](const std::string& caption, const std::string& text) { boxes.push_back(caption + "|" + text); },
                    [] { return false; }, [](const std::string&) { FAIL() << "no run to stop"; });
    EXPECT_TRUE(raise(sample("Cyclic relationship detected")).isNil());
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error|Error KORVEX/0  Cyclic relationship detected"}));
}

TEST(DefaultHandler, StopsARunUnderWayWithTheDescription) {
    std::vector<std::string> events;
    // The box comes first and the stop second. The stop hook gets the description alone, without
    // the severity and subsystem that message() puts in front.
    HookScope hooks([&](const std::string& caption, const std::string&) { events.push_back("box " + caption); },
                    [] { return true; },
                    [&](const std::string& text) {
                        events.push_back("stop " + text);
                        // This hook ends the run itself: its exception passes through raise() to
                        // the recover() frame below.
                        throw FatalStop(text);
                    });
    std::string stopped;
    EXPECT_FALSE(recover([] { raise(sample("Structure error")); }, [&](const FatalStop& s) { stopped = s.message(); }));
    EXPECT_EQ(stopped, "Structure error");
    EXPECT_EQ(events, (std::vector<std::string>{"box Error", "stop Structure error"}));
}

TEST(DefaultHandler, StopsTheRunEvenWhenTheStopHookReturns) {
    Error e;
    e.genCode = gencode::kCreate;  // no description: the generic text stops the run
    std::string hooked;
    // The stop hook returns here, although its contract forbids that. The run must end all the
    // same, with a FatalStop that carries the text the hook was given.
    HookScope hooks([](const std::string&, const std::string&) {}, [] { return true; },
                    [&](const std::string& text) { hooked = text; });
    try {
        raise(e);
        FAIL() << "the run went on";
    } catch (const FatalStop& s) {
        EXPECT_EQ(s.message(), "Create error");
    }
    EXPECT_EQ(hooked, "Create error");
}

TEST(DefaultHandler, APushedHandlerCanPassTheErrorOn) {
    int presented = 0;
    HookScope hooks([&](const std::string&, const std::string&) { ++presented; }, {}, {});
    // The default handler is called directly and not through raise(), so the handler stack is not
    // searched again and the box appears once.
    HandlerGuard g([](const Error& e) { return defaultHandler(e); });
    EXPECT_TRUE(raise(sample()).isNil());
    EXPECT_EQ(presented, 1);
}

}  // namespace
}  // namespace kx
