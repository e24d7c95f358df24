// The compiled form of an expression: a tree the evaluator walks.
//
// Internal to the expression compiler. The parser bounds the tree's height
// (kMaxDepth), so walking and destroying it cannot exhaust the stack.
#pragma once

#include "platform/value/usual.h"

#include <memory>
#include <string>
#include <vector>

namespace kx::macro::detail {

struct Builtin;
struct Program;

enum class NodeKind {
    Literal,      // value
    Param,        // index: block parameter
    Field,        // alias ("" = current work area), name
    AssignParam,  // index := kids[0]
    AssignField,  // alias->name := kids[0]
    Call,         // builtin(kids...)
    UserCall,     // name(kids...), looked up in the registry when evaluated
    IIf,          // kids[0] ? kids[1] : kids[2]
    And,
    Or,
    Not,
    Negate,
    Plus1,   // unary +
    Binary,  // kids[0] op kids[1]
    List,    // kids evaluated in order, the last one's value
    Block,   // a nested block literal: program
};

enum class BinaryOp {
    Plus,
    Minus,
    Times,
    Divide,
    Modulo,
    Power,
    Equal,
    Exactly,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Contains
};

struct Node {
    NodeKind kind = NodeKind::Literal;
    BinaryOp op = BinaryOp::Plus;
    Usual value;
    std::string alias;
    std::string name;
    int index = 0;
    const Builtin* builtin = nullptr;
    std::shared_ptr<const Program> program;
    std::string text;  // of a nested block literal
    std::vector<std::unique_ptr<Node>> kids;
    int height = 1;  // of the subtree: 1 for a leaf
};

using NodePtr = std::unique_ptr<Node>;

// A block: its parameters and its body.
struct Program {
    std::vector<std::string> params;
    NodePtr body;
};

}  // namespace kx::macro::detail
