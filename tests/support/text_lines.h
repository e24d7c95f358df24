// The lines of a text as a reader sees them: split at LF, a CR before the
// LF dropped, a last line without an end kept.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace kxtest {

inline std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace kxtest
