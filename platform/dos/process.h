// Program start from a command text, without a shell (WinExec).
//
// The command text is split as Windows splits a command line: blanks and
// tabs separate words; double quotes group blanks into a word; 2n
// backslashes before a quote give n backslashes and a quote mark, 2n+1
// give n backslashes and a literal quote; other backslashes are literal.
// The first word is the program, the rest are its arguments, passed as
// they are (DOS text). A program named with a drive or directory is found
// through the DOS view; a bare name in the current DOS directory, in the
// program's directory, and then along the host's PATH. The program runs
// on its own: nothing waits for it.
//
// Every start is reported to the observer (the GUI layer writes a
// "start" event into the transcript). A start hook replaces the real start
// altogether, for tests and for headless runs that must not start programs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kx::dos {

struct ProgramStart {
    std::string command;                 // the command text as given
    std::string program;                 // the first word
    std::vector<std::string> arguments;  // the other words
    int show = 1;                        // the window state asked for (SW_ constants)
};

// WinExec's answer: more than 31 when the program was started, else
// 2 (file not found), 3 (path not found) or 11 (not a program it can run),
// 0 for an empty command.
int startProgram(const std::string& command, int show = 1);

// The words of a command text (rules above).
std::vector<std::string> splitCommandLine(const std::string& command);

// nullptr removes them.
void setStartObserver(std::function<void(const ProgramStart&)> observer);
// The hook's answer is startProgram()'s answer; the observer still hears
// of every start.
void setStartHook(std::function<int(const ProgramStart&)> hook);

}  // namespace kx::dos
