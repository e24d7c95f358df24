// S_CODEBLOCK: a compiled expression kept together with its source text.
//
// Index keys, FOR conditions and primary keys are described as text in the
// dictionary schemas, compiled once and evaluated many times; their text is
// still needed afterwards (to create an index, to compare a stored key
// expression, to write a report). The two halves are independent: an
// object may hold a block without text (built from a ready block) or a text
// not compiled yet (BLOCK empty until COMPILE); only COMPILE brings them in
// step.
//
// S_C2BLOCK turns key text into a block: text that starts with "{|" is a
// block literal and is compiled as it is; anything else is compiled as
// "{||" + text + "}". A text that is not a valid expression fails inside the
// expression compiler with its own error (a syntax error raised through the
// handler in force).
#pragma once

#include "platform/value/usual.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvex {

// The block of an expression text (rule above).
kx::CodeblockPtr S_C2BLOCK(std::string_view text);

class S_CODEBLOCK : public kx::Object {
public:
    // INIT: BLOCK := block unchanged; EXPR := the text when it is a text,
    // else ""; COMMENT := comment unchanged.
    explicit S_CODEBLOCK(kx::CodeblockPtr block = nullptr, const kx::Usual& expr = kx::Usual(),
                         kx::Usual comment = kx::Usual());

    kx::CodeblockPtr BLOCK;  // the evaluable form, or empty
    std::string EXPR;        // the source text; "" when none was given as text
    kx::Usual COMMENT;       // free comment

    // The value of BLOCK evaluated with up to eight arguments (the others
    // NIL). An empty BLOCK raises "No exported method" (EVAL) through the
    // handler in force and answers the handler's value.
    kx::Usual BEVAL(std::span<const kx::Usual> args = {});
    // BLOCK := S_C2BLOCK(EXPR).
    S_CODEBLOCK& COMPILE();

    // Late-bound access: BLOCK, EXPR, COMMENT; messages BEVAL, COMPILE.
    // Assigning BLOCK takes a block or NIL; EXPR takes a text.
    std::string className() const override { return "S_CODEBLOCK"; }
    std::optional<kx::Usual> access(std::string_view name) override;
    bool assign(std::string_view name, const kx::Usual& value) override;
    std::optional<kx::Usual> send(std::string_view method, std::span<const kx::Usual> args) override;
};

}  // namespace korvex
