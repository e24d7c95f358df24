// CONVERTPARAMETERSDIALOGWITHINIT: the Conversion Parameters dialog the
// shell and the headless front end create. It takes its initial values
// from the settings file KORVEX.INI, runs a conversion when "&Begin
// Conversion" is pressed (checks, then the run), and writes the values a
// run used into KORVEX.INI of the output directory.
#pragma once

#include "frame/run/convert_dialog.h"
#include "frame/services/input_files.h"
#include "platform/dos/directory_lock.h"

#include <memory>
#include <optional>
#include <string>

namespace korvex {

// How the last press of "&Begin Conversion" ended.
enum class RunOutcome {
    None,       // not pressed yet
    Stopped,    // a check failed or a question was answered No
    Completed,  // the run went through
    Failed,     // the run ended through the fatal stop
};

// The settings file the dialogs read their initial values and the
// "OverWrite PRGs" switch from: by default the program directory's
// KORVEX.INI; a front end may name another file (DOS path), or "" for none
// (every value then takes its default). With an argument, stores it;
// always answers the value held before.
std::optional<std::string> settingsSource(std::optional<std::optional<std::string>> source = std::nullopt);

class CONVERTPARAMETERSDIALOGWITHINIT : public CONVERTPARAMETERSDLG {
public:
    // INIT: the dialog, INIFILE "KORVEX.INI", then INITCONTROLS().
    explicit CONVERTPARAMETERSDIALOGWITHINIT(kx::gui::Window* owner);

    std::string INIFILE;

    // Fills the controls from the settings file.
    void INITCONTROLS();
    // The key's value from section "Conversion Parameters" of the settings
    // file, trailing blanks removed.
    std::string INIGET(const std::string& key, const std::string& defaultValue = "No") const;
    // Writes the 16 keys into KORVEX.INI of the output directory.
    void INIWRITE();

    // "&Begin Conversion": the checks, and the run when they all pass. A
    // press while a run or one of its boxes is under way does nothing.
    void BEGINCONVERSION() override;
    // Cancel, and so every close request: refused while a run or one of
    // its boxes is under way.
    void CANCELBUTTON() override;

    RunOutcome outcome() const { return outcome_; }
    bool busy() const { return busy_; }

private:
    // The checks in their fixed order; false at the first that stops.
    // Sets the GDD state that the check of the GDD's existence found. Besides them: once the output directory exists,
    // it is taken for this run (a second run into it is refused), and once
    // they have all passed, the run's inputs are known and none of the
    // run's own files in the output directory may be one of them.
    bool checkParameters(int& gdd_state);
    // The files the run reads: the programs and headers of a source
    // conversion, the tables and memo files of a dictionary conversion's
    // dictionary (but for the GDD's own, which the run writes when it lies
    // there).
    void collectInputs();
    // The run: the switches and the module list set, the settings
    // written, the progress windows and reports open, the conversions and
    // the import in their recovery frame, then the end of the run and the
    // dialog's close.
    void run(int gdd_state);

    // Held from the checks to the end of the run.
    std::unique_ptr<kx::dos::DirectoryLock> output_lock_;
    std::unique_ptr<InputFiles> inputs_;
    bool busy_ = false;
    RunOutcome outcome_ = RunOutcome::None;
};

}  // namespace korvex
