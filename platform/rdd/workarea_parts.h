// What the files of the work area share (workarea.h): the open order and
// a few helpers. Not for use outside the work area.
#pragma once

#include "platform/rdd/errors.h"
#include "platform/rdd/workarea.h"

#include <memory>
#include <string>

namespace kx::rdd {

struct WorkArea::OpenOrder {
    IndexOrder* order = nullptr;
    std::shared_ptr<OrderBag> bag;
    KeyFormat format;
    CodeblockPtr keyBlock;
    CodeblockPtr forBlock;
    int plainField = -1;  // the key is this field as it is (no expression to evaluate)
};

inline const char* subsystemOf(IndexKind kind) { return kind == IndexKind::Cdx ? kSubsystemCdx : kSubsystemNtx; }

// The key or FOR expression compiled, or a syntax error.
CodeblockPtr compileOrFail(const std::string& text, const char* what);
std::string upperTrim(std::string_view s);
bool samePath(const std::string& a, const std::string& b);

}  // namespace kx::rdd
