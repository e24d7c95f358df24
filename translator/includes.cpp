// Include records and the walk over nested headers.
#include "translator/includes.h"

#include "translator/fields.h"
#include "translator/textfuncs.h"

#include <algorithm>
#include <vector>

namespace korvex {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

void walk(const IncludeTable& table, std::span<const std::string> names, std::vector<const INCLUDERECORD*>& seen,
          const std::function<void(const INCLUDERECORD&)>& visit) {
    for (const std::string& name : names) {
        const INCLUDERECORD* record = findIncludeRecord(table, name);
        // Records are told apart by their address, so the visitor must not add to or reorder the
        // table during a walk.
        if (!record || std::find(seen.begin(), seen.end(), record) != seen.end()) continue;
        // The record is marked before its own headers are walked. When A includes B and B includes
        // A, the walk visits A, then B, then finds A marked and ends; marking it afterwards would
        // recurse without end.
        seen.push_back(record);
        visit(*record);
        walk(table, record->includes, seen, visit);
    }
}

template <typename List>
void appendNew(List& target, const List& source) {
    // Each entry is compared with the target as it grows, so a duplicate within the source is
    // dropped too, and new entries keep their order.
    for (const auto& entry : source)
        if (std::find(target.begin(), target.end(), entry) == target.end()) target.push_back(entry);
}

}  // namespace

std::string GETINCLUDEFILENAME(std::string_view test_text) {
    const int at = ATWHITE(test_text);
    if (at == 0) return {};
    // The position counts from 1, so it is also the index after the white space. For #INCLUDE
    // "STD.CH" it is 9, and the rest loses its quotes to give STD.CH.
    std::string name = LTRIMWHITE(test_text.substr(std::size_t(at)));
    std::erase_if(name, [](char c) { return c == '"' || c == '<' || c == '>'; });
    // Trimming comes after the quotes are removed, because white space inside the closing quote is
    // at the end only then.
    return RTRIMWHITE(name);
}

const INCLUDERECORD* findIncludeRecord(const IncludeTable& table, std::string_view name) {
    // With two records of one name the earlier wins. The pointer refers into the table itself, so
    // it must not be kept past a change to the table.
    for (const INCLUDERECORD& record : table)
        if (sameName(record.fileName, name)) return &record;
    return nullptr;
}

void walkIncludes(const IncludeTable& table, std::span<const std::string> names,
                  const std::function<void(const INCLUDERECORD&)>& visit) {
    // The list of visited records lasts for one call only, so a header reached from two separate
    // calls is visited in both.
    std::vector<const INCLUDERECORD*> seen;
    walk(table, names, seen, visit);
}

void CONVADDINCLUDE(FieldList& target, std::string_view name, const IncludeTable& table) {
    const std::string names[] = {std::string(name)};
    walkIncludes(table, names, [&](const INCLUDERECORD& record) {
        for (const std::string& line : record.fieldLines) CONVFIELDADD(target, line);
    });
}

void CONVADDINCLUDE(TranslateList& target, std::string_view name, const IncludeTable& table) {
    const std::string names[] = {std::string(name)};
    // A header nested in several others is visited once in this walk, and appendNew drops what an
    // earlier #include has already brought into the list.
    walkIncludes(table, names, [&](const INCLUDERECORD& record) { appendNew(target, record.TRANSLATELIST); });
}

void CONVADDINCLUDE(BadDefines& target, std::string_view name, const IncludeTable& table) {
    const std::string names[] = {std::string(name)};
    walkIncludes(table, names, [&](const INCLUDERECORD& record) { appendNew(target, record.BADDEFINES); });
}

}  // namespace korvex
