// S_CODEBLOCK and S_C2BLOCK.
#include "dbclass/s_codeblock.h"

#include "platform/error/error.h"
#include "platform/macro/compile.h"
#include "platform/macro/environment.h"

#include <array>
#include <memory>

namespace korvex {

namespace {
// The block is handed exactly this many values, however many the caller of BEVAL passed.
constexpr std::size_t kBevalArgs = 8;
}

kx::CodeblockPtr S_C2BLOCK(std::string_view text) {
    // Only the first two characters decide, and blanks are not skipped: " {|| X}" is wrapped into
    // "{|| {|| X}}", a block whose value is a block. substr accepts a text shorter than two
    // characters, so "" is compiled as "{||}".
    if (text.substr(0, 2) == "{|") return kx::macro::compile(text);
    return kx::macro::compile("{||" + std::string(text) + "}");
}

S_CODEBLOCK::S_CODEBLOCK(kx::CodeblockPtr block, const kx::Usual& expr, kx::Usual comment)
    : BLOCK(std::move(block)), EXPR(expr.textOr("")), COMMENT(std::move(comment)) {}

kx::Usual S_CODEBLOCK::BEVAL(std::span<const kx::Usual> args) {
    if (!BLOCK) {
        // What the run time does when EVAL is sent to a value that is no block.
        kx::Error e;
        e.genCode = kx::gencode::kNoMethod;
        e.subCode = 1004;
        e.subSystem = "BASE";
        e.description = "No exported method";
        e.operation = "EVAL";
        // When the handler returns, its value stands in for the block's value.
        return kx::raise(e);
    }
    std::array<kx::Usual, kBevalArgs> eight;
    // Places beyond the given arguments keep their default NIL; a ninth argument and later ones
    // are dropped without an error.
    for (std::size_t i = 0; i < args.size() && i < kBevalArgs; ++i) eight[i] = args[i];
    return BLOCK->eval(eight);
}

S_CODEBLOCK& S_CODEBLOCK::COMPILE() {
    // Compiles whatever EXPR holds now, so a block that was handed in ready-made is replaced, even
    // when EXPR is "".
    BLOCK = S_C2BLOCK(EXPR);
    return *this;
}

std::optional<kx::Usual> S_CODEBLOCK::access(std::string_view name) {
    using kx::macro::sameName;
    // An empty pointer is answered as a plain NIL, so callers can test for NIL instead of
    // receiving a codeblock value with nothing in it.
    if (sameName(name, "BLOCK")) return BLOCK ? kx::Usual(BLOCK) : kx::Usual();
    if (sameName(name, "EXPR")) return kx::Usual(EXPR);
    if (sameName(name, "COMMENT")) return COMMENT;
    return std::nullopt;
}

bool S_CODEBLOCK::assign(std::string_view name, const kx::Usual& value) {
    using kx::macro::sameName;
    // A value of the wrong type fails this test, matches no later name and ends in false, the same
    // answer as for an unknown name.
    if (sameName(name, "BLOCK") && (value.isNil() || value.isCodeblock())) {
        BLOCK = value.isNil() ? nullptr : value.codeblock();
        return true;
    }
    if (sameName(name, "EXPR") && value.isText()) {
        // BLOCK is left alone: until COMPILE is sent, BEVAL goes on evaluating the earlier block.
        EXPR = value.text();
        return true;
    }
    if (sameName(name, "COMMENT")) {
        COMMENT = value;
        return true;
    }
    return false;
}

std::optional<kx::Usual> S_CODEBLOCK::send(std::string_view method, std::span<const kx::Usual> args) {
    using kx::macro::sameName;
    if (sameName(method, "BEVAL")) return BEVAL(args);
    if (sameName(method, "COMPILE")) {
        COMPILE();
        return kx::Usual();  // the caller holds the object itself
    }
    // No value means the message is unknown, which differs from a known message that answers NIL.
    return std::nullopt;
}

}  // namespace korvex
