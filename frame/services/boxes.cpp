// The system's message boxes over the GUI layer's boxes.
#include "frame/services/boxes.h"

#include "platform/gui/boxes.h"

namespace korvex {
namespace {
// Returns a view, not a copy, so the characters passed in must live until the box has ended. Only
// an empty caption is replaced; one made of blanks stays.
std::string_view orDefault(std::string_view caption, std::string_view fallback) {
    return caption.empty() ? fallback : caption;
}
}  // namespace

// The GUI layer takes the text before the caption, the reverse of the order here. Both are string
// views, so the compiler would not notice a swap.
void S_MESSAGE(kx::gui::Window* owner, std::string_view caption, std::string_view text) {
    kx::gui::messageBox(text, orDefault(caption, "Message"), owner, kx::gui::BoxIcon::none);
}

// {"A", "B"} becomes "A\r\nB", without a closing line end.
void S_MESSAGE(kx::gui::Window* owner, std::string_view caption, const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    S_MESSAGE(owner, caption, std::string_view(text));
}

void failureMessage(kx::gui::Window* owner, std::string_view caption, std::string_view text) {
    kx::gui::failureMessageBox(text, orDefault(caption, "Message"), owner);
}

void S_ERROR(kx::gui::Window* owner, std::string_view caption, std::string_view text) {
    kx::gui::errorBox(text, orDefault(caption, "Error"), owner, kx::gui::BoxIcon::exclamation);
}

bool S_YESNO(kx::gui::Window* owner, std::string_view caption, std::string_view text) {
    return kx::gui::questionBox(text, orDefault(caption, "Question"), owner);
}

}  // namespace korvex
