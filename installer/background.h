// The installer's background window (class "TiverSet"): a plain window in
// the script's screen colour behind the installer's dialogs. It owns the
// dialogs and the boxes of the run; the transcript's "open" event carries
// its colour as a COLORREF number and as "#RRGGBB".
#pragma once

#include <cstdint>

#include "platform/gui/window.h"

namespace korvex {

class TIVERSETWINDOW : public kx::gui::Window {
 public:
  explicit TIVERSETWINDOW(std::uint32_t colorRef);
  std::uint32_t color() const { return color_; }

 protected:
  void describeOpen(kx::gui::EventWriter& event) const override;

 private:
  std::uint32_t color_;
};

// "#RRGGBB" of a COLORREF (0x00BBGGRR).
std::string COLORTEXT(std::uint32_t colorRef);

}  // namespace korvex
