// The GUI layer as presenter of the lower platform pieces: tones and
// program starts of the DOS layer, and the default error handler's box.
#include "platform/dos/process.h"
#include "platform/dos/tone.h"
#include "platform/error/error.h"
#include "platform/gui/application.h"
#include "platform/gui/backend.h"
#include "platform/gui/boxes.h"
#include "platform/gui/transcript.h"

namespace kx::gui {

void installPlatformHooks() {
    kx::dos::setToneObserver([](const kx::dos::ToneEvent& t) {
        transcript::write(EventWriter("tone").add("hz", t.frequency).add("duration", t.duration));
        Application::instance().backend().tone(t.frequency, t.duration);
    });
    kx::dos::setStartObserver(
        [](const kx::dos::ProgramStart& s) { transcript::write(EventWriter("start").add("command", s.command)); });
    kx::setErrorPresenter(
        [](const std::string& caption, const std::string& text) { errorBox(text, caption, nullptr, BoxIcon::stop); });
}

}  // namespace kx::gui
