// Look-up of the files that the build embeds (each resource set's source
// is generated from its files by embed.cmake).
#include "platform/resources/embedded.h"
#include "platform/value/clipper.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace kx::res {
namespace {

// The last path component: scripts may name "ICONS\ORVANE.ICO".
std::string baseName(std::string_view path) {
    auto cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Made on first use: the resource sets add their files while the program's
// static objects are made, in no fixed order.
std::map<std::string, std::string>& files() {
    static std::map<std::string, std::string> table;
    return table;
}

}  // namespace

bool detail::addEmbeddedFiles(const EmbeddedFile* list, std::size_t count) {
    auto& t = files();
    for (std::size_t i = 0; i < count; ++i)
        t.emplace(list[i].name, std::string(reinterpret_cast<const char*>(list[i].data), list[i].size));
    return true;
}

const std::string* embeddedFile(std::string_view fileName) {
    const auto& t = files();
    auto it = t.find(kx::Upper(baseName(fileName)));
    return it == t.end() ? nullptr : &it->second;
}

std::vector<std::string> embeddedNames() {
    std::vector<std::string> names;
    for (const auto& [name, data] : files()) names.push_back(name);
    return names;
}

const Script& script(std::string_view name) {
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<Script>> cache;
    std::string key = kx::Upper(name);
    if (key.size() > 3 && key.substr(key.size() - 3) == ".RC") key.resize(key.size() - 3);
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = cache.find(key); it != cache.end()) return *it->second;
    const std::string* text = embeddedFile(key + ".RC");
    if (!text) throw std::out_of_range("no resource script " + key + " is built in");
    auto parsed = std::make_unique<Script>(parse(*text, key));
    return *cache.emplace(key, std::move(parsed)).first->second;
}

const std::string* iconData(const Script& s, std::string_view iconName) {
    const FileResource* f = s.icon(iconName);
    return f ? embeddedFile(f->file) : nullptr;
}

}  // namespace kx::res
