// How kxdb reports trouble: every error the database layer raises while a
// command runs is collected instead of shown in a box, and the command
// ends with the first one's text and exit code 1.
#pragma once

#include "platform/error/error.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kxdb {

// A command failed; what() is the message for the user.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Collects the errors raised while it lives (the operation that raised
// one carries on with NIL, as the layer's callers expect).
class ErrorCollector {
public:
    ErrorCollector();
    // Throws CommandError with the first collected error, if any.
    void check() const;

private:
    std::vector<kx::Error> errors_;
    kx::HandlerGuard guard_;
};

}  // namespace kxdb
