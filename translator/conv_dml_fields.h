// Declared field names as fields of their server: with FIELD NAME IN CUST
// declared, ? NAME becomes ? CUST:NAME; a name declared without IN goes to
// the inferred alias.
#pragma once

#include "translator/dml_text.h"
#include "translator/state.h"

#include <string>
#include <string_view>

namespace korvex {

// Qualifies every declared field name of the statement in place (its
// comment stays as written). A statement that creates an index (its key
// names fields of its own server), a declaration (LOCAL, STATIC, PRIVATE,
// PUBLIC, PARAMETERS, MEMVAR, DECLARE) and a REPLACE left as a command are
// left alone: their names are not field references. A statement without
// a declared name is not copied. Entity headers are not given to it.
// A field symbol (#NAME, as the server's replace takes it) is no
// reference either.
void CONVLINEFIELDINFERED(std::string& line, std::string_view alias, const FieldList& fields);

// The declaration of a field name (compared case-blind, cut to ten
// characters); nullptr when it is not declared. In line: the field
// qualification asks it for every name of every statement.
inline const FieldEntry* declaredField(std::string_view token, const FieldList& fields) {
    if (token.empty()) return nullptr;
    const std::string_view name = dmlFieldName(token);
    const char first = upperChar(name[0]);
    for (const FieldEntry& entry : fields)
        if (entry.name.size() == name.size() && upperChar(entry.name[0]) == first && equalsNoCase(entry.name, name))
            return &entry;
    return nullptr;
}

}  // namespace korvex
