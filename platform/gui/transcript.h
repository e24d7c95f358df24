// The transcript: every event a person would see, one JSON object a line.
//
// Events and their fields:
//   {"event":"box","kind":"message"|"error"|"question","caption":…,"text":…,"answer":"ok"|"yes"|"no"}
//   {"event":"open","window":…,"caption":…[,"fields":{control name: value, …}]}
//   {"event":"close","window":…}
//   {"event":"draw","window":…,"x":8,"y":185,"text":…}
//   {"event":"erase","window":…}
//   {"event":"tone","hz":200,"duration":…}
//   {"event":"pointer","shape":5}
//   {"event":"start","command":…}
// Texts are written as the system passed them: control characters as JSON
// escapes (CR LF stays "\r\n"), and each byte above 127 as the character
// U+0080 to U+00FF of the same number, so the bytes can be recovered from
// the JSON string (decode it, then take each character's code as a byte).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kx::gui {

// Builds one event line.
class EventWriter {
public:
    explicit EventWriter(std::string_view event);
    EventWriter& add(std::string_view key, std::string_view bytes);
    EventWriter& add(std::string_view key, const char* bytes) { return add(key, std::string_view(bytes)); }
    EventWriter& add(std::string_view key, long long number);
    EventWriter& add(std::string_view key, int number) { return add(key, static_cast<long long>(number)); }
    EventWriter& add(std::string_view key, double number);
    EventWriter& add(std::string_view key, bool flag);
    // A nested object of texts, in the order given.
    EventWriter& add(std::string_view key, const std::vector<std::pair<std::string, std::string>>& fields);
    // The finished JSON object, without a line end.
    std::string line() const;

private:
    std::string body_;
};

// The JSON string literal (with quotes) for bytes, by the rule above.
std::string jsonString(std::string_view bytes);

// The transcript file of the process. Writing to a closed transcript does
// nothing. Each line is flushed at once, so a test can read the file while
// the program runs and nothing is lost when it stops.
namespace transcript {
// Opens (truncates) the file at a host path; false when it cannot be made.
bool open(const std::string& hostPath);
void close();
bool active();
void write(const EventWriter& event);
}  // namespace transcript

}  // namespace kx::gui
