// The Program Manager group.
#include "installer/progman.h"

#include <algorithm>

#include "installer/messages.h"
#include "installer/script.h"
#include "platform/winsvc/progman.h"

namespace korvex {

namespace {

// Ends in a backslash so that callers can append a file name directly: C: and APP give C:\APP\.
std::string installedPath(const InstallState& state) {
    return state.destinationDrive + "\\" + state.installDirectory + "\\";
}

// Works on its own copy, so the entry's fields keep their tildes.
std::string tildesAsBlanks(std::string text) {
    TILDETOBLANK(text);
    return text;
}

// Missing fields count as "~" (none), not as an empty command or icon.
bool none(const std::string& field) { return field.empty() || field == "~"; }

}  // namespace

std::string commandArgument(const std::string& text, bool always) {
    if (!always && text.find_first_of("\",()[]") == std::string::npos) return text;
    std::string out = "\"";
    // Quotes are doubled inside the outer pair: A"B becomes "A""B".
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string commandWord(const std::string& word, bool program) {
    // Backslashes alone need no quoting, so an ordinary path without blanks comes back unchanged.
    if (word.find_first_of(" \t\"") == std::string::npos) return word;
    // A program word ends at its closing quote: it cannot hold one.
    if (program) return "\"" + word + "\"";
    std::string out = "\"";
    // Backslashes are counted, not written, until the next character shows whether they stand
    // before a quote.
    std::size_t slashes = 0;
    for (char c : word) {
        if (c == '\\') {
            ++slashes;
            continue;
        }
        // Backslashes count only before a quote: there they are doubled.
        out.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
        slashes = 0;
        out += c;
    }
    out.append(2 * slashes, '\\');
    return out + "\"";
}

std::string BUILDITEMCOMMAND(const InstallState& state, const std::string& file, const std::string& command) {
    // A command without replacements lies in the installation directory.
    bool replaces = command.find("%W") != std::string::npos || command.find("%F") != std::string::npos ||
                    command.find("%D") != std::string::npos;
    // A "~" between two words is the blank between them.
    std::vector<std::string> words{replaces ? std::string() : installedPath(state)};
    for (std::size_t i = 0; i < command.size(); ++i) {
        if (replaces && command[i] == '%' && i + 1 < command.size()) {
            char what = command[i + 1];
            if (what == 'W' || what == 'D') {
                words.back() += what == 'W' ? state.windowsDirectory + "\\" : installedPath(state);
                i += 1;
                // Dropping this "~" keeps directory and name in one word: %D~RUN.EXE yields
                // C:\APP\RUN.EXE, not two words.
                if (i + 1 < command.size() && command[i + 1] == '~') ++i;
                continue;
            }
            if (what == 'F') {
                // The file joins the current word whole, so a blank in its name leads to quotes,
                // not to a split.
                words.back() += file;
                i += 1;
                continue;
            }
        }
        // A "%" that starts no known replacement also arrives here and is copied literally.
        if (command[i] == '~') words.emplace_back();
        else words.back() += command[i];
    }
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) line += (i ? " " : "") + commandWord(words[i], i == 0);
    return commandArgument(line, true);
}

std::string addItemCommand(InstallState& state, const FileEntry& entry) {
    std::string label;
    // Must come before the command is built: entryFile sets windowsDirEntry, which chooses the
    // directory below.
    std::string file = entryFile(state, entry.file, label);
    std::string commandLine;
    if (!none(entry.itemCommand)) commandLine = BUILDITEMCOMMAND(state, file, entry.itemCommand);
    else
        commandLine = commandArgument(commandWord(
            state.windowsDirEntry ? state.windowsDirectory + "\\" + file : installedPath(state) + file, true));
    // Without an icon an empty quoted argument is still sent in its place.
    std::string icon = ",\"\"";
    if (!none(entry.iconName))
        icon = "," + commandArgument(installedPath(state) + tildesAsBlanks(entry.iconName), true);
    return "[AddItem(" + commandLine + "," + commandArgument(tildesAsBlanks(entry.itemTitle), true) + icon + ")]";
}

int MAKEPROGMANGROUP(InstallState& state, kx::gui::Window& owner) {
    std::optional<kx::winsvc::ProgmanConversation> progman = kx::winsvc::ProgmanConversation::connect();
    // A second attempt is made before the failure is reported. The result is 0 either way, so the
    // caller cannot tell from it.
    if (!progman) progman = kx::winsvc::ProgmanConversation::connect();
    if (!progman) {
        showMessage(Msg::ProgmanConnect, {}, &owner);
        return 0;
    }
    // The group command travels only in the first transaction, ahead of its items.
    std::string commands = "[CreateGroup(" + commandArgument(state.groupName, true) + ")]";
    // The item each command of the transaction makes; "" for the group.
    std::vector<std::string> items{""};
    int pending = 0;
    auto send = [&] {
        // Positions in failed() index items, so items must hold one name per command, in order. If
        // the first transaction reports position 2, items[2] is its second item, as the group
        // takes position 0.
        bool made = progman->execute(commands);
        const std::vector<std::size_t>& failed = progman->failed();
        // A text Program Manager could not read made nothing at all.
        for (std::size_t n = 0; n < items.size(); ++n)
            if (!items[n].empty() && !made &&
                (failed.empty() || std::find(failed.begin(), failed.end(), n) != failed.end()))
                showMessage(Msg::ProgmanItem, {items[n]}, &owner);
        commands.clear();
        items.clear();
        pending = 0;
    };
    for (const std::string& text : state.files) {
        std::optional<FileEntry> entry = splitEntry(text);
        if (!entry || entry->addItem.empty() || entry->addItem[0] != 'Y') continue;
        commands += addItemCommand(state, *entry);
        std::string title = tildesAsBlanks(entry->itemTitle);
        // An untitled item is reported by its file field; an empty name would be taken for the
        // group and skipped.
        items.push_back(title.empty() ? entry->file : title);
        // The eleventh item makes pending 11, which exceeds 10 and sends the batch. The group
        // command is not counted.
        if (++pending > kMaxPendingItems) send();
    }
    // Sends the remainder; after a full batch pending is 0, so no empty transaction follows.
    if (pending > 0) send();
    return 0;
}

}  // namespace korvex
