// The shell window's resources as classes: its menu with the items'
// hyperlabels (EMPTYSHELLMENU), the menu's accelerators
// (EMPTYSHELLMENU_ACCELERATOR) and the window's icon (ORVANEICON), all
// from the translator's resource script.
#pragma once

#include "platform/gui/shell.h"

namespace korvex {

// Menu resource EMPTYSHELLMENU: File (Convert, Exit) and Help (Index,
// About...). Each item's hyperlabel name is the command it triggers, its
// description the status-bar text, its help context the help keyword.
class EMPTYSHELLMENU : public kx::gui::Menu {
public:
    // INIT: the menu from its resource, the six hyperlabels registered,
    // and a new EMPTYSHELLMENU_ACCELERATOR as its accelerator. Throws
    // std::out_of_range when the resource lacks one of the six items.
    EMPTYSHELLMENU();
};

// Accelerator resource EMPTYSHELLMENU: Ctrl+C for Convert, Alt+F4 for Exit.
class EMPTYSHELLMENU_ACCELERATOR : public kx::gui::Accelerator {
public:
    EMPTYSHELLMENU_ACCELERATOR();
};

// Icon resource ORVANEICON: the shell window's icon.
class ORVANEICON : public kx::gui::Icon {
public:
    ORVANEICON();
};

}  // namespace korvex
