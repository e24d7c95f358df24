// Message boxes.
//
// Every box is modal, over its owner window (or the screen when none). The
// transcript gets one "box" event per box with the answer it got.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/types.h"

namespace kx::gui {

class Window;

struct BoxRequest {
    Window* owner = nullptr;
    BoxKind kind = BoxKind::message;
    BoxIcon icon = BoxIcon::none;
    std::string caption;
    std::string text;
    // A message box that reports a failure (the fatal stop's): on the
    // screen a message box like any other; a terminal prints it among the
    // errors.
    bool failure = false;
};

// The general form: OK for message and error boxes, Yes/No for questions.
Answer showBox(const BoxRequest& request);

// OK box without icon, caption "Message" unless given.
void messageBox(std::string_view text, std::string_view caption = "Message", Window* owner = nullptr,
                BoxIcon icon = BoxIcon::none);
// A message box that reports a failure (BoxRequest::failure).
void failureMessageBox(std::string_view text, std::string_view caption = "Message", Window* owner = nullptr);
// OK box with the exclamation (or stop) icon, caption "Error" unless given.
void errorBox(std::string_view text, std::string_view caption = "Error", Window* owner = nullptr,
              BoxIcon icon = BoxIcon::exclamation);
// Yes/No box with the question icon, caption "Question" unless given.
// True for Yes.
bool questionBox(std::string_view text, std::string_view caption = "Question", Window* owner = nullptr);

}  // namespace kx::gui
