// Fuzz target: any bytes as the installer's background bitmap file, loaded
// as the installer loads it and placed and drawn in each of the three
// modes on a screen-sized window; the same bytes without their file header
// are taken as a bitmap in memory. A bitmap that loads has its header and
// its colour table inside its bytes.
#include "platform/winsvc/dib.h"

#include "platform/gui/window.h"
#include "tests/support/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace kx::winsvc;

namespace {

void check(const Dib& dib) {
    if (dib.headerSize() > dib.bytes().size() || dib.bitsOffset() > dib.bytes().size())
        kxtest::broken("a bitmap whose header or colour table lies beyond its bytes");
    (void)dib.width();
    (void)dib.height();
    (void)dib.bitCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kxtest::ScratchDrive drive('F');
    static kx::gui::Window window(nullptr);
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (size > 14)
        if (const auto dib = Dib::fromMemory(std::string(input.substr(14)))) check(*dib);

    drive.write("BACK.BMP", input);
    const auto dib = loadBitmapFile(drive.dos("BACK.BMP"));
    if (!dib) return 0;
    check(*dib);
    for (int mode = 0; mode <= 4; ++mode) {
        (void)bitmapPlacement(*dib, mode, {640, 480});
        paintBitmap(*dib, mode, window);
    }
    return 0;
}
