// A temporary host directory for one test, removed with everything in it
// when the test ends. Tests write only into directories made this way.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kxtest {

// Writes the bytes as a host file, its directories made first; returns its
// path.
inline std::string writeFile(const std::filesystem::path& file, const std::string& bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return file.string();
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kxtest-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // A host path below the directory (either way of writing it).
    std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }
    std::string file(const std::string& name) const { return *this / name; }

    // Makes a directory (with its parents) below this one; returns its host path.
    std::string mkdir(const std::string& relative) const {
        std::filesystem::create_directories(path_ / relative);
        return (path_ / relative).string();
    }
    // Writes a file below this one (parents made); returns its host path.
    std::string write(const std::string& relative, const std::string& bytes) const {
        return writeFile(path_ / relative, bytes);
    }

private:
    std::filesystem::path path_;
};

// The bytes of a host file; "" when it cannot be read.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every entry of a host directory by name: a file's bytes, "<directory>"
// for a directory.
inline std::map<std::string, std::string> filesIn(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] = entry.is_directory() ? "<directory>" : readFile(entry.path());
    return files;
}

}  // namespace kxtest
