// A headless GUI for one test: boxes answered from a list, every event
// written to a transcript in the test's temporary directory.
#pragma once

#include "platform/gui/headless.h"
#include "platform/gui/transcript.h"
#include "tests/support/temp_dir.h"
#include "tests/support/transcript.h"

#include <string>
#include <vector>

namespace kxtest {

class HeadlessSession {
public:
    // answers: "yes", "no" or "ok", one per box in the order the boxes come
    // (message boxes may be left out); questions beyond them get No.
    explicit HeadlessSession(const std::vector<std::string>& answers = {}) {
        std::string script;
        for (const auto& a : answers) script += a + "\n";
        answers_ = dir_.write("answers.txt", script);
        transcript_ = dir_ / "transcript.jsonl";
        kx::gui::HeadlessOptions options;
        options.answersFile = answers_;
        options.transcriptFile = transcript_;
        options.terminal = nullptr;
        kx::gui::startHeadless(options);
    }
    ~HeadlessSession() { kx::gui::transcript::close(); }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    Transcript transcript() const { return Transcript::read(transcript_); }

private:
    TempDir dir_;
    std::string answers_;
    std::string transcript_;
};

}  // namespace kxtest
