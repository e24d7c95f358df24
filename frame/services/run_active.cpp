// The run-under-way state and its hooks into the default error handler.
#include "frame/services/run_active.h"

#include "frame/services/output.h"
#include "platform/error/error.h"

namespace korvex {
namespace {
// One shared flag tells whether a run is under way; the outermost RunUnderWay installs both hooks
// and puts the earlier ones back at its end, while nested ones leave the hooks alone.
bool under_way = false;
kx::RunActiveQuery previous_query;
kx::FatalStopHook previous_stop;
}  // namespace

bool runIsUnderWay() { return under_way; }

RunUnderWay::RunUnderWay() : was_under_way_(under_way) {
    // A nested object must not save the hooks: it would overwrite the earlier ones with those
    // installed here.
    if (!was_under_way_) {
        previous_query = kx::setRunActiveQuery([] { return under_way; });
        previous_stop = kx::setFatalStopHook([](const std::string& text) { PROCESSFATAL(text); });
    }
    under_way = true;
}

RunUnderWay::~RunUnderWay() {
    under_way = was_under_way_;
    if (!was_under_way_) {
        kx::setRunActiveQuery(std::move(previous_query));
        kx::setFatalStopHook(std::move(previous_stop));
    }
}

}  // namespace korvex
