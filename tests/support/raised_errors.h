// The errors raised while an object of this kind lives, collected instead
// of shown; the operation that raised one goes on with NIL. Tests derive
// from it (next to their fixture) to read `errors`.
#pragma once

#include "platform/error/error.h"

#include <string>
#include <vector>

namespace kxtest {

class RaisedErrors {
protected:
    // The descriptions of the errors raised so far.
    std::vector<std::string> descriptions() const {
        std::vector<std::string> d;
        for (const kx::Error& e : errors) d.push_back(e.description);
        return d;
    }

    std::vector<kx::Error> errors;
    kx::HandlerGuard guard{[this](const kx::Error& e) {
        errors.push_back(e);
        return kx::Usual();
    }};
};

}  // namespace kxtest
