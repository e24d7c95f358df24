// S_RDDFTYPE: one field type that a database driver stores, and the two
// shared lists of field types (the standard four, and the NTX driver's
// standard four plus the memo).
//
// A field type may be stored in another physical form than it shows; its
// hidden physical type, length and decimals say so (PHYSICALDIFFERENCE).
// Length and decimals code how they are chosen: 0 or more is fixed, -1 is
// chosen when the table is created (up to MAXLEN / MAXDEC), -2 at run time.
#pragma once

#include "platform/value/usual.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvex {

class S_RDDFTYPE {
public:
    // INIT: each argument into its field or hidden value; SYMBOLIC 1
    // unless given; the others empty when not given.
    S_RDDFTYPE(std::string type, std::string name, int len, int dec, int symbolic = 1,
               std::optional<std::string> physicalType = std::nullopt, std::optional<int> physicalLen = std::nullopt,
               std::optional<int> physicalDec = std::nullopt, std::optional<int> maxLen = std::nullopt,
               std::optional<int> maxDec = std::nullopt);

    kx::Usual CARGO;   // free for the caller
    std::string TYPE;  // "C", "N", "D", "L", "M"
    std::string NAME;  // readable name
    int LEN = 0;       // length code (above)
    int DEC = 0;       // decimals code (above)
    int SYMBOLIC = 1;  // capability: the type has a symbolic name
    std::optional<int> MAXLEN;
    std::optional<int> MAXDEC;

    // The hidden physical value when there is one, else TYPE, LEN or DEC.
    std::string PHYSICALTYPE() const;
    int PHYSICALLEN() const;
    int PHYSICALDEC() const;
    // Setters: a text (type) or a number (length, decimals) only; any
    // other value changes nothing.
    void PHYSICALTYPE(const kx::Usual& value);
    void PHYSICALLEN(const kx::Usual& value);
    void PHYSICALDEC(const kx::Usual& value);
    // 1 when any hidden physical value is set, else 0.
    int PHYSICALDIFFERENCE() const;

private:
    std::optional<std::string> physicalType_;
    std::optional<int> physicalLen_;
    std::optional<int> physicalDec_;
};

using RddFieldTypePtr = std::shared_ptr<S_RDDFTYPE>;

// The shared lists, built on first use and handed out as new arrays of the
// shared type objects.
std::vector<RddFieldTypePtr> rddStandardTypes();  // C N D L
std::vector<RddFieldTypePtr> rddNtxTypes();       // C N D L M

}  // namespace korvex
