// The Program Manager group of a finished installation: one item for every
// file entry marked "Y".
#pragma once

#include "installer/state.h"

namespace kx::gui {
class Window;
}

namespace korvex {

// Creates the group named by the script. 0 normally, -1 after a data error.
int MAKEPROGMANGROUP(INSTALLSTATE& state, kx::gui::Window& owner);

}  // namespace korvex
