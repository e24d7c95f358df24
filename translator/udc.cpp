// Writing KORVEX.UDC.
#include "translator/udc.h"

#include "frame/services/output.h"
#include "platform/value/clipper.h"
#include "translator/textfuncs.h"

#include <algorithm>

namespace korvex {

UDCDESCRIPTOR::~UDCDESCRIPTOR() { CLOSE(); }

void UDCDESCRIPTOR::CLOSE() {
    if (handle > 0) kx::dos::fileClose(handle);
    handle = 0;
}

void CONVLINECOMMAND(std::string_view line, UDCDESCRIPTOR& udc) {
    // KORVEX.UDC is the run's, written in the order of the files.
    refuseInJournal();
    if (udc.handle <= 0) {
        const kx::dos::Handle handle = kx::dos::fileCreate(udc.PATH);
        if (handle < 0) PROCESSFATAL("Error (" + std::to_string(handle) + ") creating " + udc.PATH);
        udc.handle = handle;
        WRITE(udc.handle, kUdcTitle);
        WRITE(udc.handle, "");
    }

    // "#command " or "#xcommand " goes; what stood before the "#" stays.
    std::string rest(line);
    if (const auto hash = rest.find('#'); hash != std::string::npos) {
        const std::size_t length = kx::Upper(rest).find("XCOMMAND") != std::string::npos ? 10 : 9;
        rest.erase(hash, std::min(length, rest.size() - hash));
    }

    std::string pattern = rest;
    std::string result;
    std::string entry = rest;
    if (const auto arrow = rest.find("=>"); arrow != std::string::npos) {
        pattern = rest.substr(0, arrow);
        result = CONVRESULTMARKER(std::string_view(rest).substr(arrow + 2));
        entry = pattern + "=>" + result;
    }

    // Indentation and the blanks before "=>" do not make another command.
    const std::string key = kx::Upper(LTRIMWHITE(RTRIMWHITE(pattern)));
    const bool known =
        std::any_of(udc.written.begin(), udc.written.end(), [&](const UdcPair& pair) { return pair.pattern == key; });
    if (!known) {
        WRITE(udc.handle, entry);
        udc.written.push_back({key, result});
    } else {
        INFOREPORT("\t" + RTRIMWHITE(pattern) + " UDC is defined more than once");
        WRITE(udc.handle, "// " + entry);
    }
    WRITE(udc.handle, "");
    if (!result.empty() && ISCOMMAND(result))
        INFOREPORT("\t" + RTRIMWHITE(pattern) + " UDC translates into another command or UDC");
}

std::string CONVRESULTMARKER(std::string_view input) {
    std::string text(input);
    std::size_t i = 0;  // where the next marker is looked for
    while (i + 1 < text.size()) {
        const std::size_t open = text.find('<', i);
        const std::size_t close = text.find('>', i);
        if (open == std::string::npos || close == std::string::npos || close < open) break;
        const std::string name = text.substr(open + 1, close - open - 1);

        std::size_t start = open;  // first character of the marker as it stands
        std::string replacement;   // empty: the marker stays
        if (open > 0 && text[open - 1] == '#') {
            start = open - 1;
            replacement = "<#" + name + "#>";
        } else if (!name.empty() && name.front() == '"') {
            replacement = "<$" + (name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string()) + "$>";
        } else if (text.compare(close + 1, 2, "()") == 0) {
            replacement = "<%" + name + "%>";
        }
        std::size_t end = close;  // the marker's ">"
        if (!replacement.empty()) {
            text.replace(start, close + 1 - start, replacement);
            end = start + replacement.size() - 1;
        }
        // Two on from the ">": a marker right after this one stays as written.
        i = end + 2;
    }
    return text;
}

}  // namespace korvex
