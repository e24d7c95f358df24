// Shared by the GUI layer's tests (headless and Qt): the fixture script,
// a temporary directory, and the transcript read back as JSON.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "resources/script.h"

namespace kx::gui::test {

inline const res::Script& fixtureScript() {
  static const res::Script script = [] {
    std::ifstream in(std::string(KORVEX_SOURCE_DIR) + "/platform/gui/tests/fixtures/dialogs.rc", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return res::parse(s.str(), "dialogs");
  }();
  return script;
}

inline const res::DialogTemplate& fixtureDialog(const char* name) { return *fixtureScript().dialog(name); }

// A fresh directory under the system's temporary directory, removed again.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("kx_gui_test_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
    return file(name);
  }

 private:
  std::filesystem::path path_;
};

inline std::vector<nlohmann::json> readTranscript(const std::string& path) {
  std::vector<nlohmann::json> events;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) events.push_back(nlohmann::json::parse(line));
  return events;
}

// A transcript text back to the bytes the system passed (U+0000..U+00FF).
inline std::string bytesOf(const nlohmann::json& text) {
  std::string utf8 = text.get<std::string>(), out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      ++i;
    }
  }
  return out;
}

}  // namespace kx::gui::test
