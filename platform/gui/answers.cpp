// Answers for the headless backend's boxes: the answer script, --yes, the
// terminal, or No.
#include "platform/gui/answers.h"
#include "platform/value/clipper.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace kx::gui {

namespace {

std::string trim(const std::string& s) { return std::string(kx::trimChars(s, " \t\r\n")); }

// Box texts hold CR LF between lines; the terminal wants LF.
std::string forTerminal(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only when an LF follows it: "a\r\nb" becomes "a\nb", while a lone CR or one
        // at the very end stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

}  // namespace

// The one instance is built on the first call, so settings made through this reference hold for
// every later box.
AnswerSource& answers() {
    static AnswerSource source;
    return source;
}

void AnswerSource::load(const std::string& path) {
    file_ = path;
    // A second load replaces the queue instead of adding to it. If a bad line throws below, the
    // entries read before it stay queued.
    lines_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the answer script " + path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so a number in an error matches the line in the
        // script as the user sees it.
        ++number;
        std::string word = kx::Lower(trim(line));
        if (word.empty() || word[0] == '#') continue;
        if (word == "yes") lines_.emplace_back(number, Answer::yes);
        else if (word == "no") lines_.emplace_back(number, Answer::no);
        else if (word == "ok") lines_.emplace_back(number, Answer::ok);
        else
            throw std::runtime_error("answer script " + path + ", line " + std::to_string(number) + ": \"" +
                                     trim(line) + "\" is not yes, no or ok");
    }
}

void AnswerSource::say(std::FILE* stream, const std::string& text) const {
    if (!stream) return;
    std::string out;
    // The test compares streams, so if both outputs were set to the same stream, plain messages
    // get the prefix too.
    if (stream == diagnostics_ && !program_.empty()) {
        // Every line after the program's name, as a terminal's tools say it.
        std::size_t start = 0;
        // With program "app", "a\nb\n" becomes "app: a\napp: b\n". After the final newline start
        // equals the size, so no bare prefix follows.
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
            out += program_ + ": " + line;
            if (end == std::string::npos) break;
            start = end + 1;
        }
    } else {
        out = text;
    }
    std::fputs(out.c_str(), stream);
    // The "yes or no?" prompt ends without a newline and could sit in the buffer while next()
    // waits for input.
    std::fflush(stream);
}

// A question takes the first source that applies: the script's next entry, then --yes, then the
// terminal, then No. Other boxes never wait.
Answer AnswerSource::next(BoxKind kind, std::string_view caption, std::string_view text, bool failure) {
    // Messages are the run's own output; errors, failures and questions are
    // diagnostics.
    std::FILE* stream = kind == BoxKind::message && !failure ? terminal_ : diagnostics_;
    say(stream, std::string(caption) + ": " + forTerminal(text) + "\n");
    if (kind != BoxKind::question) {
        // A box with only OK uses up an "ok" entry but leaves a yes or no for the next question.
        // With the script "yes", a message followed by a question still answers that question Yes.
        if (!lines_.empty() && lines_.front().second == Answer::ok) lines_.pop_front();
        return Answer::ok;
    }
    if (!lines_.empty()) {
        auto [number, answer] = lines_.front();
        lines_.pop_front();
        // The "ok" is already off the queue, so it costs this question its entry and the following
        // question gets the one after it.
        if (answer == Answer::ok) {
            say(diagnostics_, "answer script " + file_ + ", line " + std::to_string(number) +
                                  ": a question needs yes or no; answering No\n");
            answer = Answer::no;
        }
        say(stream, std::string("  ") + answerName(answer) + "\n");
        return answer;
    }
    if (yes_) {
        say(stream, "  yes\n");
        return Answer::yes;
    }
    if (interactive_) {
        for (;;) {
            say(stream, "  yes or no? ");
            std::string reply;
            // End of input counts as No; without this return the loop would ask forever.
            if (!std::getline(std::cin, reply)) return Answer::no;
            reply = kx::Lower(trim(reply));
            if (reply == "y" || reply == "yes") return Answer::yes;
            if (reply == "n" || reply == "no") return Answer::no;
        }
    }
    say(stream, "  no (the default: --yes answers Yes, --answers FILE answers from a file)\n");
    return Answer::no;
}

}  // namespace kx::gui
