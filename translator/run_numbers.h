// Numbers that run on from file to file for as long as the program runs:
// the AutoExit procedures' and the "Unknown_" aliases'. Each file takes
// the next ones in the order the files are converted, so a file converted
// on a thread of its own takes them from where the files before it left
// them: its source (ModuleNumbers) waits for those files when it is first
// asked.
#pragma once

#include <functional>

namespace korvex {

enum class RunNumber { AutoExit, UnknownAlias };

// The next number of each kind.
struct RunNumbers {
    int autoExit = 1;
    int unknownAlias = 1;
    bool operator==(const RunNumbers&) const = default;
};

// The next number of the kind, counted on.
int nextRunNumber(RunNumber which);

// The numbers of the run's thread, and setting them once the files a
// thread converted are taken into the run.
RunNumbers currentRunNumbers();
void setRunNumbers(const RunNumbers& numbers);

// The numbers of one file converted away from the run's thread. `start`
// answers where the files before it left the numbers (it may wait for
// them, or throw to give the file up); it is asked at the first number
// the file takes, and only then.
struct ModuleNumbers {
    std::function<RunNumbers()> start;
    bool used = false;
    RunNumbers next;  // once used: the numbers after this file's
};
// Sets this thread's source (nullptr: the run's numbers); answers the one
// before.
ModuleNumbers* setModuleNumbers(ModuleNumbers* numbers);

}  // namespace korvex
