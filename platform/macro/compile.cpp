// compile(), tryCompile() and evaluate(): text to a CompiledBlock.
#include "platform/macro/compile.h"

#include "platform/macro/environment.h"
#include "platform/macro/evaluator.h"
#include "platform/macro/parser.h"
#include "platform/macro/runtime_error.h"

namespace kx::macro {

namespace {

class ProgramBlock : public CompiledBlock {
public:
    ProgramBlock(std::shared_ptr<const detail::Program> program, std::string text)
        : program_(std::move(program)), text_(std::move(text)) {}

    Usual eval(std::span<const Usual> args) override {
        // The environment is looked up on each call, not at compile time, so one block evaluates
        // against whichever is current then.
        return detail::run(*program_, args, currentEnvironment(), text_);
    }
    std::string text() const override { return text_; }
    int paramCount() const override { return int(program_->params.size()); }

private:
    std::shared_ptr<const detail::Program> program_;
    std::string text_;
};

// What compile() answers after a syntax error whose handler returned.
class SubstituteBlock : public CompiledBlock {
public:
    SubstituteBlock(Usual value, std::string text) : value_(std::move(value)), text_(std::move(text)) {}
    // Arguments are ignored and the handler isn't called again: each evaluation returns the value
    // stored at compile time.
    Usual eval(std::span<const Usual>) override { return value_; }
    std::string text() const override { return text_; }
    int paramCount() const override { return 0; }

private:
    Usual value_;
    std::string text_;
};

}  // namespace

CompiledBlockPtr tryCompile(std::string_view text, std::string* error) {
    auto result = detail::parse(text);
    if (!result.program) {
        if (error) *error = result.error;
        return nullptr;
    }
    // The text is copied because the block can outlive the buffer behind the view.
    return std::make_shared<ProgramBlock>(std::move(result.program), std::string(text));
}

CompiledBlockPtr compile(std::string_view text) {
    std::string error;
    if (auto block = tryCompile(text, &error)) return block;
    // syntaxError() yields the handler's answer. If the handler returns 0 for "1+", the block's
    // eval() gives 0 and text() still gives "1+".
    return std::make_shared<SubstituteBlock>(detail::syntaxError(text, error), std::string(text));
}

// The temporary block lives until the end of the full expression, so it outlasts its eval().
Usual evaluate(std::string_view text) { return compile(text)->eval({}); }

}  // namespace kx::macro
