// The installer's message table.
#include "installer/messages.h"

#include <stdexcept>

#include "platform/gui/boxes.h"

namespace korvex {

namespace {

using kx::gui::BoxIcon;

const MESSAGE MESSAGES[] = {
    {MSG::SCRIPTNOTFOUND, BoxIcon::stop, "ERROR", "The file TIVERSET.TVS could not be found."},
    {MSG::SCRIPTNOTOPENED, BoxIcon::stop, "ERROR", "The file TIVERSET.TVS could not be opened."},
    {MSG::SCRIPTVERSION, BoxIcon::stop, "ERROR", "This version of .TVS file is no longer supported."},
    {MSG::FILECOUNT, BoxIcon::stop, "ERROR", "Error decoding file count. Cannot continue."},
    {MSG::FILELIST, BoxIcon::stop, "ERROR", "Error decoding file list. Cannot continue."},
    {MSG::INSTALLCOMPLETED, BoxIcon::none, "End of Installation", "Installation Completed"},
    {MSG::INSTALLCANCELED, BoxIcon::none, "End of Installation", "Installation Canceled"},
    {MSG::INSTALLFAILED, BoxIcon::none, "End of Installation", "Installation Failed"},
    {MSG::SOURCEDISK, BoxIcon::none, "Error accessing source drive!", "Ensure distribution disk is inserted in drive %s"},
    {MSG::SOURCEDISKAGAIN, BoxIcon::none, "Error accessing source drive!", "Still unable to read source disk, exiting..."},
    {MSG::FREESPACE, BoxIcon::none, "Error", "Error checking free disk space."},
    {MSG::NOSPACE, BoxIcon::stop, " Error ", "Not enough disk space on drive %s (%s KB)"},
    {MSG::MAKEDIRECTORY, BoxIcon::stop, "Error", "%s error while attempting to create %s"},
    {MSG::INSERTDISK, BoxIcon::none, " User Action Required... ", "Please insert disk %s. Then click on the OK button."},
    {MSG::NOSOURCEFILE, BoxIcon::stop, "ERROR ", "Unable to locate source file: %s"},
    {MSG::OPENSOURCE, BoxIcon::exclamation, "ERROR", "ERROR opening source file.%s"},
    {MSG::OPENTARGET, BoxIcon::exclamation, "%s", "ERROR opening destination file."},
    {MSG::READERROR, BoxIcon::exclamation, "ERROR", "ERROR on Decompress Read (%s) : %s"},
    {MSG::WRITEERROR, BoxIcon::exclamation, "ERROR", "ERROR on Decompress Write: %s"},
    {MSG::PROGMANCONNECT, BoxIcon::exclamation, "TiverSet", "Cannot connect with Program Manager!"},
    {MSG::PROGMANITEM, BoxIcon::exclamation, "TiverSet", "Cannot add the item %s to Program Manager!"},
};

// Fills the "%s" places of a text from fill[next...], advancing next.
std::string fillPlaces(const char* pattern, const std::vector<std::string>& fill, std::size_t& next) {
  std::string out;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      if (next < fill.size()) out += fill[next++];
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

const MESSAGE& MESSAGEOF(MSG id) {
  for (const MESSAGE& message : MESSAGES)
    if (message.id == id) return message;
  throw std::logic_error("installer message without a table entry");
}

std::string MESSAGETEXT(MSG id, const std::vector<std::string>& fill) {
  std::size_t next = 0;
  return fillPlaces(MESSAGEOF(id).text, fill, next);
}

void SHOWMESSAGE(MSG id, const std::vector<std::string>& fill, kx::gui::Window* owner) {
  const MESSAGE& message = MESSAGEOF(id);
  std::size_t next = 0;
  kx::gui::BoxRequest request;
  request.owner = owner;
  request.kind = message.icon == kx::gui::BoxIcon::none ? kx::gui::BoxKind::message : kx::gui::BoxKind::error;
  request.icon = message.icon;
  request.text = fillPlaces(message.text, fill, next);
  request.caption = fillPlaces(message.caption, fill, next);
  kx::gui::showBox(request);
}

}  // namespace korvex
