// Small value types shared by the GUI layer and its backends.
#pragma once

#include <string>

namespace kx::gui {

// A point on a window's canvas in the platform's canvas coordinates:
// pixels, origin at the lower-left corner of the canvas, y growing upward.
// The point fixes the lower-left corner of the drawn text's line cell.
struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

// The three message boxes of the system. The kind decides the buttons and
// the transcript's "kind"; the icon is the box's own choice.
enum class BoxKind {
    message,   // OK button
    error,     // OK button with an exclamation or stop icon
    question,  // Yes and No buttons with the question icon
};

enum class BoxIcon { none, information, exclamation, stop, question };

enum class Answer { ok, yes, no };

const char* boxKindName(BoxKind kind);  // "message", "error", "question"
const char* answerName(Answer answer);  // "ok", "yes", "no"

// Mouse pointer shapes, numbered as the platform numbers them.
enum class Pointer : int {
    arrow = 0,
    hourglass = 5,
};

// What a focus-change event reports: the control that gained or lost it.
class Control;
struct FocusChangeEvent {
    Control* control = nullptr;
    bool gotFocus = false;
};

}  // namespace kx::gui
