// Profile files: reading with the Windows rules, and writes that touch
// only the line they change.
#include "platform/dos/profile.h"

#include "platform/dos/ascii.h"
#include "platform/dos/disk.h"
#include "platform/dos/drives.h"
#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/host_io.h"
#include "platform/dos/protect.h"
#include "platform/value/clipper.h"

#include <mutex>

namespace kx::dos {
namespace {

// Handles INI text as a list of lines, each kept with its own line end, so that joining an
// unchanged list gives back the same bytes. Readers load the whole file, find the line range of a
// section and look for keys inside that range. Writers take the same path, edit the list in memory
// and pass it to store(), which checks for protected files, replaces the whole file and sets the
// last file error. Each call loads the file anew; the only state kept between calls is the Windows
// directory override, guarded by windowsDirMutex.
std::mutex windowsDirMutex;
std::string windowsDirOverride;

// One line of the file: its text and its line end, kept as found.
struct Line {
    std::string text;
    std::string end;  // "\r\n", "\n", "\r" or "" for a last line without one
};

// An empty text gives no lines, and a final line end adds no empty line after it: "a\r\nb" becomes
// {"a", CR LF} and {"b", ""}.
std::vector<Line> splitLines(const std::string& bytes) {
    std::vector<Line> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t j = bytes.find_first_of("\r\n", i);
        if (j == std::string::npos) {
            lines.push_back({bytes.substr(i), ""});
            break;
        }
        // CR LF must count as one end; taken singly, the LF would appear as an extra blank line.
        std::size_t endLen = (bytes[j] == '\r' && j + 1 < bytes.size() && bytes[j + 1] == '\n') ? 2 : 1;
        lines.push_back({bytes.substr(i, j - i), bytes.substr(j, endLen)});
        i = j + endLen;
    }
    return lines;
}

std::string joinLines(const std::vector<Line>& lines) {
    std::string out;
    for (const auto& line : lines) out += line.text + line.end;
    return out;
}

// Blanks and tabs around names and values do not count.
std::string_view trim(std::string_view text) { return kx::trimChars(text, " \t"); }

// The section name of a header line "[name]".
std::optional<std::string_view> sectionOf(const Line& line) {
    std::string_view t = trim(line.text);
    if (t.empty() || t[0] != '[') return std::nullopt;
    std::size_t close = t.find(']');
    // Text behind the bracket is ignored, and a header without "]" takes the rest of the line as
    // its name. For "[ab] x" close is 3, so two characters from index 1 are the name.
    return trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a "key=value" line.
std::optional<std::string_view> keyOf(const Line& line) {
    std::string_view t = trim(line.text);
    // Comments and headers are ruled out first, since they may contain "=" as well: ";a=1" is no
    // key.
    if (t.empty() || t[0] == ';' || t[0] == '[') return std::nullopt;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return trim(t.substr(0, eq));
}

// Call this only for a line that keyOf() accepted, as it counts on an "=" being there.
std::string valueOf(const Line& line) {
    std::string_view t = trim(line.text);
    std::string_view v = trim(t.substr(t.find('=') + 1));
    // The length test keeps a value of one lone quote mark from matching itself as both ends. Only
    // one pair comes off: ""a"" gives "a" with its inner quotes.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// The lines [first, last) of the first section of that name: first is
// the header's index; nothing when the section is missing.
std::optional<std::pair<std::size_t, std::size_t>> findSection(const std::vector<Line>& lines,
                                                               const std::string& section) {
    std::string_view wanted = trim(section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = sectionOf(lines[i]);
        if (!name || !equalIgnoringCase(*name, wanted)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !sectionOf(lines[end])) ++end;
        return std::make_pair(i, end);
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<Line>& lines, std::pair<std::size_t, std::size_t> range,
                                   const std::string& key) {
    std::string_view wanted = trim(key);
    // Starts behind the header at range.first. The result is an index into the whole list, not
    // into the section.
    for (std::size_t i = range.first + 1; i < range.second; ++i) {
        auto k = keyOf(lines[i]);
        if (k && equalIgnoringCase(*k, wanted)) return i;
    }
    return std::nullopt;
}

std::string profilePath(const std::string& dosFile) {
    if (dosFile.find_first_of("\\/:") != std::string::npos) return dosFile;
    return windowsDirectory() + dosFile;
}

// The file's lines; an empty list for a file that does not exist.
std::optional<std::vector<Line>> load(const std::string& dosFile) {
    std::string path = profilePath(dosFile);
    // A missing file and an unreadable one must stay apart: the empty list lets a write create the
    // file, while nullopt makes writers stop instead of replacing contents they could not read.
    if (!fileExists(path)) return std::vector<Line>{};
    auto bytes = readWholeFile(path);
    if (!bytes) return std::nullopt;
    return splitLines(*bytes);
}

bool store(const std::string& dosFile, const std::vector<Line>& lines) {
    // On refusal the error is already set to access denied, and the observer may throw from here,
    // before anything is written.
    if (refuseWrite(profilePath(dosFile))) return false;
    auto host = toHostPath(profilePath(dosFile));
    int code = host ? replaceFileContents(*host, joinLines(lines)) : error::path_not_found;
    // The target need not exist yet, so "file not found" is reported as a missing path instead.
    if (code == error::file_not_found) code = error::path_not_found;
    setLastFileError(code);
    return code == 0;
}

// Line breaks in a name or value would make lines of their own (a
// written value could add keys or sections), so such texts are refused.
bool writableText(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos && text.find('\0') == std::string::npos;
}

bool writableNames(const std::string& section, const std::string& key) {
    std::string_view s = trim(section), k = trim(key);
    // The names are tested in trimmed form, as they would be read back, so " ;x" is refused as a
    // key. The empty test has to come before k[0].
    return writableText(section) && writableText(key) && !s.empty() && !k.empty() &&
           s.find(']') == std::string_view::npos && k.find('=') == std::string_view::npos && k[0] != '[' && k[0] != ';';
}

}  // namespace

std::string getProfileString(const std::string& section, const std::string& key, const std::string& defaultValue,
                             const std::string& dosFile) {
    auto lines = load(dosFile);
    if (!lines) return defaultValue;
    auto range = findSection(*lines, section);
    if (!range) return defaultValue;
    auto at = findKey(*lines, *range, key);
    return at ? valueOf((*lines)[*at]) : defaultValue;
}

std::vector<std::string> getProfileKeys(const std::string& section, const std::string& dosFile) {
    std::vector<std::string> keys;
    auto lines = load(dosFile);
    if (!lines) return keys;
    auto range = findSection(*lines, section);
    if (!range) return keys;
    // A key that occurs twice is listed twice, though getProfileString() reads only the first.
    for (std::size_t i = range->first + 1; i < range->second; ++i)
        if (auto k = keyOf((*lines)[i])) keys.emplace_back(*k);
    return keys;
}

std::vector<std::string> getProfileSections(const std::string& dosFile) {
    std::vector<std::string> sections;
    auto lines = load(dosFile);
    if (!lines) return sections;
    for (const auto& line : *lines)
        if (auto name = sectionOf(line)) sections.emplace_back(*name);
    return sections;
}

namespace {

// One key's change in the lines of a file, by the rules of
// writeProfileString(); false when there was nothing to change (the
// deletion of a key that is not there).
bool applyKey(std::vector<Line>& lines, const std::string& section, const std::string& key,
              const std::optional<std::string>& value) {
    const std::string crlf = "\r\n";
    std::string newLine = std::string(trim(key)) + "=" + (value ? *value : "");
    auto range = findSection(lines, section);
    if (!value) {
        auto at = range ? findKey(lines, *range, key) : std::nullopt;
        if (!at) return false;
        lines.erase(lines.begin() + long(*at));
        return true;
    }
    if (range) {
        if (auto at = findKey(lines, *range, key)) {
            lines[*at].text = newLine;  // the line keeps its own line end
        } else {
            std::size_t after = range->first;
            for (std::size_t i = range->first + 1; i < range->second; ++i)
                if (keyOf(lines[i])) after = i;
            // A last line without an end would otherwise run into the new one: "a=1" and "b=2"
            // would become "a=1b=2".
            if (lines[after].end.empty()) lines[after].end = crlf;
            lines.insert(lines.begin() + long(after) + 1, Line{newLine, crlf});
        }
    } else {
        // An empty file gets no leading blank line, and a file already ending in a blank line gets
        // no second one.
        if (!lines.empty()) {
            if (lines.back().end.empty()) lines.back().end = crlf;
            if (!trim(lines.back().text).empty()) lines.push_back({"", crlf});
        }
        lines.push_back({"[" + std::string(trim(section)) + "]", crlf});
        lines.push_back({newLine, crlf});
    }
    return true;
}

}  // namespace

bool writeProfileString(const std::string& section, const std::string& key, const std::optional<std::string>& value,
                        const std::string& dosFile) {
    return writeProfileStrings(section, {{key, value}}, dosFile);
}

bool writeProfileStrings(const std::string& section, const std::vector<ProfileEntry>& entries,
                         const std::string& dosFile) {
    bool refused = false;
    // Points into entries, which outlives the call.
    std::vector<const ProfileEntry*> writable;
    for (const ProfileEntry& entry : entries) {
        if (writableNames(section, entry.key) && (!entry.value || writableText(*entry.value))) {
            writable.push_back(&entry);
        } else {
            refused = true;
        }
    }
    // Turns a success into a failure with error 13 when an entry was left out. If the store itself
    // failed, its own error code is kept.
    auto refusal = [&](bool ok) {
        if (refused && ok) setLastFileError(error::invalid_data);
        return ok && !refused;
    };
    // With every entry refused, the file is not even read. An empty list of entries also ends here
    // and counts as success.
    if (writable.empty()) return refusal(true);
    auto loaded = load(dosFile);
    if (!loaded) return false;
    std::vector<Line> lines = std::move(*loaded);
    bool changed = false;
    // applyKey() stands left of || so that it runs for each entry; the other way round, the first
    // change would short-circuit the remaining ones.
    for (const ProfileEntry* entry : writable) changed = applyKey(lines, section, entry->key, entry->value) || changed;
    // Reached only when all entries were deletions of absent keys, so the file is neither
    // rewritten nor created. Setting a key to the value it already has still counts as a change.
    if (!changed) return refusal(withFileError(0, true));  // nothing to delete
    return refusal(store(dosFile, lines));
}

bool deleteProfileSection(const std::string& section, const std::string& dosFile) {
    auto loaded = load(dosFile);
    if (!loaded) return false;
    auto range = findSection(*loaded, section);
    if (!range) return withFileError(0, true);
    // Takes the header along with its lines. A later section of the same name stays and becomes
    // the one that is found.
    loaded->erase(loaded->begin() + long(range->first), loaded->begin() + long(range->second));
    return store(dosFile, *loaded);
}

std::string windowsDirectory() {
    {
        std::lock_guard lock(windowsDirMutex);
        if (!windowsDirOverride.empty()) return windowsDirOverride;
    }
    return programDirectory();
}

void setWindowsDirectory(const std::string& dosDir) {
    std::lock_guard lock(windowsDirMutex);
    windowsDirOverride = dosDir;
    // profilePath() appends the bare file name directly, so the closing backslash has to be there:
    // "C:\WIN" is kept as "C:\WIN\".
    if (!windowsDirOverride.empty() && windowsDirOverride.back() != '\\') windowsDirOverride += '\\';
}

}  // namespace kx::dos
