// Fuzz target: any bytes as the sources of a conversion. The text up to a
// form feed (12), when it holds one, is the header FUZZ.CH and the rest the
// program FUZZ.PRG; without one the whole text is the program. The last
// byte of the input sets the conversion options (database commands, alias
// inference, class syntax, work-area changes, FIELD declarations), so that
// every source is converted under varying options. The source conversion
// runs as a run starts it: every header, every program through the
// converter chain, the second pass and KORVEX.UDC. A source either
// converts or stops the run with a message; nothing in it may crash or
// hang the translator.
#include "frame/services/options.h"
#include "frame/services/output.h"
#include "platform/error/error.h"
#include "translator/driver.h"

#include "tests/support/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

using namespace korvex;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kxtest::ScratchDrive drive('F');
    static const bool quiet = (kxtest::startQuietGui(), true);
    (void)quiet;
    if (size == 0) return 0;

    const std::uint8_t options = data[size - 1];
    const char* const choices[] = {"0", "1", "2", "3"};
    CONVERTDML(std::string(choices[options & 3]));
    ALIASINFERENCING((options & 4) != 0);
    CONVERTCLASSES((options & 8) == 0);
    WORKAREACHANGES(std::string(choices[(options >> 4) & 3]));
    DECLARATIONS(std::string(choices[(options >> 6) & 3]));

    for (const char* dir : {"SRC", "OUT"}) {
        fs::remove_all(drive.host(dir));
        fs::create_directories(drive.host(dir));
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find('\f');
    if (split == std::string_view::npos) {
        drive.write("SRC/FUZZ.PRG", text);
    } else {
        drive.write("SRC/FUZZ.CH", text.substr(0, split));
        drive.write("SRC/FUZZ.PRG", text.substr(split + 1));
    }
    kx::recover([&] { CONVERTALL(nullptr, drive.dos("SRC"), drive.dos("SRC"), drive.dos("OUT")); },
                [](const kx::FatalStop&) {});
    PROCESSFAILED(false);
    return 0;
}
