// The transcript file and the JSON writing of its events.
//
// Written by hand rather than through a JSON library because the byte rule
// (each byte is the character of the same number) is the whole point: the
// system's texts are DOS code-page bytes, not UTF-8.
#include "platform/gui/transcript.h"

#include <cstdio>
#include <mutex>

namespace kx::gui {

// Turns events into single JSON lines and appends them to one file shared by the process. An
// EventWriter gathers already escaped members in body_, starting with the event name, so each add
// can put a comma before its pair; line adds the braces. The functions in the transcript namespace
// share one file pointer, guarded by one mutex, and a null pointer means closed.
std::string jsonString(std::string_view bytes) {
    static const char* const hex = "0123456789abcdef";
    std::string out = "\"";
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        switch (b) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (b < 0x20 || b == 0x7F) {
            out += "\\u00";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else if (b < 0x80) {
            out += static_cast<char>(b);
        } else {  // U+0080..U+00FF in UTF-8
            // For 0xE9 the top two bits give 0xC3 and the low six give 0xA9.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    out += '"';
    return out;
}

EventWriter::EventWriter(std::string_view event) { body_ = "\"event\":" + jsonString(event); }

EventWriter& EventWriter::add(std::string_view key, std::string_view bytes) {
    body_ += "," + jsonString(key) + ":" + jsonString(bytes);
    return *this;
}

EventWriter& EventWriter::add(std::string_view key, long long number) {
    body_ += "," + jsonString(key) + ":" + std::to_string(number);
    return *this;
}

EventWriter& EventWriter::add(std::string_view key, double number) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", number);
    body_ += "," + jsonString(key) + ":" + buf;
    return *this;
}

EventWriter& EventWriter::add(std::string_view key, bool flag) {
    body_ += "," + jsonString(key) + ":" + (flag ? "true" : "false");
    return *this;
}

EventWriter& EventWriter::add(std::string_view key, const std::vector<std::pair<std::string, std::string>>& fields) {
    // An empty list still gives a valid empty object.
    body_ += "," + jsonString(key) + ":{";
    bool first = true;
    for (const auto& [k, v] : fields) {
        if (!first) body_ += ",";
        first = false;
        body_ += jsonString(k) + ":" + jsonString(v);
    }
    body_ += "}";
    return *this;
}

std::string EventWriter::line() const { return "{" + body_ + "}"; }

namespace transcript {
namespace {
// The mutex is not recursive, so no function holding it may call another that takes it.
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::FILE*& file() {
    static std::FILE* f = nullptr;
    return f;
}
}  // namespace

bool open(const std::string& hostPath) {
    std::lock_guard<std::mutex> guard(lock());
    // Opening again first closes the earlier file, so its handle is not leaked.
    if (file()) std::fclose(file());
    // Binary mode keeps each line end a single LF on every host.
    file() = std::fopen(hostPath.c_str(), "wb");
    return file() != nullptr;
}

void close() {
    std::lock_guard<std::mutex> guard(lock());
    if (file()) std::fclose(file());
    file() = nullptr;
}

bool active() {
    std::lock_guard<std::mutex> guard(lock());
    return file() != nullptr;
}

void write(const EventWriter& event) {
    std::lock_guard<std::mutex> guard(lock());
    if (!file()) return;
    // The line and its end go out in one write under the lock, so lines from different threads
    // cannot mix.
    std::string line = event.line() + "\n";
    std::fwrite(line.data(), 1, line.size(), file());
    std::fflush(file());
}

}  // namespace transcript
}  // namespace kx::gui
