// The structure of a DBF table: one row per field, as DBStruct() gives it.
#pragma once

#include "platform/value/usual.h"

#include <string>
#include <vector>

namespace kx::rdd {

struct FieldDef {
    std::string name;  // upper case, at most 10 characters
    char type = 'C';   // C N D L M
    int length = 0;
    int decimals = 0;
    int offset = 0;  // position of the field in the record (after the deletion flag)
};

using Structure = std::vector<FieldDef>;

// The structure as an array of {name, type, length, decimals} rows.
Usual structureArray(const Structure& structure);

}  // namespace kx::rdd
