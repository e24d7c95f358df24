// The run's refusal to write its inputs.
#include "frame/services/input_files.h"

#include "frame/services/output.h"

namespace korvex {

std::string outputIsInputMessage(const std::string& output_path) {
    return "Output file " + output_path + " is one of the files being converted - choose another output directory";
}

// The observer never returns: PROCESSFATAL throws kx::FatalStop, or JournalRefused on a thread
// that keeps a journal.
InputGuard::InputGuard()
    : saved_(kx::dos::setProtectedWriteObserver(
          [](const std::string& dosPath) { PROCESSFATAL(outputIsInputMessage(dosPath)); })) {}

// Overlapping guards must end in reverse order of creation for this hand-back to nest.
InputGuard::~InputGuard() { kx::dos::setProtectedWriteObserver(std::move(saved_)); }

}  // namespace korvex
