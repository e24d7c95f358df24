// The background window.
#include "installer/background.h"

#include <cstdio>

#include "platform/gui/transcript.h"

namespace korvex {

TiversetWindow::TiversetWindow(std::uint32_t colorRef) : Window(nullptr), color_(colorRef) {
    setName("TiverSet");
    setBackground(colorRef);
    coverScreen();
}

void TiversetWindow::describeOpen(kx::gui::EventWriter& event) const {
    Window::describeOpen(event);
    event.add("color", static_cast<long long>(color_));
    event.add("rgb", colorText(color_));
}

void TiversetWindow::loadBitmap(const std::string& dosPath, int mode) {
    bitmap_ = kx::winsvc::loadBitmapFile(dosPath);
    bitmapMode_ = mode;
    if (bitmap_) kx::winsvc::paintBitmap(*bitmap_, bitmapMode_, *this);
}

void TiversetWindow::repaintAndFreeBitmap() {
    if (bitmap_) kx::winsvc::paintBitmap(*bitmap_, bitmapMode_, *this);
    bitmap_.reset();
}

std::string colorText(std::uint32_t colorRef) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
    return text;
}

}  // namespace korvex
