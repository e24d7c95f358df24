// What the run controller's tests share: a drive T: over a temporary
// directory with the usual input and output directories, fake dictionary
// sources, fake steps of the run that record their calls, and a dialog filled
// as a user would fill it.
#pragma once

#include "frame/run/convert_dialog_init.h"
#include "frame/run/dialog_holder.h"
#include "frame/run/steps.h"
#include "frame/services/datasources.h"
#include "frame/services/output.h"
#include "platform/dos/disk.h"
#include "platform/dos/drives.h"
#include "platform/gui/driver.h"
#include "tests/support/headless_session.h"
#include "tests/support/scratch_drive.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kxtest {

using namespace korvex;

// Every call of a fake, in order, as one line.
using CallLog = std::vector<std::string>;

// A data source that never looks at the disk: it logs the question under its caption and answers
// from its public fields, which a test may change at any time. It keeps a reference to the log, so
// the log must outlive it.
class FakeSource : public KxDataSource {
public:
    FakeSource(std::string caption, CallLog& log) : caption_(std::move(caption)), log_(log) {}
    std::string CAPTION() const override { return caption_; }
    int EXISTINDRIVEPATH(const std::string& path) override {
        log_.push_back(caption_ + ".EXISTINDRIVEPATH " + path);
        // Thrown after the call is logged, so a test still sees which source was asked.
        if (!failure.empty()) throw std::runtime_error(failure);
        return exists;
    }
    std::string SUSPECTEDRDD(const std::string& path) override {
        log_.push_back(caption_ + ".SUSPECTEDRDD " + path);
        return "DBFNTX";
    }
    int exists = 1;
    std::string failure;  // when set, asking throws it

private:
    std::string caption_;
    CallLog& log_;
};

// Stands in for the dictionary database. CHECKTABLEEXIST returns whatever state holds, whichever
// directory setPath was given.
class FakeGdd : public RunGdd {
public:
    explicit FakeGdd(CallLog& log) : log_(log) {}
    void setPath(const std::string& directory) override { log_.push_back("GDD.PATH " + directory); }
    int CHECKTABLEEXIST() override {
        log_.push_back("GDD.CHECKTABLEEXIST");
        return state;
    }
    void CLOSE() override { log_.push_back("GDD.CLOSE"); }
    int state = 0;

private:
    CallLog& log_;
};

// SetUp replaces process-wide state (the source list, the settings source, the disk space source
// and the steps of the run) and TearDown puts it back. A test changes the public fields, calls
// open() or openSourceRun(), then begin(), and reads calls and boxes().
class RunTest : public kxtest::ScratchDriveTest {
protected:
    void SetUp() override {
        ScratchDriveTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code below would go on without a working drive.
        if (HasFatalFailure()) return;
        for (const char* d : {"DICT", "SRC", "INC", "OUT"}) dir.mkdir(d);
        // A copy is taken before the list is cleared; TearDown assigns it back.
        saved_sources = KXDSLIST();
        KXDSLIST().clear();
        for (const char* caption : {"Orvane Qarn", "Capella DDE", "Zachary", "Generic Data Dictionary"}) {
            auto source = std::make_shared<FakeSource>(caption, calls);
            // Plain pointers in list order, so sources[3] is "Generic Data Dictionary". The list
            // owns the objects, and the pointers are good only until TearDown replaces it.
            sources.push_back(source.get());
            KXDSLISTADD(source);
        }
        settingsSource(std::optional<std::string>(""));
        // Reads free_bytes at each call, so a test can change it after SetUp; the drive letter is
        // ignored. The lambda holds this, so TearDown must remove it before the fixture is gone.
        kx::dos::setDiskFreeSource([this](char) { return std::optional<std::uint64_t>(free_bytes); });
        steps.emplace(fakeSteps());
    }
    void TearDown() override {
        steps.reset();
        dialog.reset();
        KXDSLIST() = saved_sources;
        settingsSource(std::optional<std::string>(std::nullopt));
        kx::dos::setDiskFreeSource(nullptr);
        // The holder was given a plain pointer to the dialog by open(); clearing it keeps the next
        // test from finding a destroyed one.
        POSTCONVERTPARAMETERSDIALOG(nullptr);
        ScratchDriveTest::TearDown();
    }

    // Steps of the run that log their calls. Tests change single entries.
    LaterSteps fakeSteps() {
        LaterSteps s;
        s.DDCONVERTALL = [this](kx::gui::Window&, const DdConvertArgs& a) {
            // The fields are joined with "|" in this fixed order, and the two numbers are written
            // in decimal, so a test compares the whole call as one string.
            calls.push_back("DDCONVERTALL " + a.dictPath + "|" + a.outputPath + "|" + a.gddPath + "|" +
                            std::to_string(a.format) + "|" + a.dictPrefix + "|" + a.menuPrefix + "|" +
                            std::to_string(a.gddState) + "|" + a.sourcePath);
            PROGRESS1("dictionary converted");
        };
        s.CONVERTALL = [this](kx::gui::Window&, const std::string& src, const std::string& inc,
                              const std::string& out) { calls.push_back("CONVERTALL " + src + "|" + inc + "|" + out); };
        s.REPOSIMPORT = [this](kx::gui::Window&, const std::string& out, const std::string& aef) {
            calls.push_back("REPOSIMPORT " + out + "|" + aef);
            return true;
        };
        s.ISVORUNNING = [this] {
            calls.push_back("ISVORUNNING");
            return vo_running;
        };
        s.REPOSAEFFILE = [this](const std::string& aef) {
            calls.push_back("REPOSAEFFILE " + aef);
            // An empty name gives an empty path; every other name gives aef_path, so "X" is
            // "found" as T:\KXBASE.AEF.
            return aef.empty() ? std::string() : aef_path;
        };
        s.REPOSISAEF = [this](const std::string& path) {
            calls.push_back("REPOSISAEF " + path);
            return is_aef;
        };
        // A call without a driver is logged as "(kept)". The return type is spelled out because
        // the caller must get the fixture's own gdd, not a copy.
        s.GDGDDATABASE = [this](const std::optional<std::string>& driver) -> RunGdd& {
            calls.push_back("GDGDDATABASE " + driver.value_or("(kept)"));
            return gdd;
        };
        return s;
    }

    // Starts the GUI with the answers for the boxes that will come, and
    // opens a dialog with the built-in defaults.
    CONVERTPARAMETERSDIALOGWITHINIT& open(const std::vector<std::string>& answers = {}) {
        // The old dialog goes before emplace ends the GUI session it was opened in.
        dialog.reset();
        gui.emplace(answers);
        dialog = std::make_unique<CONVERTPARAMETERSDIALOGWITHINIT>(nullptr);
        POSTCONVERTPARAMETERSDIALOG(dialog.get());
        dialog->show();
        return *dialog;
    }
    // A source-only run from T:\SRC and T:\INC into T:\OUT, no import.
    CONVERTPARAMETERSDIALOGWITHINIT& openSourceRun(const std::vector<std::string>& answers = {}) {
        auto& d = open(answers);
        kx::gui::drive::choose(d, "RADIOBUTTON3");
        kx::gui::drive::check(d, "IMPORTAPPLICATION", false);
        kx::gui::drive::type(d, "SOURCE_DRIVE_AND_DIRECTORY", "T:\\SRC");
        kx::gui::drive::type(d, "INCLUDE_DRIVE_AND_DIRECTORY", "T:\\INC");
        kx::gui::drive::type(d, "OUTPUTDRIVE_AND_DIRECTORY", "T:\\OUT");
        return d;
    }
    // Needs a dialog, so open() or openSourceRun() must come first; the same holds for
    // transcript() and boxes(), which read the session.
    void begin() { kx::gui::drive::press(*dialog, "BEGINCONVERSION"); }
    kxtest::Transcript transcript() const { return gui->transcript(); }
    std::vector<std::string> boxes() const { return transcript().boxTexts(); }

public:  // the cases of table-driven tests reach the fakes too
    using ScratchDriveTest::dir;
    // One log for sources, gdd and steps, so the order of calls between them can be checked too.
    CallLog calls;
    std::vector<FakeSource*> sources;
    std::vector<KxDataSourcePtr> saved_sources;
    FakeGdd gdd{calls};
    bool vo_running = false;
    bool is_aef = true;
    std::string aef_path = "T:\\KXBASE.AEF";
    std::uint64_t free_bytes = 10'000'000;
    std::optional<RunStepsGuard> steps;
    std::optional<kxtest::HeadlessSession> gui;
    // Declared after gui, so it is destroyed before the session even if TearDown has not reset it.
    std::unique_ptr<CONVERTPARAMETERSDIALOGWITHINIT> dialog;
};

}  // namespace kxtest
