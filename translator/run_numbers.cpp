// The numbers that run on from file to file.
#include "translator/run_numbers.h"

#include <utility>

namespace korvex {
namespace {

RunNumbers runNumbers;
// One pointer per thread, so a worker's source never diverts the numbers of another thread.
thread_local ModuleNumbers* moduleNumbers = nullptr;

int& numberOf(RunNumbers& numbers, RunNumber which) {
    return which == RunNumber::AutoExit ? numbers.autoExit : numbers.unknownAlias;
}

}  // namespace

int nextRunNumber(RunNumber which) {
    if (!moduleNumbers) return numberOf(runNumbers, which)++;
    if (!moduleNumbers->used) {
        // Both kinds are fetched at once. If start throws, used stays false and no number is
        // taken; if it answers autoExit 5, the caller gets 5 and next holds 6.
        moduleNumbers->next = moduleNumbers->start();
        moduleNumbers->used = true;
    }
    return numberOf(moduleNumbers->next, which)++;
}

RunNumbers currentRunNumbers() { return runNumbers; }
void setRunNumbers(const RunNumbers& numbers) { runNumbers = numbers; }

ModuleNumbers* setModuleNumbers(ModuleNumbers* numbers) { return std::exchange(moduleNumbers, numbers); }

}  // namespace korvex
