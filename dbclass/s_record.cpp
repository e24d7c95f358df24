// S_RECORD, S_X2NL and S_DBCVERSION.
#include "dbclass/s_record.h"

#include "platform/value/clipper.h"

namespace korvex {

namespace {

std::string upperTrimmed(std::string_view name) { return kx::Upper(kx::RTrim(std::string(name))); }

}  // namespace

S_RECORD::S_RECORD(const kx::Usual& count) {
    // The cast drops a fraction: a count of 2.7 gives two positions, 0.5 none.
    if (count.isNumber() && count.num() > 0) values_.resize(std::size_t(count.num()));
}

// values_ is declared before names_, so it takes its size before the list is moved away. Swapping
// the two declarations would read the size of a moved-from list.
S_RECORD::S_RECORD(std::vector<std::string> names) : values_(names.size()), names_(std::move(names)) {}

S_RECORD& S_RECORD::FIELDPUT(int position, const kx::Usual& value) {
    if (position >= 1 && position <= FCOUNT()) values_[std::size_t(position - 1)] = value;
    return *this;
}

kx::Usual S_RECORD::FIELDGET(int position) const {
    if (position >= 1 && position <= FCOUNT()) return values_[std::size_t(position - 1)];
    return {};
}

std::string S_RECORD::fieldName(int position) const {
    if (names_.empty() || position < 1 || position > FCOUNT()) return {};
    return names_[std::size_t(position - 1)];
}

int S_RECORD::fieldPos(std::string_view name) const {
    const std::string wanted = upperTrimmed(name);
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (upperTrimmed(names_[i]) == wanted) return int(i) + 1;
    return 0;
}

bool S_RECORD::setNames(std::vector<std::string> names) {
    if (names.size() != values_.size()) return false;
    names_ = std::move(names);
    return true;
}

std::optional<kx::Usual> S_RECORD::access(std::string_view name) {
    const std::string n = kx::Upper(std::string(name));
    if (n == "FIELDS") return FIELDS;
    if (n == "FCOUNT") return kx::Usual(FCOUNT());
    return std::nullopt;
}

bool S_RECORD::assign(std::string_view name, const kx::Usual& value) {
    if (kx::Upper(std::string(name)) != "FIELDS") return false;
    FIELDS = value;
    return true;
}

std::optional<kx::Usual> S_RECORD::send(std::string_view method, std::span<const kx::Usual> args) {
    const std::string m = kx::Upper(std::string(method));
    // A missing or non-numeric position becomes 0, which lies outside the buffer: FIELDGET then
    // reads NIL and FIELDPUT stores nothing.
    const int pos = !args.empty() && args[0].isNumber() ? int(args[0].num()) : 0;
    if (m == "FIELDGET") return FIELDGET(pos);
    if (m == "FIELDPUT") {
        FIELDPUT(pos, args.size() > 1 ? args[1] : kx::Usual());
        return kx::Usual();
    }
    if (m == "FCOUNT") return kx::Usual(FCOUNT());
    return std::nullopt;
}

kx::Usual S_X2NL(const kx::Usual& value, const kx::Usual& fallback) {
    const kx::Usual def = fallback.isNumber() ? fallback : S_X2NL(fallback, kx::Usual(0));
    kx::Usual v = value;
    // A block is evaluated until it yields something else. One that yields
    // itself, or keeps yielding blocks, would never end: give it up.
    for (int n = 0; v.isCodeblock(); ++n) {
        if (n == kX2nlMaxEvaluations) return {};
        const kx::CodeblockPtr block = v.codeblock();
        if (!block) return {};
        kx::Usual next = block->eval({});
        if (next.isCodeblock() && next.codeblock() == block) return {};
        v = std::move(next);
    }
    switch (v.type()) {
    case kx::Type::Nil: return def;
    case kx::Type::Number: return v;
    case kx::Type::Logical: return kx::Usual(v.logical() ? 1 : 0);
    case kx::Type::Text: return kx::Usual(v.text() == "Y" ? 1 : 0);
    default: return {};
    }
}

std::string S_DBCVERSION() { return "VO1-1.00-Alpha"; }

}  // namespace korvex
