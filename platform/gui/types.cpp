// Names of the box kinds and answers, as the transcript writes them.
#include "platform/gui/types.h"

namespace kx::gui {

const char* boxKindName(BoxKind kind) {
    switch (kind) {
    case BoxKind::message: return "message";
    case BoxKind::error: return "error";
    case BoxKind::question: return "question";
    }
    return "message";
}

const char* answerName(Answer answer) {
    switch (answer) {
    case Answer::ok: return "ok";
    case Answer::yes: return "yes";
    case Answer::no: return "no";
    }
    return "ok";
}

}  // namespace kx::gui
