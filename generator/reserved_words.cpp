// The reserved-word list as one table, and its exact-match test.
#include "generator/reserved_words.h"

#include "platform/value/clipper.h"

namespace korvex {

const std::vector<std::string>& reservedWords() {
    // "__ENTITY_" has one trailing underscore: that is how the compiler
    // spells it.
    // clang-format off
    static const std::vector<std::string> words = {
        "__ENTITY_", "__INLINE",  "__LINE__",  "__MODULE__", "_CAST",      "_CO",       "_DLL",      "_INIT1",
        "_INIT2",    "_INIT3",    "_NC",       "_WINCALL",   "ACCESS",     "ARRAY",     "AS",        "ASPEN",
        "ASSIGN",    "BEGIN",     "BREAK",     "BYTE",       "CALLBACK",   "CASE",      "CDECL",     "CLASS",
        "CLIPPER",   "CODEBLOCK", "DATE",      "DECLARE",    "DEFINE",     "DIM",       "DO",        "DOWNTO",
        "DWORD",     "ELSE",      "ELSEIF",    "END",        "ENDCASE",    "ENDDO",     "ENDIF",     "ENDTEXT",
        "EXIT",      "EXPORT",    "EXTERN",    "FALSE",      "FIELD",      "FLOAT",     "FOR",       "FUNCTION",
        "GLOBAL",    "HIDDEN",    "IF",        "IFDEF",      "IFNDEF",     "IN",        "INHERIT",   "INSTANCE",
        "INT",       "IS",        "LOGIC",     "LONGINT",    "LOOP",       "MEMBER",    "MEMVAR",    "METHOD",
        "NEXT",      "NIL",       "OBJECT",    "OF",         "OTHERWISE",  "PARAMETERS", "PASCAL",   "PRIVATE",
        "PROCEDURE", "PROTECT",   "PSZ",       "PTR",        "PUBLIC",     "REAL4",     "REAL8",     "RECOVER",
        "REF",       "RESOURCE",  "RETURN",    "SELF",       "SEQUENCE",   "SHORTINT",  "STATIC",    "STEP",
        "STRICT",    "STRING",    "STRUCTURE", "SUPER",      "SYMBOL",     "TEXT",      "TEXTBLOCK", "TO",
        "TRUE",      "UPTO",      "USING",     "USUAL",      "VOID",       "WHILE",     "WITH",      "WORD",
    };
    // clang-format on
    return words;
}

bool ISRESERVEDWORD(std::string_view word) {
    const std::string prepared = kx::Upper(kx::RTrim(word));
    for (const std::string& entry : reservedWords())
        if (entry == prepared) return true;
    return false;
}

}  // namespace korvex
