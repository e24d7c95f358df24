// The set-up dialog.
#include "installer/setup.h"

#include <cstdio>

#include "installer/background.h"
#include "platform/dos/disk.h"
#include "platform/dos/drives.h"

namespace korvex {

namespace {

// DOS drive number (1 = A:) of a drive text, 0 when it names no drive.
int driveNumber(const std::string& drive) {
    // Only the first character counts, in either case, so "c:" and "C" both give 3.
    if (drive.empty()) return 0;
    char letter = drive[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return 0;
    return letter - 'A' + 1;
}

// Drives that can be made current: the mapped ones.
bool driveUsable(char letter) { return kx::dos::driveRoot(letter).has_value(); }

}  // namespace

// Seven places is a minimum width: 10 is padded with blanks, while 1099511627 simply makes the
// text longer. The value is rounded to a whole number.
std::string spaceText(double kilobytes) {
    char text[64];
    std::snprintf(text, sizeof text, ">%7.0f", kilobytes);
    return text;
}

std::string freeSpaceText(const std::string& drive) {
    int number = driveNumber(drive);
    if (number == 0) return "";
    // The division is done on integers, before the conversion, so the remainder is dropped:
    // 12345678 bytes give 12345, where rounding in spaceText would have given 12346.
    std::optional<std::uint64_t> free = kx::dos::diskFree(number);
    if (!free) return "";
    return spaceText(static_cast<double>(*free / 1000));
}

// The name is joined without a separator, which relies on scriptDirectory ending in "\". A colon
// anywhere, or a leading slash of either kind, makes the name stand as it is.
std::string bitmapPath(const InstallState& state) {
    const std::string& name = state.bitmapFile;
    if (name.find(':') != std::string::npos || (!name.empty() && (name[0] == '\\' || name[0] == '/'))) return name;
    return state.scriptDirectory + name;
}

DOMAIN::DOMAIN(TiversetWindow& owner, InstallState& state)
    : Dialog(&owner, "TIVERSET", "SETUPDLG", true), state_(state) {
    setCentred(true);

    auto& destination = get<kx::gui::ComboBox>("DESTDRIVE");
    // A: is offered as a source below but not as a destination.
    for (char letter = 'B'; letter <= 'Y'; ++letter)
        if (driveUsable(letter)) destination.addItem(std::string(1, letter) + ":");
    // The items are indexed from 0 but setCurrentItemNo counts from 1, hence the + 1.
    for (std::size_t i = 0; i < destination.count(); ++i)
        if (destination.items()[i].front() == 'C') {
            destination.setCurrentItemNo(static_cast<int>(i) + 1);
            break;
        }
    showAvailable("C:");

    auto& source = get<kx::gui::ComboBox>("SOURCEDRIVE");
    for (char letter = 'A'; letter <= 'Y'; ++letter)
        if (driveUsable(letter)) source.addItem(std::string(1, letter) + ":");
    source.selectItem(std::string(1, kx::dos::currentDrive()) + ":");

    get<kx::gui::Edit>("TITLE1").setText(state_.title1);
    get<kx::gui::Edit>("TITLE2").setText(state_.title2);
    auto& directory = get<kx::gui::Edit>("INSTALLDIR");
    directory.setLimit(kInstallDirLimit);
    directory.setText(state_.defaultDirectory);
    if (state_.spaceRequiredGiven) get<kx::gui::Edit>("SPACEREQUIRED").setText(spaceText(state_.requiredSpace));

    if (!state_.bitmapFile.empty()) owner.loadBitmap(bitmapPath(state_), state_.bitmapMode);

    control("IDOK").setFocus();
}

void DOMAIN::showAvailable(const std::string& drive) {
    get<kx::gui::Edit>("SPACEAVAILABLE").setText(freeSpaceText(drive));
}

void DOMAIN::buttonClick(kx::gui::PushButton& button) {
    if (button.id() == 1) {
        state_.sourceDrive = get<kx::gui::ComboBox>("SOURCEDRIVE").text();
        state_.destinationDrive = get<kx::gui::ComboBox>("DESTDRIVE").text();
        // Cut here as well, so the state keeps to the limit whatever the field delivers.
        state_.installDirectory = get<kx::gui::Edit>("INSTALLDIR").text().substr(0, kInstallDirLimit);
        endDialog(1);
    } else if (button.id() == 2) {
        state_.cancel = true;
        endDialog(0);
    }
    // Reached for every button, also after endDialog, so the base class sees each click.
    Dialog::buttonClick(button);
}

void DOMAIN::valueChange(kx::gui::Control& control) {
    if (control.name() == "DESTDRIVE") showAvailable(control.text());
    Dialog::valueChange(control);
}

bool DOMAIN::queryClose() {
    // Set before the base class answers, so the state carries the flag whatever that answer is.
    state_.ended = true;
    return Dialog::queryClose();
}

}  // namespace korvex
