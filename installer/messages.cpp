// The installer's message table.
#include "installer/messages.h"

#include <stdexcept>

#include "platform/gui/boxes.h"

namespace korvex {

namespace {

using kx::gui::BoxIcon;

// clang-format off
const MESSAGE messages[] = {
    {Msg::ScriptNotFound, BoxIcon::stop, "ERROR", "The file TIVERSET.TVS could not be found."},
    {Msg::ScriptNotOpened, BoxIcon::stop, "ERROR", "The file TIVERSET.TVS could not be opened."},
    {Msg::ScriptVersion, BoxIcon::stop, "ERROR", "This version of .TVS file is no longer supported."},
    {Msg::FileCount, BoxIcon::stop, "ERROR", "Error decoding file count. Cannot continue."},
    {Msg::FileList, BoxIcon::stop, "ERROR", "Error decoding file list. Cannot continue."},
    {Msg::InstallCompleted, BoxIcon::none, "End of Installation", "Installation Completed"},
    {Msg::InstallCanceled, BoxIcon::none, "End of Installation", "Installation Canceled"},
    {Msg::InstallFailed, BoxIcon::none, "End of Installation", "Installation Failed"},
    {Msg::SourceDisk, BoxIcon::none, "Error accessing source drive!", "Ensure distribution disk is inserted in drive %s"},
    {Msg::SourceDiskAgain, BoxIcon::none, "Error accessing source drive!", "Still unable to read source disk, exiting..."},
    {Msg::FreeSpace, BoxIcon::none, "Error", "Error checking free disk space."},
    {Msg::NoSpace, BoxIcon::stop, " Error ", "Not enough disk space on drive %s (%s KB)"},
    {Msg::MakeDirectory, BoxIcon::stop, "Error", "%s error while attempting to create %s"},
    {Msg::InsertDisk, BoxIcon::none, " User Action Required... ", "Please insert disk %s. Then click on the OK button."},
    {Msg::NoSourceFile, BoxIcon::stop, "ERROR ", "Unable to locate source file: %s"},
    {Msg::OpenSource, BoxIcon::exclamation, "ERROR", "ERROR opening source file.%s"},
    {Msg::OpenTarget, BoxIcon::exclamation, "%s", "ERROR opening destination file."},
    {Msg::ReadError, BoxIcon::exclamation, "ERROR", "ERROR on Decompress Read (%s) : %s"},
    {Msg::WriteError, BoxIcon::exclamation, "ERROR", "ERROR on Decompress Write: %s"},
    {Msg::ProgmanConnect, BoxIcon::exclamation, "TiverSet", "Cannot connect with Program Manager!"},
    {Msg::ProgmanItem, BoxIcon::exclamation, "TiverSet", "Cannot add the item %s to Program Manager!"},
};
// clang-format on

// Fills the "%s" places of a text from fill[next...], advancing next.
std::string fillPlaces(const char* pattern, const std::vector<std::string>& fill, std::size_t& next) {
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            // Inserted text is not scanned again, so a path that itself contains "%s" appears
            // literally. A place with no fill text left is dropped from the output.
            if (next < fill.size()) out += fill[next++];
            // This skips the "s"; the loop's own step skips the "%". Any other "%" is copied as it
            // stands, and one at the very end is compared with the terminating zero, not with
            // memory past it.
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace

// The table is searched by id, so its rows need not follow the order of the enum. The reference
// stays valid for the whole run, as the table is static.
const MESSAGE& messageOf(Msg id) {
    for (const MESSAGE& message : messages)
        if (message.id == id) return message;
    // Reached when a Msg value has been added to the enum without a row in the table.
    throw std::logic_error("installer message without a table entry");
}

std::string messageText(Msg id, const std::vector<std::string>& fill) {
    // The counter is local and dropped: fill texts beyond the places of the text are ignored here,
    // and the caption is not filled.
    std::size_t next = 0;
    return fillPlaces(messageOf(id).text, fill, next);
}

void showMessage(Msg id, const std::vector<std::string>& fill, kx::gui::Window* owner) {
    const MESSAGE& message = messageOf(id);
    // One counter serves text and caption. For OpenTarget the text has no place, so the first fill
    // text becomes the caption; for NoSpace, "C:" and "250" both go into the text, giving "drive
    // C: (250 KB)".
    std::size_t next = 0;
    kx::gui::BoxRequest request;
    request.owner = owner;
    // Only rows with no icon become plain message boxes; every other icon, exclamation included,
    // makes an error box.
    request.kind = message.icon == kx::gui::BoxIcon::none ? kx::gui::BoxKind::message : kx::gui::BoxKind::error;
    request.icon = message.icon;
    // The text must be filled before the caption, since each call moves the shared counter on.
    request.text = fillPlaces(message.text, fill, next);
    request.caption = fillPlaces(message.caption, fill, next);
    kx::gui::showBox(request);
}

}  // namespace korvex
