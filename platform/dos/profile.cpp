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

std::mutex windows_dir_mutex;
std::string windows_dir_override;

// One line of the file: its text and its line end, kept as found.
struct Line {
    std::string text;
    std::string end;  // "\r\n", "\n", "\r" or "" for a last line without one
};

std::vector<Line> split_lines(const std::string& bytes) {
    std::vector<Line> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t j = bytes.find_first_of("\r\n", i);
        if (j == std::string::npos) {
            lines.push_back({bytes.substr(i), ""});
            break;
        }
        std::size_t end_len = (bytes[j] == '\r' && j + 1 < bytes.size() && bytes[j + 1] == '\n') ? 2 : 1;
        lines.push_back({bytes.substr(i, j - i), bytes.substr(j, end_len)});
        i = j + end_len;
    }
    return lines;
}

std::string join_lines(const std::vector<Line>& lines) {
    std::string out;
    for (const auto& line : lines) out += line.text + line.end;
    return out;
}

// Blanks and tabs around names and values do not count.
std::string_view trim(std::string_view text) { return kx::TrimChars(text, " \t"); }

// The section name of a header line "[name]".
std::optional<std::string_view> section_of(const Line& line) {
    std::string_view t = trim(line.text);
    if (t.empty() || t[0] != '[') return std::nullopt;
    std::size_t close = t.find(']');
    return trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a "key=value" line.
std::optional<std::string_view> key_of(const Line& line) {
    std::string_view t = trim(line.text);
    if (t.empty() || t[0] == ';' || t[0] == '[') return std::nullopt;
    std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return trim(t.substr(0, eq));
}

std::string value_of(const Line& line) {
    std::string_view t = trim(line.text);
    std::string_view v = trim(t.substr(t.find('=') + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// The lines [first, last) of the first section of that name: first is
// the header's index; nothing when the section is missing.
std::optional<std::pair<std::size_t, std::size_t>> find_section(const std::vector<Line>& lines,
                                                                const std::string& section) {
    std::string_view wanted = trim(section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = section_of(lines[i]);
        if (!name || !equal_ignoring_case(*name, wanted)) continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !section_of(lines[end])) ++end;
        return std::make_pair(i, end);
    }
    return std::nullopt;
}

std::optional<std::size_t> find_key(const std::vector<Line>& lines, std::pair<std::size_t, std::size_t> range,
                                    const std::string& key) {
    std::string_view wanted = trim(key);
    for (std::size_t i = range.first + 1; i < range.second; ++i) {
        auto k = key_of(lines[i]);
        if (k && equal_ignoring_case(*k, wanted)) return i;
    }
    return std::nullopt;
}

std::string profile_path(const std::string& dos_file) {
    if (dos_file.find_first_of("\\/:") != std::string::npos) return dos_file;
    return windows_directory() + dos_file;
}

// The file's lines; an empty list for a file that does not exist.
std::optional<std::vector<Line>> load(const std::string& dos_file) {
    std::string path = profile_path(dos_file);
    if (!file_exists(path)) return std::vector<Line>{};
    auto bytes = read_whole_file(path);
    if (!bytes) return std::nullopt;
    return split_lines(*bytes);
}

bool store(const std::string& dos_file, const std::vector<Line>& lines) {
    if (refuse_write(profile_path(dos_file))) return false;
    auto host = to_host_path(profile_path(dos_file));
    int code = host ? replace_file_contents(*host, join_lines(lines)) : error::path_not_found;
    if (code == error::file_not_found) code = error::path_not_found;
    set_last_file_error(code);
    return code == 0;
}

// Line breaks in a name or value would make lines of their own (a
// written value could add keys or sections), so such texts are refused.
bool writable_text(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos && text.find('\0') == std::string::npos;
}

bool writable_names(const std::string& section, const std::string& key) {
    std::string_view s = trim(section), k = trim(key);
    return writable_text(section) && writable_text(key) && !s.empty() && !k.empty() &&
           s.find(']') == std::string_view::npos && k.find('=') == std::string_view::npos && k[0] != '[' &&
           k[0] != ';';
}

}  // namespace

std::string get_profile_string(const std::string& section, const std::string& key,
                               const std::string& default_value, const std::string& dos_file) {
    auto lines = load(dos_file);
    if (!lines) return default_value;
    auto range = find_section(*lines, section);
    if (!range) return default_value;
    auto at = find_key(*lines, *range, key);
    return at ? value_of((*lines)[*at]) : default_value;
}

std::vector<std::string> get_profile_keys(const std::string& section, const std::string& dos_file) {
    std::vector<std::string> keys;
    auto lines = load(dos_file);
    if (!lines) return keys;
    auto range = find_section(*lines, section);
    if (!range) return keys;
    for (std::size_t i = range->first + 1; i < range->second; ++i)
        if (auto k = key_of((*lines)[i])) keys.emplace_back(*k);
    return keys;
}

std::vector<std::string> get_profile_sections(const std::string& dos_file) {
    std::vector<std::string> sections;
    auto lines = load(dos_file);
    if (!lines) return sections;
    for (const auto& line : *lines)
        if (auto name = section_of(line)) sections.emplace_back(*name);
    return sections;
}

namespace {

// One key's change in the lines of a file, by the rules of
// write_profile_string(); false when there was nothing to change (the
// deletion of a key that is not there).
bool apply_key(std::vector<Line>& lines, const std::string& section, const std::string& key,
               const std::optional<std::string>& value) {
    const std::string crlf = "\r\n";
    std::string new_line = std::string(trim(key)) + "=" + (value ? *value : "");
    auto range = find_section(lines, section);
    if (!value) {
        auto at = range ? find_key(lines, *range, key) : std::nullopt;
        if (!at) return false;
        lines.erase(lines.begin() + long(*at));
        return true;
    }
    if (range) {
        if (auto at = find_key(lines, *range, key)) {
            lines[*at].text = new_line;  // the line keeps its own line end
        } else {
            std::size_t after = range->first;
            for (std::size_t i = range->first + 1; i < range->second; ++i)
                if (key_of(lines[i])) after = i;
            if (lines[after].end.empty()) lines[after].end = crlf;
            lines.insert(lines.begin() + long(after) + 1, Line{new_line, crlf});
        }
    } else {
        if (!lines.empty()) {
            if (lines.back().end.empty()) lines.back().end = crlf;
            if (!trim(lines.back().text).empty()) lines.push_back({"", crlf});
        }
        lines.push_back({"[" + std::string(trim(section)) + "]", crlf});
        lines.push_back({new_line, crlf});
    }
    return true;
}

}  // namespace

bool write_profile_string(const std::string& section, const std::string& key,
                          const std::optional<std::string>& value, const std::string& dos_file) {
    return write_profile_strings(section, {{key, value}}, dos_file);
}

bool write_profile_strings(const std::string& section, const std::vector<ProfileEntry>& entries,
                           const std::string& dos_file) {
    bool refused = false;
    std::vector<const ProfileEntry*> writable;
    for (const ProfileEntry& entry : entries) {
        if (writable_names(section, entry.key) && (!entry.value || writable_text(*entry.value))) {
            writable.push_back(&entry);
        } else {
            refused = true;
        }
    }
    auto refusal = [&](bool ok) {
        if (refused && ok) set_last_file_error(error::invalid_data);
        return ok && !refused;
    };
    if (writable.empty()) return refusal(true);
    auto loaded = load(dos_file);
    if (!loaded) return false;
    std::vector<Line> lines = std::move(*loaded);
    bool changed = false;
    for (const ProfileEntry* entry : writable) changed = apply_key(lines, section, entry->key, entry->value) || changed;
    if (!changed) return refusal(with_file_error(0, true));  // nothing to delete
    return refusal(store(dos_file, lines));
}

bool delete_profile_section(const std::string& section, const std::string& dos_file) {
    auto loaded = load(dos_file);
    if (!loaded) return false;
    auto range = find_section(*loaded, section);
    if (!range) return with_file_error(0, true);
    loaded->erase(loaded->begin() + long(range->first), loaded->begin() + long(range->second));
    return store(dos_file, *loaded);
}

std::string windows_directory() {
    {
        std::lock_guard lock(windows_dir_mutex);
        if (!windows_dir_override.empty()) return windows_dir_override;
    }
    return program_directory();
}

void set_windows_directory(const std::string& dos_dir) {
    std::lock_guard lock(windows_dir_mutex);
    windows_dir_override = dos_dir;
    if (!windows_dir_override.empty() && windows_dir_override.back() != '\\') windows_dir_override += '\\';
}

}  // namespace kx::dos
