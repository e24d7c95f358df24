// Program start: Windows command-line splitting, program lookup through
// the DOS view, and a start that nothing waits for.
#include "platform/dos/process.h"

#include "platform/dos/disk.h"
#include "platform/dos/drives.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

// Turns a WinExec-style command text into a running child process and answers with a WinExec code.
// startProgram() splits the text, reports it to the observer and lets a hook answer in place of
// the real start; without a hook, findProgram() picks the host file and posix_spawn() runs it with
// this process's environment. The observer, the hook and the list of child pids are shared between
// threads and guarded by startMutex, so reapFinished() must be called with that lock held.
extern char** environ;

namespace kx::dos {
namespace {

std::mutex startMutex;
std::function<void(const ProgramStart&)> startObserver;
std::function<int(const ProgramStart&)> startHook;
std::vector<pid_t> started;  // reaped at the next start, so none stays a zombie for long

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Directories usually carry the execute bit too, so access() alone would accept them.
bool isExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The host file of the program word, or the WinExec error number.
std::pair<std::string, int> findProgram(const std::string& word) {
    // A word with a separator or a colon names one place, so a miss is answered at once and PATH
    // is not tried.
    if (word.find_first_of("\\/:") != std::string::npos) {
        auto host = toHostPath(word);
        if (!host) return {"", 3};
        if (!exists(*host)) {
            // For /c/app/x.exe the parent is /c/app: if it exists the answer is 2, else 3. A slash
            // at index 0 keeps one character, so the parent of /x is / and not an empty text.
            std::size_t slash = host->rfind('/');
            return {"", exists(host->substr(0, slash == 0 ? 1 : slash)) ? 2 : 3};
        }
        return {*host, 0};
    }
    // Existence is enough here, unlike in the PATH search: a file found without execute permission
    // ends the search, and startProgram() then answers 11.
    for (const std::string& dos : {fullDosPath(word), programDirectory() + word}) {
        auto host = toHostPath(dos);
        if (host && exists(*host)) return {*host, 0};
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t i = 0;
    // The test is <= so that a trailing colon yields a last empty entry, which means the current
    // directory. For "/bin:" i is 0, then 5, and 6 ends the loop.
    while (i <= dirs.size()) {
        std::size_t j = dirs.find(':', i);
        if (j == std::string::npos) j = dirs.size();
        std::string dir = dirs.substr(i, j - i);
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + word;
        if (isExecutableFile(candidate)) return {candidate, 0};
        i = j + 1;
    }
    return {"", 2};
}

void reapFinished() {
    for (auto it = started.begin(); it != started.end();) {
        // 0 means the child still runs. Both a reaped pid and an error (no such child any more)
        // drop the entry, which would otherwise stay in the list for good.
        if (waitpid(*it, nullptr, WNOHANG) != 0) it = started.erase(it);
        else ++it;
    }
}

}  // namespace

std::vector<std::string> splitCommandLine(const std::string& command) {
    std::vector<std::string> words;
    std::size_t i = 0, n = command.size();
    while (i < n && isBlank(command[i])) ++i;
    if (i == n) return words;
    // The program word: quotes group, backslashes are plain characters.
    std::string program;
    if (command[i] == '"') {
        // Without a closing quote the rest of the text is the program. Text right behind the
        // closing quote still belongs to the word: "C:\A B"x gives C:\A Bx.
        std::size_t close = command.find('"', i + 1);
        program = command.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
        i = close == std::string::npos ? n : close + 1;
    }
    while (i < n && !isBlank(command[i])) program += command[i++];
    words.push_back(program);
    for (;;) {
        while (i < n && isBlank(command[i])) ++i;
        if (i == n) break;
        std::string word;
        bool quoted = false;
        while (i < n && (quoted || !isBlank(command[i]))) {
            if (command[i] == '\\') {
                std::size_t slashes = 0;
                while (i < n && command[i] == '\\') ++slashes, ++i;
                if (i < n && command[i] == '"') {
                    word.append(slashes / 2, '\\');
                    // Three backslashes and a quote give one backslash and a literal quote. After
                    // two, the quote is left in place for the next turn, which toggles quoted.
                    if (slashes % 2 == 1) word += '"', ++i;
                } else {
                    word.append(slashes, '\\');
                }
            } else if (command[i] == '"') {
                if (quoted && i + 1 < n && command[i + 1] == '"') {
                    word += '"';  // "" inside quotes is one quote mark
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                word += command[i++];
            }
        }
        // An argument written as two quotes arrives here empty and is kept as an empty argument.
        words.push_back(word);
    }
    return words;
}

int startProgram(const std::string& command, int show) {
    std::vector<std::string> words = splitCommandLine(command);
    if (words.empty() || words[0].empty()) return 0;
    ProgramStart start{command, words[0], std::vector<std::string>(words.begin() + 1, words.end()), show};

    // Both are copied under the lock and called after its release, so a callback may itself call
    // startProgram() or a setter without deadlock.
    std::function<void(const ProgramStart&)> observer;
    std::function<int(const ProgramStart&)> hook;
    {
        std::lock_guard lock(startMutex);
        observer = startObserver;
        hook = startHook;
    }
    if (observer) observer(start);
    if (hook) return hook(start);

    auto [host, code] = findProgram(start.program);
    if (code != 0) return code;
    if (!isExecutableFile(host)) return 11;
    std::vector<std::string> args;
    args.push_back(host);
    args.insert(args.end(), start.arguments.begin(), start.arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete before this loop and stay
    // unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::lock_guard lock(startMutex);
    reapFinished();
    pid_t pid = 0;
    int err = posix_spawn(&pid, host.c_str(), nullptr, nullptr, argv.data(), environ);
    // ENOENT is still possible after the checks above, for instance when the file is removed in
    // between.
    if (err != 0) return err == ENOENT ? 2 : 11;
    started.push_back(pid);
    return 33;  // an instance handle: above 31 means started
}

void setStartObserver(std::function<void(const ProgramStart&)> observer) {
    std::lock_guard lock(startMutex);
    startObserver = std::move(observer);
}

void setStartHook(std::function<int(const ProgramStart&)> hook) {
    std::lock_guard lock(startMutex);
    startHook = std::move(hook);
}

}  // namespace kx::dos
