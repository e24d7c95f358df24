// Failures of the xBase engine and how they reach the error handler.
//
// Deep inside a reader or writer a fault is thrown as a Failure carrying the
// error object; the public entry points (work area, data server, work-area
// functions) catch it, hand the error to the handler in force (kx::raise)
// and give up the operation. So a corrupt file ends in an error object with
// a clear description, never in a crash, and no half-done operation goes on.
#pragma once

#include "platform/error/error.h"

#include <exception>
#include <string>

namespace kx::rdd {

// Sub-system names of the errors, as the drivers report them.
inline constexpr const char* kSubsystemNtx = "DBFNTX";
inline constexpr const char* kSubsystemCdx = "DBFCDX";

class Failure : public std::exception {
public:
    explicit Failure(Error error) : error_(std::move(error)) {}
    const Error& error() const { return error_; }
    const char* what() const noexcept override { return error_.description.c_str(); }

private:
    Error error_;
};

// Throws a Failure with the given generic code and description.
[[noreturn]] void fail(int genCode, std::string description, std::string fileName = {}, std::string operation = {},
                       int osCode = 0);

// A corrupt or truncated file: generic code kCorruption.
[[noreturn]] void corrupt(const std::string& fileName, std::string description);

// Hands the failure's error to the handler in force; returns its answer.
Usual report(const Failure& failure, const char* subsystem = nullptr);

// Runs body; a Failure thrown inside is reported and `fallback` returned.
template <class F, class R>
R guarded(const char* subsystem, R fallback, F&& body) {
    try {
        return body();
    } catch (const Failure& failure) {
        report(failure, subsystem);
        return fallback;
    }
}

}  // namespace kx::rdd
