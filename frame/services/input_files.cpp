// The run's refusal to write its inputs.
#include "frame/services/input_files.h"

#include "frame/services/output.h"

namespace korvex {

std::string OUTPUTISINPUTMESSAGE(const std::string& output_path) {
    return "Output file " + output_path + " is one of the files being converted - choose another output directory";
}

S_INPUTGUARD::S_INPUTGUARD()
    : saved_(kx::dos::set_protected_write_observer(
          [](const std::string& dos_path) { PROCESSFATAL(OUTPUTISINPUTMESSAGE(dos_path)); })) {}

S_INPUTGUARD::~S_INPUTGUARD() { kx::dos::set_protected_write_observer(std::move(saved_)); }

}  // namespace korvex
