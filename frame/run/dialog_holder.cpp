// The holder of the open dialog.
#include "frame/run/dialog_holder.h"

#include "frame/run/convert_dialog_init.h"

#include <memory>
#include <utility>

namespace korvex {
namespace {

struct HeldDialog {
    CONVERTPARAMETERSDIALOGWITHINIT* dialog = nullptr;
    std::weak_ptr<bool> alive;  // expires when the dialog object is freed
};

HeldDialog held;

// The dialog held, or nullptr once it has gone: a dialog closed in any
// way (Cancel, Escape, the window manager's close, the end of a run, the
// program's end) is no longer open, whether or not its closer said so.
CONVERTPARAMETERSDIALOGWITHINIT* current() {
    if (held.dialog && (held.alive.expired() || held.dialog->destroyed())) held = {};
    return held.dialog;
}

}  // namespace

CONVERTPARAMETERSDIALOGWITHINIT* POSTCONVERTPARAMETERSDIALOG(std::optional<CONVERTPARAMETERSDIALOGWITHINIT*> dialog) {
    CONVERTPARAMETERSDIALOGWITHINIT* previous = current();
    if (dialog) held = *dialog ? HeldDialog{*dialog, (*dialog)->aliveToken()} : HeldDialog{};
    return previous;
}

}  // namespace korvex
