// GddWalk: steps one GDD table server forward, record by record, for the
// loops of the generators ("while the key matches and not at end of
// file"). It makes sure such a loop ends: a skip that fails (the failure
// went to the error handler) ends the walk, and a walk that has already
// stepped over more records than the table holds stops the run, because
// only a damaged index leads back to a record already read.
#pragma once

#include "dbclass/s_dbserver.h"

namespace korvex {

class GddWalk {
public:
    explicit GddWalk(S_DBSERVER& server) : server_(server), limit_(server.server().recCount()) {}

    // Skips to the next record. False when the skip failed and the walk
    // must end; a walk longer than the table stops the run (PROCESSFATAL).
    bool next();

private:
    S_DBSERVER& server_;
    long limit_;
    long steps_ = 0;
};

}  // namespace korvex
