// The Program Manager group.
#include "installer/progman.h"

#include "installer/install.h"
#include "installer/messages.h"

namespace korvex {

int MAKEPROGMANGROUP(INSTALLSTATE& state, kx::gui::Window& owner) {
  SHOWMESSAGE(MSG::NOTAVAILABLE, {"Creating the Program Manager group"}, &owner);
  ENDINSTALL(state, true);
  return -1;
}

}  // namespace korvex
