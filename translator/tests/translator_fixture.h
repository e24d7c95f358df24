// Shared set-up of the translator's tests: a temporary directory reached
// as drive T:, a headless GUI with its transcript, the report and the log
// open in T:\ (what the run controller provides before a conversion),
// and the option switches at their defaults.
#pragma once

#include "frame/services/modlist.h"
#include "frame/services/options.h"
#include "frame/services/output.h"
#include "platform/dos/drives.h"
#include "tests/support/headless_session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kxtest {

using namespace korvex;

using kxtest::crlfLines;

// The option switches a test case runs with; the defaults are the
// fixture's own.
struct Switches {
    bool classes = true;
    std::string dml = "1";
    bool aliases = false;
    std::string workAreas = "0";
    std::string declarations = "1";
};

inline void setSwitches(const Switches& switches) {
    CONVERTCLASSES(switches.classes);
    CONVERTDML(switches.dml);
    ALIASINFERENCING(switches.aliases);
    WORKAREACHANGES(switches.workAreas);
    DECLARATIONS(switches.declarations);
}

class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        kx::dos::resetDrives();
        ASSERT_TRUE(kx::dos::mapDrive('T', dir.str()));
        setSwitches({});
        MODLISTRESET();
        PROCESSFAILED(false);
        session.emplace();
        PROGRESS2NEW(nullptr);
        PROGRESS1NEW(nullptr);
        INFOREPORTNEW("T:\\");
        PROGRESSREPORTNEW("T:\\");
    }
    void TearDown() override {
        session.reset();
        kx::dos::resetDrives();
    }
    // KORVEX.RPT after its title and empty line, closing the report.
    std::vector<std::string> report() {
        INFOREPORTDESTROY();
        auto lines = crlfLines(kxtest::readFile(dir / "KORVEX.RPT"));
        if (lines.size() >= 2) lines.erase(lines.begin(), lines.begin() + 2);
        return lines;
    }
    std::vector<std::string> log() {
        PROGRESSREPORTDESTROY();
        auto lines = crlfLines(kxtest::readFile(dir / "KORVEX.LOG"));
        if (lines.size() >= 2) lines.erase(lines.begin(), lines.begin() + 2);
        return lines;
    }

    kxtest::TempDir dir;
    kxtest::HeadlessSession gui;
    std::optional<OutputSession> session;
};

}  // namespace kxtest
