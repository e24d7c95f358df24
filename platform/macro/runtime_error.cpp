// The run time's errors of expression evaluation and compilation.
#include "platform/macro/runtime_error.h"

#include "platform/error/error.h"
#include "platform/macro/budget.h"

#include <string>

namespace kx::macro::detail {

namespace {

// All the errors below go through here: the Error is filled in, its cost is charged and the
// handler is called. Whatever raise() returns is passed back unchanged and becomes the value of
// the failed operation.
Usual raiseBase(int genCode, int subCode, std::string description, std::string_view operation, Usual args,
                bool canSubstitute) {
    Error e;
    e.genCode = genCode;
    e.subCode = subCode;
    e.subSystem = "BASE";
    e.severity = Severity::Error;
    e.description = std::move(description);
    e.operation = std::string(operation);
    e.args = std::move(args);
    e.canSubstitute = canSubstitute;
    // Charged before the handler runs, so an expression that fails again and again under a handler
    // that returns still uses up its budget.
    spend(kErrorCost);
    return raise(e);
}

// The expression's text as an error's operation: a huge text is cut so
// that the message stays readable.
std::string_view shown(std::string_view text) { return text.substr(0, 200); }

}  // namespace

// The operands travel as one array, in the order given, so that a handler can look at them.
Usual argumentError(std::string_view operation, int subCode, std::vector<Usual> args) {
    return raiseBase(gencode::kArg, subCode, "Argument error", operation, Usual::array(std::move(args)), true);
}

Usual zeroDivide(std::string_view operation, int subCode, std::vector<Usual> args) {
    return raiseBase(gencode::kZeroDiv, subCode, "Zero divide", operation, Usual::array(std::move(args)), true);
}

Usual stringOverflow(std::string_view operation, int subCode, std::vector<Usual> args) {
    return raiseBase(gencode::kStrOverflow, subCode, "String overflow", operation, Usual::array(std::move(args)), true);
}

// The failure belongs to the whole evaluation and not to one operator, hence no operands and
// subcode 0.
Usual tooCostly(std::string_view text) {
    return raiseBase(gencode::kComplexity, 0, "Expression too costly", shown(text), Usual(), true);
}

Usual undefinedFunction(std::string_view name) {
    return raiseBase(gencode::kNoFunc, 1001, "Undefined function", name, Usual(), true);
}

Usual undefinedVariable(std::string_view name) {
    return raiseBase(gencode::kNoVar, 1003, "Variable does not exist", name, Usual(), true);
}

Usual undefinedAlias(std::string_view alias) {
    return raiseBase(gencode::kNoAlias, 1002, "Alias does not exist", alias, Usual(), true);
}

// The parser's message, with its position, ends up in the error's description, while the operation
// holds the text itself.
Usual syntaxError(std::string_view text, std::string_view description) {
    return raiseBase(gencode::kSyntax, 1449, "Syntax error: " + std::string(description), shown(text), Usual(), true);
}

}  // namespace kx::macro::detail
