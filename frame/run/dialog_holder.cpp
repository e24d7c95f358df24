// The holder of the open dialog.
#include "frame/run/dialog_holder.h"

#include <utility>

namespace korvex {
namespace {
CONVERTPARAMETERSDIALOGWITHINIT* open_dialog = nullptr;
}

CONVERTPARAMETERSDIALOGWITHINIT* POSTCONVERTPARAMETERSDIALOG(std::optional<CONVERTPARAMETERSDIALOGWITHINIT*> dialog) {
    if (!dialog) return open_dialog;
    return std::exchange(open_dialog, *dialog);
}

}  // namespace korvex
