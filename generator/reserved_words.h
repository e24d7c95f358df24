// The reserved words of CA-Visual Objects that a Clipper field name may
// collide with (DATE, FIELD, TEXT ...), and the test the table class
// generator asks before it writes a field's identifiers: a field named like
// one of them is given a new name in the generated server class.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// The 104 words, upper case, in their fixed order. Built once, kept for
// the program's life.
const std::vector<std::string>& reservedWords();

// True when the word, cut of trailing blanks and put in upper case, is
// exactly one of the list. Leading blanks are kept, so " DATE" is no
// reserved word; nor is a word that only begins with one ("DATES").
bool ISRESERVEDWORD(std::string_view word);

}  // namespace korvex
