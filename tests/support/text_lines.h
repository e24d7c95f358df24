// The lines of a text: as a reader sees them (split at LF, a CR before the
// LF dropped), or exactly as the system writes them (split at CR LF, a lone
// LF kept inside its line); either way a last line without an end is kept.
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

// Splits at CR LF only.
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

// The text the system writes for these lines: each ends in CR LF.
inline std::string crlfText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace kxtest
