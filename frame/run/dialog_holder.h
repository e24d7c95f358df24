// The one open Conversion Parameters dialog, as the shell keeps it: set by
// the Convert command, cleared by the dialog's Cancel and at the end of a
// run.
#pragma once

#include <optional>

namespace korvex {

class CONVERTPARAMETERSDIALOGWITHINIT;

// With an argument (nullptr included) stores it; always answers the value
// held before.
CONVERTPARAMETERSDIALOGWITHINIT* POSTCONVERTPARAMETERSDIALOG(
    std::optional<CONVERTPARAMETERSDIALOGWITHINIT*> dialog = std::nullopt);

}  // namespace korvex
