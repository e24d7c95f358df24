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

// The handlers pushed, innermost last. The one in force is the innermost
// that is not running already: an error raised inside a handler goes to the
// next outer one (or to the default handler) instead of recursing, while a
// handler the running one pushes itself is in force as usual.
struct Entry {
    ErrorHandler handler;
    int running = 0;
};

// Never destroyed: objects with static lifetime (work areas still open when
// the program ends) raise and guard errors while they are destroyed, after
// an ordinary static of this file could already be gone.
std::vector<Entry>& handlers() {
    static auto* stack = new std::vector<Entry>;
    return *stack;
}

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
    auto& stack = handlers();
    std::size_t i = stack.size();
    while (i > 0 && stack[i - 1].running > 0) --i;
    if (i == 0) return defaultHandler(error);
    const std::size_t at = i - 1;
    // Copy the handler: the stack may grow while it runs.
    const ErrorHandler handler = stack[at].handler;
    struct Running {
        std::size_t at;
        Running(std::size_t a) : at(a) { ++handlers()[at].running; }
        ~Running() { --handlers()[at].running; }
    } running{at};
    return handler(error);
}

HandlerGuard::HandlerGuard(ErrorHandler handler) { handlers().push_back({std::move(handler), 0}); }

HandlerGuard::~HandlerGuard() { handlers().pop_back(); }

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
