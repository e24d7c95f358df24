// FIELD declarations: the names they declare, with their work-area alias,
// for the database converters; and the word search with surrounding white
// space that they and other converters use.
#pragma once

#include "translator/state.h"

#include <string>
#include <string_view>

namespace korvex {

// Position (from 1) of the word with white space on both sides (blank or
// TAB on either side), 0 when there is none; the position is that of the
// white space before the word. Only when that fails: with both flags the
// word followed by white space, with `may_lack_before` alone the bare
// word, with `may_lack_after` alone white space followed by the word. The
// matched text, white space included, goes to *matched ("" when none).
int ATWITHSURROUNDINGWHITESPACE(std::string_view word, std::string_view text, bool may_lack_before = false,
                                bool may_lack_after = false, std::string* matched = nullptr);

// Appends one entry per name of the FIELD statement (the test text of the
// dispatcher, or a held line as written, indented and with its comment):
// the names after the keyword, each trimmed and cut to ten characters,
// and the alias after IN (empty without one).
void CONVFIELDADD(FieldList& list, std::string_view statement);

}  // namespace korvex
