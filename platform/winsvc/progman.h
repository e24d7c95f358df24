// Program Manager's command interface, carried out as desktop menu entries.
//
// A client connects to the service "PROGMAN" (topic "PROGMAN") and sends
// execute transactions: texts of bracketed commands such as
//   [CreateGroup("Korvex Tools")][AddItem("C:\KORVEX\KX.EXE /S","Korvex","C:\KORVEX\KX.ICO")]
// Arguments are separated by commas; a double-quoted argument may hold
// commas and blanks, and "" inside it stands for one quote.
//
// Here a group is a directory of desktop entries below the applications
// directory (default $XDG_DATA_HOME/applications, else
// ~/.local/share/applications), named after the group, with a
// "<group>.directory" entry beside it that carries the group's name. An
// item is a "<title>.desktop" entry in the current group (the one created
// or shown last): its command line's DOS paths become host paths, its icon
// likewise. Commands understood: CreateGroup(name), ShowGroup(name),
// AddItem(command line[, title[, icon path]]), DeleteGroup(name). Every
// execute is written to the transcript as {"event":"progman","execute":…}.
//
// An item's command line is split into words by the Windows rules
// (splitCommandLine) and written as the entry's Exec key with the
// quoting of the desktop entry specification: a word holding a reserved
// character in double quotes with `"`, "`", "$" and "\" escaped, "%" as
// "%%", and the whole value escaped as a string value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx::winsvc {

// One parsed command: its name and its arguments, unquoted.
struct ProgmanCommand {
    std::string name;
    std::vector<std::string> arguments;
};

// The commands of an execute text; nullopt when the text is malformed
// (a command outside brackets, an open quote, a missing parenthesis).
std::optional<std::vector<ProgmanCommand>> parseProgmanCommands(std::string_view text);

// The applications directory (host path); "" restores the default.
void setApplicationsDirectory(const std::string& hostDir);
std::string applicationsDirectory();

class ProgmanConversation {
public:
    // Connects; nullopt when the applications directory cannot be made.
    static std::optional<ProgmanConversation> connect();

    // Carries out an execute transaction, every command on its own: one
    // that fails does not keep the others from being carried out. True when
    // the text was well formed and every command was carried out; failed()
    // then names the commands that were not, by their position in the text
    // (from 0). A malformed text runs nothing, and failed() is empty.
    bool execute(std::string_view commands);
    const std::vector<std::size_t>& failed() const { return failed_; }

    // The current group's directory (host path), "" before any group.
    const std::string& currentGroup() const { return group_; }

private:
    bool run(const ProgmanCommand& command);
    std::string root_;
    std::string group_;
    std::vector<std::size_t> failed_;
};

// A file name made of a title: characters that a host file name cannot
// hold ("/", control characters) become "_".
std::string entryFileName(std::string_view title);

}  // namespace kx::winsvc
