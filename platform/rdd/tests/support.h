// Shared helpers of the engine's tests: the dump format of the reference
// files, an error handler that records errors.
#pragma once

#include "platform/error/error.h"
#include "platform/rdd/workarea.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kxtest {

using namespace kx;
using namespace kx::rdd;

// Records every error raised while it lives; the operations carry on with NIL.
class ErrorLog {
public:
    ErrorLog();
    const std::vector<Error>& errors() const { return errors_; }
    bool empty() const { return errors_.empty(); }
    std::string text() const;

private:
    std::vector<Error> errors_;
    HandlerGuard guard_;
};

std::string fixture(std::string_view relative);
// The rows of a tab-separated reference file after its header line, each
// as its cells (an empty last cell kept).
std::vector<std::vector<std::string>> readTsv(const std::string& path);
using kxtest::readFile;
using kxtest::writeFile;
void copyFile(const std::string& from, const std::string& to);

// The reference dumps' escaping: \\ \r \n \t and \xNN for other bytes
// outside 0x20..0x7E.
std::string escape(std::string_view bytes);

// One line of a record dump for the record under the pointer.
std::string recordLine(WorkArea& area);
// The whole record dump of a table (header line included).
std::string recordDump(WorkArea& area);
// The key dump of the controlling order: a walk from the top.
std::string keyDump(WorkArea& area);

// Runs a command through the shell; its standard output. *status gets the exit code.
std::string run(const std::string& command, int* status = nullptr);
using kxtest::haveCommand;

}  // namespace kxtest
