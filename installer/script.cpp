// Reading TIVERSET.TVS.
#include "installer/script.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/dos/files.h"
#include "platform/dos/profile.h"

namespace korvex {

namespace {

// The script's words, as a C scanf("%s") loop would read them. At the end
// of the text every further word is empty, and an empty word matches
// nothing the reader tests for.
class TokenReader {
public:
    // Only a view is kept, so the script text must outlive the reader; loadScript holds it during
    // READSCRIPT.
    explicit TokenReader(std::string_view text) : text_(text) {}

    std::string next() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
        std::size_t start = pos_;
        while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
        // At the end of the text start equals the size, which substr accepts, giving an empty
        // word.
        return std::string(text_.substr(start, pos_ - start));
    }

private:
    // The cast matters for bytes above 127: where char is signed, passing them as negative values
    // to isspace is undefined.
    static bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A text shorter than the prefix does not match: "V" fails against "V3", while "V3.1" passes.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The file count: the first "|" field, all decimal digits.
std::optional<std::size_t> fileCount(std::string_view token) {
    std::string_view first = token.substr(0, token.find('|'));
    if (first.empty()) return std::nullopt;
    std::size_t count = 0;
    auto [end, ec] = std::from_chars(first.data(), first.data() + first.size(), count);
    // The whole field must be consumed: "12|x" gives 12, but "12a", "-1" and a number too large
    // for size_t are refused.
    if (ec != std::errc() || end != first.data() + first.size()) return std::nullopt;
    return count;
}

}  // namespace

void TILDETOBLANK(std::string& text) {
    for (char& c : text)
        if (c == '~') c = ' ';
}

// Words are read strictly by position and stored as they come, so after an error state keeps
// whatever was read before it.
std::optional<Msg> READSCRIPT(std::string_view text, InstallState& state) {
    TokenReader tokens(text);

    state.version = tokens.next();
    if (!startsWith(state.version, "V3")) return Msg::ScriptVersion;

    state.title1 = tokens.next();
    TILDETOBLANK(state.title1);
    state.title2 = tokens.next();
    TILDETOBLANK(state.title2);
    state.defaultDirectory = tokens.next();
    state.groupName = tokens.next();
    if (state.groupName == ".") state.groupWanted = false;
    else TILDETOBLANK(state.groupName);

    // One word is read ahead. The optional parts AF, MB and BM each take their value and then
    // fetch the next word, so they must appear in this order; one out of order ends up as the file
    // count and is refused.
    std::string token = tokens.next();
    if (startsWith(token, "AF")) {
        state.afterInstallCommand = tokens.next();
        TILDETOBLANK(state.afterInstallCommand);
        token = tokens.next();
    }
    if (startsWith(token, "MB")) {
        std::string value = tokens.next();
        // strtod does not report bad text here: a value that is no number counts as 0, and the
        // space still counts as given.
        state.requiredSpace = std::strtod(value.c_str(), nullptr);
        state.spaceRequiredGiven = true;
        token = tokens.next();
    }
    if (startsWith(token, "BM")) {
        std::string mode = tokens.next();
        state.bitmapMode = static_cast<int>(std::strtol(mode.c_str(), nullptr, 10));
        // Only modes below 4 are followed by a bitmap file name. Reading one for mode 4 would
        // swallow the next word, normally the file count.
        if (state.bitmapMode < 4) state.bitmapFile = tokens.next();
        token = tokens.next();
    }

    std::optional<std::size_t> count = fileCount(token);
    if (!count) return Msg::FileCount;

    state.files.clear();
    for (std::size_t n = 0; n < *count; ++n) {
        std::string entry = tokens.next();
        // An empty word is the end of the text and "[" the start of a profile section, so the list
        // is shorter than its count. This also bounds the loop: a huge count stops at the first
        // missing entry.
        if (entry.empty() || entry.front() == '[') return Msg::FileList;
        state.files.push_back(std::move(entry));
    }
    return std::nullopt;
}

std::optional<Msg> loadScript(InstallState& state) {
    std::string path = state.scriptDirectory + scriptName;
    // Existence is tested separately so that a missing script and an unreadable one get different
    // messages.
    if (!kx::dos::fileExists(path)) return Msg::ScriptNotFound;
    std::optional<std::string> text = kx::dos::readWholeFile(path);
    if (!text) return Msg::ScriptNotOpened;
    return READSCRIPT(*text, state);
}

std::uint32_t screenColor(const std::string& value) {
    // Windows colour values keep blue in the high byte of the three, so this is pure blue.
    constexpr std::uint32_t blue = 0xFF0000;
    std::uint32_t color = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), color);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) return blue;
    // Only the three colour bytes are kept. "255" gives red, while "12x", "-1" or a value beyond
    // 32 bits has already fallen back to blue.
    return color & 0xFFFFFF;
}

// Only a capital Y in first place counts, so "Yes" appends and "y" does not. readProfile supplies
// "Y" as the default, which makes appending the rule when the key is absent.
bool afterFileAppends(const std::string& value) { return !value.empty() && value.front() == 'Y'; }

void readProfile(InstallState& state) {
    std::string path = state.scriptDirectory + profileName;
    state.screenColor = screenColor(kx::dos::getProfileString("Color", "Screen", "", path));
    state.appendAfterFileParameters =
        afterFileAppends(kx::dos::getProfileString("AfterFile", "AfterFileParameterFlag", "Y", path));
}

}  // namespace korvex
