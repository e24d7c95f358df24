// Program Manager commands as desktop entries.
#include "platform/winsvc/progman.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/dos/ascii.h"
#include "platform/dos/drives.h"
#include "platform/dos/host_io.h"
#include "platform/dos/process.h"
#include "platform/gui/transcript.h"
#include "platform/value/clipper.h"

namespace kx::winsvc {

namespace {

namespace fs = std::filesystem;

// Turns Program Manager command texts into desktop entry files below the applications directory.
// connect() fixes that directory for one conversation; execute() parses the whole text first, then
// hands the commands in order to run(), which writes or removes the entries. The commands depend
// on each other through group_: CreateGroup and ShowGroup set it, AddItem writes into it, and
// DeleteGroup clears it when it names the deleted group. The mutex guards only rootOverride, which
// the setter and applicationsDirectory() share.
std::mutex rootMutex;
// Empty means no override, so the environment decides.
std::string rootOverride;

std::string trim(std::string_view text) { return std::string(kx::trimChars(text, " \t\r\n")); }

// A desktop entry's string value: the escapes of the desktop entry format.
std::string desktopValue(std::string_view text) {
    std::string out;
    for (char c : text) {
        // One pass over the input, so the backslashes added here are not escaped again. A word
        // that execWord() has already escaped gets a second layer: the path part a\b is a\\b
        // inside the quotes and a\\\\b in the file.
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

// One word of an Exec line, quoted by the desktop entry rules when it
// holds a reserved character; a "%" is no field code.
std::string execWord(const std::string& word) {
    std::string out;
    for (char c : word) out += c == '%' ? std::string("%%") : std::string(1, c);
    // The percent signs are doubled before this test, and "%" does not itself force quotes: 100%
    // becomes 100%% unquoted. An empty word falls through and is written as "", so that it still
    // counts as an argument.
    if (!out.empty() && out.find_first_of(" \t\n\"'\\`$<>~|&;*?#()") == std::string::npos) return out;
    std::string quoted = "\"";
    for (char c : out) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// A DOS path with a drive becomes the host path it names; other words
// (switches, bare names) stay as they are.
std::string hostWord(const std::string& word) {
    // The cast keeps bytes above 127 from reaching isalpha as negative values, which would be
    // undefined. A word that has a drive but no host path falls through to the unchanged return.
    if (word.size() >= 2 && word[1] == ':' && std::isalpha(static_cast<unsigned char>(word[0])))
        if (std::optional<std::string> host = dos::toHostPath(word)) return *host;
    return word;
}

bool writeEntry(const fs::path& path, const std::string& text) {
    return dos::replaceFileContents(path.string(), text) == 0;
}

}  // namespace

// A single index i moves forward through the text, and any syntax error discards the commands
// already collected. Blank text gives an empty list, not nullopt, so execute() reports success for
// it.
std::optional<std::vector<ProgmanCommand>> parseProgmanCommands(std::string_view text) {
    std::vector<ProgmanCommand> commands;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    for (;;) {
        skipBlanks();
        if (i >= text.size()) break;
        if (text[i] != '[') return std::nullopt;
        ++i;
        // Whichever of "(" and "]" comes first decides the form. In [Exit][ShowGroup("A")] the "]"
        // at 5 precedes the "(" at 16, so Exit has no arguments and the later parenthesis is left
        // for the next round.
        std::size_t open = text.find('(', i);
        std::size_t close = text.find(']', i);
        ProgmanCommand command;
        if (open == std::string_view::npos || (close != std::string_view::npos && close < open)) {
            // A command without arguments: [Exit]
            if (close == std::string_view::npos) return std::nullopt;
            command.name = trim(text.substr(i, close - i));
            i = close + 1;
            commands.push_back(std::move(command));
            continue;
        }
        command.name = trim(text.substr(i, open - i));
        i = open + 1;
        // Arguments up to the closing parenthesis.
        std::string argument;
        // Records that a comma was seen, which tells an empty last argument from an empty list.
        bool any = false;
        for (;;) {
            skipBlanks();
            if (i >= text.size()) return std::nullopt;
            if (text[i] == '"') {
                ++i;
                for (;;) {
                    if (i >= text.size()) return std::nullopt;
                    if (text[i] == '"') {
                        // A doubled quote is tested before the closing one: "a""b" gives a"b.
                        // Commas, parentheses and brackets inside the quotes are plain text.
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            argument += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    argument += text[i++];
                }
                skipBlanks();
            } else {
                // An unquoted argument ends at the first comma or ")", so a value holding either
                // must be quoted. Blanks around it are trimmed, those inside are kept.
                std::size_t end = text.find_first_of(",)", i);
                if (end == std::string_view::npos) return std::nullopt;
                argument += trim(text.substr(i, end - i));
                i = end;
            }
            if (i >= text.size()) return std::nullopt;
            if (text[i] == ',') {
                command.arguments.push_back(std::move(argument));
                // The string was just moved from and its content is unspecified, so it must be
                // cleared before the next argument is appended.
                argument.clear();
                any = true;
                ++i;
                continue;
            }
            // Reached with another character when text follows a closing quote, as in ("a" b),
            // which is malformed.
            if (text[i] != ')') return std::nullopt;
            // () and ("") give no arguments, while ("a",) gives two, "a" and an empty one.
            if (any || !argument.empty()) command.arguments.push_back(std::move(argument));
            ++i;
            break;
        }
        skipBlanks();
        if (i >= text.size() || text[i] != ']') return std::nullopt;
        ++i;
        commands.push_back(std::move(command));
    }
    return commands;
}

void setApplicationsDirectory(const std::string& hostDir) {
    std::lock_guard lock(rootMutex);
    rootOverride = hostDir;
}

std::string applicationsDirectory() {
    {
        // The inner block releases the lock before the environment is read. A variable that is set
        // but empty counts as unset.
        std::lock_guard lock(rootMutex);
        if (!rootOverride.empty()) return rootOverride;
    }
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/applications";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/applications";
    return "";
}

std::string entryFileName(std::string_view title) {
    std::string out;
    // The cast keeps bytes of 128 and above, such as those of UTF-8 letters, from comparing below
    // 32 where char is signed. AC/DC becomes AC_DC.
    for (char c : title) out += (c == '/' || static_cast<unsigned char>(c) < 32) ? '_' : c;
    // An empty name, "." and ".." would name the parent directory's own entries instead of a new
    // one; ".." becomes "_..".
    if (out.empty() || out == "." || out == "..") out = "_" + out;
    return out;
}

std::optional<ProgmanConversation> ProgmanConversation::connect() {
    std::string root = applicationsDirectory();
    if (root.empty()) return std::nullopt;
    std::error_code error;
    // The error code form does not throw on a failed creation; the directory test below decides
    // the result.
    fs::create_directories(root, error);
    if (!fs::is_directory(root)) return std::nullopt;
    ProgmanConversation conversation;
    // The conversation keeps its own copy, so a later setApplicationsDirectory() affects only
    // later connections.
    conversation.root_ = root;
    return conversation;
}

bool ProgmanConversation::execute(std::string_view commands) {
    // Written before parsing, so a malformed text is in the transcript too.
    gui::transcript::write(gui::EventWriter("progman").add("execute", commands));
    failed_.clear();
    std::optional<std::vector<ProgmanCommand>> parsed = parseProgmanCommands(commands);
    if (!parsed) return false;
    // Commands run in text order because AddItem relies on the group an earlier one set. If the
    // second of three fails, failed_ is {1}.
    for (std::size_t n = 0; n < parsed->size(); ++n)
        if (!run((*parsed)[n])) failed_.push_back(n);
    return failed_.empty();
}

bool ProgmanConversation::run(const ProgmanCommand& command) {
    const auto& args = command.arguments;
    std::error_code error;
    if (dos::equalIgnoringCase(command.name, "CreateGroup") || dos::equalIgnoringCase(command.name, "ShowGroup")) {
        if (args.empty() || args[0].empty()) return false;
        fs::path dir = fs::path(root_) / entryFileName(args[0]);
        bool create = dos::equalIgnoringCase(command.name, "CreateGroup");
        if (create) {
            fs::create_directories(dir, error);
            if (!writeEntry(fs::path(root_) / (entryFileName(args[0]) + ".directory"),
                            "[Desktop Entry]\nType=Directory\nName=" + desktopValue(args[0]) + "\n"))
                return false;
        }
        // ShowGroup creates nothing: for a group without a directory it fails here and leaves the
        // current group as it was.
        if (!fs::is_directory(dir)) return false;
        group_ = dir.string();
        return true;
    }
    if (dos::equalIgnoringCase(command.name, "DeleteGroup")) {
        if (args.empty() || args[0].empty()) return false;
        fs::path dir = fs::path(root_) / entryFileName(args[0]);
        fs::remove_all(dir, error);
        fs::remove(fs::path(root_) / (entryFileName(args[0]) + ".directory"), error);
        // Both paths are built from root_ and the title in the same way, so they compare as
        // strings. Without this, AddItem would go on aiming at a removed directory; now it fails
        // until a group is created or shown.
        if (group_ == dir.string()) group_.clear();
        return true;
    }
    if (dos::equalIgnoringCase(command.name, "AddItem")) {
        if (group_.empty() || args.empty() || args[0].empty()) return false;
        std::vector<std::string> words = dos::splitCommandLine(args[0]);
        if (words.empty()) return false;
        std::string exec;
        // Each word is converted to a host path before it is quoted, since the conversion needs
        // the bare DOS path and the host path may hold blanks that call for quotes.
        for (const std::string& word : words) exec += (exec.empty() ? "" : " ") + execWord(hostWord(word));
        // Without a title the program word serves, still in its DOS form, so the entry shows the
        // path as the client wrote it.
        std::string title = args.size() > 1 && !args[1].empty() ? args[1] : words[0];
        std::string entry =
            "[Desktop Entry]\nType=Application\nName=" + desktopValue(title) + "\nExec=" + desktopValue(exec) + "\n";
        if (args.size() > 2 && !args[2].empty()) entry += "Icon=" + desktopValue(hostWord(args[2])) + "\n";
        return writeEntry(fs::path(group_) / (entryFileName(title) + ".desktop"), entry);
    }
    // Any other name, such as Exit, parses well but counts as a failed command.
    return false;
}

}  // namespace kx::winsvc
