// The fixed tables of the line dispatcher: directives (B), commands (C)
// and class syntax (D), searched in order with the first match winning;
// the database step (E); and the expression fix-ups in their order.
//
// A row tests the statement's test text T (upper case, TAB as blank,
// comment cut off) against one word, optionally with a further condition,
// and acts on the statement: through a converter slot (chain.h), by a
// rewrite of its own, or by dropping the statement.
#pragma once

#include "translator/chain.h"
#include "translator/linework.h"

#include <span>
#include <string_view>

namespace korvex {

enum class KeyTest {
    Starts,    // T starts with the text (directives, "!")
    Equals,    // T, trailing white space removed, is the command words alone
    CodeWord,  // CODEWORDSTARTLINE (T, word): the command words, abbreviated as Clipper allows
    Words,     // T starts with the words, written out, as whole words (no operator after them)
    Named,     // the same, followed by a name: METHOD Show, VAR nTotal (not Var := 1)
    Label,     // the word alone or as a label: EXPORTED, EXPORTED:, HIDDEN:
    Always,    // every statement (a table's last row)
};

struct ChainRow {
    KeyTest TEST;
    std::string_view word;
    bool (*when)(const LineWork&);  // a further condition; nullptr for none
    void (*action)(LineWork&);
};

std::span<const ChainRow> directiveTable();
std::span<const ChainRow> commandTable();
std::span<const ChainRow> classTable();

// Runs the first row that matches; false when none did.
bool runFirstMatch(std::span<const ChainRow> table, LineWork& work);

// The expression fix-ups, in their order: a row runs when T contains its
// word (every statement when the word is empty).
struct FixupRow {
    std::string_view contains;
    Conv slot;
};
std::span<const FixupRow> fixupTable();

// The database commands: to server objects, and alias inference.
void databaseStep(LineWork& work);

}  // namespace korvex
