// The set-up dialog (SETUPDLG, 101): source drive, destination drive and
// installation directory, with the script's titles and the space figures.
//
// It is built after the script has been read, so it only shows what the
// state holds. OK takes the drives and the directory into the state and
// ends the dialog with 1; Cancel sets the cancel flag and ends it with 0;
// closing it ends the installation at once (the state's `ended`).
#pragma once

#include <string>

#include "installer/state.h"
#include "platform/gui/dialog.h"

namespace korvex {

class TiversetWindow;

class DOMAIN : public kx::gui::Dialog {
public:
    // Also loads the script's bitmap and draws it on the background window.
    DOMAIN(TiversetWindow& owner, InstallState& state);

protected:
    void buttonClick(kx::gui::PushButton& button) override;
    void valueChange(kx::gui::Control& control) override;
    bool queryClose() override;

private:
    void showAvailable(const std::string& drive);
    InstallState& state_;
};

// The DOS path of the script's bitmap file: a name without drive or root
// lies in the distribution directory.
std::string bitmapPath(const InstallState& state);

// The space figures as the dialog shows them: ">" and the kilobytes,
// right-aligned in seven places ("">     10").
std::string spaceText(double kilobytes);

// The free space of a drive ("C:") in whole kilobytes of 1000 bytes, as
// spaceText shows it; "" when the drive cannot be read.
std::string freeSpaceText(const std::string& drive);

}  // namespace korvex
