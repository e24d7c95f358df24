// The progress windows, built from the templates of korvex.rc.
#include "frame/services/progress_windows.h"

namespace korvex {

PROGRESSWIN1::PROGRESSWIN1(kx::gui::Window* owner) : Dialog(owner, "KORVEX", "ProgressWin1", false) {
    setName("PROGRESSWIN1");
    setCaption("Conversion Progress");
}

PROGRESSWIN2::PROGRESSWIN2(kx::gui::Window* owner) : Dialog(owner, "KORVEX", "ProgressWin2", false) {
    setName("PROGRESSWIN2");
    setCaption("Conversion Progress Detail");
}

}  // namespace korvex
