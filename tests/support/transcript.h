// Reading a transcript (one JSON object a line) in tests: the events, the
// boxes, the drawn lines. Texts come back as the bytes the system passed.
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace kxtest {

// The transcript's text fields hold each byte above 127 as the character
// of the same number; this turns such a UTF-8 string back into bytes.
inline std::string bytesOf(const std::string& utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            bytes += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            ++i;
        }
    }
    return bytes;
}

struct Transcript {
    std::vector<nlohmann::json> events;

    static Transcript read(const std::string& hostPath) {
        Transcript t;
        std::ifstream in(hostPath);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty()) t.events.push_back(nlohmann::json::parse(line));
        }
        return t;
    }

    std::vector<nlohmann::json> of(const std::string& event) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : events) {
            if (e.value("event", "") == event) found.push_back(e);
        }
        return found;
    }
    // The texts of every box, in order.
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const auto& e : of("box")) texts.push_back(bytesOf(e.value("text", "")));
        return texts;
    }
    // The texts drawn on a window, in order.
    std::vector<std::string> drawn(const std::string& window) const {
        std::vector<std::string> texts;
        for (const auto& e : of("draw")) {
            if (e.value("window", "") == window) texts.push_back(bytesOf(e.value("text", "")));
        }
        return texts;
    }
};

}  // namespace kxtest
