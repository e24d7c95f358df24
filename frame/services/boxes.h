// The three message boxes of the system: message, error and yes/no
// question. Each is modal over its owner window and waits for the user.
// An empty caption gives the box's default caption.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx::gui {
class Window;
}

namespace korvex {

// OK button, no icon; caption "Message" by default.
void S_MESSAGE(kx::gui::Window* owner, std::string_view caption, std::string_view text);
// The lines joined by CR LF, first to last.
void S_MESSAGE(kx::gui::Window* owner, std::string_view caption, const std::vector<std::string>& lines);
// S_MESSAGE for a message that reports a failure (the fatal stop's box):
// the same box on the screen; a terminal prints it among the errors.
void failureMessage(kx::gui::Window* owner, std::string_view caption, std::string_view text);
// OK button, exclamation icon; caption "Error" by default.
void S_ERROR(kx::gui::Window* owner, std::string_view caption, std::string_view text);
// Yes and No buttons, question icon; caption "Question" by default. True
// only when the user pressed Yes (a box closed without a choice is No).
bool S_YESNO(kx::gui::Window* owner, std::string_view caption, std::string_view text);

}  // namespace korvex
