// Error objects, the stack of error handlers in force, the fatal stop and
// the recovery frames of the run time.
//
// An operation that fails builds an Error and hands it to raise(), which
// calls the handler in force. The handler either returns a value (the
// operation carries on with it, as when a Clipper error block returns) or
// throws: a FatalStop to end the run, or any exception of its own.
//
// The fatal stop is a C++ exception caught only at recovery frames
// (recover()), so resources held by RAII are released on the way out.
//
// With no handler pushed, the default handler is in force: it shows the
// error in a box captioned "Error" through the presenter hook (the GUI
// layer installs one; without it the text goes to stderr), and when the
// "run under way" hook answers true it stops the run through the fatal-stop
// hook with the error's description. Otherwise it returns NIL.
//
// The handler stack and the hooks are process-wide and unsynchronised: the
// system runs on one thread.
#pragma once

#include "platform/value/usual.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace kx {

// Severity levels of the run time.
enum class Severity { WhoCares = 0, Warning = 1, Error = 2, Catastrophic = 3 };

// Generic error codes of the run time (error.ch), the GENCODE property.
namespace gencode {
inline constexpr int kArg = 1;
inline constexpr int kBound = 2;
inline constexpr int kStrOverflow = 3;
inline constexpr int kNumOverflow = 4;
inline constexpr int kZeroDiv = 5;
inline constexpr int kNumErr = 6;
inline constexpr int kSyntax = 7;
inline constexpr int kComplexity = 8;
inline constexpr int kMem = 11;
inline constexpr int kNoFunc = 12;
inline constexpr int kNoMethod = 13;
inline constexpr int kNoVar = 14;
inline constexpr int kNoAlias = 15;
inline constexpr int kNoVarMethod = 16;
inline constexpr int kBadAlias = 17;
inline constexpr int kDupAlias = 18;
inline constexpr int kCreate = 20;
inline constexpr int kOpen = 21;
inline constexpr int kClose = 22;
inline constexpr int kRead = 23;
inline constexpr int kWrite = 24;
inline constexpr int kPrint = 25;
inline constexpr int kUnsupported = 30;
inline constexpr int kLimit = 31;
inline constexpr int kCorruption = 32;
inline constexpr int kDataType = 33;
inline constexpr int kDataWidth = 34;
inline constexpr int kNoTable = 35;
inline constexpr int kNoOrder = 36;
inline constexpr int kShared = 37;
inline constexpr int kUnlocked = 38;
inline constexpr int kReadOnly = 39;
inline constexpr int kAppendLock = 40;
inline constexpr int kLock = 41;
}  // namespace gencode

// The text of a generic code ("Argument error", "Open error", ...); "" for
// a code without one.
std::string genCodeText(int genCode);

// An error object with the properties of the run time's error class.
struct Error {
    int genCode = 0;
    int subCode = 0;
    std::string subSystem;  // "BASE", "DBFNTX", "KORVEX" ...
    Severity severity = Severity::Error;
    std::string description;  // when empty, genCodeText(genCode) is shown
    std::string operation;    // the function or operator that failed
    std::string fileName;
    Usual args;      // NIL or an array of the arguments
    int osCode = 0;  // the DOS error number, 0 when none
    bool canRetry = false;
    bool canDefault = false;
    bool canSubstitute = false;
    int tries = 0;

    // The one-line text the default handler shows: "Error SUBSYS/code
    // Description: operation" in the run time's manner, with the file name
    // and DOS error appended when there are any.
    std::string message() const;
};

// A handler takes the error and returns the value the operation carries on
// with, or throws.
using ErrorHandler = std::function<Usual(const Error&)>;

// Hands the error to the handler in force and returns what it returns.
// While a handler runs it is not in force itself: an error raised inside it
// goes to the next outer handler (the default handler at the bottom), or to
// a handler it pushed itself.
Usual raise(const Error& error);

// Pushes a handler for the lifetime of the guard (ERRORBLOCK() for a scope).
// Guards nest; each restores the handler that was in force before it.
class HandlerGuard {
public:
    explicit HandlerGuard(ErrorHandler handler);
    ~HandlerGuard();
    HandlerGuard(const HandlerGuard&) = delete;
    HandlerGuard& operator=(const HandlerGuard&) = delete;
};

// The default handler, as raise() calls it when no handler is pushed.
// A pushed handler may call it to pass an error on.
Usual defaultHandler(const Error& error);

// ---- The fatal stop -------------------------------------------------------

// The exception that ends a run from any depth. Caught only at recovery
// frames; carries the text the stop was made with.
class FatalStop : public std::exception {
public:
    explicit FatalStop(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// Runs body inside a recovery frame: a FatalStop thrown inside is caught
// and handed to onStop (which may itself throw a new FatalStop to stop the
// enclosing frame). Other exceptions pass through. Returns true when the
// body completed, false when a fatal stop ended it.
bool recover(const std::function<void()>& body, const std::function<void(const FatalStop&)>& onStop = {});

// ---- Hooks of the default handler -----------------------------------------

// Shows the error text in a box with the caption ("Error").
using ErrorPresenter = std::function<void(const std::string& caption, const std::string& text)>;
// Answers whether a conversion run is under way.
using RunActiveQuery = std::function<bool()>;
// Stops the run with the text (the system's fatal stop); must not return.
using FatalStopHook = std::function<void(const std::string& text)>;

// Installers return the hook that was installed before, so that a scope
// (a test) can put it back. An empty function removes the hook.
ErrorPresenter setErrorPresenter(ErrorPresenter presenter);
RunActiveQuery setRunActiveQuery(RunActiveQuery query);
FatalStopHook setFatalStopHook(FatalStopHook hook);

}  // namespace kx
