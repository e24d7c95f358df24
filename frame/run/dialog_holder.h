// The one open Conversion Parameters dialog, as the shell keeps it: set by
// the Convert command, cleared by the dialog's Cancel and at the end of a
// run. A dialog that has gone by any other way (a close request, the end
// of the program) is never answered either: the holder forgets it.
#pragma once

#include <optional>

namespace korvex {

class CONVERTPARAMETERSDIALOGWITHINIT;

// With an argument (nullptr included) stores it; always answers the value
// held before.
CONVERTPARAMETERSDIALOGWITHINIT* POSTCONVERTPARAMETERSDIALOG(
    std::optional<CONVERTPARAMETERSDIALOGWITHINIT*> dialog = std::nullopt);

}  // namespace korvex
