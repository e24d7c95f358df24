// The structure of a table as the run time's array of rows (see structure.h).
#include "platform/rdd/structure.h"

namespace kx::rdd {

Usual structureArray(const Structure& structure) {
    std::vector<Usual> rows;
    rows.reserve(structure.size());
    for (const auto& f : structure)
        rows.push_back(
            Usual::array({Usual(f.name), Usual(std::string(1, f.type)), Usual(f.length), Usual(f.decimals)}));
    return Usual::array(std::move(rows));
}

}  // namespace kx::rdd
