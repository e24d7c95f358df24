// Whether a conversion run is under way, as the platform's default error
// handler asks it: while a run is under way, an error that nobody handles
// stops the run through the fatal stop with the error's description
// instead of only being shown.
#pragma once

namespace korvex {

// True between the start and the end of a run (RunUnderWay's lifetime).
bool runIsUnderWay();

// Marks a run under way for its lifetime and connects the default error
// handler to PROCESSFATAL; the hooks in force before are put back after.
class RunUnderWay {
public:
    RunUnderWay();
    ~RunUnderWay();
    RunUnderWay(const RunUnderWay&) = delete;
    RunUnderWay& operator=(const RunUnderWay&) = delete;

private:
    bool was_under_way_;
};

}  // namespace korvex
