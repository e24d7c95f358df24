// #include: what the converted headers left for the files that include
// them.
//
// A header's record (INCLUDERECORD) holds its held FIELD and MEMVAR lines,
// its translates, its bad defines and the names of the headers it
// includes itself. An including file takes what the record holds and,
// depth first, what the records of the nested headers hold. Names are
// compared without regard to case, as DOS does: the #include text is in
// upper case, the record keeps the name as the directory listing gave it.
// Every walk visits a header at most once, so headers that include each
// other end the walk instead of looping.
#pragma once

#include "translator/state.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace korvex {

// The file name of an #include line's upper-case test text: the text
// after the first white space, without quotes and angle brackets (and
// without trailing white space, which no file name has).
std::string GETINCLUDEFILENAME(std::string_view test_text);

// The first record of the header of that name; nullptr when none.
const INCLUDERECORD* findIncludeRecord(const IncludeTable& table, std::string_view name);

// Calls `visit` for the record of each name in order and, right after
// each, for the records of the headers it includes (depth first). Names
// without a record are passed over; no record is visited twice.
void walkIncludes(const IncludeTable& table, std::span<const std::string> names,
                  const std::function<void(const INCLUDERECORD&)>& visit);

// CONVADDINCLUDE of the three kinds: the included header's held FIELD
// lines (fieldLines) go through CONVFIELDADD into the field list; its
// translates (TRANSLATELIST) and bad defines (BADDEFINES) are appended to
// the list. An entry
// the list already holds is not added again.
void CONVADDINCLUDE(FieldList& target, std::string_view name, const IncludeTable& table);
void CONVADDINCLUDE(TranslateList& target, std::string_view name, const IncludeTable& table);
void CONVADDINCLUDE(BadDefines& target, std::string_view name, const IncludeTable& table);

}  // namespace korvex
