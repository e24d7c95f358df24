// The answers of the headless backend's boxes (rules in headless.h).
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gui/types.h"

namespace kx::gui {

class AnswerSource {
public:
    // Reads an answer script; throws std::runtime_error naming the file and
    // line of anything but yes, no, ok, blank lines and # comments.
    void load(const std::string& path);
    void setYes(bool yes) { yes_ = yes; }
    void setInteractive(bool interactive) { interactive_ = interactive; }
    // Where message boxes go (standard output).
    void setTerminal(std::FILE* terminal) { terminal_ = terminal; }
    // Where errors, failures and questions go (standard error), each line
    // after the program's name and ": " when one is given.
    void setDiagnostics(std::FILE* diagnostics, std::string program) {
        diagnostics_ = diagnostics;
        program_ = std::move(program);
    }
    // Prints the box and gives its answer.
    Answer next(BoxKind kind, std::string_view caption, std::string_view text, bool failure = false);

private:
    void say(std::FILE* stream, const std::string& text) const;
    std::deque<std::pair<int, Answer>> lines_;  // line number, answer
    std::string file_;
    bool yes_ = false;
    bool interactive_ = false;
    std::FILE* terminal_ = nullptr;
    std::FILE* diagnostics_ = nullptr;
    std::string program_;
};

// The process's answer source, configured by startHeadless().
AnswerSource& answers();

}  // namespace kx::gui
