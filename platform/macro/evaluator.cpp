// The evaluator of compiled expressions.
//
// Runtime faults go to the error handler in force (runtime_error.h); when
// the handler returns, its value stands for the result of the failing
// operation and evaluation carries on.
#include "platform/macro/evaluator.h"

#include "platform/macro/budget.h"
#include "platform/macro/builtins.h"
#include "platform/macro/compile.h"
#include "platform/macro/functions.h"
#include "platform/macro/registry.h"
#include "platform/macro/runtime_error.h"
#include "platform/value/clipper.h"

#include <cmath>

namespace kx::macro::detail {

namespace {

// Computes the value of a compiled expression by walking its syntax tree recursively. run() opens
// a work budget, copies the arguments into a fresh Frame and hands the body to eval(), which
// passes operators to binary(), names to field() and assignField(), and built-ins to call(). The
// Frame is the state shared by that walk: parameters live in its locals, fields behind its
// environment. Node visits and the text bytes handled are charged to the budget, and
// BudgetExceeded carries control straight back to run(). A block literal becomes a NestedBlock,
// whose later evaluation is another run() with its own Frame.
struct Frame {
    std::vector<Usual> locals;
    Environment* env;
};

Usual eval(const Node& n, Frame& f);

// The run time's argument-error subcodes of the operators.
int subCodeOf(BinaryOp op) {
    switch (op) {
    case BinaryOp::Plus: return 1081;
    case BinaryOp::Minus: return 1082;
    case BinaryOp::Times: return 1083;
    case BinaryOp::Divide: return 1084;
    case BinaryOp::Modulo: return 1085;
    case BinaryOp::Power: return 1088;
    case BinaryOp::Exactly: return 1070;
    case BinaryOp::Equal: return 1071;
    case BinaryOp::NotEqual: return 1072;
    case BinaryOp::Less: return 1073;
    case BinaryOp::LessEqual: return 1074;
    case BinaryOp::Greater: return 1075;
    case BinaryOp::GreaterEqual: return 1076;
    case BinaryOp::Contains: return 1109;
    }
    return 0;
}

const char* symbolOf(BinaryOp op) {
    switch (op) {
    case BinaryOp::Plus: return "+";
    case BinaryOp::Minus: return "-";
    case BinaryOp::Times: return "*";
    case BinaryOp::Divide: return "/";
    case BinaryOp::Modulo: return "%";
    case BinaryOp::Power: return "**";
    case BinaryOp::Exactly: return "==";
    case BinaryOp::Equal: return "=";
    case BinaryOp::NotEqual: return "<>";
    case BinaryOp::Less: return "<";
    case BinaryOp::LessEqual: return "<=";
    case BinaryOp::Greater: return ">";
    case BinaryOp::GreaterEqual: return ">=";
    case BinaryOp::Contains: return "$";
    }
    return "";
}

bool exact(const Frame& f) { return f.env && f.env->exact(); }

bool isZero(const Usual& v) { return v.isNumber() && v.num() == 0.0; }

std::uint64_t textBytes(const Usual& v) { return v.isText() ? v.text().size() : 0; }

// The work of an operator over text operands: it reads both, and "+" and
// "-" make a text as long as both.
std::uint64_t costOf(BinaryOp op, const Usual& l, const Usual& r) {
    // Operands that are not texts count as 0 bytes, so adding two numbers costs nothing beyond the
    // nodes. For a 3-byte text sought in a 100-byte one, "$" costs 103 plus 100 times kSearchCost.
    const std::uint64_t bytes = textBytes(l) + textBytes(r);
    switch (op) {
    case BinaryOp::Contains: return bytes + kSearchCost * textBytes(r);
    case BinaryOp::Plus: return (1 + kWriteCost) * bytes;
    case BinaryOp::Minus: return (kScanCost + kWriteCost) * bytes;
    default: return bytes;
    }
}

Usual binary(BinaryOp op, const Usual& l, const Usual& r, Frame& f) {
    const auto bad = [&] { return argumentError(symbolOf(op), subCodeOf(op), {l, r}); };
    // An empty optional means the operand types do not fit the operator and becomes an argument
    // error. The length is checked on the finished text: 65535 bytes pass, 65536 raise the
    // overflow.
    const auto fromOptional = [&](const std::optional<Usual>& v) {
        if (!v) return bad();
        if (v->isText() && v->text().size() > kMaxStringLength) return stringOverflow(symbolOf(op), 1209, {l, r});
        return *v;
    };
    // A comparison that is impossible stays an error for "<>" too; only a real answer is flipped,
    // so equal operands give true != true, which is .F.
    const auto fromBool = [&](const std::optional<bool>& v, bool negate) { return v ? Usual(*v != negate) : bad(); };
    const auto ordered = [&](auto accept) {
        const auto c = compare(l, r, exact(f));
        return c ? Usual(bool(accept(*c))) : bad();
    };
    switch (op) {
    case BinaryOp::Plus: return fromOptional(plus(l, r));
    case BinaryOp::Minus: return fromOptional(minus(l, r));
    case BinaryOp::Times: return fromOptional(times(l, r));
    case BinaryOp::Divide:
        // Tested before dividing, and just for a numeric left side; a text divided by 0 goes on to
        // divide() instead.
        if (l.isNumber() && isZero(r)) return zeroDivide("/", 1340, {l, r});
        return fromOptional(divide(l, r));
    case BinaryOp::Modulo:
        if (l.isNumber() && isZero(r)) return zeroDivide("%", 1341, {l, r});
        return fromOptional(modulo(l, r));
    case BinaryOp::Power:
        if (!l.isNumber() || !r.isNumber()) return bad();
        return Usual(Number::literal(std::pow(l.num(), r.num()), kDefaultDecimals));
    case BinaryOp::Equal: return fromBool(equal(l, r, exact(f)), false);
    case BinaryOp::NotEqual: return fromBool(equal(l, r, exact(f)), true);
    case BinaryOp::Exactly: return fromBool(identical(l, r), false);
    case BinaryOp::Less: return ordered([](int c) { return c < 0; });
    case BinaryOp::LessEqual: return ordered([](int c) { return c <= 0; });
    case BinaryOp::Greater: return ordered([](int c) { return c > 0; });
    case BinaryOp::GreaterEqual: return ordered([](int c) { return c >= 0; });
    case BinaryOp::Contains:
        if (!l.isText() || !r.isText()) return bad();
        return Usual(At(l.text(), r.text()) > 0);
    }
    return Usual();
}

// A logical operand of .AND., .OR., .NOT. or IIF(); nullopt after an
// argument error whose handler returned (its value is in `substitute`).
std::optional<bool> logicalOperand(const Usual& v, std::string_view op, int subCode, std::vector<Usual> args,
                                   Usual& substitute) {
    // Callers must return the substitute at once on nullopt: the handler's value replaces the
    // whole .AND., .OR., .NOT. or IIF(), not just the operand.
    if (v.isLogical()) return v.logical();
    substitute = argumentError(op, subCode, std::move(args));
    return std::nullopt;
}

// M->name and MEMVAR->name address memory variables, which this run time
// does not keep: such a name never exists.
bool isMemvarAlias(const std::string& alias) {
    return !alias.empty() && (sameName(alias, "M") || sameName(alias, "MEMVAR"));
}

Usual field(const Node& n, Frame& f) {
    // Checked before the environment is asked, so a work area with the alias M cannot be reached
    // by this name.
    if (isMemvarAlias(n.alias)) return undefinedVariable(n.alias + "->" + n.name);
    Usual value;
    // With no environment a plain name is an unknown variable, while a name with an alias reports
    // the alias.
    const Lookup r =
        f.env ? f.env->getField(n.alias, n.name, value) : (n.alias.empty() ? Lookup::NoField : Lookup::NoAlias);
    if (r == Lookup::Found) {
        charge(kCallCost + kWriteCost * textBytes(value));
        return value;
    }
    if (r == Lookup::NoAlias) return undefinedAlias(n.alias);
    return undefinedVariable(n.alias.empty() ? n.name : n.alias + "->" + n.name);
}

Usual assignField(const Node& n, Frame& f) {
    // The right side is evaluated before the target is examined, so assignments inside it take
    // effect even when this one fails: M->X := (QTY := 5) assigns QTY, then raises the error.
    Usual value = eval(*n.kids[0], f);
    if (isMemvarAlias(n.alias)) return undefinedVariable(n.alias + "->" + n.name);
    const Lookup r =
        f.env ? f.env->putField(n.alias, n.name, value) : (n.alias.empty() ? Lookup::NoField : Lookup::NoAlias);
    if (r == Lookup::NoAlias) return undefinedAlias(n.alias);
    if (r == Lookup::NoField) return undefinedVariable(n.alias.empty() ? n.name : n.alias + "->" + n.name);
    return value;
}

std::vector<Usual> arguments(const Node& n, Frame& f) {
    std::vector<Usual> args;
    args.reserve(n.kids.size());
    for (const auto& k : n.kids) args.push_back(eval(*k, f));
    return args;
}

// A nested block literal as a value.
class NestedBlock : public Codeblock {
public:
    NestedBlock(std::shared_ptr<const Program> program, std::string text)
        : program_(std::move(program)), text_(std::move(text)) {}
    // Uses the environment current when the block is evaluated, not the one in force when the
    // literal was reached, so a stored block reads the record of its caller's scope. It sees none
    // of the outer block's locals.
    Usual eval(std::span<const Usual> args) override { return run(*program_, args, currentEnvironment(), text_); }
    std::string text() const override { return text_; }

private:
    // Shared with the tree node, so the block stays usable after the expression that created it is
    // gone.
    std::shared_ptr<const Program> program_;
    std::string text_;
};

// A built-in's call, charged for the texts it reads and writes.
Usual call(const Builtin& b, std::span<const Usual> args, Frame& f) {
    charge(kCallCost);
    if (b.readCost > 0) {
        std::uint64_t bytes = 0;
        for (const Usual& a : args) bytes += textBytes(a);
        charge(std::uint64_t(b.readCost) * bytes);
    }
    // The text searched is taken to be the last argument.
    if (b.searchCost > 0 && !args.empty()) charge(std::uint64_t(b.searchCost) * textBytes(args.back()));
    Usual result = b.call(args, f.env);
    charge(std::uint64_t(b.writeCost) * textBytes(result));
    return result;
}

// Every visit is charged first, so the cost follows the nodes reached, not the size of the tree:
// an untaken IIF() branch is free. Recursion goes as deep as the tree, whose height the parser
// limits to kMaxDepth.
Usual eval(const Node& n, Frame& f) {
    charge(kNodeCost);
    switch (n.kind) {
    case NodeKind::Literal: return n.value;
    case NodeKind::Param: return f.locals[std::size_t(n.index)];
    case NodeKind::Field: return field(n, f);
    case NodeKind::AssignParam: {
        Usual v = eval(*n.kids[0], f);
        // Changes this run's copy alone. With {|a| a := a + 1, a * 2} and 3 passed, the local
        // becomes 4 and the block answers 8, while the caller's 3 stays.
        f.locals[std::size_t(n.index)] = v;
        return v;
    }
    case NodeKind::AssignField: return assignField(n, f);
    case NodeKind::Call: {
        const auto args = arguments(n, f);
        return call(*n.builtin, args, f);
    }
    case NodeKind::UserCall: {
        const auto args = arguments(n, f);
        if (const auto fn = findUserFunction(n.name)) return fn(args);
        return undefinedFunction(n.name);
    }
    case NodeKind::IIf: {
        const Usual c = eval(*n.kids[0], f);
        Usual substitute;
        const auto b = logicalOperand(c, "IIF", 0, {c}, substitute);
        if (!b) return substitute;
        // Child 1 is the value for .T., child 2 for .F.; the other is not evaluated, nor are its
        // assignments made.
        return eval(*n.kids[*b ? 1 : 2], f);
    }
    case NodeKind::And:
    case NodeKind::Or: {
        // isAnd is also the left value that leaves the answer open: .T. for .AND., .F. for .OR.
        const bool isAnd = n.kind == NodeKind::And;
        const char* op = isAnd ? ".AND." : ".OR.";
        const int sub = isAnd ? 1078 : 1079;
        const Usual l = eval(*n.kids[0], f);
        Usual substitute;
        const auto lb = logicalOperand(l, op, sub, {l}, substitute);
        if (!lb) return substitute;
        // Shortcut: the right side is evaluated only when it decides.
        if (*lb != isAnd) return Usual(*lb);
        const Usual r = eval(*n.kids[1], f);
        const auto rb = logicalOperand(r, op, sub, {l, r}, substitute);
        if (!rb) return substitute;
        return Usual(*rb);
    }
    case NodeKind::Not: {
        const Usual v = eval(*n.kids[0], f);
        Usual substitute;
        const auto b = logicalOperand(v, ".NOT.", 1077, {v}, substitute);
        return b ? Usual(!*b) : substitute;
    }
    case NodeKind::Negate: {
        const Usual v = eval(*n.kids[0], f);
        if (auto r = negate(v)) return *r;
        return argumentError("-", 1080, {v});
    }
    case NodeKind::Plus1: {
        Usual v = eval(*n.kids[0], f);
        if (v.isNumber()) return v;
        return argumentError("+", 1081, {v});
    }
    case NodeKind::Binary: {
        // Two statements rather than nested calls fix the order left to right, which counts when
        // an operand assigns: {|a| (a := 2) + a} gives 4.
        const Usual l = eval(*n.kids[0], f);
        const Usual r = eval(*n.kids[1], f);
        // Charged before the work, so a budget that runs out stops the operator before it builds
        // its text.
        charge(costOf(n.op, l, r));
        return binary(n.op, l, r, f);
    }
    case NodeKind::List: {
        Usual v;
        for (const auto& k : n.kids) v = eval(*k, f);
        return v;
    }
    case NodeKind::Block: return Usual(CodeblockPtr(std::make_shared<NestedBlock>(n.program, n.text)));
    }
    return Usual();
}

}  // namespace

Usual run(const Program& program, std::span<const Usual> args, Environment* environment, std::string_view text) {
    {
        WorkBudget budget;
        try {
            Frame f{std::vector<Usual>(program.params.size()), environment};
            for (std::size_t i = 0; i < f.locals.size() && i < args.size(); ++i) f.locals[i] = args[i];
            // BudgetExceeded thrown below abandons all pending eval() calls of this run at once;
            // field assignments already passed to the environment are not undone here.
            return eval(*program.body, f);
        } catch (const BudgetExceeded&) {}
    }
    // Raised outside the budget that ran out, in the scope of the one before.
    return tooCostly(text);
}

}  // namespace kx::macro::detail
