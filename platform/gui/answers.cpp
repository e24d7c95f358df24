// Answers for the headless backend's boxes: the answer script, --yes, the
// terminal, or No.
#include "platform/gui/answers.h"
#include "platform/value/clipper.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace kx::gui {

namespace {

// Picks the answer to each box: queued script entries come first, then the yes flag, then standard
// input, and No when nothing else applies. load() fills the queue and next() takes entries from
// its front, so yes and no entries must stand in the order the questions appear. Text passes
// through say(), which prints nothing until a terminal is set.
std::string trim(const std::string& s) { return std::string(kx::TrimChars(s, " \t\r\n")); }

// Box texts hold CR LF between lines; the terminal wants LF.
std::string forTerminal(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped, so "a\r\nb" becomes "a\nb" while a lone CR
    // stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

}  // namespace

AnswerSource& answers() {
  static AnswerSource source;
  return source;
}

void AnswerSource::load(const std::string& path) {
  file_ = path;
  lines_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the answer script " + path);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so a reported number matches the line in the script.
    ++number;
    std::string word = kx::Lower(trim(line));
    if (word.empty() || word[0] == '#') continue;
    if (word == "yes")
      lines_.emplace_back(number, Answer::yes);
    else if (word == "no")
      lines_.emplace_back(number, Answer::no);
    else if (word == "ok")
      lines_.emplace_back(number, Answer::ok);
    else
      throw std::runtime_error("answer script " + path + ", line " + std::to_string(number) + ": \"" + trim(line) +
                               "\" is not yes, no or ok");
  }
}

void AnswerSource::say(const std::string& text) const {
  if (!terminal_) return;
  std::fputs(text.c_str(), terminal_);
  std::fflush(terminal_);
}

Answer AnswerSource::next(BoxKind kind, std::string_view caption, std::string_view text) {
  say(std::string(caption) + ": " + forTerminal(text) + "\n");
  if (kind != BoxKind::question) {
    // A yes or no at the front is left for the next question, so the ok lines for plain boxes are
    // optional in a script.
    if (!lines_.empty() && lines_.front().second == Answer::ok) lines_.pop_front();
    return Answer::ok;
  }
  if (!lines_.empty()) {
    auto [number, answer] = lines_.front();
    lines_.pop_front();
    if (answer == Answer::ok) {
      std::cerr << "answer script " << file_ << ", line " << number
                << ": a question needs yes or no; answering No\n";
      answer = Answer::no;
    }
    say(std::string("  ") + answerName(answer) + "\n");
    return answer;
  }
  if (yes_) {
    say("  yes\n");
    return Answer::yes;
  }
  if (interactive_) {
    for (;;) {
      say("  yes or no? ");
      std::string reply;
      // End of input counts as No; without this return the loop would ask forever.
      if (!std::getline(std::cin, reply)) return Answer::no;
      reply = kx::Lower(trim(reply));
      if (reply == "y" || reply == "yes") return Answer::yes;
      if (reply == "n" || reply == "no") return Answer::no;
    }
  }
  say("  no\n");
  return Answer::no;
}

}  // namespace kx::gui
