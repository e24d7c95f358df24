// Error objects and their text, the handler stack and raise().
#include "platform/error/error.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace kx {

namespace {

struct GenCodeName {
    int code;
    std::string_view text;
};

// The run time's texts of its generic codes.
constexpr GenCodeName kGenCodeNames[] = {
    {gencode::kArg, "Argument error"},
    {gencode::kBound, "Bound error"},
    {gencode::kStrOverflow, "String overflow"},
    {gencode::kNumOverflow, "Numeric overflow"},
    {gencode::kZeroDiv, "Zero divisor"},
    {gencode::kNumErr, "Numeric error"},
    {gencode::kSyntax, "Syntax error"},
    {gencode::kComplexity, "Operation too complex"},
    {gencode::kMem, "Memory low"},
    {gencode::kNoFunc, "Undefined function"},
    {gencode::kNoMethod, "No exported method"},
    {gencode::kNoVar, "Variable does not exist"},
    {gencode::kNoAlias, "Alias does not exist"},
    {gencode::kNoVarMethod, "No exported variable"},
    {gencode::kBadAlias, "Illegal characters in alias"},
    {gencode::kDupAlias, "Alias already in use"},
    {gencode::kCreate, "Create error"},
    {gencode::kOpen, "Open error"},
    {gencode::kClose, "Close error"},
    {gencode::kRead, "Read error"},
    {gencode::kWrite, "Write error"},
    {gencode::kPrint, "Print error"},
    {gencode::kUnsupported, "Operation not supported"},
    {gencode::kLimit, "Limit exceeded"},
    {gencode::kCorruption, "Corruption detected"},
    {gencode::kDataType, "Data type error"},
    {gencode::kDataWidth, "Data width error"},
    {gencode::kNoTable, "Workarea not in use"},
    {gencode::kNoOrder, "Workarea not indexed"},
    {gencode::kShared, "Exclusive required"},
    {gencode::kUnlocked, "Lock required"},
    {gencode::kReadOnly, "Write not allowed"},
    {gencode::kAppendLock, "Append lock failed"},
    {gencode::kLock, "Lock Failure"},
};

// The handlers pushed, innermost last. `inForce` is how many of them count:
// while a handler runs, only those below it do, so that an error raised
// inside a handler goes to the next outer one instead of recursing.
std::vector<ErrorHandler>& handlers() {
    static std::vector<ErrorHandler> stack;
    return stack;
}
std::size_t inForce = 0;

}  // namespace

std::string genCodeText(int genCode) {
    for (const auto& n : kGenCodeNames)
        if (n.code == genCode) return std::string(n.text);
    return {};
}

std::string Error::message() const {
    std::string text = severity >= Severity::Error ? "Error " : "Warning ";
    text += subSystem.empty() ? std::string("?\?\?") : subSystem;
    text += "/" + std::to_string(subCode);
    text += "  " + (description.empty() ? genCodeText(genCode) : description);
    if (!operation.empty()) text += ": " + operation;
    if (!fileName.empty()) text += ": " + fileName;
    if (osCode != 0) text += " (DOS Error " + std::to_string(osCode) + ")";
    return text;
}

Usual raise(const Error& error) {
    if (inForce == 0) return defaultHandler(error);
    const std::size_t level = inForce;
    // Copy the handler: it may push or pop guards while it runs.
    const ErrorHandler handler = handlers()[level - 1];
    struct Restore {
        std::size_t level;
        ~Restore() { inForce = level; }
    } restore{level};
    inForce = level - 1;
    return handler(error);
}

HandlerGuard::HandlerGuard(ErrorHandler handler) {
    handlers().resize(inForce);
    handlers().push_back(std::move(handler));
    inForce = handlers().size();
}

HandlerGuard::~HandlerGuard() {
    if (!handlers().empty()) handlers().pop_back();
    inForce = handlers().size();
}

bool recover(const std::function<void()>& body, const std::function<void(const FatalStop&)>& onStop) {
    try {
        body();
        return true;
    } catch (const FatalStop& stop) {
        if (onStop) onStop(stop);
        return false;
    }
}

}  // namespace kx
