// Fuzz target: any bytes as the index memo of an Orvane Qarn table. The
// memo gives one row per index up to the highest index number it names,
// never more than an order number can count.
#include "dictionary/orvane/indexmemo.h"

#include "tests/support/fuzz_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view memo(reinterpret_cast<const char*>(data), size);
    if (korvex::GDOQIMEMOTOARR(memo).size() > std::size_t(korvex::kGdoqMaxIndex))
        kxtest::broken("more index rows than an order number counts");
    std::vector<std::string> pieces;
    (void)korvex::ABREAK("|", memo, pieces);
    return 0;
}
