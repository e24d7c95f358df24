// S_RECORD, the record buffer of the database layer, and the two small
// value helpers that belong to the layer's interface: S_X2NL (a loosely
// typed setting value to a number) and S_DBCVERSION.
//
// A record buffer holds the values of one record by field position; the
// table server fills it (SCATTER) and writes it back (GATHER). A buffer
// may also carry the name of the field at each position. The server's
// SCATTER always records them, so that GATHER can match fields by name:
// a buffer laid out in the specification's field order then still lands
// in the right fields of a file whose fields stand in another order (which
// STRUCTCHK 2 allows). A buffer without names is gathered by position.
#pragma once

#include "platform/value/usual.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

class S_RECORD : public kx::Object {
public:
    // INIT: `count` NIL values; a count that is no number (or is negative)
    // gives an empty buffer.
    explicit S_RECORD(const kx::Usual& count = kx::Usual());
    // A buffer with one position per name, all NIL.
    explicit S_RECORD(std::vector<std::string> names);

    // Declared for callers; the buffer's methods never touch it.
    kx::Usual FIELDS;

    // Positions run from 1 to FCOUNT; a position outside is ignored by
    // FIELDPUT and reads NIL from FIELDGET (the buffer never grows).
    S_RECORD& FIELDPUT(int position, const kx::Usual& value);
    kx::Usual FIELDGET(int position) const;
    int FCOUNT() const { return int(values_.size()); }

    // The field name at a position ("" when the buffer carries none), and
    // the position of a name (any case, trailing blanks ignored; 0 when the
    // buffer has no such name).
    std::string fieldName(int position) const;
    int fieldPos(std::string_view name) const;
    bool hasNames() const { return !names_.empty(); }
    // Gives the positions their names (the list must be as long as the
    // buffer; otherwise nothing changes and the answer is false).
    bool setNames(std::vector<std::string> names);

    std::string className() const override { return "S_RECORD"; }
    std::optional<kx::Usual> access(std::string_view name) override;
    bool assign(std::string_view name, const kx::Usual& value) override;
    std::optional<kx::Usual> send(std::string_view method, std::span<const kx::Usual> args) override;

private:
    std::vector<kx::Usual> values_;
    std::vector<std::string> names_;  // empty, or one per position
};

// The value as a number: NIL gives the default, a number itself, a
// logical 1 or 0, a text 1 when it is exactly "Y" else 0; a block is
// evaluated first (again while it yields a block); a date, array or object
// gives NIL. A default that is no number is itself converted (with 0).
// A block that keeps yielding blocks is given up after kX2nlMaxEvaluations
// evaluations (and at once when it yields itself): the answer is then NIL.
inline constexpr int kX2nlMaxEvaluations = 64;
kx::Usual S_X2NL(const kx::Usual& value, const kx::Usual& fallback = kx::Usual());

// The version of the database layer: "VO1-1.00-Alpha".
std::string S_DBCVERSION();

}  // namespace korvex
