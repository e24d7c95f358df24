// The slot lookup of the converter chain, built once from the
// registration table.
#include "translator/chain.h"

#include <array>

namespace korvex {

LineConverter converterFor(Conv slot) {
    static const std::array<LineConverter, std::size_t(Conv::Count)> bySlot = [] {
        std::array<LineConverter, std::size_t(Conv::Count)> table{};
        for (const ConvRegistration& row : converterRegistrations()) table[std::size_t(row.slot)] = row.converter;
        return table;
    }();
    const auto index = std::size_t(slot);
    return index < bySlot.size() ? bySlot[index] : nullptr;
}

}  // namespace korvex
