// Fuzz target: any bytes as an application export file. Reading gives the
// file or an error code with a reason, never more; a file that reads is
// written again and reads back the same, so that an import of an export
// carries everything the file held.
#include "platform/repos/aef.h"

#include "tests/support/fuzz_support.h"

#include <cstddef>
#include <cstdint>

using namespace kx::repos;

namespace {

bool same(const ExportFile& a, const ExportFile& b) {
    if (a.application != b.application || a.debug != b.debug || a.executable != b.executable ||
        a.libraries != b.libraries || a.udcs.size() != b.udcs.size() || a.modules.size() != b.modules.size())
        return false;
    for (std::size_t i = 0; i < a.udcs.size(); ++i)
        if (a.udcs[i].name != b.udcs[i].name || a.udcs[i].content != b.udcs[i].content) return false;
    for (std::size_t i = 0; i < a.modules.size(); ++i)
        if (a.modules[i].name != b.modules[i].name || a.modules[i].source != b.modules[i].source) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)hasExportSignature(bytes);
    const ParsedExport parsed = parseExport(bytes);
    if (parsed.code != code::ok) {
        if (parsed.reason.empty()) kxtest::broken("a refused file without a reason");
        return 0;
    }
    const ParsedExport again = parseExport(writeExport(parsed.file));
    if (again.code != code::ok || !same(parsed.file, again.file)) kxtest::broken("a file that does not read back");
    return 0;
}
