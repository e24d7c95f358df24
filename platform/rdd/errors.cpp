// Failure construction and reporting (see errors.h).
#include "platform/rdd/errors.h"

namespace kx::rdd {

// Builds the error object and throws it as a Failure; corrupt() goes through fail(), and report()
// passes a caught Failure's error on to the handler.
void fail(int genCode, std::string description, std::string fileName, std::string operation, int osCode) {
    Error e;
    e.genCode = genCode;
    e.description = std::move(description);
    e.fileName = std::move(fileName);
    e.operation = std::move(operation);
    e.osCode = osCode;
    throw Failure(std::move(e));
}

void corrupt(const std::string& fileName, std::string description) {
    fail(gencode::kCorruption, "Corruption detected: " + description, fileName);
}

Usual report(const Failure& failure, const char* subsystem) {
    Error e = failure.error();
    // errors of expressions keep their own sub-system ("BASE")
    if (subsystem && e.subSystem.empty()) e.subSystem = subsystem;
    // The NTX name is the last resort, so a caller working on CDX files has to pass its own.
    if (e.subSystem.empty()) e.subSystem = kSubsystemNtx;
    return raise(e);
}

}  // namespace kx::rdd
