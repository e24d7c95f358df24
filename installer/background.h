// The installer's background window (class "TiverSet"): a plain window
// that covers the whole screen in the script's screen colour, behind the
// installer's dialogs, with the script's bitmap drawn on it. It owns the
// dialogs and the boxes of the run; the transcript's "open" event carries
// its colour as a COLORREF number and as "#RRGGBB".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gui/window.h"
#include "platform/winsvc/dib.h"

namespace korvex {

class TiversetWindow : public kx::gui::Window {
public:
    explicit TiversetWindow(std::uint32_t colorRef);
    std::uint32_t color() const { return color_; }

    // Frees the bitmap left from before and loads the file (DOS path); when
    // it loads, it is drawn in the mode (1 to 3) at once.
    void loadBitmap(const std::string& dosPath, int mode);
    // Draws the loaded bitmap again, then frees it.
    void repaintAndFreeBitmap();
    bool hasBitmap() const { return bitmap_.has_value(); }

protected:
    void describeOpen(kx::gui::EventWriter& event) const override;

private:
    std::uint32_t color_;
    std::optional<kx::winsvc::Dib> bitmap_;
    int bitmapMode_ = 0;
};

// "#RRGGBB" of a COLORREF (0x00BBGGRR).
std::string colorText(std::uint32_t colorRef);

}  // namespace korvex
