// Recursive-descent parser of Clipper expressions (grammar in parser.h).
#include "platform/macro/parser.h"

#include "platform/macro/builtins.h"
#include "platform/macro/compile.h"
#include "platform/macro/environment.h"
#include "platform/macro/lexer.h"

#include <charconv>
#include <stdexcept>

namespace kx::macro::detail {

namespace {

// Thrown inside the parser only; parse() turns it into its result.
struct SyntaxFault {
    std::string message;
};

NodePtr makeNode(NodeKind kind) {
    auto n = std::make_unique<Node>();
    n->kind = kind;
    return n;
}

// Each grammar level is a method that calls the next tighter one for its operands, so precedence
// is the call chain: expr() for ":=", then orExpr(), andExpr(), notExpr(), relation(), sum(),
// product(), power(), unary() and primary(). All of them read tokens_ through the shared pos_ and
// start at the first token of their construct. An object serves one text: after a SyntaxFault
// depth_ and params_ may be left unbalanced, so it must be dropped.
class Parser {
public:
    explicit Parser(std::string_view source) : source_(source), tokens_(tokenize(source)) {}

    // An opening brace makes the entire text one codeblock, so "{|| 1} + 1" is refused at the "+".
    // Other text becomes the body of a Program without parameters, in which a plain name can only
    // be a field or NIL.
    std::shared_ptr<const Program> top() {
        std::shared_ptr<const Program> program;
        if (isOp("{")) {
            program = block();
        } else {
            auto p = std::make_shared<Program>();
            p->body = list("the end of the text");
            program = p;
        }
        if (peek().kind != TokenKind::End) fail("unexpected " + describe(peek()));
        return program;
    }

private:
    // ---- Tokens ----
    const Token& peek() const { return tokens_[pos_]; }
    // Never moves past the final End token, so peek() stays valid however often this is called.
    const Token& next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool isOp(std::string_view op) const { return peek().kind == TokenKind::Operator && peek().text == op; }
    bool isWord(std::string_view w) const { return peek().kind == TokenKind::DotWord && peek().text == w; }
    bool acceptOp(std::string_view op) {
        if (!isOp(op)) return false;
        next();
        return true;
    }
    void expectOp(std::string_view op) {
        if (!acceptOp(op)) fail("\"" + std::string(op) + "\" expected, found " + describe(peek()));
    }

    std::string describe(const Token& t) const {
        switch (t.kind) {
        case TokenKind::End: return "the end of the text";
        case TokenKind::Unterminated: return "a text without its closing delimiter";
        case TokenKind::Bad: return "the character \"" + t.text + "\"";
        case TokenKind::String: return "a text";
        case TokenKind::DotWord: return "\"." + t.text + ".\"";
        default: return "\"" + t.text + "\"";
        }
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw SyntaxFault{what + " at position " + std::to_string(peek().position + 1)};
    }

    // ---- Depth ----
    // Guards the recursion of the parser itself.
    struct Nesting {
        // The count falls again when the scope ends, so siblings do not add up: (1)+(2) goes no
        // deeper than (1), while ((1)) does.
        explicit Nesting(Parser& p) : p_(p) {
            if (++p_.depth_ > kMaxDepth) p_.fail("expression nested too deeply");
        }
        ~Nesting() { --p_.depth_; }
        Parser& p_;
    };

    // Adopts kids and checks the height of the tree that results.
    NodePtr withKids(NodePtr n, std::vector<NodePtr> kids) {
        // Needed beside Nesting because the operator loops build tall trees without recursing: in
        // 1+2+3 each "+" puts the tree so far under a new node, one level higher. The evaluator
        // recurses over this height.
        int h = 0;
        for (const auto& k : kids) h = std::max(h, k->height);
        n->height = h + 1;
        n->kids = std::move(kids);
        if (n->height > kMaxDepth) fail("expression too complex");
        return n;
    }
    NodePtr unaryNode(NodeKind kind, NodePtr operand) {
        std::vector<NodePtr> kids;
        kids.push_back(std::move(operand));
        return withKids(makeNode(kind), std::move(kids));
    }
    NodePtr binaryNode(NodeKind kind, BinaryOp op, NodePtr l, NodePtr r) {
        auto n = makeNode(kind);
        n->op = op;
        std::vector<NodePtr> kids;
        kids.push_back(std::move(l));
        kids.push_back(std::move(r));
        return withKids(std::move(n), std::move(kids));
    }

    // ---- Grammar ----
    std::shared_ptr<const Program> block() {
        Nesting guard(*this);
        expectOp("{");
        expectOp("|");
        auto p = std::make_shared<Program>();
        if (!isOp("|")) {
            do {
                if (peek().kind != TokenKind::Identifier) fail("parameter name expected, found " + describe(peek()));
                // name() takes the first match, so a second parameter equal on ten characters
                // could never be reached; customer_name and customer_number clash, both being
                // CUSTOMER_N.
                for (const auto& existing : p->params)
                    if (sameName(existing, peek().text)) fail("duplicate parameter " + peek().text);
                p->params.push_back(next().text);
            } while (acceptOp(","));
        }
        expectOp("|");
        // Body names are resolved against the list on top of this stack, so it must be pushed
        // complete and before list() runs, and popped before the surrounding block goes on.
        params_.push_back(&p->params);
        // An empty body ("{|| }") yields NIL.
        p->body = isOp("}") ? makeNode(NodeKind::Literal) : list("\"}\"");
        params_.pop_back();
        expectOp("}");
        return p;
    }

    NodePtr list(std::string_view /*context*/) {
        std::vector<NodePtr> items;
        items.push_back(expr());
        while (acceptOp(",")) items.push_back(expr());
        // A lone item is returned bare, without a List node, so (a) is the same node as a and may
        // stand left of ":=".
        if (items.size() == 1) return std::move(items.front());
        return withKids(makeNode(NodeKind::List), std::move(items));
    }

    NodePtr expr() {
        Nesting guard(*this);
        NodePtr target = orExpr();
        if (!isOp(":=")) return target;
        next();
        // Recursing here makes assignment group from the right: a := b := 5 stores 5 in b, then in
        // a. The target node just supplies the index or names and is then dropped; the value
        // becomes the only child.
        NodePtr value = expr();
        NodePtr n;
        if (target->kind == NodeKind::Param) {
            n = makeNode(NodeKind::AssignParam);
            n->index = target->index;
            n->name = target->name;
        } else if (target->kind == NodeKind::Field) {
            n = makeNode(NodeKind::AssignField);
            n->alias = target->alias;
            n->name = target->name;
        } else {
            fail("\":=\" needs a variable or field on its left");
        }
        std::vector<NodePtr> kids;
        kids.push_back(std::move(value));
        return withKids(std::move(n), std::move(kids));
    }

    NodePtr orExpr() {
        NodePtr l = andExpr();
        while (isWord("OR")) {
            next();
            // The operator is a filler, as the evaluator goes by the node kind for .OR. and .AND.
            // The loop groups from the left.
            l = binaryNode(NodeKind::Or, BinaryOp::Plus, std::move(l), andExpr());
        }
        return l;
    }

    NodePtr andExpr() {
        NodePtr l = notExpr();
        while (isWord("AND")) {
            next();
            l = binaryNode(NodeKind::And, BinaryOp::Plus, std::move(l), notExpr());
        }
        return l;
    }

    NodePtr notExpr() {
        // .NOT. binds looser than the comparisons: .NOT. a = b negates the result of a = b, and a
        // = .NOT. b is a syntax error.
        if (!isWord("NOT")) return relation();
        Nesting guard(*this);
        next();
        return unaryNode(NodeKind::Not, notExpr());
    }

    NodePtr relation() {
        NodePtr l = sum();
        for (;;) {
            BinaryOp op;
            if (isOp("=")) op = BinaryOp::Equal;
            else if (isOp("==")) op = BinaryOp::Exactly;
            else if (isOp("!=")) op = BinaryOp::NotEqual;
            else if (isOp("<")) op = BinaryOp::Less;
            else if (isOp("<=")) op = BinaryOp::LessEqual;
            else if (isOp(">")) op = BinaryOp::Greater;
            else if (isOp(">=")) op = BinaryOp::GreaterEqual;
            else if (isOp("$")) op = BinaryOp::Contains;
            else return l;
            next();
            // Comparisons share one level and group from the left, so 1 < 2 = .T. compares the .T.
            // of 1 < 2 with .T.
            l = binaryNode(NodeKind::Binary, op, std::move(l), sum());
        }
    }

    NodePtr sum() {
        NodePtr l = product();
        for (;;) {
            BinaryOp op;
            if (isOp("+")) op = BinaryOp::Plus;
            else if (isOp("-")) op = BinaryOp::Minus;
            else return l;
            next();
            l = binaryNode(NodeKind::Binary, op, std::move(l), product());
        }
    }

    NodePtr product() {
        NodePtr l = power();
        for (;;) {
            BinaryOp op;
            if (isOp("*")) op = BinaryOp::Times;
            else if (isOp("/")) op = BinaryOp::Divide;
            else if (isOp("%")) op = BinaryOp::Modulo;
            else return l;
            next();
            l = binaryNode(NodeKind::Binary, op, std::move(l), power());
        }
    }

    NodePtr power() {
        NodePtr l = unary();
        while (isOp("**")) {
            next();
            // Groups from the left and takes signed operands: 2 ** 3 ** 2 is 8 ** 2 = 64, and -2
            // ** 2 is (-2) ** 2 = 4.
            l = binaryNode(NodeKind::Binary, BinaryOp::Power, std::move(l), unary());
        }
        return l;
    }

    NodePtr unary() {
        if (!isOp("-") && !isOp("+")) return primary();
        Nesting guard(*this);
        const bool minus = next().text == "-";
        return unaryNode(minus ? NodeKind::Negate : NodeKind::Plus1, unary());
    }

    NodePtr primary() {
        const Token& t = peek();
        switch (t.kind) {
        case TokenKind::Number: return number(next().text);
        case TokenKind::String: {
            auto n = makeNode(NodeKind::Literal);
            n->value = Usual(next().text);
            return n;
        }
        case TokenKind::DotWord:
            if (t.text == "T" || t.text == "Y" || t.text == "F" || t.text == "N") {
                auto n = makeNode(NodeKind::Literal);
                n->value = Usual(next().text == "T" || t.text == "Y");
                return n;
            }
            break;
        case TokenKind::Identifier: return name();
        case TokenKind::Operator:
            if (t.text == "(") {
                Nesting guard(*this);
                next();
                NodePtr inner = list("\")\"");
                expectOp(")");
                return inner;
            }
            if (t.text == "{") return blockLiteral();
            break;
        default: break;
        }
        fail("expression expected, found " + describe(t));
    }

    NodePtr number(const std::string& text) {
        double v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size()) fail("invalid number " + text);
        const auto dot = text.find('.');
        // The decimals written are kept with the value: "1.50" has 4 characters and its dot at 1,
        // giving 4 - 1 - 1 = 2.
        const int decimals = dot == std::string::npos ? 0 : int(text.size() - dot - 1);
        auto n = makeNode(NodeKind::Literal);
        n->value = Usual(Number::literal(v, decimals));
        return n;
    }

    NodePtr blockLiteral() {
        const std::size_t start = peek().position;
        auto program = block();
        // The token just consumed is the closing brace, one character long. For f({|x| x}) the
        // block starts at 2 and its brace stands at 8, so end is 9 and 7 characters are kept.
        const std::size_t end = tokens_[pos_ - 1].position + 1;
        auto n = makeNode(NodeKind::Block);
        // The nested body counts toward the height, so that the whole tree
        // (and its destruction) stays within kMaxDepth.
        n->height = program->body->height + 1;
        if (n->height > kMaxDepth) fail("expression too complex");
        n->program = std::move(program);
        n->text = std::string(source_.substr(start, end - start));
        return n;
    }

    NodePtr name() {
        const std::string word = next().text;
        // A following "(" decides first: a parameter's name used this way is still a function
        // call.
        if (isOp("(")) return call(word);
        if (acceptOp("->")) {
            if (peek().kind != TokenKind::Identifier)
                fail("field name expected after \"->\", found " + describe(peek()));
            auto n = makeNode(NodeKind::Field);
            const std::string alias = significantName(word);
            n->alias = (alias == "FIELD" || alias == "_FIELD") ? "" : word;
            n->name = next().text;
            return n;
        }
        if (significantName(word) == "NIL") return makeNode(NodeKind::Literal);
        // Parameters of the innermost block only: a nested block does not
        // see the parameters of the block around it.
        if (!params_.empty()) {
            const auto& params = *params_.back();
            for (std::size_t i = 0; i < params.size(); ++i) {
                if (sameName(params[i], word)) {
                    auto n = makeNode(NodeKind::Param);
                    // The position in the list is the slot in the evaluator's locals; the name is
                    // not looked up again at run time.
                    n->index = int(i);
                    n->name = word;
                    return n;
                }
            }
        }
        // A name that matches no parameter compiles as a field without any check; whether it
        // exists shows only on evaluation.
        auto n = makeNode(NodeKind::Field);
        n->name = word;
        return n;
    }

    NodePtr call(const std::string& word) {
        Nesting guard(*this);
        expectOp("(");
        std::vector<NodePtr> args;
        // f() passes no argument, but f(,) passes two NILs, since each side of a comma counts.
        if (!isOp(")")) {
            do {
                // An empty argument ("f(a,,b)") passes NIL.
                if (isOp(",") || isOp(")")) args.push_back(makeNode(NodeKind::Literal));
                else args.push_back(expr());
            } while (acceptOp(","));
        }
        expectOp(")");
        const std::string upper = significantName(word);
        if (upper == "IIF" || upper == "IF") {
            // The evaluator reads children 0 to 2 without checking, so the count must be exact; an
            // empty place counts, as in IIF(x,,1).
            if (args.size() != 3) fail(word + "() needs three arguments");
            return withKids(makeNode(NodeKind::IIf), std::move(args));
        }
        NodePtr n;
        // A built-in is bound to the node at this point, before any user function of that name is
        // considered; other names are left for evaluation to find.
        if (const Builtin* b = findBuiltin(upper)) {
            n = makeNode(NodeKind::Call);
            n->builtin = b;
        } else {
            n = makeNode(NodeKind::UserCall);
        }
        n->name = word;
        return withKids(std::move(n), std::move(args));
    }

    // A view, so the caller's text must outlive the parser; blockLiteral() cuts block texts from
    // it.
    std::string_view source_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::vector<const std::vector<std::string>*> params_;
};

}  // namespace

ParseResult parse(std::string_view source) {
    ParseResult result;
    if (source.size() > kMaxTextLength) {
        result.error = "expression longer than " + std::to_string(kMaxTextLength) + " characters";
        return result;
    }
    try {
        Parser parser(source);
        // A SyntaxFault leaves program unset, since top() throws before the assignment; exceptions
        // of other types pass through to the caller.
        result.program = parser.top();
    } catch (const SyntaxFault& fault) {
        result.error = fault.message;
    }
    return result;
}

}  // namespace kx::macro::detail
