// The table of later steps and its checked calls.
#include "frame/run/steps.h"

#include <utility>

namespace korvex {
namespace {

// Keeps one process-wide table of callables and forwards calls through it. The wrappers hand their
// entry to need, which throws STEPUNAVAILABLE if it is empty and otherwise returns it for the
// call. The entries must be filled first, by INSTALLRUNSTEPS or a RUNSTEPSGUARD.
LATERSTEPS steps;

template <class F>
const F& need(const F& entry, const char* what) {
    if (!entry) throw STEPUNAVAILABLE(std::string(what) + " is not yet available in this version of Korvex");
    return entry;
}

constexpr const char* kDictionaryConversion = "The data dictionary conversion";
constexpr const char* kSourceConversion = "The source code conversion";
constexpr const char* kRepositoryImport = "The repository import";
constexpr const char* kGdd = "The Generic Data Dictionary";

}  // namespace

LATERSTEPS& RUNSTEPS() { return steps; }

// Guards may nest but must end in reverse order, since each puts back the table it found.
RUNSTEPSGUARD::RUNSTEPSGUARD(LATERSTEPS replacement) : saved_(std::exchange(steps, std::move(replacement))) {}
RUNSTEPSGUARD::~RUNSTEPSGUARD() { steps = std::move(saved_); }

void CALLDDCONVERTALL(kx::gui::Window& owner, const DDCONVERTARGS& args) {
    need(steps.DDCONVERTALL, kDictionaryConversion)(owner, args);
}

void CALLCONVERTALL(kx::gui::Window& owner, const std::string& source, const std::string& include,
                    const std::string& output) {
    need(steps.CONVERTALL, kSourceConversion)(owner, source, include, output);
}

bool CALLREPOSIMPORT(kx::gui::Window& owner, const std::string& output, const std::string& base_aef) {
    return need(steps.REPOSIMPORT, kRepositoryImport)(owner, output, base_aef);
}

// The repository checks share the import's text, so a missing one is reported as a missing
// repository import.
bool ISVORUNNING() { return need(steps.ISVORUNNING, kRepositoryImport)(); }

std::string REPOSAEFFILE(const std::string& base_aef) {
    return need(steps.REPOSAEFFILE, kRepositoryImport)(base_aef);
}

bool REPOSISAEF(const std::string& aef_path) { return need(steps.REPOSISAEF, kRepositoryImport)(aef_path); }

RUNGDD& GDGDDATABASE(const std::optional<std::string>& driver) {
    RUNGDD* gdd = need(steps.GDGDDATABASE, kGdd)(driver);
    // A filled entry can still answer null; throwing here keeps callers from receiving a reference
    // to nothing.
    if (gdd == nullptr) throw STEPUNAVAILABLE(std::string(kGdd) + " could not be described");
    return *gdd;
}

// Looks at the entry without calling it, so asking builds no description.
bool GDDAVAILABLE() { return static_cast<bool>(steps.GDGDDATABASE); }

}  // namespace korvex
