// What the repository import's tests share: a drive T: over a temporary
// directory with a repository in T:\REPO, CAVO.INI naming it (through
// KORVEX_WINDOWS_DIR), the program directory T:\PROG, an output directory
// T:\OUT whose KORVEX.LOG the tests read, and the headless GUI.
#pragma once

#include "frame/run/repos.h"
#include "frame/services/modlist.h"
#include "frame/services/output.h"
#include "platform/dos/disk.h"
#include "platform/dos/drives.h"
#include "platform/error/error.h"
#include "platform/gui/window.h"
#include "platform/repos/adam.h"
#include "platform/repos/aef.h"
#include "platform/repos/dump.h"
#include "platform/repos/lock.h"
#include "platform/repos/repository.h"
#include "platform/repos/settings.h"
#include "tests/support/environment.h"
#include "tests/support/headless_session.h"
#include "tests/support/scratch_drive.h"
#include "tests/support/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace kxtest {

using namespace korvex;

class ReposFixture : public kxtest::ScratchDriveTest {
protected:
    void SetUp() override {
        ScratchDriveTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* d : {"REPO", "WIN", "PROG", "OUT", "BIN", "AEFS"}) dir.mkdir(d);
        ASSERT_EQ(kx::repos::Repository::create(dir / "REPO"), kx::repos::code::ok);
        cavoIni("[Directories]\r\nApplicationsPath=T:\\REPO\r\nExecutablePath=T:\\BIN\r\nAEFPath=T:\\AEFS\r\n");
        windows_dir_.emplace(kx::repos::kWindowsDirVariable, dir / "WIN");
        kx::dos::setProgramDirectory("T:\\PROG\\");
        MODLISTRESET();
    }
    void TearDown() override {
        OutputSession closes_everything;
        kx::repos::ADAMEXIT();
        MODLISTRESET();
        kx::dos::setProgramDirectory("");
        windows_dir_.reset();
        ScratchDriveTest::TearDown();
    }

    void cavoIni(const std::string& text) { dir.write("WIN/CAVO.INI", text); }

    // The product's library export file in the program directory.
    void shipLibrary() {
        kx::repos::ExportFile library;
        library.application = "Korvex Library";
        library.modules = {{"KXServer", "CLASS KXServer INHERIT DBServer\r\n"}};
        dir.write("PROG/KORVEX.AEF", kx::repos::writeExport(library));
    }
    // A converted file in T:\OUT, listed in the module list.
    void module(const std::string& file, const std::string& text) {
        dir.write("OUT/" + file, text);
        MODLISTADD("T:\\OUT\\" + file, file);
    }

    // REPOSIMPORT as the run calls it, with the log open; the log's lines
    // after its title come back.
    bool import(const std::string& base = "", const std::string& output = "T:\\OUT") {
        PROCESSFAILED(false);
        PROGRESSREPORTNEW("T:\\OUT");
        kx::gui::Window owner(nullptr);
        bool opened = runImport(owner, output, base);
        PROGRESSREPORTDESTROY();
        const auto lines = kxtest::textLines(kxtest::readFile(dir / "OUT/KORVEX.LOG"));
        const std::size_t skip = std::min<std::size_t>(2, lines.size());  // title and empty line
        logLines.assign(lines.begin() + long(skip), lines.end());
        return opened;
    }
    bool runImport(kx::gui::Window& owner, const std::string& output, const std::string& base) {
        return repos::REPOSIMPORT(owner, output, base);
    }

    std::string dump() {
        kx::repos::Code result = kx::repos::code::ok;
        auto repository = kx::repos::Repository::open(dir / "REPO", result);
        EXPECT_EQ(result, kx::repos::code::ok);
        if (!repository) return {};
        std::vector<kx::repos::ApplicationView> views;
        EXPECT_EQ(repository->viewAll(views), kx::repos::code::ok);
        return kx::repos::dumpText(views);
    }
    // The dump from the block of the named application on.
    std::string dumpFrom(const std::string& application) {
        std::string text = dump();
        auto at = text.find("application \"" + application + "\"");
        return at == std::string::npos ? std::string() : text.substr(at);
    }
    bool lockFree() { return !kx::repos::lockHeld(dir / "REPO"); }

    kxtest::HeadlessSession gui;
    std::vector<std::string> logLines;

private:
    std::optional<kxtest::ScopedEnvironment> windows_dir_;
};

}  // namespace kxtest
