// The default error handler and the hooks through which the layers above
// (the GUI, the run's services) take part in it without this layer
// depending on them.
#include "platform/error/error.h"

#include <cstdio>
#include <utility>

namespace kx {

namespace {

struct Hooks {
    ErrorPresenter presenter;
    RunActiveQuery runActive;
    FatalStopHook fatalStop;
};

// Never destroyed, like the handler stack: an error raised while objects of
// static lifetime are destroyed at the program's end still finds them.
Hooks& hooks() {
    static auto* h = new Hooks;
    return *h;
}

template <typename F>
F exchange(F& slot, F value) {
    F old = std::move(slot);
    slot = std::move(value);
    return old;
}

}  // namespace

ErrorPresenter setErrorPresenter(ErrorPresenter presenter) { return exchange(hooks().presenter, std::move(presenter)); }

RunActiveQuery setRunActiveQuery(RunActiveQuery query) { return exchange(hooks().runActive, std::move(query)); }

FatalStopHook setFatalStopHook(FatalStopHook hook) { return exchange(hooks().fatalStop, std::move(hook)); }

Usual defaultHandler(const Error& error) {
    const std::string text = error.message();
    if (hooks().presenter) hooks().presenter("Error", text);
    else std::fprintf(stderr, "%s\n", text.c_str());

    if (hooks().runActive && hooks().runActive()) {
        const std::string stopText = error.description.empty() ? genCodeText(error.genCode) : error.description;
        if (hooks().fatalStop) hooks().fatalStop(stopText);
        // The hook must not return; if it does, the run still stops here.
        throw FatalStop(stopText);
    }
    return Usual();
}

}  // namespace kx
