// CONVERTADDLOCALS.
#include "translator/secondpass.h"

#include "translator/textfuncs.h"

#include <string_view>

namespace korvex {

void CONVERTADDLOCALS(std::string& text, const LocalsToBeAdded& locals) {
    std::string result;
    std::size_t extra = 0;
    for (const LocalsEntry& entry : locals)
        for (const std::string& alias : entry.aliases) extra += alias.size() + 20;
    result.reserve(text.size() + extra);
    auto write = [&result](std::string_view line) {
        result.append(line);
        result.append("\r\n");
    };

    bool inBlock = false;
    bool pending = false;
    bool continued = false;      // the last code line goes on in the next
    std::size_t entity = 0;      // the entity starts met so far
    auto next = locals.begin();  // the first entry not yet passed, in file order
    std::string u;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::string_view line = takeLine(rest);
        u.assign(line, leadingWhiteLength(line));
        toTestText(u);

        // The entity starts as the first pass counted them when it wrote
        // the file (entityStartsIn: entityStartOf of each line's test text).
        const bool start = mayStartEntity(u) && entityStartOf(u) != EntityKind::None;
        bool comment;
        if (startsWith(u, "/*") || rtrimWhiteView(u) == "TEXT") {
            inBlock = true;
            comment = true;
        } else {
            comment = u.empty() || startsWith(u, "*") || startsWith(u, "//");
        }
        if (start) {
            ++entity;
            pending = true;
        } else if (pending && !comment && !inBlock && !continued) {
            while (next != locals.end() && next->entity < entity) ++next;
            if (next != locals.end() && next->entity == entity)
                for (const std::string& alias : next->aliases)
                    result.append("LOCAL ").append(alias).append(" AS DBSERVER\r\n");
            pending = false;
        }
        write(line);
        if (inBlock && (u.find("*/") != std::string::npos || startsWith(u, "ENDTEXT"))) inBlock = false;
        // A statement continued over several lines (a header with its
        // parameters on the next line) gets nothing between its lines.
        continued = !comment && !inBlock && rtrimWhiteView(line).ends_with(';');
    }
    text.swap(result);
}

}  // namespace korvex
