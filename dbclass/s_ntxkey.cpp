// The key repair: S_NTXKEY, S_NTXCONVERSIONREQUIRED and S_NTXCONVERT.
#include "dbclass/s_ntxkey.h"

#include "platform/dos/files.h"
#include "platform/rdd/workareas.h"
#include "platform/value/clipper.h"

#include <cctype>

namespace korvex {

namespace {

// Where each header format keeps its key expression.
struct KeyField {
    const char* extension;
    std::int64_t offset;
    std::int64_t length;
};

constexpr KeyField kKeyFields[] = {
    {"NTX", 22, 256},
    {"NDX", 24, 488},
    {"IDX", 16, 220},
};

const KeyField& keyFieldOf(std::string_view extension) {
    for (const KeyField& f : kKeyFields)
        if (extension == f.extension) return f;
    return kKeyFields[0];  // anything else is read as NTX
}

bool isIdentStart(unsigned char c) { return std::isalpha(c) || c == '_'; }
bool isIdentChar(unsigned char c) { return std::isalnum(c) || c == '_'; }

// After a name, a closing bracket or parenthesis, "[" opens a subscript;
// elsewhere it opens a text.
bool subscriptFollows(char previous) {
    return isIdentChar(static_cast<unsigned char>(previous)) || previous == ')' || previous == ']';
}

// Copies the key, cutting every identifier longer than ten characters;
// *changed tells whether any was cut.
std::string cutIdentifiers(std::string_view key, bool* changed) {
    std::string out;
    out.reserve(key.size());
    char previous = '\0';  // the last character copied that is not a blank
    std::size_t i = 0;
    while (i < key.size()) {
        const char c = key[i];
        const auto uc = static_cast<unsigned char>(c);
        std::size_t j = i + 1;
        if (c == '"' || c == '\'' || (c == '[' && !subscriptFollows(previous))) {
            const char close = c == '[' ? ']' : c;
            const std::size_t end = key.find(close, i + 1);
            j = end == std::string_view::npos ? key.size() : end + 1;
            out.append(key.substr(i, j - i));
            previous = '"';
        } else if (isIdentStart(uc)) {
            while (j < key.size() && isIdentChar(static_cast<unsigned char>(key[j]))) ++j;
            const std::size_t length = j - i;
            if (length > kFieldNameMax) *changed = true;
            out.append(key.substr(i, std::min(length, kFieldNameMax)));
            previous = key[j - 1];
        } else if (std::isdigit(uc)) {
            // A number, with its decimals; letters glued to it are no name.
            while (j < key.size() && (isIdentChar(static_cast<unsigned char>(key[j])) || key[j] == '.')) ++j;
            out.append(key.substr(i, j - i));
            previous = key[j - 1];
        } else {
            out.push_back(c);
            if (c != ' ') previous = c;
        }
        i = j;
    }
    return out;
}

}  // namespace

bool S_NTXCONVERSIONREQUIRED(std::string_view key) {
    bool changed = false;
    cutIdentifiers(key, &changed);
    return changed;
}

std::string S_NTXCONVERT(std::string_view key) {
    bool changed = false;
    return cutIdentifiers(key, &changed);
}

std::string S_NTXKEY(const std::string& file, const kx::Usual& newKey, const kx::Usual& extension) {
    std::string ext = extension.isText() ? extension.text() : kx::rdd::IndexExt();
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    const KeyField& field = keyFieldOf(ext);

    // The extension completes a bare name only; a name with an extension
    // of its own (an NDX or IDX file read as such) is taken as it is.
    std::string name = kx::Upper(file);
    const std::size_t slash = name.find_last_of("\\/:");
    const std::size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
    if (dot == std::string::npos) name += "." + kx::Upper(ext.empty() ? std::string(field.extension) : ext);

    const kx::dos::Handle h = kx::dos::fileOpen(name, kx::dos::open_mode::read_write);
    if (h < 0) return {};
    std::string stored;
    if (kx::dos::fileSeek(h, field.offset) == field.offset) stored = kx::dos::fileRead(h, field.length);
    if (std::int64_t(stored.size()) < field.length) {
        kx::dos::fileClose(h);
        return {};
    }
    const std::size_t nul = stored.find('\0');
    const std::string key = kx::RTrim(nul == std::string::npos ? stored : stored.substr(0, nul));

    if (newKey.isText() && !newKey.text().empty()) {
        const std::string text = kx::RTrim(newKey.text());
        // The key must leave room for its NUL inside the field.
        if (std::int64_t(text.size()) < field.length) {
            std::string image = text;
            image.resize(std::size_t(field.length), '\0');
            if (kx::dos::fileSeek(h, field.offset) == field.offset) kx::dos::fileWrite(h, image);
        }
    }
    kx::dos::fileClose(h);
    return key;
}

}  // namespace korvex
