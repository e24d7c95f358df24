// Fuzz target: any bytes as a file of the distribution disk, expanded
// whole and read through the LZ library's file as the installer's copy
// reads it, in blocks of 4096 bytes. Expansion never makes more than the
// header's size and a clean expansion makes exactly that; the file reads
// give the expansion, or a part of it up to the damage.
#include "platform/winsvc/lz.h"

#include "tests/support/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace kx::winsvc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kxtest::ScratchDrive drive('F');
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::string expected(input);
    bool damaged = false;
    if (isSzdd(input)) {
        const Expanded expanded = expandSzdd(input);
        if (expanded.bytes.size() > expanded.size) kxtest::broken("more bytes than the header says");
        if (expanded.error == 0 && expanded.bytes.size() != expanded.size)
            kxtest::broken("a clean expansion of another size");
        expected = expanded.bytes;
        damaged = expanded.error != 0;
    }

    drive.write("SETUP.EX_", input);
    LzFile file;
    if (!file.open(drive.dos("SETUP.EX_"))) kxtest::broken("a written file does not open");
    std::string read;
    char block[4096];
    std::int64_t n;
    while ((n = file.read(block, sizeof block)) > 0) read.append(block, std::size_t(n));
    if (damaged ? expected.compare(0, read.size(), read) != 0 || n == 0 : read != expected)
        kxtest::broken("the file reads differ from the expansion");
    return 0;
}
