// S_RDDFTYPE and the shared field-type lists.
#include "dbclass/s_rddftype.h"

#include <cmath>

namespace korvex {

// The physical arguments stay optional instead of being filled from type, len and dec, so that
// "not given" can still be told apart later.
S_RDDFTYPE::S_RDDFTYPE(std::string type, std::string name, int len, int dec, int symbolic,
                       std::optional<std::string> physicalType, std::optional<int> physicalLen,
                       std::optional<int> physicalDec, std::optional<int> maxLen, std::optional<int> maxDec)
    : TYPE(std::move(type)), NAME(std::move(name)), LEN(len), DEC(dec), SYMBOLIC(symbolic), MAXLEN(maxLen),
      MAXDEC(maxDec), physicalType_(std::move(physicalType)), physicalLen_(physicalLen), physicalDec_(physicalDec) {}

// The fallback is taken at each call: while no physical value is set, a later change to TYPE, LEN
// or DEC shows here too.
std::string S_RDDFTYPE::PHYSICALTYPE() const { return physicalType_.value_or(TYPE); }
int S_RDDFTYPE::PHYSICALLEN() const { return physicalLen_.value_or(LEN); }
int S_RDDFTYPE::PHYSICALDEC() const { return physicalDec_.value_or(DEC); }

// No value passed here clears a physical type once set; NIL is ignored like any other non-text.
void S_RDDFTYPE::PHYSICALTYPE(const kx::Usual& value) {
    if (value.isText()) physicalType_ = value.text();
}
void S_RDDFTYPE::PHYSICALLEN(const kx::Usual& value) {
    // Infinity and NaN have no int value, so they are kept from the cast. A fraction is cut off:
    // 8.9 stores 8.
    if (value.isNumber() && std::isfinite(value.num())) physicalLen_ = int(value.num());
}
void S_RDDFTYPE::PHYSICALDEC(const kx::Usual& value) {
    if (value.isNumber() && std::isfinite(value.num())) physicalDec_ = int(value.num());
}

// Tests whether a value was set, not whether it differs: physical length 8 on a type with LEN 8
// still answers 1.
int S_RDDFTYPE::PHYSICALDIFFERENCE() const { return (physicalType_ || physicalLen_ || physicalDec_) ? 1 : 0; }

namespace {

// Built once, on the first call. Lists copied from it share the type objects, so a change made
// through one descriptor shows in the others.
const std::vector<RddFieldTypePtr>& standardTypes() {
    // clang-format off
    static const std::vector<RddFieldTypePtr> types = {
        std::make_shared<S_RDDFTYPE>("C", "Character", -1, 0, 1, std::nullopt, std::nullopt,
                                     std::nullopt, 255, 0),
        std::make_shared<S_RDDFTYPE>("N", "Numeric", -1, -1, 1, std::nullopt, std::nullopt,
                                     std::nullopt, 19, 17),
        std::make_shared<S_RDDFTYPE>("D", "Date", 8, 0),
        std::make_shared<S_RDDFTYPE>("L", "Logical", 1, 0),
    };
    // clang-format on
    return types;
}

const std::vector<RddFieldTypePtr>& ntxTypes() {
    static const std::vector<RddFieldTypePtr> types = [] {
        // auto makes a copy, so adding the memo leaves the standard list at four entries, while
        // those four objects belong to both lists.
        auto list = standardTypes();
        list.push_back(
            std::make_shared<S_RDDFTYPE>("M", "Memo", 10, 0, 1, std::nullopt, std::nullopt, std::nullopt, 65535));
        return list;
    }();
    return types;
}

}  // namespace

std::vector<RddFieldTypePtr> rddStandardTypes() { return standardTypes(); }
std::vector<RddFieldTypePtr> rddNtxTypes() { return ntxTypes(); }

}  // namespace korvex
