// BEGINCONVERSION: the checks, then one conversion run.
#include "frame/run/check_messages.h"
#include "frame/run/convert_dialog_init.h"
#include "frame/run/dialog_holder.h"
#include "frame/run/steps.h"
#include "frame/services/boxes.h"
#include "frame/services/modlist.h"
#include "frame/services/options.h"
#include "frame/services/output.h"
#include "frame/services/radio.h"
#include "frame/services/run_active.h"
#include "platform/dos/dir_cache.h"
#include "platform/error/error.h"
#include "platform/gui/application.h"

#include <exception>
#include <optional>

namespace korvex {
namespace {

// Sets a flag for a scope, whatever way the scope is left.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

// The dialog's pointer, shown as the hourglass for the scope and put back
// afterwards, however the run ends.
class Hourglass {
public:
    Hourglass() : saved_(kx::gui::Application::instance().pointer()) {
        kx::gui::Application::instance().setPointer(kx::gui::Pointer::hourglass);
    }
    ~Hourglass() { kx::gui::Application::instance().setPointer(saved_); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    kx::gui::Pointer saved_;
};

}  // namespace

void CONVERTPARAMETERSDIALOGWITHINIT::BEGINCONVERSION() {
    // The dialog takes no second command while its run or a box is under
    // way (a modal box runs a message loop of its own).
    if (busy_ || destroyed()) return;
    FlagScope busy(busy_);
    // The checks and the run look up every file they read and write: each
    // directory is read once for all of them.
    kx::dos::LookupScope lookups;
    // The checks take the output directory and learn the inputs; both are
    // let go when the press has been dealt with, however it ends.
    struct Release {
        CONVERTPARAMETERSDIALOGWITHINIT& dialog;
        ~Release() {
            dialog.inputs_.reset();
            dialog.output_lock_.reset();
        }
    } release{*this};
    int gdd_state = 0;
    bool passed = false;
    try {
        passed = checkParameters(gdd_state);
    } catch (const std::exception& failure) {
        // Anything that went wrong while checking: said in a box, and the
        // dialog stays.
        S_ERROR(this, "Error", failure.what());
        passed = false;
    }
    if (!passed) {
        outcome_ = RunOutcome::Stopped;
        return;
    }
    try {
        run(gdd_state);
    } catch (const std::exception& failure) {
        // Only the set-up around the run's frame can get here (everything
        // inside the frame ends as a fatal stop); what it opened is closed.
        outcome_ = RunOutcome::Failed;
        S_ERROR(this, "Error", failure.what());
    }
}

void CONVERTPARAMETERSDIALOGWITHINIT::run(int gdd_state) {
    RunUnderWay under_way;
    // No write of the run reaches one of its inputs: it stops the run.
    InputGuard input_guard;
    // The failed-run flag, the option switches, the module list.
    PROCESSFAILED(false);
    korvex::CONVERTCLASSES(CONVERTCLASSES.checked());
    korvex::ALIASINFERENCING(ALIASINFERENCING.checked());
    korvex::ERASEGDD(ERASEGDD.checked());
    MODLISTRESET();
    korvex::CONVERTDML(RADIOBUTTONS2CHR(CONVERTDML, NOCONVERTDML, CONVERTDMLONLY));
    korvex::WORKAREACHANGES(RADIOBUTTONS2CHR(WORKAREAREMOVE, WORKAREACOMMENT, WORKAREALEAVE));
    korvex::DECLARATIONS(RADIOBUTTONS2CHR(DECLAREMOVE, DECLAREREMOVE, DECLARECOMMENT, &DECLARELEAVE));
    bool repository_opened = false;
    {
        // The hourglass until the conversions are over, the settings, the
        // progress windows. The session closes the report, the log and the
        // windows on every way out of this block.
        std::optional<Hourglass> hourglass(std::in_place);
        INIWRITE();
        OutputSession session;
        PROGRESS2NEW(this);
        PROGRESS1NEW(this);
        const std::string output = OUTPUTDRIVE_AND_DIRECTORY.text();
        // The run's recovery frame. A fatal stop anywhere inside
        // resumes after it, so "End Of Report" is not written.
        kx::recover([&] {
            try {
                INFOREPORTNEW(output);
                PROGRESSREPORTNEW(output);
                if (ISDDCONVERSION()) {
                    callDdConvertAll(*this,
                                     DdConvertArgs{DRIVE_AND_DIRECTORY.text(), output, GDDDRIVE_AND_DIRECTORY.text(),
                                                   inputFormat(), OQDICTPREFIX.text(), OQMENUPREFIX.text(), gdd_state,
                                                   SOURCE_DRIVE_AND_DIRECTORY.text()});
                }
                if (ISSRCCONVERSION()) {
                    callConvertAll(*this, SOURCE_DRIVE_AND_DIRECTORY.text(), INCLUDE_DRIVE_AND_DIRECTORY.text(),
                                   output);
                }
                if (IMPORTAPPLICATION.checked()) {
                    repository_opened = callReposImport(*this, output, KXBASEAEFFILE.text());
                }
                INFOREPORT(checktext::kEndOfReport);
                // The report's last lines go out inside the frame, so that a
                // failed write still stops the run.
                flushReports();
            } catch (const kx::FatalStop&) {
                throw;
            } catch (const std::exception& failure) {
                // A failure that is not a fatal stop still ends the run the
                // one clean way.
                PROCESSFATAL(failure.what());
            }
        });
        // The pointer as it was.
        hourglass.reset();
        // A failed run closes the GDD; a good one says so.
        if (PROCESSFAILED().value_or(false)) {
            outcome_ = RunOutcome::Failed;
            try {
                GDGDDATABASE().CLOSE();
            } catch (const std::exception&) {
                // Nothing more can be done about a GDD that will not close.
            }
        } else {
            outcome_ = RunOutcome::Completed;
            std::string text = checktext::kComplete;
            if (repository_opened) text += checktext::kRepositoryClosed;
            S_MESSAGE(this, checktext::kInfoCaption, text);
        }
    }
    // The shell forgets the dialog, which goes.
    POSTCONVERTPARAMETERSDIALOG(nullptr);
    destroy();
}

void CONVERTPARAMETERSDIALOGWITHINIT::CANCELBUTTON() {
    if (busy_) return;
    CONVERTPARAMETERSDLG::CANCELBUTTON();
}

}  // namespace korvex
