// GddWalk's step.
#include "generator/gdd_walk.h"

#include "frame/services/output.h"

namespace korvex {

// Counts the step before skipping: a table of 3 records allows 3 skips, a fourth stops the run.
bool GddWalk::next() {
    if (++steps_ > limit_)
        PROCESSFATAL("The index of " + server_.ALIAS() + " is damaged: it leads back to a record already read");
    return server_.server().skip();
}

}  // namespace korvex
