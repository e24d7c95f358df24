// Shared by the GUI layer's tests (headless and Qt): the fixture script and
// the transcript read back as JSON (on the shared test support).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/script.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript.h"

namespace kxtest {

using namespace kx;
using namespace kx::gui;

inline const res::Script& fixtureScript() {
    static const res::Script script = [] {
        return res::parse(kxtest::readFile(std::string(KORVEX_SOURCE_DIR) + "/platform/gui/tests/fixtures/dialogs.rc"),
                          "dialogs");
    }();
    return script;
}

inline const res::DialogTemplate& fixtureDialog(const char* name) { return *fixtureScript().dialog(name); }

inline std::vector<nlohmann::json> readTranscript(const std::string& path) {
    return kxtest::Transcript::read(path).events;
}

// A transcript text back to the bytes the system passed (U+0000..U+00FF).
inline std::string bytesOf(const nlohmann::json& text) { return kxtest::bytesOf(text.get<std::string>()); }

}  // namespace kxtest
