// Fuzz target: any bytes as the sources of a conversion. The text up to a
// form feed (12), when it holds one, is the header FUZZ.CH and the rest the
// program, written twice (FUZZ.PRG and FUZZ2.PRG); without one the whole
// text is the program. The last byte of the input sets the conversion
// options (database commands, alias inference, class syntax, work-area
// changes, FIELD declarations), so that every source is converted under
// varying options. The source conversion runs as a run starts it: every
// header, every program through the converter chain, the second pass and
// KORVEX.UDC. A source either converts or stops the run with a message;
// nothing in it may crash or hang the translator. The programs are
// converted on one thread, then on two into an empty directory and again
// over those outputs: each leaves the same files.
#include "frame/services/options.h"
#include "frame/services/output.h"
#include "platform/error/error.h"
#include "translator/driver.h"
#include "translator/run_numbers.h"

#include "tests/support/fuzz_support.h"
#include "tests/support/temp_dir.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

    for (const char* dir : {"SRC", "ONE", "TWO"}) {
        fs::remove_all(drive.host(dir));
        fs::create_directories(drive.host(dir));
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find('\f');
    const std::string_view program = split == std::string_view::npos ? text : text.substr(split + 1);
    if (split != std::string_view::npos) drive.write("SRC/FUZZ.CH", text.substr(0, split));
    drive.write("SRC/FUZZ.PRG", program);
    drive.write("SRC/FUZZ2.PRG", program);

    const auto convert = [&](const char* threads, const char* out) {
        ::setenv("KORVEX_CONVERT_THREADS", threads, 1);
        setRunNumbers(RunNumbers{});  // the numbers that run on from run to run start again
        kx::recover([&] { CONVERTALL(nullptr, drive.dos("SRC"), drive.dos("SRC"), drive.dos(out)); },
                    [](const kx::FatalStop&) {});
        PROCESSFAILED(false);
        return kxtest::filesIn(drive.host(out));
    };
    const auto one = convert("1", "ONE");
    if (convert("2", "TWO") != one) kxtest::broken("two threads into an empty directory differ from one");
    if (convert("2", "TWO") != one) kxtest::broken("two threads over earlier outputs differ from one");
    return 0;
}
