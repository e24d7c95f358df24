// Shared set-up of the generator tests: a temporary directory reached as
// drive T: with the GDD in T:\GDD\ and the output in T:\OUT\, a headless
// GUI with its transcript, KORVEX.RPT and KORVEX.LOG open in T:\OUT\ (as
// the run controller leaves them before the dictionary conversion), the
// four dictionary sources listed, the module list empty and the errors of
// the database layer collected (the shared database test underneath).
#pragma once

#include "dictionary/formats.h"
#include "dictionary/gdd/database.h"
#include "frame/services/datasources.h"
#include "frame/services/modlist.h"
#include "frame/services/options.h"
#include "frame/services/output.h"
#include "generator/tests/sample_gdd.h"
#include "platform/gui/window.h"
#include "tests/support/db/db_test.h"
#include "tests/support/headless_session.h"
#include "tests/support/text_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kxtest {

using namespace korvex;

// A golden file of generator/tests/golden.
inline std::string golden(const std::string& name) {
    return kxtest::readFile(std::filesystem::path(KORVEX_SOURCE_DIR) / "generator" / "tests" / "golden" / name);
}

// Builds a GDD in a DOS directory with the driver: created, filled with
// the rows, indexed, closed.
inline void buildGdd(const std::string& driver, const std::string& directory, const std::vector<GddRow>& rows) {
    DatabasePtr gdd = GDGDDATABASE(driver);
    gdd->PATH(kx::Usual(directory));
    gdd->CREATE();
    gdd->NETUSE();
    addGddRows(*gdd, rows);
    gdd->REINDEX();
    gdd->CLOSE();
}

class GeneratorTest : public kxtest::DbTest {
protected:
    void SetUp() override {
        kxtest::DbTest::SetUp();
        if (HasFatalFailure()) return;
        dir.mkdir("GDD");
        dir.mkdir("OUT");
        if (KXDSLIST().empty())
            for (const GdDataSourcePtr& source : gddSourceList()) KXDSLISTADD(source);
        ERASEGDD(false);
        MODLISTRESET();
        PROCESSFAILED(false);
        session.emplace();
        PROGRESS2NEW(nullptr);
        PROGRESS1NEW(nullptr);
        INFOREPORTNEW("T:\\OUT\\");
        PROGRESSREPORTNEW("T:\\OUT\\");
    }
    void TearDown() override {
        session.reset();
        kxtest::DbTest::TearDown();
    }

    // The input format number of a GDD given as input.
    static int gddFormat() { return int(KXDSLIST().size()); }

    // KORVEX.RPT / KORVEX.LOG after their title and empty line; closes it.
    std::vector<std::string> report() { return closedLines(INFOREPORTDESTROY, "KORVEX.RPT"); }
    std::vector<std::string> log() { return closedLines(PROGRESSREPORTDESTROY, "KORVEX.LOG"); }

    std::string out(const std::string& name) const { return kxtest::readFile(dir / ("OUT/" + name)); }
    std::set<std::string> files(const std::string& sub) const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / sub))
            names.insert(e.path().filename().string());
        return names;
    }

    kxtest::HeadlessSession gui;
    kx::gui::Window owner{nullptr};
    std::optional<OutputSession> session;

private:
    std::vector<std::string> closedLines(void (*destroy)(), const char* name) {
        destroy();
        auto lines = crlfLines(out(name));
        if (lines.size() >= 2) lines.erase(lines.begin(), lines.begin() + 2);
        return lines;
    }
};

}  // namespace kxtest
