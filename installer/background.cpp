// The background window.
#include "installer/background.h"

#include <cstdio>

#include "platform/gui/transcript.h"

namespace korvex {

TIVERSETWINDOW::TIVERSETWINDOW(std::uint32_t colorRef) : Window(nullptr), color_(colorRef) {
  setName("TiverSet");
  setBackground(colorRef);
  coverScreen();
}

void TIVERSETWINDOW::describeOpen(kx::gui::EventWriter& event) const {
  Window::describeOpen(event);
  event.add("color", static_cast<long long>(color_));
  event.add("rgb", COLORTEXT(color_));
}

void TIVERSETWINDOW::LOADBITMAP(const std::string& dosPath, int mode) {
  bitmap_ = kx::winsvc::load_bitmap_file(dosPath);
  bitmapMode_ = mode;
  if (bitmap_) kx::winsvc::paint_bitmap(*bitmap_, bitmapMode_, *this);
}

void TIVERSETWINDOW::REPAINTANDFREEBITMAP() {
  if (bitmap_) kx::winsvc::paint_bitmap(*bitmap_, bitmapMode_, *this);
  bitmap_.reset();
}

std::string COLORTEXT(std::uint32_t colorRef) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
  return text;
}

}  // namespace korvex
