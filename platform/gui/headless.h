// The headless backend: the GUI without a screen.
//
// Windows and controls are the plain model objects. Boxes are printed - a
// message box with the progress (standard output), an error box, a failure
// and a question among the diagnostics (standard error) - and answered, in
// this order of preference: from the answer script (--answers FILE: one
// answer a line, "yes", "no" or "ok"; blank lines and lines starting with
// "#" are skipped), by --yes, or from the terminal when standard input is
// interactive. With none of these a question is answered No, and the
// printed answer says so. A message or error box takes a line of the
// answer script only when that line is "ok", so a script may list every
// box or only the questions. Progress lines drawn on a window are printed
// on the terminal as they come: at once on a terminal, in large pieces into
// a file or a pipe (a box still follows the lines drawn before it).
//
// A modal dialog runs the handler that the front end registered for it
// (onModal), then the posted messages; when it still has not ended it ends
// with 0, as if closed, so that a dialog nobody drives never hangs a run.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gui/backend.h"

namespace kx::gui {

class Dialog;

struct HeadlessOptions {
    std::string answersFile;       // host path; "" for none
    bool yes = false;              // --yes
    std::string transcriptFile;    // host path; "" for none
    bool interactive = false;      // ask on the terminal (front ends pass isatty(0))
    std::FILE* terminal = stdout;  // where message boxes and progress lines are printed; nullptr: nowhere
    // Where error boxes, failures and questions are printed, each line after
    // `program` and ": " (when given); nullptr: nowhere.
    std::FILE* diagnostics = stderr;
    std::string program;
};

// Makes the headless backend the application's backend, opens the
// transcript and installs the platform hooks (application.h). Throws std::runtime_error with a message for the user when
// the answer script cannot be read or the transcript cannot be made.
void startHeadless(const HeadlessOptions& options);

// The backend of an application whose front end chose none (unit tests of
// system code): headless, printing nothing, no answers (questions get No),
// no transcript, and the lower platform's hooks left as they are.
std::unique_ptr<Backend> makeSilentBackend();

// Registers what the front end does when the named dialog (window name,
// ignoring case) starts its modal run; an empty function removes it.
void onModal(std::string_view dialogName, std::function<void(Dialog&)> handler);

// The next answer for a box, by the rules above. Front ends may use it for
// their own modal dialogs that act as questions.
Answer nextAnswer(BoxKind kind, std::string_view caption, std::string_view text);

}  // namespace kx::gui
