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

enum class KEYTEST {
    STARTS,    // T starts with the text (directives, "!")
    EQUALS,    // T, trailing white space removed, is the command words alone
    CODEWORD,  // CODEWORDSTARTLINE (T, word): the command words, abbreviated as Clipper allows
    WORDS,     // T starts with the words, written out, as whole words (no operator after them)
    NAMED,     // the same, followed by a name: METHOD Show, VAR nTotal (not Var := 1)
    LABEL,     // the word alone or as a label: EXPORTED, EXPORTED:, HIDDEN:
    ALWAYS,    // every statement (a table's last row)
};

struct CHAINROW {
    KEYTEST TEST;
    std::string_view WORD;
    bool (*WHEN)(const LINEWORK&);  // a further condition; nullptr for none
    void (*ACTION)(LINEWORK&);
};

std::span<const CHAINROW> DIRECTIVETABLE();
std::span<const CHAINROW> COMMANDTABLE();
std::span<const CHAINROW> CLASSTABLE();

// Runs the first row that matches; false when none did.
bool RUNFIRSTMATCH(std::span<const CHAINROW> table, LINEWORK& work);

// The expression fix-ups, in their order: a row runs when T contains its
// word (every statement when the word is empty).
struct FIXUPROW {
    std::string_view CONTAINS;
    CONV SLOT;
};
std::span<const FIXUPROW> FIXUPTABLE();

// The database commands: to server objects, and alias inference.
void DATABASESTEP(LINEWORK& work);

}  // namespace korvex
