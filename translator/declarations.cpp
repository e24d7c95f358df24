// Statement and declaration writing.
#include "translator/declarations.h"

#include "translator/includes.h"
#include "translator/textfuncs.h"

namespace korvex {

// Writes converted text and, in the same step, keeps entityStarts equal to the entity starts
// written so far. WRITELINE counts in text that may hold several lines, CONVWRITE counts an
// untouched line as one, and the declaration writers all end in WRITELINE. Text sent straight to
// out.out would leave the count behind the file.
void WRITELINE(ConvertedOutput& out, std::string_view text) {
    out.entityStarts += entityStartsIn(text, out.scratch);
    out.out.WRITE(text);
}

void CONVADDDECLARATIONSARRAY(ConvertedOutput& out, std::span<const std::string> lines) {
    for (const std::string& line : lines) WRITELINE(out, line);
}

void CONVADDINCLUDEDECLARATIONS(ConvertedOutput& out, std::span<const std::string> includes,
                                const IncludeTable& table) {
    walkIncludes(table, includes, [&](const INCLUDERECORD& record) {
        CONVADDDECLARATIONSARRAY(out, record.fieldLines);
        CONVADDDECLARATIONSARRAY(out, record.memvarLines);
    });
}

void CONVADDDECLARATIONS(ConvertedOutput& out, std::span<const std::string> includes, const IncludeTable& table,
                         std::span<const std::string> held_fields, std::span<const std::string> held_memvars) {
    if (!includes.empty()) CONVADDINCLUDEDECLARATIONS(out, includes, table);
    CONVADDDECLARATIONSARRAY(out, held_fields);
    CONVADDDECLARATIONSARRAY(out, held_memvars);
}

void CONVWRITE(ConvertedOutput& out, std::string_view line, std::string_view as_read,
               std::span<const std::string> physical) {
    // A line as read is one line: only a converter puts CR LF into one.
    auto writeAsRead = [&out](std::string_view text) {
        out.entityStarts += isEntityStartLine(text, out.scratch);
        out.out.WRITE(text);
    };
    // Equal texts mean that no converter changed the statement: one continued over three lines
    // then goes out as those three, not as the joined line.
    if (line != as_read) {
        WRITELINE(out, line);
    } else if (physical.size() > 1) {
        for (const std::string& text : physical) writeAsRead(text);
    } else {
        writeAsRead(line);
    }
}

}  // namespace korvex
