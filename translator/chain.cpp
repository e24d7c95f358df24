// The slot lookup of the converter chain, built once from the
// registration table.
#include "translator/chain.h"

#include <array>

namespace korvex {

LINECONVERTER CONVERTERFOR(CONV slot) {
    static const std::array<LINECONVERTER, std::size_t(CONV::COUNT)> bySlot = [] {
        std::array<LINECONVERTER, std::size_t(CONV::COUNT)> table{};
        for (const CONVREGISTRATION& row : CONVERTERREGISTRATIONS()) table[std::size_t(row.SLOT)] = row.CONVERTER;
        return table;
    }();
    const auto index = std::size_t(slot);
    return index < bySlot.size() ? bySlot[index] : nullptr;
}

}  // namespace korvex
