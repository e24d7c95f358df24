// Message boxes: the backend shows them; every box reaches the transcript.
#include "platform/gui/boxes.h"

#include "platform/gui/application.h"
#include "platform/gui/backend.h"
#include "platform/gui/transcript.h"

namespace kx::gui {

// The other functions here all go through this one, so the answer is settled and recorded in a
// single place. The event is written after the backend returns and holds the corrected answer, not
// the raw one.
Answer showBox(const BoxRequest& request) {
    Answer answer = Application::instance().backend().showBox(request);
    // A message or error box has only OK, whatever the backend reported.
    if (request.kind != BoxKind::question) answer = Answer::ok;
    else if (answer == Answer::ok) answer = Answer::no;
    transcript::write(EventWriter("box")
                          .add("kind", boxKindName(request.kind))
                          .add("caption", request.caption)
                          .add("text", request.text)
                          .add("answer", answerName(answer)));
    return answer;
}

void messageBox(std::string_view text, std::string_view caption, Window* owner, BoxIcon icon) {
    showBox({owner, BoxKind::message, icon, std::string(caption), std::string(text)});
}

void failureMessageBox(std::string_view text, std::string_view caption, Window* owner) {
    BoxRequest request{owner, BoxKind::message, BoxIcon::none, std::string(caption), std::string(text)};
    // The kind stays message, so the transcript's "box" event looks the same as for messageBox();
    // only the request given to the backend carries the flag.
    request.failure = true;
    showBox(request);
}

void errorBox(std::string_view text, std::string_view caption, Window* owner, BoxIcon icon) {
    showBox({owner, BoxKind::error, icon, std::string(caption), std::string(text)});
}

// True only for an explicit Yes.
bool questionBox(std::string_view text, std::string_view caption, Window* owner) {
    return showBox({owner, BoxKind::question, BoxIcon::question, std::string(caption), std::string(text)}) ==
           Answer::yes;
}

}  // namespace kx::gui
